#pragma once
// A TCP port on 127.0.0.1 that never serves anything. Holding the socket keeps anyone else
// from taking the port while a test uses it.
//   Refusing: bound but not listening, so a connection attempt is refused at once.
//   Silent: listening but never accepting, so it can tell afterwards whether anyone
//   connected, which is how a test proves that no transfer was attempted.

namespace pathfork_test {

class IdlePort {
 public:
  enum class Mode { Refusing, Silent };

  explicit IdlePort(Mode mode);
  ~IdlePort();
  IdlePort(const IdlePort&) = delete;
  IdlePort& operator=(const IdlePort&) = delete;

  int port() const { return port_; }
  // Silent mode: true when a connection has arrived since the last call.
  bool wasConnected();

 private:
  int socket_ = -1;
  int port_ = -1;
};

}  // namespace pathfork_test
