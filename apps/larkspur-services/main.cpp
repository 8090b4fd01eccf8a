// larkspur-services: the game's online services (anonymous players, leaderboards, analytics)
// over HTTP/JSON. Prints "listening on HOST:PORT" once it serves; stops cleanly on SIGINT/SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "LarkspurBuild.h"
#include "RedisScoreStorage.h"
#include "ServiceServer.h"
#include "services/SqliteScoreStorage.h"

namespace {

// The defaults shown are written out by hand and must follow ServerOptions and the database name
// in main.
const char* kUsage =
    "usage: larkspur-services [options]\n"
    "  --host HOST            address to listen on (default 127.0.0.1)\n"
    "  --port PORT            port (default 8080; 0 picks a free one)\n"
    "  --db PATH              SQLite score database (default larkspur-services.sqlite)\n"
    "  --redis HOST:PORT      keep scores in Redis instead (shared by many instances)\n"
    "  --boards PATH          leaderboards file (default the shipped services/boards.json)\n"
    "  --threads N            connections served at once (default 64)\n"
    "  --max-body BYTES       largest request body (default 4096)\n"
    "  --player-rate N        requests a second per player, bursts of 2N (default 20; 0 no limit)\n"
    "  --address-rate N       requests a second per address, bursts of 2N (default 200; 0 no limit)\n"
    "  --timeout SECONDS      read, write and idle timeout (default 5)\n"
    "  --version, --help\n";

// Accepts the text only as a whole, so "80x" and "" fail; the last test also turns away negative
// numbers and NaN. `out` has a meaning only when the result is true.
bool Number(const std::string& text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Returns the exit status 2 for bad options or a failed start, so main can write `return
// Fail(...)`.
int Fail(const std::string& message) {
  std::cerr << "larkspur-services: " << message << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  larkspur::services::ServerOptions options;
  std::string db = "larkspur-services.sqlite", redis, boardsPath = lark::services::DefaultBoardsPath();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "larkspur-services " << LARKSPUR_VERSION << "\n";
      return 0;
    }
    // The options without a value were handled above, so whatever is left must be followed by one.
    if (i + 1 >= argc) return Fail("'" + arg + "' needs a value (or is unknown)\n" + kUsage);
    std::string value = argv[++i];
    double n = 0;
    // Parsed for every option but used only by the numeric ones. A number that is malformed or out
    // of range matches none of their branches and falls to the final else.
    bool numeric = Number(value, n);
    if (arg == "--host") {
      options.host = value;
    } else if (arg == "--db") {
      db = value;
    } else if (arg == "--redis") {
      redis = value;
    } else if (arg == "--boards") {
      // The last test refuses fractions: 80.5 differs from its whole part 80.
      boardsPath = value;
    } else if (arg == "--port" && numeric && n <= 65535 && n == static_cast<int>(n)) {
      options.port = static_cast<int>(n);
    } else if (arg == "--threads" && numeric && n >= 1 && n <= 4096) {
      options.threads = static_cast<int>(n);
    } else if (arg == "--max-body" && numeric && n >= 64 && n <= 1 << 20) {
      options.maxBodyBytes = static_cast<std::size_t>(n);
    } else if (arg == "--player-rate" && numeric) {
      // The burst follows the rate, so 50 allows bursts of 100, in line with the defaults of 20
      // and 40.
      options.playerRate = n, options.playerBurst = 2 * n;
    } else if (arg == "--address-rate" && numeric) {
      options.addressRate = n, options.addressBurst = 2 * n;
    } else if (arg == "--timeout" && numeric && n >= 1 && n <= 300) {
      options.timeoutSeconds = static_cast<int>(n);
    } else {
      return Fail("bad option or value: " + arg + " " + value + "\n" + kUsage);
    }
  }

  // Signals go to one waiting thread, which stops the server; the serving threads never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // A new thread inherits this mask, so the signals must be blocked before the first thread
  // starts; sigwait also needs them blocked.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed would otherwise end the process.
  signal(SIGPIPE, SIG_IGN);

  try {
    std::unique_ptr<lark::services::ScoreStorage> storage;
    if (!redis.empty()) {
      // Splitting at the last colon keeps hosts that contain colons whole: "::1:6379" gives "::1"
      // and 6379.
      std::size_t colon = redis.rfind(':');
      double port = 0;
      if (colon == std::string::npos || !Number(redis.substr(colon + 1), port) || port < 1 || port > 65535)
        return Fail("--redis needs HOST:PORT, got '" + redis + "'");
      storage = std::make_unique<larkspur::services::RedisScoreStorage>(redis.substr(0, colon), static_cast<int>(port));
    } else {
      storage = std::make_unique<lark::services::SqliteScoreStorage>(db);
    }
    // The server holds a reference to the service, so the service is declared first and destroyed
    // last.
    lark::services::ScoreService service(std::move(storage), lark::services::ReadBoards(boardsPath));
    larkspur::services::ServiceServer server(service, options);
    int port = server.Bind();
    // Must return before the stopper thread exists, because destroying a std::thread that was not
    // joined ends the program.
    if (port < 0) return Fail("cannot listen on " + options.host + ":" + std::to_string(options.port));
    std::thread stopper([&] {
      int sig = 0;
      sigwait(&stopSignals, &sig);
      server.Stop();
    });
    // std::endl flushes, so a program reading through a pipe sees the line at once. The port is
    // the one actually bound, even when 0 was asked for.
    std::cout << "listening on " << options.host << ":" << port << std::endl;
    bool ok = server.Run();
    // Without this, join would wait for ever if no signal had come. The thread is not joined yet,
    // so its handle is still valid even when the wait is already over.
    pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the waiter when serving ended by itself
    stopper.join();
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
