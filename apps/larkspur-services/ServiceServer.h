#pragma once
// The HTTP/JSON face of the score service (API version 1). Every answer is JSON; a refusal is
// {"error": {"code": ..., "message": ...}} with its HTTP status. Bad input of any kind is
// refused, never fatal.
#include <cstddef>
#include <memory>
#include <string>

#include "services/ScoreService.h"

namespace httplib {
class Server;
}

namespace larkspur::services {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  std::size_t maxBodyBytes = 4096;
  double playerRate = 20, playerBurst = 40;      // requests a second per player (0: no limit)
  double addressRate = 200, addressBurst = 400;  // requests a second per address (0: no limit)
  int threads = 64;                              // connections served at once
  int timeoutSeconds = 5;                        // read, write and keep-alive idle timeouts
};

class ServiceServer {
 public:
  ServiceServer(lark::services::ScoreService& service, ServerOptions options);
  ~ServiceServer();
  // Binds the listening socket; returns the port, or -1 when it cannot bind.
  int Bind();
  // Serves until Stop(); false when serving failed.
  bool Run();
  void Stop();

 private:
  void Routes();
  lark::services::ScoreService& service_;
  ServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  struct Limits;
  std::unique_ptr<Limits> limits_;
};

}  // namespace larkspur::services
