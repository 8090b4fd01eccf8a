#include "menu/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "app/Application.h"
#include "audio/Audio.h"
#include "core/Runtime.h"
#include "store/SettingsStore.h"
#include "ui/Canvas.h"
#include "world/PauseState.h"

namespace larkspur {

using lark::SettingsStore;

namespace {

float StoredFloat(const char* key, float absent, float lo, float hi) {
  if (SettingsStore::KindOf(key) != lark::StoreKind::Float) return absent;
  const float v = SettingsStore::GetFloat(key);
  return std::isfinite(v) ? std::clamp(v, lo, hi) : absent;
}

bool StoredBool(const char* key, bool absent) {
  if (!SettingsStore::HasKey(key)) return absent;
  return SettingsStore::GetString(key) == "True";
}

// Pausing in the background: the game's time and sound stop while the window has no focus.
struct FocusPause {
  bool enabled = false;
  bool paused = false;
  float timeScale = 1.0f;
  bool hooked = false;
};

FocusPause& Pause() {
  static FocusPause p;
  return p;
}

void OnFocus(bool focused) {
  FocusPause& p = Pause();
  auto& rt = lark::Runtime::Get();
  // A level pauses behind its pause panel instead, and stays paused until the player resumes.
  if (!focused && PauseState::panels > 0) return;
  if (!focused && p.enabled && !p.paused) {
    p.paused = true;
    p.timeScale = rt.TimeScale();
    rt.SetTimeScale(0.0f);
    lark::Audio::PauseAll();
  } else if (focused && p.paused) {
    p.paused = false;
    rt.SetTimeScale(p.timeScale);
    lark::Audio::ResumeAll();
  }
}

}  // namespace

bool PlayerSettings::IsPhone() {
#if defined(__ANDROID__) || defined(__APPLE_IOS__)
  return true;
#else
  return false;
#endif
}

PlayerSettings PlayerSettings::Read() {
  PlayerSettings s;
  s.masterVolume = StoredFloat(keys::MasterVolume, 1.0f, 0.0f, 1.0f);
  s.musicVolume = StoredFloat(keys::MusicVolume, 1.0f, 0.0f, 1.0f);
  s.effectsVolume = StoredFloat(keys::EffectsVolume, 1.0f, 0.0f, 1.0f);
  s.fullscreen = StoredBool(keys::Fullscreen, false);
  if (SettingsStore::KindOf(keys::WindowWidth) == lark::StoreKind::Int &&
      SettingsStore::KindOf(keys::WindowHeight) == lark::StoreKind::Int) {
    s.windowWidth = std::clamp(SettingsStore::GetInt(keys::WindowWidth), 320, 7680);
    s.windowHeight = std::clamp(SettingsStore::GetInt(keys::WindowHeight), 240, 4320);
  }
  s.vsync = StoredBool(keys::VSync, true);
  s.frameCap = std::clamp(SettingsStore::GetInt(keys::FrameCap), 0, 1000);
  s.interfaceScale = StoredFloat(keys::InterfaceScale, 1.0f, 0.75f, 1.5f);
  s.pauseOnFocusLoss = StoredBool(keys::PauseOnFocusLoss, IsPhone());
  return s;
}

void PlayerSettings::Write() const {
  SettingsStore::SetFloat(keys::MasterVolume, masterVolume);
  SettingsStore::SetFloat(keys::MusicVolume, musicVolume);
  SettingsStore::SetFloat(keys::EffectsVolume, effectsVolume);
  SettingsStore::SetString(keys::Fullscreen, fullscreen ? "True" : "False");
  if (windowWidth > 0 && windowHeight > 0) {
    SettingsStore::SetInt(keys::WindowWidth, windowWidth);
    SettingsStore::SetInt(keys::WindowHeight, windowHeight);
  }
  SettingsStore::SetString(keys::VSync, vsync ? "True" : "False");
  SettingsStore::SetInt(keys::FrameCap, frameCap);
  SettingsStore::SetFloat(keys::InterfaceScale, interfaceScale);
  SettingsStore::SetString(keys::PauseOnFocusLoss, pauseOnFocusLoss ? "True" : "False");
}

void PlayerSettings::Apply() const {
  lark::Audio::SetMasterVolume(masterVolume);
  lark::Audio::SetGroupVolume(lark::AudioGroup::Music, musicVolume);
  lark::Audio::SetGroupVolume(lark::AudioGroup::Effects, effectsVolume);
  lark::ui::Canvas::SetInterfaceScale(interfaceScale);
  FocusPause& p = Pause();
  p.enabled = pauseOnFocusLoss;
  if (!p.hooked) {
    p.hooked = true;
    lark::Application::focusChanged.Add([](bool focused) { OnFocus(focused); });
  }
  if (!pauseOnFocusLoss && p.paused) OnFocus(true);
  lark::Application* app = lark::Application::current();
  if (!app || app->headless()) return;
  if (app->fullscreen() != fullscreen) app->SetFullscreen(fullscreen);
  if (!fullscreen && windowWidth > 0 && windowHeight > 0) app->SetWindowSize(windowWidth, windowHeight);
  app->SetVSync(vsync);
  app->SetFrameRateCap(frameCap);
}

void PlayerSettings::Load() { Read().Apply(); }

}  // namespace larkspur
