#pragma once
// The score service's HTTPS front: the routes of docs/score_protocol.md over
// the store. cpp-httplib runs each connection on its pool's threads.
#include <memory>
#include <string>

namespace httplib {
class SSLServer;
}

namespace scored {

class Store;

class Server {
 public:
  // Throws std::runtime_error when the certificate or key cannot be used.
  Server(Store& store, const std::string& certFile, const std::string& keyFile);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // port 0 picks a free one. Answers the port, or -1 when it cannot listen.
  int Bind(const std::string& host, int port);
  // Serves until Stop (from another thread).
  bool Run();
  void Stop();

 private:
  void Routes();

  Store& mStore;
  std::unique_ptr<httplib::SSLServer> mHttp;
};

}  // namespace scored
