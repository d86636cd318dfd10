// The counting loopback listener.
#include "tcp_probe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kalm::test {

TcpProbe::TcpProbe() {
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_fd, 16) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  m_port = ntohs(address.sin_port);
}

TcpProbe::~TcpProbe() {
  if (m_fd >= 0) ::close(m_fd);
}

std::string TcpProbe::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int TcpProbe::Connections(int waitMs) {
  // Bounded: at most 64 connections are taken, each wait at most waitMs.
  for (int i = 0; i < 64; ++i) {
    pollfd p{m_fd, POLLIN, 0};
    // Waits only in the first round; later rounds take just what is already queued.
    if (::poll(&p, 1, i == 0 ? waitMs : 0) <= 0) break;
    const int client = ::accept(m_fd, nullptr, nullptr);
    if (client < 0) break;
    ::close(client);
    ++m_seen;
  }
  // A running total since construction: two clients before one call and one more before the next
  // give 2, then 3.
  return m_seen;
}

ClosedPort::ClosedPort() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
  m_port = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() { ::close(m_fd); }

}  // namespace kalm::test
