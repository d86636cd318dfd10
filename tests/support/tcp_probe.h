// A loopback listener that only counts who connects: proof that nothing reached for it; and a
// loopback port where nothing listens.
#pragma once

#include <string>

namespace kalm::test {

class TcpProbe {
 public:
  TcpProbe();  // 127.0.0.1, an ephemeral port
  ~TcpProbe();
  TcpProbe(const TcpProbe&) = delete;
  TcpProbe& operator=(const TcpProbe&) = delete;

  int Port() const { return m_port; }
  std::string Url(const std::string& path = "/") const;
  // Connections waiting to be accepted now, accepted and closed (waits at most waitMs).
  int Connections(int waitMs = 200);

 private:
  int m_fd = -1;
  int m_port = 0;
  int m_seen = 0;
};

// A loopback port where nothing listens: bound, never listening, so connecting is refused.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  int Port() const { return m_port; }

 private:
  int m_fd;
  int m_port = 0;
};

}  // namespace kalm::test
