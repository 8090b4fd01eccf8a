#pragma once
// Real processes for the service tests: a larkspur-services on a free port of 127.0.0.1 and,
// where asked, a redis-server of the test's own (append-only file synced on every write).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace larkspur::test {

inline std::string MakeTempDir(const char* stem) {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/" + stem + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

inline int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

inline bool PortAnswers(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// A child process; the destructor kills it.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Kill(SIGKILL); }
  // Starts argv[0] with the arguments; with `readPort`, waits for "listening on HOST:PORT" on
  // its standard output and returns the port.
  int Start(const std::vector<std::string>& args, bool readPort) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    int port = 0;
    if (readPort) {
      FILE* f = fdopen(out[0], "r");
      char line[256] = {};
      if (!fgets(line, sizeof line, f)) {
        fclose(f);
        throw std::runtime_error(args[0] + " did not start");
      }
      const char* colon = strrchr(line, ':');
      port = colon ? std::atoi(colon + 1) : 0;
      fclose(f);
    } else {
      close(out[0]);
    }
    return port;
  }
  void Kill(int sig) {
    if (pid_ <= 0) return;
    kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

class RedisServer {
 public:
  explicit RedisServer(std::string dir) : dir_(std::move(dir)), port_(FreePort()) { Start(); }
  void Start() {
    child_.Start(
        {"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1", "--dir", dir_, "--save", "",
         "--appendonly", "yes", "--appendfsync", "always", "--daemonize", "no", "--logfile", dir_ + "/redis.log"},
        false);
    for (int i = 0; i < 200 && !PortAnswers(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the append-only file loads
  }
  // A hard stop: nothing is saved on the way out, so what survives is what was synced.
  void Kill() { child_.Kill(SIGKILL); }
  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  std::string dir_;
  int port_;
  Child child_;
};

class ServiceProcess {
 public:
  // `storage`: {"--db", path} or {"--redis", host:port}, plus any other options.
  explicit ServiceProcess(std::vector<std::string> options) : options_(std::move(options)) { Start(); }
  void Start() {
    std::vector<std::string> args = {LARKSPUR_SERVICES_BIN, "--port", "0"};
    args.insert(args.end(), options_.begin(), options_.end());
    port_ = child_.Start(args, true);
  }
  void Kill() { child_.Kill(SIGKILL); }
  void Restart() {
    Kill();
    Start();
  }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::vector<std::string> options_;
  int port_ = 0;
  Child child_;
};

}  // namespace larkspur::test
