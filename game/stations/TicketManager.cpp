/*
 * Fills in the ticket shown while a level loads. Update reads the requested level from the
 * settings store, looks up its two place names and writes them with the current date. The lookup
 * and the date format are static and keep no state of their own, so they can be used without a
 * ticket object.
 */
#include "stations/TicketManager.h"

#include <cstdio>

#include "core/Device.h"
#include "core/Log.h"
#include "foundation/SceneCatalogue.h"
#include "foundation/StoredKeys.h"
#include "store/SettingsStore.h"

namespace larkspur {

// The names are literals, so the returned pointers stay valid for the whole run. An unlisted or
// empty level gets the pair at the end.
TicketManager::Journey TicketManager::JourneyOf(const std::string& level) {
  static const std::vector<std::pair<const char*, Journey>> journeys = {
      {scenes::Desert, {"Tucson", "Yuma"}},
      {scenes::MountainTrail, {"Banff", "Jasper"}},
      {scenes::City, {"Calgary", "Kamloops"}},
      {scenes::FarmLand, {"Denver", "Indianapolis"}},
      {scenes::Subway, {"City Hall", "Central Terminal"}},
      {scenes::AirportRun, {"Terminal 1", "Terminal 3"}},
      {scenes::EnglishCountry, {"Brendam", "Knapford"}},
      {scenes::IndianScene, {"Mathura", "Jhansi"}},
      {scenes::Japan, {"\xC5\x8Cmiya", "Utsunomiya"}},
      {scenes::LasVegas, {"Barstow", "Las Vegas"}},
      {scenes::PolishLevel, {"Kolobrzeg", "Koszalin"}},
      {scenes::Austria, {"Vienna", "Bohumin"}}};
  for (const auto& [name, journey] : journeys) {
    if (level == name) return journey;
  }
  return {"Plymouth", "Exeter"};
}

std::string TicketManager::TicketDate(const std::tm& t) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // tm_mon counts from 0, and a value outside 0 to 11 falls back to January to keep the index
  // inside the table.
  const int month = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
  char text[32];
  // tm_year counts from 1900: day 5, month 2, year 124 prints "05-Mar-2024".
  std::snprintf(text, sizeof text, "%02d-%s-%04d", t.tm_mday, months[month], t.tm_year + 1900);
  return text;
}

void TicketManager::Update() {
  lark::Guarded("Exception in TicketManager Update ", [&] {
    // Without a stored key the field keeps its present value.
    if (lark::SettingsStore::HasKey(keys::LevelRequested))
      LevelRequested = lark::SettingsStore::GetString(keys::LevelRequested);
    if (DateText) DateText->SetText(TicketDate(lark::Device::LocalNow()));
    const Journey j = JourneyOf(LevelRequested);
    if (FromCity) FromCity->SetText(j.from);
    if (ToCity) ToCity->SetText(j.to);
    // The panel is only ever switched on here, and the flag test avoids repeating that each frame.
    if (LevelRequested == scenes::CustomEnvironment && BuilderLoading && !BuilderLoading->ActiveFlag())
      BuilderLoading->SetActiveFlag(true);
  });
}

void TicketManager::Describe(lark::ClassBuilder<TicketManager>& c) {
  c.Field("FromCity", &TicketManager::FromCity);
  c.Field("ToCity", &TicketManager::ToCity);
  c.Field("DateText", &TicketManager::DateText);
  c.Field("BuilderLoading", &TicketManager::BuilderLoading);
  c.Field("LevelRequested", &TicketManager::LevelRequested);
}

}  // namespace larkspur
