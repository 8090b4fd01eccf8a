// The larkspur-services program over real HTTP on 127.0.0.1, with each storage.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <httplib.h>
#include <sqlite3.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "ServiceProcesses.h"

namespace larkspur::test {
namespace {

using nlohmann::json;

enum class Storage { Sqlite, Redis };

struct Player {
  std::string id, secret;
  httplib::Headers auth() const { return {{"Authorization", "Bearer " + id + ":" + secret}}; }
};

class ServiceTest : public ::testing::TestWithParam<Storage> {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("lark-services");
    if (GetParam() == Storage::Redis) redis_ = std::make_unique<RedisServer>(dir_);
    Launch({});
  }
  void TearDown() override {
    service_.reset();
    redis_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Launch(std::vector<std::string> extra) {
    std::vector<std::string> options;
    if (GetParam() == Storage::Redis)
      options = {"--redis", redis_->address()};
    else
      options = {"--db", dir_ + "/scores.sqlite"};
    options.insert(options.end(), extra.begin(), extra.end());
    service_.reset();
    service_ = std::make_unique<ServiceProcess>(options);
    client_ = std::make_unique<httplib::Client>(service_->url());
    client_->set_read_timeout(5, 0);
  }
  static json Json(const httplib::Result& r) { return r ? json::parse(r->body, nullptr, false) : json(); }
  Player SignUp() {
    auto r = client_->Post("/v1/players", "", "application/json");
    EXPECT_TRUE(r && r->status == 201);
    json body = Json(r);
    return {body.value("playerId", ""), body.value("secret", "")};
  }
  httplib::Result Submit(const Player& p, const std::string& board, const std::string& body) {
    return client_->Post("/v1/boards/" + board + "/scores", p.auth(), body, "application/json");
  }
  httplib::Result Submit(const Player& p, const std::string& board, double score) {
    return Submit(p, board, json{{"score", score}}.dump());
  }
  std::vector<std::pair<std::int64_t, double>> Ranks(const httplib::Result& r) {
    std::vector<std::pair<std::int64_t, double>> out;
    json body = Json(r);
    for (const auto& e : body["entries"]) out.push_back({e["rank"].get<std::int64_t>(), e["score"].get<double>()});
    return out;
  }

  std::string dir_;
  std::unique_ptr<RedisServer> redis_;
  std::unique_ptr<ServiceProcess> service_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_P(ServiceTest, SignUpGivesAnIdAndA128BitSecretThatOnlyItsOwnerCanUse) {
  Player p = SignUp();
  EXPECT_EQ(p.secret.size(), 32u);  // 16 random bytes in hex
  EXPECT_EQ(p.secret.find_first_not_of("0123456789abcdef"), std::string::npos);
  Player other = SignUp();
  EXPECT_NE(p.id, other.id);
  EXPECT_NE(p.secret, other.secret);

  struct Case {
    const char* what;
    httplib::Headers headers;
  };
  std::string forged = p.secret;
  forged[0] = forged[0] == 'a' ? 'b' : 'a';
  const Case cases[] = {
      {"no credentials", {}},
      {"another scheme", {{"Authorization", "Basic " + p.id + ":" + p.secret}}},
      {"no colon", {{"Authorization", "Bearer " + p.id + p.secret}}},
      {"forged secret", {{"Authorization", "Bearer " + p.id + ":" + forged}}},
      {"another player's secret", {{"Authorization", "Bearer " + p.id + ":" + other.secret}}},
      {"unknown player", {{"Authorization", "Bearer 0000:" + p.secret}}},
  };
  for (const auto& c : cases) {
    auto r = client_->Post("/v1/boards/LarkspurCrashes/scores", c.headers, R"({"score": 3})", "application/json");
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, 401) << c.what;
    EXPECT_EQ(Json(r)["error"]["code"], "unauthorized") << c.what;
  }
  auto ok = Submit(p, "LarkspurCrashes", 3);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
}

TEST_P(ServiceTest, BadBodiesAndScoresAreRefusedWithAClearError) {
  Player p = SignUp();
  struct Case {
    const char* board;
    std::string body;
    int status;
    const char* message;  // a part of the error's message
  };
  const Case cases[] = {
      {"LarkspurCrashes", "{\"score\": ", 400, "not JSON"},
      {"LarkspurCrashes", "[1, 2]", 400, "JSON object"},
      {"LarkspurCrashes", "{}", 400, "\"score\""},
      {"LarkspurCrashes", R"({"score": "12"})", 400, "\"score\""},
      {"LarkspurCrashes", R"({"score": -1})", 400, "outside"},
      {"LarkspurAchievements", R"({"score": 100001})", 400, "outside"},
      {"LarkspurDistance", R"({"score": 1e300})", 400, "outside"},
      {"LarkspurDistance", "{\"score\": 1e400}", 400, "not JSON"},
      {"NoSuchBoard", R"({"score": 1})", 404, "no leaderboard"},
      {"LarkspurCrashes", std::string(5000, ' ') + "{}", 413, "too large"},
      {"LarkspurCrashes", std::string(200, '[') + std::string(200, ']'), 400, "deeper"},
  };
  for (const auto& c : cases) {
    auto r = Submit(p, c.board, c.body);
    ASSERT_TRUE(r) << c.body.substr(0, 40);
    EXPECT_EQ(r->status, c.status) << c.body.substr(0, 40);
    json body = Json(r);
    ASSERT_TRUE(body.is_object()) << r->body;
    EXPECT_NE(body["error"]["message"].get<std::string>().find(c.message), std::string::npos) << r->body;
  }
  auto missing = client_->Get("/v1/nowhere");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(Json(missing)["error"]["code"], "not_found");
  auto health = client_->Get("/v1/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

TEST_P(ServiceTest, TheBestScoreIsKeptAndTiesRankByPlayerId) {
  // Scores 30, 20, 20, 10: the tied pair ranks 1 and 2 in player-id order.
  std::vector<Player> players;
  for (double score : {20.0, 10.0, 30.0, 20.0}) {
    players.push_back(SignUp());
    ASSERT_EQ(Submit(players.back(), "LarkspurDistance", score)->status, 200);
  }
  auto lower = Submit(players[2], "LarkspurDistance", 5);
  EXPECT_EQ(Json(lower)["score"], 30.0);  // the better score stays

  auto page = client_->Get("/v1/boards/LarkspurDistance/scores?offset=0&limit=11", players[0].auth());
  std::vector<std::pair<std::int64_t, double>> expected = {{0, 30}, {1, 20}, {2, 20}, {3, 10}};
  EXPECT_EQ(Ranks(page), expected);
  std::string first = std::min(players[0].id, players[3].id);
  auto range = client_->Get("/v1/boards/LarkspurDistance/range?limit=1",
                            first == players[0].id ? players[0].auth() : players[3].auth());
  expected = {{0, 30}, {1, 20}, {2, 20}};
  EXPECT_EQ(Ranks(range), expected);

  auto none = client_->Get("/v1/boards/LarkspurCrashes/range?limit=5", players[0].auth());
  EXPECT_TRUE(Json(none)["entries"].empty());
  auto past = client_->Get("/v1/boards/LarkspurDistance/scores?offset=11&limit=11", players[0].auth());
  EXPECT_TRUE(Json(past)["entries"].empty());
  for (const char* query : {"offset=-1&limit=11", "offset=0&limit=0", "offset=0&limit=1000", "offset=x"}) {
    auto bad = client_->Get(std::string("/v1/boards/LarkspurDistance/scores?") + query, players[0].auth());
    EXPECT_EQ(bad->status, 400) << query;
  }
}

TEST_P(ServiceTest, NamesAreCheckedAndGeneratedWhenAbsent) {
  Player p = SignUp();
  auto plain = client_->Get("/v1/players/me/name?generate=false", p.auth());
  EXPECT_EQ(Json(plain)["name"], "");
  auto generated = client_->Get("/v1/players/me/name?generate=true", p.auth());
  std::string name = Json(generated)["name"];
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(Json(client_->Get("/v1/players/me/name?generate=true", p.auth()))["name"], name);  // kept

  struct Case {
    std::string name;
    int status;
    std::string kept;
    bool raw = false;  // sent as raw bytes inside the JSON text, as a hostile client would
  };
  const Case cases[] = {
      {"Zoë", 200, "Zoë"},
      {"  Lark  ", 200, "Lark"},
      {std::string(24, 'x'), 200, std::string(24, 'x')},
      {"", 400, ""},
      {"   ", 400, ""},
      {std::string(25, 'x'), 400, ""},
      {"tab\there", 400, ""},
      {"bell\x07", 400, ""},
      {"a\xc2\x85"
       "b",
       400, ""},                        // C1 control (next line)
      {"\xc3\x28", 400, "", true},      // broken sequence
      {"\xc0\xaf", 400, "", true},      // overlong slash
      {"\xed\xa0\x80", 400, "", true},  // surrogate
  };
  for (const auto& c : cases) {
    std::string body = c.raw ? "{\"name\": \"" + c.name + "\"}" : json{{"name", c.name}}.dump();
    auto r = client_->Put("/v1/players/me/name", p.auth(), body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << c.name << " " << r->body;
    if (c.status == 200) {
      EXPECT_EQ(Json(r)["name"], c.kept);
    }
  }
}

TEST_P(ServiceTest, AnAcknowledgedSubmissionSurvivesAHardRestart) {
  Player p = SignUp();
  ASSERT_EQ(Submit(p, "LarkspurAchievements", 645)->status, 200);
  service_->Kill();  // no clean shutdown
  if (redis_) {
    redis_->Kill();
    redis_->Start();
  }
  service_->Start();
  client_ = std::make_unique<httplib::Client>(service_->url());
  auto range = client_->Get("/v1/boards/LarkspurAchievements/range?limit=5", p.auth());
  ASSERT_TRUE(range);
  ASSERT_EQ(range->status, 200) << range->body;
  std::vector<std::pair<std::int64_t, double>> expected = {{0, 645}};
  EXPECT_EQ(Ranks(range), expected);
}

TEST_P(ServiceTest, PlayersAndAddressesAreRateLimited) {
  Launch({"--player-rate", "1"});  // bursts of 2
  Player p = SignUp();
  int refused = 0;
  for (int i = 0; i < 6; ++i) refused += Submit(p, "LarkspurCrashes", i)->status == 429;
  EXPECT_GE(refused, 3);
  Launch({"--address-rate", "1"});
  int limited = 0;
  for (int i = 0; i < 6; ++i) limited += client_->Get("/v1/health")->status == 429;
  EXPECT_GE(limited, 3);
}

INSTANTIATE_TEST_SUITE_P(Storages, ServiceTest, ::testing::Values(Storage::Sqlite, Storage::Redis),
                         [](const auto& info) { return info.param == Storage::Sqlite ? "Sqlite" : "Redis"; });

TEST(ServiceRedisOutage, TheServiceAnswers503WhileRedisIsDownAndRecoversWhenItReturns) {
  std::string dir = MakeTempDir("lark-outage");
  RedisServer redis(dir);
  ServiceProcess service({"--redis", redis.address()});
  httplib::Client client(service.url());
  auto signUp = client.Post("/v1/players", "", "application/json");
  json id = json::parse(signUp->body);
  httplib::Headers auth = {
      {"Authorization", "Bearer " + id["playerId"].get<std::string>() + ":" + id["secret"].get<std::string>()}};
  ASSERT_EQ(client.Post("/v1/boards/LarkspurCrashes/scores", auth, R"({"score": 4})", "application/json")->status, 200);

  redis.Kill();
  auto ready = client.Get("/v1/ready");
  EXPECT_EQ(ready->status, 503);
  auto during = client.Post("/v1/boards/LarkspurCrashes/scores", auth, R"({"score": 5})", "application/json");
  EXPECT_EQ(during->status, 503);
  EXPECT_EQ(json::parse(during->body)["error"]["code"], "unavailable");
  EXPECT_EQ(client.Get("/v1/health")->status, 200);  // the process itself lives

  redis.Start();
  EXPECT_EQ(client.Get("/v1/ready")->status, 200);
  EXPECT_EQ(client.Post("/v1/boards/LarkspurCrashes/scores", auth, R"({"score": 5})", "application/json")->status, 200);
  std::filesystem::remove_all(dir);
}

// A board of 100,000 players, seeded straight into the store, answers ranks and ranges right.
class LargeBoardTest : public ServiceTest {};

TEST_P(LargeBoardTest, RanksAndRangesOnABoardOf100000Players) {
  constexpr int kPlayers = 100000;
  // Player i scores (kPlayers - i) * 2, so player i has rank i; ids sort in the same order.
  auto id = [](int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "seed%06d", i);
    return std::string(buf);
  };
  if (GetParam() == Storage::Redis) {
    redisContext* c = redisConnect("127.0.0.1", redis_->port());
    ASSERT_TRUE(c && !c->err);
    // The board in commands of 1000 members; names only where the checks read them.
    int commands = 0;
    for (int start = 0; start < kPlayers; start += 1000, ++commands) {
      std::vector<std::string> args = {"ZADD", "lark:b:LarkspurDistance"};
      for (int i = start; i < start + 1000; ++i) {
        args.push_back(std::to_string(-(kPlayers - i) * 2));
        args.push_back(id(i));
      }
      std::vector<const char*> argv;
      std::vector<std::size_t> lens;
      for (const auto& a : args) argv.push_back(a.c_str()), lens.push_back(a.size());
      redisAppendCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data());
    }
    for (int i : {49999, 50000}) {
      std::string key = "lark:p:" + id(i), name = "Seed " + std::to_string(i);
      redisAppendCommand(c, "HSET %s h x n %s", key.c_str(), name.c_str());
      ++commands;
    }
    for (int i = 0; i < commands; ++i) {
      void* reply = nullptr;
      ASSERT_EQ(redisGetReply(c, &reply), REDIS_OK);
      freeReplyObject(reply);
    }
    redisFree(c);
  } else {
    service_->Kill();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ + "/scores.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* player = nullptr;
    sqlite3_stmt* score = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO players(id, secret_hash, name, created) VALUES(?, 'x', ?, 0)", -1, &player,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO scores(board, player, score, updated) VALUES('LarkspurDistance', ?, ?, 0)", -1,
                       &score, nullptr);
    for (int i = 0; i < kPlayers; ++i) {
      std::string pid = id(i), name = "Seed " + std::to_string(i);
      sqlite3_bind_text(player, 1, pid.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(player, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(player);
      sqlite3_reset(player);
      sqlite3_bind_text(score, 1, pid.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(score, 2, (kPlayers - i) * 2.0);
      sqlite3_step(score);
      sqlite3_reset(score);
    }
    sqlite3_finalize(player);
    sqlite3_finalize(score);
    ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    service_->Start();
    client_ = std::make_unique<httplib::Client>(service_->url());
  }
  // A new player scoring 100001 ties nobody and sits between seed 50000 (100000) and seed
  // 49999 (100002): rank 50000.
  Player p = SignUp();
  ASSERT_EQ(Submit(p, "LarkspurDistance", 100001)->status, 200);
  auto range = client_->Get("/v1/boards/LarkspurDistance/range?limit=5", p.auth());
  auto entries = Json(range)["entries"];
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0]["rank"], 49995);
  EXPECT_EQ(entries[5]["rank"], 50000);
  EXPECT_EQ(entries[5]["score"], 100001.0);
  EXPECT_EQ(entries[4]["playerName"], "Seed 49999");
  EXPECT_EQ(entries[6]["playerName"], "Seed 50000");
  auto last = client_->Get("/v1/boards/LarkspurDistance/scores?offset=99995&limit=11", p.auth());
  auto tail = Json(last)["entries"];
  ASSERT_EQ(tail.size(), 6u);  // 100,001 entries in all
  EXPECT_EQ(tail[5]["rank"], 100000);
  EXPECT_EQ(tail[5]["score"], 2.0);
}

INSTANTIATE_TEST_SUITE_P(Storages, LargeBoardTest, ::testing::Values(Storage::Sqlite, Storage::Redis),
                         [](const auto& info) { return info.param == Storage::Sqlite ? "Sqlite" : "Redis"; });

}  // namespace
}  // namespace larkspur::test
