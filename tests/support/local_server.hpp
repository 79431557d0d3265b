#pragma once
// A cpp-httplib server on a free loopback port, listening on its own thread, for tests that
// talk HTTP to the game; and the web service put back in its fresh state when such a test ends.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "engine/services/MainQueue.hpp"
#include "engine/services/Web.hpp"

namespace testsupport {

class LocalServer {
 public:
  httplib::Server http;  // add the routes before Start

  ~LocalServer() { Stop(); }

  // Binds and starts listening; false when the server is not up within two seconds.
  bool Start() {
    port_ = http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { http.listen_after_bind(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!http.is_running() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return http.is_running();
  }
  void Stop() {
    http.stop();
    if (thread_.joinable()) thread_.join();
  }
  int Port() const { return port_; }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

 private:
  std::thread thread_;
  int port_ = 0;
};

// A loopback port nothing listens on: connecting to it is refused at once.
inline int ClosedLoopbackPort() {
  int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  close(sock);  // never listened
  return ntohs(address.sin_port);
}

// Cancels what is in flight, delivers the cancelled replies and starts the web service afresh,
// so no reply of one test reaches the next.
inline void RestartWeb() {
  eng::Web::Shutdown();
  eng::MainQueue::Drain();
  eng::Web::Start();
}

}  // namespace testsupport
