// loopback_registry DIR [COUNT]: the registry's web service on loopback for end-to-end
// tests. Makes its test PKI, listens on 127.0.0.1 (an ephemeral port), writes DIR/ca.pem
// and then DIR/port, answers the four operations with the canned answers (registration
// number NW-2026-000123456, quota 41), records each request as DIR/request-N.http, and stops
// after COUNT requests (default 1) or 60 seconds, whichever comes first.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

#include "tls_server.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: loopback_registry DIR [COUNT]\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const int count = argc == 3 ? std::atoi(argv[2]) : 1;
  try {
    kalm::test::TestPki pki(dir + "/ca.pem");
    kalm::test::TlsServer server(pki);
    {
      // Written last and renamed into place, so a reader never sees half a number.
      std::ofstream out(dir + "/port.tmp");
      out << server.Port() << "\n";
    }
    std::rename((dir + "/port.tmp").c_str(), (dir + "/port").c_str());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::size_t written = 0;
    while (std::chrono::steady_clock::now() < end) {
      const auto requests = server.Requests();
      for (; written < requests.size(); ++written) {
        std::ofstream out(dir + "/request-" + std::to_string(written + 1) + ".http", std::ios::binary);
        out << requests[written].head << requests[written].body;
      }
      if (static_cast<int>(written) >= count) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fputs("loopback_registry: stopped after 60 s\n", stderr);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "loopback_registry: %s\n", e.what());
    return 2;
  }
}
