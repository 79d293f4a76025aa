/*
 * Opens a loopback TCP socket on a port chosen by the kernel and holds it until destruction; if a
 * setup step fails, the constructor returns early and port_ stays -1.
 */
#include "tests/platform/http/IdlePort.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pathfork_test {

IdlePort::IdlePort(Mode mode) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return;
  // Binding to port 0 lets the kernel choose, so the real number has to be read back.
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  if (mode == Mode::Silent) {
    if (::listen(socket_, 8) != 0) return;
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
  }
  port_ = ntohs(address.sin_port);
}

IdlePort::~IdlePort() {
  if (socket_ >= 0) ::close(socket_);
}

bool IdlePort::wasConnected() {
  bool connected = false;
  // Empties the whole backlog; the socket is non-blocking in Silent mode, so accept returns -1
  // once nothing is left.
  for (int accepted; (accepted = ::accept(socket_, nullptr, nullptr)) >= 0;) {
    ::close(accepted);
    connected = true;
  }
  return connected;
}

}  // namespace pathfork_test
