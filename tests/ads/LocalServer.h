// A cpp-httplib server on 127.0.0.1 and a free port, started and stopped by the test that owns it.
#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace bridge_test {

class LocalServer {
 public:
  // Register the routes on `server` first, then Start.
  httplib::Server server;

  // Binds a free port and serves on a thread of its own; false when it did not come up in time.
  bool Start() {
    server.set_read_timeout(2, 0);
    server.set_write_timeout(2, 0);
    _port = server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    _thread = std::thread([this] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server.is_running();
  }
  ~LocalServer() {
    server.stop();
    if (_thread.joinable()) _thread.join();
  }

  // "127.0.0.1:" + the port.
  std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(_port); }

 private:
  int _port = 0;
  std::thread _thread;
};

}  // namespace bridge_test
