#include "sky/SceneryBehaviours.h"

#include "core/GameObject.h"
#include "core/Runtime.h"
#include "core/Time.h"
#include "physics/Collider.h"

namespace larkspur {

namespace {
constexpr float kMillWheelDegreesPerSecond = 50.0f;
constexpr float kSlowTurnDegreesPerSecond = 10.0f;
constexpr glm::vec3 kFlagOffset{6.5f, 0.0f, 7.0f};
constexpr float kBulletTimeScale = 0.2f;
}  // namespace

void Muehlenrad::Update() {
  Angle += kMillWheelDegreesPerSecond * lark::Time::FrameTime();
  glm::vec3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, Angle});
}
void Muehlenrad::Describe(lark::ClassBuilder<Muehlenrad>& c) { c.Field("Angle", &Muehlenrad::Angle); }

void SlowlyRotate::Update() {
  transform().Rotate({0.0f, kSlowTurnDegreesPerSecond * lark::Time::FrameTime(), 0.0f}, lark::Space::World);
}
void SlowlyRotate::Describe(lark::ClassBuilder<SlowlyRotate>&) {}

void FlagOffset::Start() { transform().SetPosition(transform().position() + kFlagOffset); }
void FlagOffset::Describe(lark::ClassBuilder<FlagOffset>&) {}

void ObjectRemover::OnTriggerEnter(lark::Collider& other) { lark::Runtime::Get().Destroy(other.gameObject()); }
void ObjectRemover::Describe(lark::ClassBuilder<ObjectRemover>&) {}

void BulletTime::OnEnable() { lark::Time::SetTimeScale(kBulletTimeScale); }
void BulletTime::OnDisable() { lark::Time::SetTimeScale(1.0f); }
void BulletTime::Describe(lark::ClassBuilder<BulletTime>&) {}

}  // namespace larkspur
