// A picture of the Leaderboards screen with a board seeded through a real larkspur-services,
// for looking at and for a structural check. Needs a display; made only on request:
//   LARKSPUR_PICTURES_DIR=docs/screenshots xvfb-run -a -s "-screen 0 1280x720x24"
//       build/tests/test_game_online --gtest_filter='LeaderboardsPictures.*'
#include <gtest/gtest.h>

#include "PictureWindow.h"
#include "app/Application.h"
#include "foundation/StoredKeys.h"
#include "online/LeaderboardController.h"
#include "progress/AchievementStatus.h"
#include "render/Image.h"
#include "services/GameServices.h"
#include "services/ServiceProcesses.h"

namespace larkspur::test {
namespace {

TEST(LeaderboardsPictures, APopulatedBoard) {
  const std::filesystem::path dir = PicturesDir();
  if (dir.empty()) GTEST_SKIP() << "set LARKSPUR_PICTURES_DIR and run under a display";
  const std::string work = MakeTempDir("lark-board-picture");
  ServiceProcess service({"--db", work + "/service.sqlite", "--player-rate", "0"});
  {
    auto seeder = lark::services::MakeRemoteBackend(service.url());
    seeder->Start();
    const std::pair<const char*, double> players[] = {
        {"Ada Signalman", 905},  {"Bogie Bill", 840},  {"Clara Coupler", 790}, {"Dmitri Diesel", 760},
        {"Eun-ji Express", 735}, {"Flo Firebox", 690}, {"Gustav Gauge", 610},  {"Hana Halt", 575},
        {"Ivo Interlock", 540},  {"Jo Junction", 455}, {"Kofi Kettle", 390},   {"Lena Loop", 320}};
    for (const auto& [name, score] : players) {
      auto who = seeder->SignIn({});
      seeder->Rename(who, name);
      seeder->AddScore(who, LeaderboardController::AchievementLeaderboardId, score);
    }
  }
  PictureWindow window("lark-board-picture");
  lark::Application& app = window.app();
  ASSERT_TRUE(app.Open());
  auto& services = lark::services::GameServices::Get();
  services.UseBackend(lark::services::MakeRemoteBackend(service.url()));
  AchievementStatus::Initiated = true;
  AchievementStatus::TotalPoints = 645;
  lark::SettingsStore::SetInt(keys::DistanceTraveled, 12345);
  lark::SettingsStore::SetInt(keys::Crashes, 12);
  lark::SettingsStore::SetInt(keys::Score, 48210);
  ASSERT_TRUE(lark::Runtime::Get().LoadScene("Leaderboards"));
  for (int i = 0; i < 4; ++i) {
    app.RunFrame(1.0 / 60);
    services.RunUntilIdle();
  }
  auto* c = lark::Runtime::Get().FindFirst<LeaderboardController>();
  ASSERT_NE(c, nullptr);
  c->PlayerName->SetText("Lark Driver");
  c->UpdatePlayerName();
  for (int i = 0; i < 4; ++i) {
    app.RunFrame(1.0 / 60);
    services.RunUntilIdle();
  }
  const std::string path = (dir / "leaderboards.png").string();
  app.RequestScreenshot(path);
  app.RunFrame(1.0 / 60);
  ASSERT_EQ(app.lastScreenshot(), path);
  lark::Image img;
  ASSERT_TRUE(lark::ReadImageFile(path, img));
  // The player's own row is gold: enough gold pixels in the board's half of the screen.
  int gold = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width * 64 / 100; ++x) {
      const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
      gold += p[0] > 220 && p[1] > 190 && p[2] < 80;
    }
  EXPECT_GT(gold, 200) << "the player's own row";
  services.UseBackend(lark::services::MakeOfflineBackend());
  std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace larkspur::test
