#include "track/Signals.h"

#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"

namespace larkspur {

namespace {

constexpr float kSignalReach = 10.0f;  // metres from the signal at which a train sets it red

void Show(const lark::Ref<lark::GameObject>& o, bool shown) {
  if (o) o->SetActiveFlag(shown);
}

bool Near(const lark::Ref<lark::GameObject>& train, const lark::GameObject& signal) {
  return train && glm::length(train->transform.position() - signal.transform.position()) < kSignalReach;
}

}  // namespace

void SignalBase::Start() {
  minWait = maxWait = waitTime = 20;
  if (!Train) {
    if (lark::GameObject* player = lark::FindTagged(tags::Player)) Train = *player;
  }
}

void SignalBase::OnEnable() { Switch = false; }

void SignalBase::Update() {
  lark::Guarded("Exception in SignalSwitcher: ", [&] {
    if (SecondTrain && Near(SecondTrain, gameObject())) Switch = true;
    if (Near(Train, gameObject()))
      Switch = true;
    else if (!Switch)
      return;
    ShowRed();
    StartRoutine(SwitchBack());
    Switch = false;
  });
}

lark::Routine SignalBase::SwitchBack() {
  co_await lark::Wait(static_cast<float>(waitTime));
  ShowGreen();
}

void SignalSwitcher::Start() {
  SignalBase::Start();
  ShowGreen();
}

void SignalSwitcher::ShowRed() {
  Show(SignalGreen, false);
  Show(SignalRed, true);
}

void SignalSwitcher::ShowGreen() {
  Show(SignalGreen, true);
  Show(SignalRed, false);
}

void SignalSwitcherNew::ShowRed() {
  for (auto& s : Signals) Show(s, false);
  Show(RedLight, true);
}

void SignalSwitcherNew::ShowGreen() {
  for (auto& s : Signals) Show(s, false);
  Show(GreenLight, true);
}

// Waking, activation and start each begin an alternation of their own.
void SignalSwitcherS12::Awake() { StartRoutine(Alternate()); }

void SignalSwitcherS12::Start() {
  lightIndex = 0;
  if (Signals.size() == 2) {
    Show(Signals[0], true);
    Show(Signals[1], false);
  }
  StartRoutine(Alternate());
}

void SignalSwitcherS12::OnEnable() { StartRoutine(Alternate()); }

lark::Routine SignalSwitcherS12::Alternate() {
  for (;;) {
    co_await lark::Wait(1.0f);
    for (auto& s : Signals) Show(s, false);
    lightIndex = lightIndex == 0 ? 1 : 0;
    if (lightIndex < static_cast<std::int32_t>(Signals.size())) Show(Signals[lightIndex], true);
  }
}

template <class T>
void DescribeRedBehindTrain(lark::ClassBuilder<T>& c) {
  using Int = std::int32_t T::*;
  using Object = lark::Ref<lark::GameObject> T::*;
  c.Field("minWait", static_cast<Int>(&T::minWait));
  c.Field("maxWait", static_cast<Int>(&T::maxWait));
  c.Field("waitTime", static_cast<Int>(&T::waitTime));
  c.Field("Switch", static_cast<bool T::*>(&T::Switch));
  c.Field("Train", static_cast<Object>(&T::Train));
  c.Field("SecondTrain", static_cast<Object>(&T::SecondTrain));
}

void SignalSwitcher::Describe(lark::ClassBuilder<SignalSwitcher>& c) {
  c.Field("SignalRed", &SignalSwitcher::SignalRed);
  c.Field("SignalGreen", &SignalSwitcher::SignalGreen);
  DescribeRedBehindTrain(c);
}

void SignalSwitcherNew::Describe(lark::ClassBuilder<SignalSwitcherNew>& c) {
  c.Field("Signals", &SignalSwitcherNew::Signals);
  c.Field("RedLight", &SignalSwitcherNew::RedLight);
  c.Field("GreenLight", &SignalSwitcherNew::GreenLight);
  DescribeRedBehindTrain(c);
}

void SignalSwitcherS12::Describe(lark::ClassBuilder<SignalSwitcherS12>& c) {
  c.Field("Signals", &SignalSwitcherS12::Signals);
  c.Field("lightIndex", &SignalSwitcherS12::lightIndex);
}

}  // namespace larkspur
