#include "sky/HolidayController.h"

#include "core/Device.h"
#include "core/GameObject.h"

namespace larkspur {

bool Season::Contains(int month, int day) const {
  const int today = month * 100 + day, from = fromMonth * 100 + fromDay, to = toMonth * 100 + toDay;
  return from <= to ? today >= from && today <= to : today >= from || today <= to;
}

bool seasons::IsToday(const Season& season) {
  const std::tm now = lark::Device::LocalNow();
  return season.Contains(now.tm_mon + 1, now.tm_mday);
}

namespace {

void ShowInSeason(const lark::Ref<lark::GameObject>& object, bool inSeason) {
  if (!object) return;
  object->SetActiveFlag(false);
  if (inSeason) object->SetActiveFlag(true);
}

}  // namespace

void HolidayController::Start() {
  ShowInSeason(ChristmasTree, seasons::IsToday(seasons::Christmas));
  ShowInSeason(EasterEggs, seasons::IsToday(seasons::Easter));
  ShowInSeason(Pumpkin, seasons::IsToday(seasons::Halloween));
}

void HolidayController::Describe(lark::ClassBuilder<HolidayController>& c) {
  c.Field("ChristmasTree", &HolidayController::ChristmasTree);
  c.Field("EasterEggs", &HolidayController::EasterEggs);
  c.Field("Pumpkin", &HolidayController::Pumpkin);
}

void ChristmasLights::Start() {
  const bool christmas = seasons::IsToday(seasons::Christmas);
  for (const auto& light : Lights) ShowInSeason(light, christmas);
}

void ChristmasLights::Describe(lark::ClassBuilder<ChristmasLights>& c) { c.Field("Lights", &ChristmasLights::Lights); }

}  // namespace larkspur
