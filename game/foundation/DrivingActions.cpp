#include "foundation/DrivingActions.h"

#include "core/Log.h"
#include "input/Bindings.h"
#include "store/SettingsStore.h"

namespace larkspur {

namespace {

using lark::BindingDevice;

// The driving interface's keyboard map and controller map, as defaults. Escape (back to the
// menu and stop), the camera keys 1, 2 and 3 and the screenshot key F12 stay the game's own.
std::vector<lark::BindingAction> DrivingDefaults() {
  return {
      {actions::StopStart, "Controls.StopStart", {"space"}, ""},
      {actions::SpeedUp, "Controls.SpeedUp", {"d"}, "Fire6"},
      {actions::SlowDown, "Controls.SlowDown", {"a"}, "Fire5"},
      {actions::Brake, "Controls.Brake", {}, "Fire9"},
      {actions::Horn, "Controls.Horn", {"left ctrl", "right ctrl"}, "Fire3"},
      {actions::Bell, "Controls.Bell", {"b"}, "Fire4"},
      {actions::ChangeEngine, "Controls.ChangeEngine", {"up", "w", "s", "down"}, "Fire1"},
      {actions::ChangeCars, "Controls.ChangeCars", {"c"}, "Fire2"},
      {actions::ChangeCamera, "Controls.ChangeCamera", {}, "Vertical3+"},
      {actions::Weather, "Controls.Weather", {}, "Vertical3-"},
      {actions::Lights, "Controls.Lights", {}, "Horizontal3-"},
      {actions::DayNight, "Controls.DayNight", {"n"}, ""},
      {actions::Information, "Controls.Information", {"i"}, ""},
      {actions::Menu, "Controls.Menu", {"m"}, "Fire7"},
  };
}

std::vector<lark::ReservedInput> Reserved() {
  return {{"escape", "Controls.Escape"},
          {"1", "Controls.CameraKeys"},
          {"2", "Controls.CameraKeys"},
          {"3", "Controls.CameraKeys"},
          {"f12", "Controls.Screenshot"}};
}

void RestoreOne(const std::string& action, BindingDevice device, const std::string& key) {
  if (lark::SettingsStore::KindOf(key) != lark::StoreKind::Text) return;
  std::string error;
  if (!lark::Bindings::Restore(action, device, lark::SettingsStore::GetString(key), &error))
    lark::Log::Error("Error in stored controls: " + key + ": " + error + "; the default is kept");
}

}  // namespace

void LoadDrivingBindings() {
  lark::Bindings::SetActions(DrivingDefaults(), Reserved());
  // Two passes: a binding moved onto another action's default key is restored once that
  // action's own stored binding has freed the key.
  for (int pass = 0; pass < 2; ++pass) {
    for (const lark::BindingAction& a : lark::Bindings::actions()) {
      std::string ignored;
      const std::string k = keys::BindingKeys(a.name), p = keys::BindingPad(a.name);
      if (pass == 0) {
        if (lark::SettingsStore::KindOf(k) == lark::StoreKind::Text)
          lark::Bindings::Restore(a.name, BindingDevice::Keyboard, lark::SettingsStore::GetString(k), &ignored);
        if (lark::SettingsStore::KindOf(p) == lark::StoreKind::Text)
          lark::Bindings::Restore(a.name, BindingDevice::Controller, lark::SettingsStore::GetString(p), &ignored);
      } else {
        if (lark::SettingsStore::KindOf(k) == lark::StoreKind::Text &&
            lark::Bindings::KeysText(a.name) != lark::SettingsStore::GetString(k))
          RestoreOne(a.name, BindingDevice::Keyboard, k);
        if (lark::SettingsStore::KindOf(p) == lark::StoreKind::Text &&
            lark::Bindings::Pad(a.name) != lark::SettingsStore::GetString(p))
          RestoreOne(a.name, BindingDevice::Controller, p);
      }
    }
  }
}

void StoreDrivingBindings() {
  for (const lark::BindingAction& a : lark::Bindings::actions()) {
    lark::SettingsStore::SetString(keys::BindingKeys(a.name), lark::Bindings::KeysText(a.name));
    lark::SettingsStore::SetString(keys::BindingPad(a.name), lark::Bindings::Pad(a.name));
  }
}

}  // namespace larkspur
