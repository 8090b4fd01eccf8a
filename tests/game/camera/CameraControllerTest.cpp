#include "camera/CameraPacer.h"
#include "consist/CartSpacer.h"
#include "game/camera/CameraFixture.h"
#include "spline/SplineFollower.h"
#include "world/PerformanceManager.h"

namespace larkspur::test {
namespace {

using Modes = CameraTest;

struct Cycle {
  const char* what;
  CameraLevel level;
  const char* scene;
  bool inTunnel;
  std::vector<std::string> presses;  // what each press shows after the reset
};

TEST_F(Modes, EachPressShowsOneCameraWithItsCaptionThroughTheCycle) {
  const std::string in = "MobileGUI.Inside Cab", coach = "MobileGUI.CoachView Coach0", rear = "MobileGUI.Rear Rear",
                    ground = "MobileGUI.Ground Ground", front = "MobileGUI.FrontCamera Front",
                    top = "MobileGUI.TopCamera Top", s0 = "MobileGUI.StationCamera Station0",
                    s1 = "MobileGUI.StationCamera Station1", out = "MobileGUI.Outside Main";
  const Cycle cases[] = {
      {"the whole cycle", {}, "CameraLevel", false, {in, coach, rear, ground, front, top, s0, s1, out, in}},
      {"no station cameras", {.stations = 0}, "CameraLevel", false, {in, coach, rear, ground, front, top, out}},
      {"a set without coach view", {.coachView = false}, "CameraLevel", false, {in, rear}},
      {"two coach cameras", {.coachCameras = 2}, "CameraLevel", false, {in, coach, "MobileGUI.CoachView Coach1", rear}},
      {"a cab picture",
       {.coachCameras = 0, .sprite = CoachViewSprite::CabCoachModern},
       "CameraLevel",
       false,
       {in, "MobileGUI.CoachView Interiors", rear}},
      {"the subway level", {}, "Subway", false, {coach, front, s0, s1, in, coach}},
      {"in the tunnel", {}, "CameraLevel", true, {coach, front, s0, s1, in}},
      {"the kids level", {}, "KidsScene", false, {coach, ground, front, out, coach}},
  };
  for (const Cycle& c : cases) {
    Load(c.level, c.scene);
    train().InTunnel = c.inTunnel;
    cameras().ResetCamera();
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < c.presses.size(); ++i) seen.push_back(Press());
    EXPECT_EQ(seen, c.presses) << c.what;
  }
}

TEST_F(Modes, ResetShowsTheOutsideViewAndTheFirstPressTheCab) {
  Load();
  cameras().TrainCameraIndex = 4;
  cameras().ResetCamera();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Main"});
  EXPECT_EQ(cameras().TrainCameraIndex, kCabView);
  EXPECT_EQ(Press(), "MobileGUI.Inside Cab");
}

TEST_F(Modes, TheKidsLevelLogsItsRemappedIndex) {
  Load({}, "KidsScene");
  cameras().TrainCameraIndex = kTopView;
  cameras().ChangeCamera();
  bool logged = false;
  for (const auto& line : lark::Log::Captured()) logged = logged || line.text == "Kids Scene Camera Index 7";
  EXPECT_TRUE(logged);
}

TEST_F(Modes, TheSoundIsMuffledAndTheTrainInsideOnlyInTheCab) {
  Load();
  cameras().ResetCamera();
  struct Seen {
    std::string caption;
    bool muffled, insideCab;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 9; ++i) {
    cameras().ChangeCamera();
    seen.push_back({caption(), train().CurrentTrainSoundManager->Muffled, train().InsideCab});
  }
  for (const Seen& s : seen) EXPECT_EQ(s.muffled, s.caption == "MobileGUI.Inside") << s.caption;
  // The cab view sets InsideCab; only the ground view clears it.
  const std::vector<bool> inside = {true, true, true, false, false, false, false, false, false};
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].insideCab, inside[i]) << seen[i].caption;
  EXPECT_TRUE(train().CurrentEngineInfo()->Inside) << "the engine remembers it was driven from its cab";
}

TEST_F(Modes, TwentyCabVisitsEarnDriverMode) {
  Load();
  for (int visit = 1; visit <= 20; ++visit) {
    cameras().TrainCameraIndex = kCabView;
    cameras().ChangeCamera();
    EXPECT_EQ(AchievementStatus::isAchievementEarned("Driver Mode"), visit == 20) << "visit " << visit;
  }
  EXPECT_EQ(AchievementStatus::DriverMode, 20);
}

TEST_F(Modes, ListenersHearOfEachCameraTurnedOnAndTheRearOneAtTheFirstOfTwoCoachCameras) {
  Load({.coachCameras = 2});
  std::vector<std::string> heard;
  cameras().OnChangedCamera.Add([&](lark::Camera& c) { heard.push_back(c.gameObject().name); });
  cameras().ResetCamera();
  for (int i = 0; i < 4; ++i) cameras().ChangeCamera();  // cab, coach 1, coach 2, rear
  EXPECT_EQ(heard, (std::vector<std::string>{"Main", "Coach0", "Rear", "Coach1", "Rear"}));
}

TEST_F(Modes, TheDrawDistanceGoesToEveryCameraTurnedOn) {
  Load();
  PerformanceManager::CameraDrawDistance = 460.0f;
  cameras().ResetCamera();
  cameras().ChangeCamera();  // cab
  cameras().ChangeCamera();  // coach, through the car controller
  PerformanceManager::CameraDrawDistance = 0.0f;
  EXPECT_FLOAT_EQ(cameras().CameraMain->farDistance, 460.0f);
  EXPECT_FLOAT_EQ(cameras().CabCameras[2]->farDistance, 460.0f);
  EXPECT_FLOAT_EQ(train().MyCarController->CurrentCarsCamera[0]->farDistance, 460.0f);
}

struct Failure {
  const char* what;
  std::function<void(CameraController&)> breakIt;
  std::int32_t index;
  const char* logged;  // the line's beginning
  std::int32_t indexAfter;
};

TEST_F(Modes, AFailingModeLogsItsOwnLine) {
  const Failure cases[] = {
      {"the engine has no cab camera slot", [](CameraController& c) { c.MyTrainController->SelectedEngine = 40; },
       kCabView, "Exception found in TrainController ToggleInsiteCabView ", kCoachView},
      {"no train: hiding the cabs fails", [](CameraController& c) { c.MyTrainController.Reset(); }, kRearView,
       "Exception found in TrainController HideCabs ", kGroundView},
      {"no train: the ground view stays", [](CameraController& c) { c.MyTrainController.Reset(); }, kGroundView,
       "Exception found in CameraController ToggleGroundView ", kGroundView},
      {"no train: the coach view stays", [](CameraController& c) { c.MyTrainController.Reset(); }, kCoachView,
       "Exception found in CameraController ChangeCamera Coach View ", kCoachView},
  };
  for (const Failure& f : cases) {
    Load();
    f.breakIt(cameras());
    cameras().TrainCameraIndex = f.index;
    lark::Log::ClearCaptured();
    cameras().ChangeCamera();
    bool logged = false;
    for (const auto& line : lark::Log::Captured()) logged = logged || line.text.rfind(f.logged, 0) == 0;
    EXPECT_TRUE(logged) << f.what;
    EXPECT_EQ(cameras().TrainCameraIndex, f.indexAfter) << f.what;
  }
}

TEST_F(Modes, WeatherObjectsAreSwitchedTogether) {
  Load();
  auto& rt = lark::Runtime::Get();
  auto& rain = rt.CreateObject("Rain");
  auto& snow = rt.CreateObject("Snow");
  cameras().CameraRainObjects = {lark::Ref<lark::GameObject>(rain), {}};
  cameras().CameraSnowObjects = {lark::Ref<lark::GameObject>(snow)};
  cameras().TurnOffCameraRainObjects();
  cameras().TurnOffCameraSnowObjects();
  EXPECT_FALSE(rain.ActiveFlag());
  EXPECT_FALSE(snow.ActiveFlag());
  cameras().TurnOnCameraRainObjects();
  EXPECT_TRUE(rain.ActiveFlag());
  EXPECT_FALSE(snow.ActiveFlag());
}

using Pacer = CameraTest;

TEST_F(Pacer, MarkersStandAtTheSetsEndsOrAtTheTrain) {
  Load();
  auto& rt = lark::Runtime::Get();
  auto& pacer = rt.CreateObject("Pacer").AddComponent<CameraPacer>();
  auto& front = rt.CreateObject("Front Marker");
  auto& back = rt.CreateObject("Back Marker");
  pacer.Carts = {lark::Ref<lark::GameObject>(front), lark::Ref<lark::GameObject>(back)};
  pacer.MyTrainController = train();
  train().transform().SetPosition({5, 0, 7});
  pacer.Update();
  EXPECT_EQ(front.transform.position(), glm::vec3(5, 0, 7));
  EXPECT_EQ(back.transform.position(), glm::vec3(5, 0, 7));

  auto& spacer = rt.CreateObject("Spacer").AddComponent<CartSpacer>();
  for (float z : {20.0f, 30.0f, 40.0f}) {
    auto& car = rt.CreateObject("Car");
    car.transform.SetPosition({0, 0, z});
    spacer.Carts.emplace_back(car.AddComponent<lark::SplineFollower>());
  }
  pacer.MyCarSpacer = spacer;
  pacer.Update();
  EXPECT_EQ(front.transform.position(), glm::vec3(0, 0, 20));
  EXPECT_EQ(back.transform.position(), glm::vec3(0, 0, 40));
}

TEST_F(Pacer, MissingMarkersAreNamed) {
  Load();
  auto& rt = lark::Runtime::Get();
  auto& pacer = rt.CreateObject("Pacer").AddComponent<CameraPacer>();
  auto& marker = rt.CreateObject("Marker");
  struct Case {
    std::vector<lark::Ref<lark::GameObject>> carts;
    const char* logged;
  };
  const Case cases[] = {
      {{}, "MyCarSpacer missing Carts"},
      {{lark::Ref<lark::GameObject>(), lark::Ref<lark::GameObject>(marker)}, "MyCarSpacer missing Carts[0]"},
      {{lark::Ref<lark::GameObject>(marker)}, "MyCarSpacer missing Carts[1]"},
  };
  for (const Case& c : cases) {
    pacer.Carts = c.carts;
    lark::Log::ClearCaptured();
    pacer.Update();
    ASSERT_FALSE(lark::Log::Captured().empty());
    EXPECT_EQ(lark::Log::Captured().back().text, c.logged);
  }
}

}  // namespace
}  // namespace larkspur::test
