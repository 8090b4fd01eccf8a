#include "anim/ProceduralClips.h"

#include <cmath>
#include <memory>

namespace lark::anim {

namespace {

constexpr float kPi = 3.14159265359f;

float TurnSeconds(float degreesPerSecond) {
  return std::abs(degreesPerSecond) > 1e-6f ? 360.0f / std::abs(degreesPerSecond) : 1.0f;
}

// Phase for a back-and-forth motion that is at its `from` end when the crank pin is furthest
// against `dir` and at its `to` end when furthest along it, for a crank turning about `axis`.
float PhaseFollowing(glm::vec3 axis, glm::vec3 crank, glm::vec3 dir, float degreesPerSecond) {
  glm::vec3 a = glm::normalize(axis);
  glm::vec3 c = crank - a * glm::dot(a, crank);  // the crank square to the axle
  float along = glm::dot(c, dir);
  float across = glm::dot(glm::cross(a, c), dir);
  float phi = std::atan2(across, along);
  return degreesPerSecond >= 0.0f ? (kPi - phi) / (2.0f * kPi) : (kPi + phi) / (2.0f * kPi);
}

}  // namespace

float RollingDegreesPerSecond(float speed, float diameter) {
  return diameter > 0.0f ? speed / (diameter * kPi) * 360.0f : 0.0f;
}

ClipRef WheelSpin(const std::string& childPath, glm::vec3 axis, float degreesPerSecond, std::string name) {
  return WheelsSpin({childPath}, axis, degreesPerSecond, std::move(name));
}

ClipRef WheelsSpin(const std::vector<std::string>& childPaths, glm::vec3 axis, float degreesPerSecond,
                   std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  for (const auto& p : childPaths) clip->Spin(p, axis, degreesPerSecond);
  return clip;
}

ClipRef Swing(const std::string& childPath, glm::vec3 axis, float fromDegrees, float toDegrees, float periodSeconds,
              std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  clip->Swing(childPath, axis, fromDegrees, toDegrees, periodSeconds);
  return clip;
}

ClipRef Slide(const std::string& childPath, glm::vec3 fromOffset, glm::vec3 toOffset, float periodSeconds,
              std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  clip->Slide(childPath, fromOffset, toOffset, periodSeconds);
  return clip;
}

ClipRef Drive(const RunningGear& gear, std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  float dps = gear.degreesPerSecond;
  float period = TurnSeconds(dps);
  for (const auto& w : gear.wheels) clip->Spin(w, gear.wheelAxis, dps);
  for (const auto& r : gear.couplingRods) clip->Orbit(r, gear.wheelAxis, gear.crank, dps);
  const glm::vec3 stroke(0, 0, 1);  // along the engine
  glm::vec3 lift = glm::cross(stroke, glm::normalize(gear.wheelAxis));
  float rodPhase = PhaseFollowing(gear.wheelAxis, gear.crank, lift, dps);
  for (const auto& r : gear.connectingRods) {
    // The rod pivots at the crosshead; its wheel end rises and falls with the crank pin.
    clip->Swing(r, gear.wheelAxis, gear.connectingRodDegrees, -gear.connectingRodDegrees, period, rodPhase);
  }
  float headPhase = PhaseFollowing(gear.wheelAxis, gear.crank, stroke, dps);
  glm::vec3 half = stroke * (gear.crossheadStroke * 0.5f);
  for (const auto& h : gear.crossheads) clip->Slide(h, -half, half, period, headPhase);
  clip->SetLength(period);
  return clip;
}

namespace {
ClipRef Barrier(std::string name, const std::string& armPath, glm::vec3 axis, float fromDegrees, float toDegrees,
                float seconds) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Once);
  clip->AngleKeysAbout(armPath, axis, {{0.0f, fromDegrees}, {seconds > 0.0f ? seconds : 1.0f, toDegrees}},
                       Interpolation::Smooth);
  return clip;
}
}  // namespace

ClipRef RailCrossingDown(const std::string& armPath, glm::vec3 axis, float raisedDegrees, float loweredDegrees,
                         float seconds) {
  return Barrier("RailCrossingDown", armPath, axis, raisedDegrees, loweredDegrees, seconds);
}

ClipRef RailCrossingUp(const std::string& armPath, glm::vec3 axis, float raisedDegrees, float loweredDegrees,
                       float seconds) {
  return Barrier("RailCrossingUp", armPath, axis, loweredDegrees, raisedDegrees, seconds);
}

ClipRef PassengerWalk(const FigureParts& parts, float legDegrees, float armDegrees, float cycleSeconds,
                      std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  float period = cycleSeconds > 0.0f ? cycleSeconds : 1.0f;
  // The left leg starts back and swings forward; the right leg and the left arm are half a
  // cycle apart from it, so each arm swings against its own leg.
  clip->Swing(parts.leftLeg, parts.axis, -legDegrees, legDegrees, period, 0.0f);
  clip->Swing(parts.rightLeg, parts.axis, -legDegrees, legDegrees, period, 0.5f);
  clip->Swing(parts.leftArm, parts.axis, -armDegrees, armDegrees, period, 0.5f);
  clip->Swing(parts.rightArm, parts.axis, -armDegrees, armDegrees, period, 0.0f);
  if (!parts.body.empty()) clip->Slide(parts.body, glm::vec3(0), glm::vec3(0, 0.03f, 0), period * 0.5f);
  clip->SetLength(period);
  return clip;
}

ClipRef FigureStand(const FigureParts& parts, std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  clip->Swing(parts.leftArm, parts.axis, -3.0f, 3.0f, 4.0f, 0.0f);
  clip->Swing(parts.rightArm, parts.axis, -3.0f, 3.0f, 4.0f, 0.5f);
  clip->SetLength(4.0f);
  return clip;
}

ClipRef FigureDance(const FigureParts& parts, std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  const float beat = 1.2f;  // seconds per cycle: each arm goes up once
  clip->Swing(parts.leftArm, parts.axis, 10.0f, 160.0f, beat, 0.0f);
  clip->Swing(parts.rightArm, parts.axis, 10.0f, 160.0f, beat, 0.5f);
  clip->Swing(parts.leftLeg, parts.axis, 0.0f, 20.0f, beat, 0.0f);
  clip->Swing(parts.rightLeg, parts.axis, 0.0f, 20.0f, beat, 0.5f);
  if (!parts.body.empty()) clip->Swing(parts.body, {0, 0, 1}, -10.0f, 10.0f, beat);
  clip->SetLength(beat);
  return clip;
}

ClipRef FigureBboy(const FigureParts& parts, std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), WrapMode::Loop);
  const float turn = 0.8f;  // seconds per windmill turn
  clip->Spin(parts.leftArm, parts.axis, 360.0f / turn);
  clip->Spin(parts.rightArm, parts.axis, -360.0f / turn);
  clip->Swing(parts.leftLeg, parts.axis, -40.0f, 40.0f, turn, 0.0f);
  clip->Swing(parts.rightLeg, parts.axis, -40.0f, 40.0f, turn, 0.5f);
  if (!parts.body.empty()) clip->Spin(parts.body, {0, 1, 0}, 360.0f / (2.0f * turn));
  clip->SetLength(2.0f * turn);
  return clip;
}

ControllerRef DriverDances(ClipRef stand, ClipRef dance, ClipRef bboy, std::string name) {
  auto c = std::make_shared<AnimatorController>(std::move(name));
  using C = AnimatorController;
  c->Bool("Dance").Bool("Bboy");
  c->State("Idle", std::move(stand)).State("Dance", std::move(dance)).State("Bboy", std::move(bboy));
  c->Transition(C::AnyState, "Bboy", {{"Bboy", true}});
  c->Transition(C::AnyState, "Dance", {{"Dance", true}, {"Bboy", false}});
  c->Transition(C::AnyState, "Idle", {{"Dance", false}, {"Bboy", false}});
  return c;
}

ControllerRef DriverDances(const FigureParts& parts, std::string name) {
  return DriverDances(FigureStand(parts), FigureDance(parts), FigureBboy(parts), std::move(name));
}

}  // namespace lark::anim
