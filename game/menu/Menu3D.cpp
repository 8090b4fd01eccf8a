#include "menu/Menu3D.h"

#include <cstdio>
#include <stdexcept>

#include "app/Application.h"
#include "core/Device.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "core/Saturate.h"
#include "foundation/Dates.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/SceneContract.h"
#include "foundation/StoredKeys.h"
#include "input/Input.h"
#include "menu/ControllerFocus.h"
#include "menu/MenuTexts.h"
#include "menu/RatePrompt.h"
#include "progress/AchievementStatus.h"
#include "render/Quality.h"
#include "store/SettingsStore.h"
#include "text/Localization.h"
#include "world/SceneLoader.h"

namespace larkspur {

using lark::Log;
using lark::SettingsStore;

namespace {

void DefaultTrue(const char* key) {
  if (!SettingsStore::HasKey(key)) SettingsStore::SetString(key, TrueText);
}

}  // namespace

const std::array<LevelSlot, Menu3D::kSlotCount>& Menu3D::Catalogue() {
  using S = SlotStart;
  static const std::array<LevelSlot, kSlotCount> slots = {{
      {"Menu.SouthernEngland", scenes::EnglishCountry, S::LevelOptions, -1},
      {"Menu.MountainPass", scenes::MountainTrail, S::LevelOptions, -1},
      {"Menu.CountryLoop", scenes::FarmLand, S::LevelOptions, -1},
      {"Menu.India", scenes::IndianScene, S::LevelOptions, -1},
      {"Menu.Subway", scenes::Subway, S::TrainChooser, -1},
      {"Menu.PortOfCall", scenes::Metro, S::LevelOptions, -1},
      {"Menu.Metropolis", scenes::City, S::LevelOptions, -1},
      {"Menu.Airport", scenes::AirportRun, S::LevelOptions, -1},
      {"Menu.Desert", scenes::Desert, S::LevelOptions, -1},
      {"Menu.KidsScene", scenes::KidsScene, S::WebPage, -1},
      {"Menu.CaliforniaCoast", scenes::CaliforniaCoast, S::LevelOptions, -1},
      {"Menu.Japan", scenes::Japan, S::LevelOptions, -1},
      {"Menu.CustomEnvironment", scenes::CustomEnvironment, S::TrackChooser, 11},
      {"Menu.TrainYard", scenes::ShuntingYard, S::LevelOptions, 21},
      {"Menu.LasVegas", scenes::LasVegas, S::LevelOptions, 70},
      {"Menu.NorthernPoland", scenes::PolishLevel, S::LevelOptions, 76},
      {"Menu.Austria", scenes::Austria, S::LevelOptions, 79},
      {"Menu.MoreFromLarkspur", nullptr, S::WebPage, -1},
  }};
  return slots;
}

Menu3D::DeviceLevel Menu3D::LevelForDevice(int memoryMB, const std::string& graphicsDevice) {
  // Two older phone chips that report plenty of memory but draw slowly.
  if (graphicsDevice == "Adreno (TM) 225" || graphicsDevice == "PowerVR SGX540") return {1, "Low"};
  // A renderer that draws on the processor is the weakest device whatever the memory.
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
    if (graphicsDevice.find(software) != std::string::npos) return {0, "Very Low"};
  }
  if (memoryMB >= 4048) return {4, "Very High"};
  if (memoryMB >= 2048) return {3, "High"};
  if (memoryMB > 1024) return {2, "Medium"};
  if (memoryMB <= 512) return {0, "Very Low"};
  return {1, "Low"};
}

int Menu3D::SlotCount() const {
  const int pictures = static_cast<int>(LevelBackgrounds.size());
  return pictures > 0 && pictures < kSlotCount ? pictures : kSlotCount;
}

// ------------------------------------------------------------------------------ start

void Menu3D::Start() {
  // Meshes, pictures and clips are shared and go with their last user, so nothing is left to
  // release here.
  if (auto* picture = LoadingPicture()) picture->SetActiveFlag(false);
  ApplyLanguage();
  ApplyPerformanceLevel();
  DefaultTrue(keys::Slider);
  DefaultTrue(keys::OppositeTrain);
  DefaultTrue(keys::RealSpeed);
  // The scene flags read "False" until a level's weather writes them.
  SettingsStore::SetString(keys::Night, FalseText);
  SettingsStore::SetString(keys::Rain, FalseText);

  if (SettingsStore::HasKey(keys::CurrentLevel)) {
    const std::int32_t stored = SettingsStore::GetInt(keys::CurrentLevel);
    if (stored >= 0 && stored < SlotCount()) {
      CurrentLevel = stored;
    } else {
      Log::Error("Menu3D: the stored CurrentLevel " + std::to_string(stored) + " is not a slot (0.." +
                 std::to_string(SlotCount() - 1) + "); showing slot 0");
      CurrentLevel = 0;
    }
  }
  if (LeaderBoardsButton && SettingsStore::HasKey(keys::Leaderboards) &&
      SettingsStore::GetString(keys::Leaderboards) == FalseText) {
    LeaderBoardsButton->gameObject().SetActiveFlag(false);
  }
  if (StartName) StartName->SetText(lark::Localize("Menu.Start"));
  if (Missions) Missions->SetText(lark::Localize("Menu.Missions"));
  DisplayCurrentLevel();

  // Every visit starts the next level as a free ride unless the player chooses again.
  for (const char* key : keys::LevelOptions) SettingsStore::DeleteKey(key);
  controlIndex = 0;

  UpdateLoginStreak();

  // The rate-this-game pop-up decides by itself whether it is due.
  if (auto* prompt = lark::Runtime::Get().FindFirst<RatePrompt>()) prompt->ShowIfDue();

  if (StartButton) startColor_ = StartButton->Color;
  if (OptionButton) optionColor_ = OptionButton->Color;
}

void Menu3D::ApplyLanguage() {
  const std::string stored = SettingsStore::HasKey(keys::Lang) ? SettingsStore::GetString(keys::Lang) : std::string();
  if (stored.empty()) {
    const std::string device = lark::Localization::DeviceLanguage();
    if (!device.empty() && lark::Localization::IsSupported(device)) lark::Localization::SetLanguage(device);
    return;
  }
  // Any language the game ships (the options screen offers exactly those); other values
  // leave the current language.
  if (lark::Localization::IsSupported(stored)) lark::Localization::SetLanguage(stored);
}

void Menu3D::ApplyPerformanceLevel() {
  if (SettingsStore::HasKey(keys::PerformanceLevelString) && SettingsStore::HasKey(keys::PerformanceLevel)) return;
  const DeviceLevel level = LevelForDevice(lark::Device::MemoryMB(), lark::Device::GraphicsDeviceName());
  lark::Quality::SetLevel(level.quality);
  SettingsStore::SetString(keys::PerformanceLevel, level.name);
  // Devices this small cannot afford a second train; the option default below keeps this.
  if (level.quality == 0) SettingsStore::SetString(keys::OppositeTrain, FalseText);
  if (!SettingsStore::HasKey(keys::PerformanceLevelString)) {
    SettingsStore::SetString(keys::PerformanceLevelString, SettingsStore::GetString(keys::PerformanceLevel));
  }
}

void Menu3D::UpdateLoginStreak() {
  const std::string today = DateText(lark::Device::LocalNow());
  if (!SettingsStore::HasKey(keys::LastLogin)) {
    SettingsStore::SetString(keys::LastLogin, today);
    return;
  }
  const std::string last = SettingsStore::GetString(keys::LastLogin);
  if (last != today) SettingsStore::SetString(keys::LastLogin, today);
  long long days = 0;
  try {
    days = DayNumber(today) - DayNumber(last);
  } catch (const std::exception& e) {
    // A damaged stored date: the streak stays as it is, and today's date is stored above.
    Log::Error(std::string("Error parsing dates in Menu3d: ") + e.what());
    return;
  }
  // Only a start on the very next day extends the streak; a gap keeps the count.
  if (days != 1) return;
  const std::int32_t logins = SettingsStore::HasKey(keys::ConsecutiveLogins)
                                  ? lark::SaturatingAdd(SettingsStore::GetInt(keys::ConsecutiveLogins), 1)
                                  : 1;
  SettingsStore::SetInt(keys::ConsecutiveLogins, logins);
  if (logins >= 5) AchievementStatus::EarnAchievements("Play Again");
  if (logins >= 10) AchievementStatus::EarnAchievements("Play More");
  if (logins >= 30) AchievementStatus::EarnAchievements("Master Player");
}

// ------------------------------------------------------------------------------ carousel

void Menu3D::DisplayCurrentLevel() {
  const int count = SlotCount();
  CurrentLevel = ((CurrentLevel % count) + count) % count;
  SettingsStore::SetInt(keys::CurrentLevel, CurrentLevel);
  if (StartName) StartName->SetText(lark::Localize(IsWebPageSlot(CurrentLevel) ? "Menu.Download" : "Menu.Start"));
  const LevelSlot& slot = Catalogue()[static_cast<std::size_t>(CurrentLevel)];
  // A mission is chosen on the missions screen for its own level, never carried to another slot.
  SettingsStore::DeleteKey(keys::MissionOption);
  // A level not in this build yet cannot be started (its picture says it is coming).
  if (StartButton) StartButton->Interactable = IsStartable(CurrentLevel);
  if (slot.sceneName) SettingsStore::SetString(keys::LevelRequested, slot.sceneName);
  if (SceneName) SceneName->SetText(MenuText(slot.labelKey));
  // The level's engine change steps the stored number on by one when the level starts.
  if (slot.engine >= 0 && !SettingsStore::HasKey(keys::SelectedEngine))
    SettingsStore::SetInt(keys::SelectedEngine, slot.engine);
  if (CurrentBackground && CurrentLevel < static_cast<int>(LevelBackgrounds.size())) {
    CurrentBackground->SetPicture(LevelBackgrounds[static_cast<std::size_t>(CurrentLevel)]);
  }
}

void Menu3D::NextLevel() {
  CurrentLevel = CurrentLevel + 1 >= SlotCount() ? 0 : CurrentLevel + 1;
  DisplayCurrentLevel();
}

void Menu3D::PrevLevel() {
  CurrentLevel = CurrentLevel - 1 < 0 ? SlotCount() - 1 : CurrentLevel - 1;
  DisplayCurrentLevel();
}

void Menu3D::StartSelectedLevel() {
  const LevelSlot& slot =
      Catalogue()[static_cast<std::size_t>(((CurrentLevel % kSlotCount) + kSlotCount) % kSlotCount)];
  if (!IsStartable(CurrentLevel)) {
    Log::Info(std::string("Menu3D: ") + slot.sceneName + " is coming in a later version");
    return;
  }
  switch (slot.opens) {
    case SlotStart::WebPage: lark::OpenWebAddress(kProjectWebPage); return;
    case SlotStart::TrainChooser:
      SetLoading();
      OpenScreen(scenes::TrainChooser);
      return;
    case SlotStart::TrackChooser:
      SetLoading();
      OpenScreen(scenes::TrackChooser);
      return;
    case SlotStart::LevelOptions:
      SetLoading();
      OpenScreen(scenes::LevelOptions);
      return;
  }
}

bool Menu3D::IsStartable(int slot) {
  if (IsWebPageSlot(slot)) return true;
  const LevelSlot& s = Catalogue()[static_cast<std::size_t>(((slot % kSlotCount) + kSlotCount) % kSlotCount)];
  return s.sceneName && lark::Runtime::Get().FindSceneEntry(s.sceneName);
}

void Menu3D::ClickOnLevelImage() {
  if (CurrentLevel == 9 || CurrentLevel == 15)
    StartSelectedLevel();
  else
    NextLevel();
}

// ------------------------------------------------------------------------------ screens

lark::GameObject* Menu3D::LoadingPicture() const {
  // The persistent loader's picture: a later visit's own copy of it goes with that copy.
  if (auto* loader = SceneLoader::Instance(); loader && loader->LoadingImage) return loader->LoadingImage.Get();
  return LoadingBackground.Get();
}

void Menu3D::SetLoading() {
  if (auto* picture = LoadingPicture()) picture->SetActiveFlag(true);
}

void Menu3D::OpenScreen(const char* scene) {
  auto& rt = lark::Runtime::Get();
  if (!rt.FindSceneEntry(scene)) {
    Log::Error(std::string("Menu3D: no scene named '") + scene + "' in this build");
    if (auto* picture = LoadingPicture()) picture->SetActiveFlag(false);
    return;
  }
  rt.QueueSceneLoad(scene);
}

void Menu3D::LoadOptionsScene() {
  SettingsStore::SetString(keys::LevelRequested, scenes::Options);
  SetLoading();
  OpenScreen(scenes::Options);
}

void Menu3D::LoadAchievementScene() {
  SetLoading();
  OpenScreen(scenes::Achievements);
}

void Menu3D::LoadMissionSelector() {
  SetLoading();
  OpenScreen(scenes::Missions);
}

void Menu3D::LoadLeaderboardsScene() {
  SetLoading();
  OpenScreen(scenes::Leaderboards);
}

void Menu3D::LoadInformationScene() {
  SetLoading();
  OpenScreen(scenes::MoreInfo);
}

void Menu3D::MoreGames() {
  SetLoading();
  OpenScreen(scenes::MoreGames);
}

// The project keeps no pages of its own on social services; its web page links to wherever
// it can be followed.
void Menu3D::TwitterFollow() { lark::OpenWebAddress(kProjectWebPage); }
void Menu3D::FacebookFollow() { lark::OpenWebAddress(kProjectWebPage); }
void Menu3D::DiscordFollow() { lark::OpenWebAddress(kProjectWebPage); }

void Menu3D::QuitGame() {
  Log::Info("Menu3D: quitting");
  if (auto* app = lark::Application::current()) app->Quit();
}

// ------------------------------------------------------------------------------ every frame

void Menu3D::Update() {
  if (lark::Input::KeyWentDown("escape") || lark::Input::KeyWentDown("home")) {
    // Over the rate-this-game pop-up, Escape only puts it off.
    auto* prompt = lark::Runtime::Get().FindFirst<RatePrompt>();
    if (prompt && prompt->showing())
      prompt->Later();
    else
      QuitGame();
  }
  if (CameraTarget) transform().LookAt(CameraTarget->transform.position());
  PaintFocus();
  if (!ControllerWaiting) StartRoutine(PollController());
}

void Menu3D::PaintFocus() {
  // Previous and next are white; start and options keep their own colours while not focused.
  const glm::vec4 white(1.0f);
  larkspur::PaintFocus(controlIndex, {{PrevButton.Get(), white},
                                      {NextButton.Get(), white},
                                      {StartButton.Get(), startColor_},
                                      {OptionButton.Get(), optionColor_}});
}

void Menu3D::ActOnFocus() {
  switch (controlIndex) {
    case 1: PrevLevel(); break;
    case 2: NextLevel(); break;
    case 3: StartSelectedLevel(); break;
    case 4: LoadOptionsScene(); break;
    default: break;
  }
}

lark::Routine Menu3D::PollController() {
  return PollControllerFocus(ControllerWaiting, controlIndex, [this] { ActOnFocus(); });
}

// ------------------------------------------------------------------------------ registration

void Menu3D::Describe(lark::ClassBuilder<Menu3D>& c) {
  c.Field("CurrentLevel", &Menu3D::CurrentLevel);
  c.Field("LevelBackgrounds", &Menu3D::LevelBackgrounds);
  c.Field("CurrentBackground", &Menu3D::CurrentBackground);
  c.Field("SceneName", &Menu3D::SceneName);
  c.Field("StartName", &Menu3D::StartName);
  c.Field("Missions", &Menu3D::Missions);
  c.Field("LoadingBackground", &Menu3D::LoadingBackground);
  c.Field("NextButton", &Menu3D::NextButton);
  c.Field("PrevButton", &Menu3D::PrevButton);
  c.Field("StartButton", &Menu3D::StartButton);
  c.Field("OptionButton", &Menu3D::OptionButton);
  c.Field("LeaderBoardsButton", &Menu3D::LeaderBoardsButton);
  c.Field("CameraTarget", &Menu3D::CameraTarget);
  c.Field("controlIndex", &Menu3D::controlIndex);
  c.Field("ControllerWaiting", &Menu3D::ControllerWaiting);
  c.Op("NextLevel", &Menu3D::NextLevel);
  c.Op("PrevLevel", &Menu3D::PrevLevel);
  c.Op("StartSelectedLevel", &Menu3D::StartSelectedLevel);
  c.Op("ClickOnLevelImage", &Menu3D::ClickOnLevelImage);
  c.Op("LoadOptionsScene", &Menu3D::LoadOptionsScene);
  c.Op("LoadAchievementScene", &Menu3D::LoadAchievementScene);
  c.Op("LoadMissionSelector", &Menu3D::LoadMissionSelector);
  c.Op("LoadLeaderboardsScene", &Menu3D::LoadLeaderboardsScene);
  c.Op("LoadInformationScene", &Menu3D::LoadInformationScene);
  c.Op("MoreGames", &Menu3D::MoreGames);
  c.Op("TwitterFollow", &Menu3D::TwitterFollow);
  c.Op("FacebookFollow", &Menu3D::FacebookFollow);
  c.Op("DiscordFollow", &Menu3D::DiscordFollow);
  c.Op("SetLoading", &Menu3D::SetLoading);
  c.Op("DisplayCurrentLevel", &Menu3D::DisplayCurrentLevel);
  c.Op("QuitGame", &Menu3D::QuitGame);
}

}  // namespace larkspur
