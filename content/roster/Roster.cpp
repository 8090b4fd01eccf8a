#include "roster/Roster.h"

#include <algorithm>
#include <map>

#include "core/Log.h"
#include "props/Graffiti.h"
#include "roster/CabInteriors.h"
#include "roster/EngineSound.h"

namespace larkspur::content {

namespace {

std::map<int, EngineBuilder>& Builders() {
  static std::map<int, EngineBuilder> builders;
  return builders;
}

bool InRoster(int index) { return index >= 0 && index < kRosterSize; }

}  // namespace

bool RegisterEngine(int index, EngineBuilder build) {
  if (!InRoster(index) || !build) {
    lark::Log::Error("Engine roster: cannot register an engine at index " + std::to_string(index) +
                     " (the roster holds 0.." + std::to_string(kRosterSize - 1) + ")");
    return false;
  }
  if (auto it = Builders().find(index); it != Builders().end()) {
    if (it->second == build) return true;  // the same builder again: the roster is registered again
    lark::Log::Warning("Engine roster: engine " + std::to_string(index) + " registered twice; the last one wins");
  }
  Builders()[index] = build;
  return true;
}

const std::string& RosterTitle(int index) { return larkspur::roster::Record(index).title; }

std::string EngineTemplateName(int index) {
  std::string title = RosterTitle(index);
  // Object paths separate names with "/": "Regio Panther/Škoda 7Ev" must not make one.
  std::replace(title.begin(), title.end(), ' ', '_');
  std::replace(title.begin(), title.end(), '/', '_');
  return std::to_string(index) + "_" + title;
}

lark::TemplateRef EngineTemplate(int index) {
  if (!InRoster(index)) return nullptr;
  auto it = Builders().find(index);
  if (it == Builders().end()) return nullptr;
  const std::string name = EngineTemplateName(index);
  // Templates are made on first use so that the registry holds them even after a test
  // cleared it; the same template object is handed out afterwards.
  lark::TemplateRef t = lark::Templates::Find(name);
  if (!t) {
    EngineBuilder build = it->second;
    t = lark::Template::FromBuilder(name, [build, index](lark::GameObject& root) {
      build(root);
      AddEngineSound(root, index);
      AddCabInterior(root, index);
      AddGraffitiDecals(root, index);
    });
    lark::Templates::Register(t);
  }
  return t;
}

std::vector<lark::TemplateRef> RosterTemplates() {
  std::vector<lark::TemplateRef> out(kRosterSize);
  for (int i = 0; i < kRosterSize; ++i) out[i] = EngineTemplate(i);
  return out;
}

std::vector<int> BuiltEngines() {
  std::vector<int> out;
  for (auto& [index, build] : Builders()) out.push_back(index);
  return out;
}

EngineInfo& AddEngineInfo(lark::GameObject& root, int index) {
  auto& info = root.AddComponent<EngineInfo>();
  info.EngineName = RosterTitle(index);
  return info;
}

float SplineTopSpeedFromKmh(float kmh) { return std::clamp(kmh / 6.0f, 8.0f, 55.0f); }

}  // namespace larkspur::content
