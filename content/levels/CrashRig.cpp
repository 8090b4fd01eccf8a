/*
 * Fits the player's engine with what it needs for coupling and crashing, and links the pieces by
 * pointer and reference. Sounds sit on the engine itself, while the message panel lives on a
 * separate canvas under the interface root. Nothing here plays a sound or shows the panel.
 */
#include "levels/CrashRig.h"

#include "consist/CoupleController.h"
#include "crash/CrashHandler.h"
#include "sounds/SoundLibrary.h"
#include "train/TrainController.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;

constexpr int kCrashMessageSortOrder = 19;  // under the achievement pop-up
constexpr ui::Placement kCrashPanel{ui::Anchor::Center, {0, -120}, {520, 96}};
constexpr ui::Placement kCrashText{ui::Anchor::Center, {0, 0}, {480, 80}};
constexpr glm::vec4 kCrashGlass{0.32f, 0.05f, 0.04f, 0.88f};
constexpr glm::vec4 kCrashTextColour{1.0f, 0.93f, 0.86f, 1.0f};

}  // namespace

CrashHandler& AddCouplerAndCrash(TrainController& train, lark::GameObject& interfaceRoot) {
  lark::GameObject& engine = train.gameObject();
  // An engine with no CoupleController gets no clank source, and the same lookup further down
  // leaves crash.coupleController null.
  if (auto* couple = engine.FindComponent<CoupleController>()) {
    auto& clank = engine.AddComponent<lark::AudioSource>();
    clank.clip = sounds::Get("CouplingClank");
    clank.spatialBlend = 0.0f;
    couple->CouplekSoundSource = &clank;
  }
  auto& crash = engine.AddComponent<CrashHandler>();
  crash.Engine = &train;
  crash.EngineFollower = train.SplineWalkerNew;
  crash.TrainInformation = train.TrainInformation;
  crash.coupleController = engine.FindComponent<CoupleController>();
  crash.AudioCrash = sounds::Get("CrashImpact");
  crash.AudioCrash2 = sounds::Get("CrashScrape");
  // The crash has a source of its own, apart from the coupling clank's.
  auto& bang = engine.AddComponent<lark::AudioSource>();
  bang.spatialBlend = 0.0f;
  crash.CrashSoundSource = &bang;

  lark::GameObject& canvas = ui::AddCanvas("CrashInterface", &interfaceRoot);
  canvas.FindComponent<ui::Canvas>()->SortOrder = kCrashMessageSortOrder;
  auto& panel = ui::AddPanel(canvas, "CrashMessage", kCrashPanel, kCrashGlass, 18.0f);
  panel.Shadow = 8.0f;
  auto& text = ui::AddText(panel.gameObject(), "CrashText", kCrashText, "", 24.0f, ui::TextAnchor::MiddleCenter);
  text.Color = kCrashTextColour;
  text.Wrap = true;
  // Only the panel is switched off, not its canvas. The handler receives both the panel and the
  // text inside it, which starts empty.
  panel.gameObject().SetActiveFlag(false);
  crash.CrashMessage = panel.gameObject();
  crash.CrashedMessageText = &text;
  return crash;
}

}  // namespace larkspur::content
