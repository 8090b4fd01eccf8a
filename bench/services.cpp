// A closed-loop HTTP load generator for 127.0.0.1: N keep-alive connections, each sending its
// next request as soon as the last answer came, for a fixed time. Prints requests per second
// and the median and 99th-percentile latency, so larkspur-services and nginx are measured by
// the same client.
//
//   bench_services --url http://127.0.0.1:8080 --connections 64 --seconds 3 --mode submit
//   modes: submit (best-score submissions), range (player ranges), get --path /file (plain GET)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
  std::string url = "http://127.0.0.1:8080";
  int connections = 64;
  double seconds = 3.0;
  std::string mode = "submit";
  std::string path = "/";
  std::string board = "LarkspurDistance";
};

int Usage() {
  std::fprintf(stderr,
               "usage: bench_services [--url URL] [--connections N] [--seconds S] [--mode submit|range|get] "
               "[--path PATH] [--board ID]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--url")
      o.url = v;
    else if (a == "--connections")
      o.connections = std::max(1, std::atoi(v.c_str()));
    else if (a == "--seconds")
      o.seconds = std::max(0.1, std::atof(v.c_str()));
    else if (a == "--mode")
      o.mode = v;
    else if (a == "--path")
      o.path = v;
    else if (a == "--board")
      o.board = v;
    else
      return Usage();
  }
  if (argc % 2 == 0 || (o.mode != "submit" && o.mode != "range" && o.mode != "get")) return Usage();

  // Each connection signs up its own player first (not timed) and submits once, so ranges exist.
  std::vector<httplib::Headers> auth(static_cast<std::size_t>(o.connections));
  if (o.mode != "get") {
    httplib::Client setup(o.url);
    for (auto& h : auth) {
      auto r = setup.Post("/v1/players", "", "application/json");
      if (!r || r->status != 201) {
        std::fprintf(stderr, "sign-up failed at %s\n", o.url.c_str());
        return 1;
      }
      auto id = nlohmann::json::parse(r->body);
      h = {{"Authorization", "Bearer " + id["playerId"].get<std::string>() + ":" + id["secret"].get<std::string>()}};
      setup.Post("/v1/boards/" + o.board + "/scores", h, R"({"score": 1})", "application/json");
    }
  }

  std::atomic<bool> stop{false};
  std::atomic<long> failures{0};
  std::mutex merge;
  std::vector<double> latencies;  // microseconds
  std::vector<std::thread> threads;
  auto start = std::chrono::steady_clock::now();
  for (int c = 0; c < o.connections; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client(o.url);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      std::vector<double> mine;
      mine.reserve(1 << 16);
      const auto& h = auth[static_cast<std::size_t>(c)];
      long n = 0;
      while (!stop.load(std::memory_order_relaxed)) {
        auto t0 = std::chrono::steady_clock::now();
        httplib::Result r = o.mode == "submit"
                                ? client.Post("/v1/boards/" + o.board + "/scores", h,
                                              "{\"score\": " + std::to_string(++n % 100000) + "}", "application/json")
                            : o.mode == "range" ? client.Get("/v1/boards/" + o.board + "/range?limit=5", h)
                                                : client.Get(o.path);
        auto t1 = std::chrono::steady_clock::now();
        if (!r || r->status >= 400) failures++;
        mine.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      }
      std::lock_guard lock(merge);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
    });
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
  stop = true;
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::sort(latencies.begin(), latencies.end());
  auto at = [&](double q) {
    return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(q * (latencies.size() - 1))];
  };
  std::printf("requests_per_second=%.0f median_us=%.1f p99_us=%.1f requests=%zu failures=%ld\n",
              static_cast<double>(latencies.size()) / elapsed, at(0.5), at(0.99), latencies.size(), failures.load());
  return failures.load() > 0 ? 1 : 0;
}
