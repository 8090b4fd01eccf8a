#include "roster/DoubleEngines.h"

#include "consist/CartSpacer.h"
#include "core/GameObject.h"
#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "roster/Roster.h"
#include "roster/RosterRecords.h"
#include "spline/SplineFollower.h"
#include "track/ConnectionHandler.h"

namespace larkspur::content {

namespace {

constexpr const char* kBlankName = "Blank_DoubleEngine";

void BuildBlank(lark::GameObject& root) { root.tag = tags::Blank; }

// The second engine: the engine's model under a follower whose spacer keeps it one engine
// length behind the vehicle ahead.
void BuildSecondEngine(lark::GameObject& root, int index) {
  auto& follower = root.AddComponent<lark::SplineFollower>();
  root.AddComponent<ConnectionHandler>();  // takes the way the track switch is set
  follower.PositionMode = lark::SplinePositionUnit::WorldUnits;
  follower.Direction = lark::SplineDirection::Forward;
  auto& spacer = root.AddComponent<CartSpacer>();
  spacer.DoubleEngine = true;
  spacer.Carts = {&follower};
  spacer.Distance = Record(index).length + kDrawbarGap;
  lark::GameObject& model = lark::Runtime::Get().CreateObject(EngineTemplateName(index), &root);
  EngineTemplate(index)->Build(model);
}

lark::TemplateRef Made(const std::string& name, lark::Template::Builder build) {
  lark::TemplateRef t = lark::Templates::Find(name);
  if (!t) {
    t = lark::Template::FromBuilder(name, std::move(build));
    lark::Templates::Register(t);
  }
  return t;
}

}  // namespace

std::string DoubleEngineTemplateName(int index) {
  if (index < 0 || index >= kRosterSize || !Record(index).doubleEngine || !EngineTemplate(index)) return kBlankName;
  return EngineTemplateName(index) + "_DoubleEngine";
}

lark::TemplateRef DoubleEngineTemplate(int index) {
  const std::string name = DoubleEngineTemplateName(index);
  if (name == kBlankName) return Made(name, BuildBlank);
  return Made(name, [index](lark::GameObject& root) { BuildSecondEngine(root, index); });
}

std::vector<lark::TemplateRef> DoubleEngineTemplates() {
  std::vector<lark::TemplateRef> out(kRosterSize);
  for (int i = 0; i < kRosterSize; ++i) out[i] = DoubleEngineTemplate(i);
  return out;
}

}  // namespace larkspur::content
