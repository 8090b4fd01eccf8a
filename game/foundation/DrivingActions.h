#pragma once
// The driving actions the player can rebind, with the driving interface's keys and controller
// inputs as their defaults, and how their bindings are kept in the settings store: one text
// per action and device, "Keys"{action} ("left ctrl,right ctrl") and "Pad"{action} ("Fire3").
// An absent key keeps the default.
#include <string>

namespace larkspur {

namespace actions {
inline constexpr const char* StopStart = "StopStart";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Horn = "Horn";
inline constexpr const char* SlowDown = "SlowDown";
inline constexpr const char* SpeedUp = "SpeedUp";
inline constexpr const char* ChangeEngine = "ChangeEngine";
inline constexpr const char* Bell = "Bell";
inline constexpr const char* ChangeCars = "ChangeCars";
inline constexpr const char* Brake = "Brake";
inline constexpr const char* ChangeCamera = "ChangeCamera";
inline constexpr const char* Weather = "Weather";
inline constexpr const char* Lights = "Lights";
inline constexpr const char* DayNight = "DayNight";
inline constexpr const char* Information = "Information";
}  // namespace actions

namespace keys {
inline std::string BindingKeys(const std::string& action) { return "Keys" + action; }
inline std::string BindingPad(const std::string& action) { return "Pad" + action; }
}  // namespace keys

// Puts the driving actions with their defaults into lark::Bindings, then the stored bindings
// on top. A stored binding that cannot be used (an unknown key, one another action has) is
// one error line, and that action keeps its default.
void LoadDrivingBindings();
// Writes every action's bindings to the store (not saved to the device here).
void StoreDrivingBindings();

}  // namespace larkspur
