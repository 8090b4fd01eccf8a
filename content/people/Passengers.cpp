#include "people/Passengers.h"

#include <string>

#include "anim/Animation.h"
#include "foundation/StoredKeys.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterBody.h"
#include "props/SceneKit.h"
#include "stations/PassengerFindTrain.h"
#include "stations/PassengerSpawn.h"
#include "stations/WanderingAI.h"
#include "store/SettingsStore.h"

namespace larkspur::content::people {

namespace {

void AddWalkingBody(lark::GameObject& root, float height) {
  auto& body = root.AddComponent<lark::CharacterBody>();
  body.SetRadius(0.25f);
  body.SetHeight(height);
  body.SetCenter({0.0f, height * 0.5f + 0.02f, 0.0f});
}

lark::TemplateRef PassengerTemplate(bool boarding, Detail detail, int n) {
  const std::string name = std::string(boarding ? "PassengerBoarding" : "PassengerAlighting") +
                           (detail == Detail::Detailed ? "Detailed" : "") + std::to_string(n);
  const auto style = static_cast<std::uint32_t>(boarding ? n : n + 100);
  return lark::Template::FromBuilder(name, [boarding, detail, style](lark::GameObject& root) {
    const FigureStyle s = PassengerStyle(style);
    BuildFigure(root, s, detail);
    AddPassengerClips(root, boarding ? "Idle" : "NewPassengerWalk");
    AddWalkingBody(root, s.height);
    root.AddComponent<PassengerScale>();
    if (boarding) {
      root.AddComponent<PassengerFindTrain>().speed = kBoardingSpeed;
    } else {
      root.AddComponent<WanderingAI>().speed = kAlightingSpeed;
      root.AddComponent<PassengerDeSpawn>().LifeTime = kAlightingLifeTime;
    }
  });
}

std::vector<lark::TemplateRef> MakeTemplates(bool boarding, Detail detail) {
  std::vector<lark::TemplateRef> list;
  for (int n = 0; n < kPassengerStyles; ++n) list.push_back(PassengerTemplate(boarding, detail, n));
  return list;
}

void Guard(lark::GameObject& parent, const std::string& name, glm::vec3 centre, glm::vec3 size) {
  auto& g = Make(name, &parent);
  g.transform.SetLocalPosition(centre);
  g.AddComponent<lark::BoxCollider>().SetSize(size);
}

}  // namespace

const std::vector<lark::TemplateRef>& PassengerTemplates(bool boarding, Detail detail) {
  static const std::vector<lark::TemplateRef> lists[2][2] = {
      {MakeTemplates(false, Detail::Simple), MakeTemplates(false, Detail::Detailed)},
      {MakeTemplates(true, Detail::Simple), MakeTemplates(true, Detail::Detailed)}};
  return lists[boarding ? 1 : 0][detail == Detail::Detailed ? 1 : 0];
}

PassengerSpawn& AddPassengerSpawn(lark::GameObject& spawnPoint, bool firstCar) {
  auto& spawn = spawnPoint.AddComponent<PassengerSpawn>();
  spawn.PassengersOffBoardingLowRes = PassengerTemplates(false, Detail::Simple);
  spawn.PassengersOnBoardingLowRes = PassengerTemplates(true, Detail::Simple);
  spawn.PassengersOffBoardingHighRes = PassengerTemplates(false, Detail::Detailed);
  spawn.PassengersOnBoardingHighRes = PassengerTemplates(true, Detail::Detailed);
  spawn.minWait = 2;
  spawn.FirstCar = firstCar;
  return spawn;
}

void AddPlatformWalkway(lark::GameObject& platformRoot, const PlatformSize& p) {
  auto& walkway = Make("Walkway", &platformRoot);
  Guard(walkway, "Floor", {p.width * 0.5f, p.height - 0.25f, 0.0f}, {p.width, 0.5f, p.length});
  Guard(walkway, "Back Guard", {p.width + 0.05f, p.height + 0.6f, 0.0f}, {0.1f, 1.2f, p.length});
  for (float end : {-1.0f, 1.0f})
    Guard(walkway, end < 0 ? "End Guard A" : "End Guard B",
          {p.width * 0.5f, p.height + 0.6f, end * (p.length * 0.5f + 0.05f)}, {p.width, 1.2f, 0.1f});
}

Detail StoredDetail() {
  const std::string level = lark::SettingsStore::HasKey(keys::PerformanceLevel)
                                ? lark::SettingsStore::GetString(keys::PerformanceLevel)
                                : std::string();
  return PassengerSpawn::UsesDetailedFigures(level) ? Detail::Detailed : Detail::Simple;
}

lark::GameObject& AddPlatformCrowd(lark::GameObject& platformRoot, const PlatformSize& p, int count,
                                   std::uint32_t seed) {
  auto& crowd = Make("Waiting Crowd", &platformRoot);
  const Detail detail = StoredDetail();
  std::uint32_t h = seed * 747796405u + 2891336453u;
  auto next = [&h] {
    h = h * 1664525u + 1013904223u;
    return static_cast<float>((h >> 8) & 0xFFFF) / 65535.0f;
  };
  for (int i = 0; i < count; ++i) {
    auto& person = Make("Person " + std::to_string(i + 1), &crowd);
    // Groups of two or three along the platform, between the edge line and the shelter.
    const float span = p.length * 0.45f;
    const float along = ((static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f) * span +
                        (next() - 0.5f) * span / static_cast<float>(count);
    const float across = 1.1f + next() * (p.width - 2.0f);
    person.transform.SetLocalPosition({across, p.height, along});
    // Most face the track, looking out for the train; some turn to a neighbour.
    person.transform.SetLocalEulerAngles({0.0f, 90.0f + (next() - 0.5f) * (next() < 0.7f ? 60.0f : 240.0f), 0.0f});
    BuildFigure(person, PassengerStyle(seed * 31u + static_cast<std::uint32_t>(i)), detail);
    AddPassengerClips(person, "Idle");
    auto* anim = person.FindComponent<lark::Animation>();
    anim->Play("Idle");
    if (lark::AnimationState* idle = anim->state("Idle")) {
      idle->time = next() * idle->length();
      idle->speed = 0.8f + 0.4f * next();
    }
  }
  return crowd;
}

}  // namespace larkspur::content::people
