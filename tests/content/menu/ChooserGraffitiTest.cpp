// Graffiti chosen in the shipped train chooser: the toggle shows it on the engine shown, the
// arrows step the design, and the choice is what the next scene starts with.
#include "../../game/menu/MenuFixture.h"
#include "menu/TrainChooser.h"
#include "menu/TrainChooserScene.h"
#include "sky/GraffitiController.h"
#include "ui/UiBinding.h"

namespace larkspur::test {
namespace {

using lark::SettingsStore;

TEST_F(MenuTest, TheChooserSwitchesAndStepsTheGraffitiOfTheEngineShown) {
  auto& rt = lark::Runtime::Get();
  rt.RegisterScene({"TrainChooser", content::kTrainChooserBuildIndex, "", content::BuildTrainChooser});
  OpenMenu();
  SettingsStore::SetString(keys::LevelRequested, "FarmLand");
  ASSERT_TRUE(rt.LoadScene("TrainChooser"));
  Frames(2);
  TrainChooser& chooser = *rt.FindFirst<TrainChooser>();
  GraffitiController& graffiti = *rt.FindFirst<GraffitiController>();
  ASSERT_FALSE(graffiti.MyDecals.empty()) << "the engines bring their decals";
  chooser.GraffitiEngineToggle->SetOn(true);
  Frames(1);
  EXPECT_TRUE(graffiti.GraffitiEnabled);
  EXPECT_EQ(SettingsStore::GetInt("GraffitiOn"), 1);
  int shown = 0;
  for (const auto& d : graffiti.MyDecals) shown += d && d->IsActiveInTree();
  EXPECT_EQ(shown, 2) << "the two sides of the engine shown";
  lark::ui::InvokeCalls(chooser.GraffitiNext->OnClick, *chooser.GraffitiNext, "OnClick", nullptr);
  EXPECT_EQ(graffiti.GraffitiIndex, 1);
  EXPECT_EQ(SettingsStore::GetInt("GraffitiIndex"), 1);
}

}  // namespace
}  // namespace larkspur::test
