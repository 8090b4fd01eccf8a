/*
 * Picks a random tip and shows its text and picture whenever the panel is enabled. Start copies
 * the built-in texts into TipText, and SetTip draws one index that selects the text, the picture
 * name and the picture scale together. The three therefore have to stay in the same order.
 */
#include "stations/TipController.h"

#include "core/Log.h"
#include "core/Random.h"

namespace larkspur {

// The order is part of the data: entry i belongs to TipSprites[i], so a tip inserted in the middle
// needs its picture name at the same place. The scale is a factor on the picture's native size.
const std::vector<TipController::Tip>& TipController::BuiltInTips() {
  static const std::vector<Tip> tips = {
      {"Trains can be changed to a new set at any time by using the <b>train button</b>:", 0.25f},
      {"You can change the <b>rolling stock</b> for the current locomotive at any time.", 0.25f},
      {"Learn more <b>information</b> about the current locomotive by clicking the <b>info button</b>:", 0.25f},
      {"Uncouple the locomotive from its rolling stock by using <b>coupling button</b>:", 0.25f},
      {"Use the <b>camera button</b> to view your train from different viewpoints including the interior:", 0.25f},
      {"The <b>Weather Button</b> allows you to change the weather conditions as well as time of day.", 0.25f},
      {"Some locomotives have <b>double engine</b> configuration that you can enable", 0.5f},
      {"Most levels have a connected track you can switch too with the <b>switch button</b>:", 0.25f},
      {"When stopping at a train station using <b>breaks</b> will decrease your stopping distance:", 0.25f},
      {"Let everyone know you are coming by using the <b>horn button</b>:", 0.25f},
      {"All trains come equipped with high powered <b>lights</b> to increase low light visibility", 0.5f},
      {"Passenger Trains can pick up and drop off passengers at train stations once you <b>open the train doors</b>",
       0.25f},
      {"All trains come equipped with a <b>bell</b> that can notify passengers that the doors are closing.", 0.25f},
      {"You can modify the measurement unit from metric (km/h) to imperial (mi/h) in Options.", 0.04f},
      {"To increase the performance of the game you can change the Graphics Quality in the Options menu.", 0.04f},
      {"If your train travels too fast around on a curved track it can derail and crash.  This can be disabled in the "
       "Options menu.",
       0.04f},
      {"You can check the achievements you have earned by clicking on the Achievements button on the Main Menu.", 0.1f},
      {"You can create custom levels for your trains in the <b>Creative</b> mode.", 0.4f},
      {"The camera avoids buildings so that you can always see the train.  This can be disabled in Options.", 0.04f}};
  return tips;
}

void TipController::SetTip() {
  lark::Guarded("Exception in TipController SetTip ", [&] {
    // With no texts there is no valid index to draw, so the panel keeps what it shows.
    if (TipText.empty()) return;
    // The upper bound is excluded: 19 texts give an index from 0 to 18.
    TipIndex = lark::Random::Range(0, static_cast<int>(TipText.size()));
    const auto i = static_cast<std::size_t>(TipIndex);
    if (TipScreenText) TipScreenText->SetText(TipText[i]);
    // A tip beyond the end of the picture list changes only the text, and the previous picture
    // stays.
    if (TipScreenSprite && i < TipSprites.size()) {
      TipScreenSprite->SetPicture(TipSprites[i]);
      // Sizes the image for the new picture first, so the factor below applies to that picture's
      // own size: 400 units wide at 0.25 appears 100 wide.
      TipScreenSprite->SetNativeSize();
      const auto& tips = BuiltInTips();
      // An index past the built-in list, possible while TipText holds other entries, shows the
      // picture unscaled.
      const float scale = i < tips.size() ? tips[i].pictureScale : 1.0f;
      TipScreenSprite->transform().SetLocalScale(glm::vec3(scale));
    }
  });
}

void TipController::OnEnable() { SetTip(); }

void TipController::Start() {
  // Clearing first keeps texts set from outside from shifting the indexes away from the built-in
  // scales.
  TipText.clear();
  for (const Tip& t : BuiltInTips()) TipText.emplace_back(t.text);
}

void TipController::Describe(lark::ClassBuilder<TipController>& c) {
  c.Field("TipText", &TipController::TipText);
  c.Field("TipSprites", &TipController::TipSprites);
  c.Field("TipIndex", &TipController::TipIndex);
  c.Field("TipScreenText", &TipController::TipScreenText);
  c.Field("TipScreenSprite", &TipController::TipScreenSprite);
  c.Op("SetTip", &TipController::SetTip);
}

}  // namespace larkspur
