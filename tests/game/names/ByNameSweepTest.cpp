// Every field, operation and class that the game's code and scenes reach by name must be
// given by a registered class, or be listed below as not built yet. A misspelt name fails;
// so does a listed name that a class now gives (take it off the list) or that nothing uses.
//
// The code is read from the source tree: calls of the engine's by-name helpers (ReadField,
// ReadFieldAs, WriteField, CallOperation) and FindComponentNamed with a literal name, in
// game/ and content/. The scenes are every registered scene, built headless: the calls that
// their buttons, sliders, toggles, drop-downs and text fields are bound to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "input/Input.h"
#include "store/SettingsStore.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/InputField.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

namespace larkspur::test {
namespace {

namespace fs = std::filesystem;

enum class Kind { Field, Operation, Class };

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Field: return "field";
    case Kind::Operation: return "operation";
    case Kind::Class: return "class";
  }
  return "?";
}

// A name reached by name, and where.
struct Use {
  Kind kind;
  std::string name;
  std::string where;
};

// Names of classes the game has not built yet, with the members its code already reaches.
struct NotBuilt {
  const char* owner;  // the class that will give the name
  Kind kind;
  const char* name;
};

const std::vector<NotBuilt>& ExpectedMissing() {
  static const std::vector<NotBuilt> list = {
      {"CoupleController", Kind::Operation, "ToggleCouple"},  // the coupling lock button
      {"CraneController", Kind::Field, "crane"},
      {"CraneController", Kind::Field, "craneHook"},
      {"GraffitiController", Kind::Operation, "TrainChanged"},
      {"MissionController", Kind::Operation, "SetMissionStatus"},  // the missions are switched off at start
  };
  return list;
}

bool Gives(const lark::ClassInfo& c, Kind kind, const std::string& name) {
  switch (kind) {
    case Kind::Class: return c.name == name;
    case Kind::Field:
      if (c.FindField(name) || c.FindStatic(name)) return true;
      return false;
    case Kind::Operation:
      for (const auto& op : c.operations) {
        if (op.name == name) return true;
      }
      for (const auto& op : c.staticOperations) {
        if (op.name == name) return true;
      }
      return false;
  }
  return false;
}

bool AnyClassGives(Kind kind, const std::string& name) {
  for (const lark::ClassInfo* c : lark::ClassRegistry::Get().All()) {
    if (Gives(*c, kind, name)) return true;
  }
  return false;
}

bool ListedAsNotBuilt(Kind kind, const std::string& name) {
  for (const NotBuilt& n : ExpectedMissing()) {
    if (n.kind == kind && n.name == name) return true;
  }
  return false;
}

std::vector<Use> ScanSources() {
  struct Pattern {
    Kind kind;
    std::regex re;
  };
  const std::vector<Pattern> patterns = {
      {Kind::Operation, std::regex(R"(\bCallOperation\(\s*[^,;()]+(?:\(\))?,\s*"(\w+)\")")},
      {Kind::Field, std::regex(R"(\b(?:ReadField|ReadFieldAs<[^>]*>|WriteField)\(\s*[^,;()]+(?:\(\))?,\s*"(\w+)\")")},
      {Kind::Class, std::regex(R"(\bFindComponentNamed\(\s*"(\w+)\"\s*\))")},
  };
  std::vector<Use> uses;
  const fs::path root = LARK_SOURCE_ROOT;
  for (const char* layer : {"game", "content"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = text.str();
      for (const Pattern& p : patterns) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), p.re); it != std::sregex_iterator(); ++it) {
          const auto line = 1 + std::count(code.begin(), code.begin() + it->position(0), '\n');
          uses.push_back(
              {p.kind, (*it)[1].str(), fs::relative(entry.path(), root).string() + ":" + std::to_string(line)});
        }
      }
    }
  }
  return uses;
}

// "Class.Operation" calls of every control in every registered scene.
std::vector<std::pair<std::string, std::string>> SceneCalls() {
  std::vector<std::pair<std::string, std::string>> calls;  // call, where
  auto& rt = lark::Runtime::Get();
  std::vector<std::string> names;
  for (const lark::SceneEntry& e : rt.sceneEntries()) names.push_back(e.name);
  for (const std::string& scene : names) {
    if (!rt.LoadScene(scene)) {
      ADD_FAILURE() << "scene " << scene << " does not build";
      continue;
    }
    auto add = [&](const lark::ui::UiCalls& list, const lark::Component& c) {
      for (const auto& call : list.calls) calls.emplace_back(call.Operation, scene + ": " + c.gameObject().Path());
    };
    for (auto* b : rt.FindAll<lark::ui::Button>(lark::Inactive::Include)) add(b->OnClick, *b);
    for (auto* d : rt.FindAll<lark::ui::Dropdown>(lark::Inactive::Include)) add(d->OnValueChanged, *d);
    for (auto* s : rt.FindAll<lark::ui::Slider>(lark::Inactive::Include)) add(s->OnValueChanged, *s);
    for (auto* t : rt.FindAll<lark::ui::Toggle>(lark::Inactive::Include)) add(t->OnValueChanged, *t);
    for (auto* f : rt.FindAll<lark::ui::InputField>(lark::Inactive::Include)) {
      add(f->OnValueChanged, *f);
      add(f->OnEndEdit, *f);
      add(f->OnSubmit, *f);
    }
  }
  return calls;
}

struct ByNameSweep : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("lark-names-" + std::to_string(::getpid()));
  void SetUp() override {
    lark::Log::SetEcho(false);
    lark::Log::SetFile("-");
    lark::Runtime::Reset();
    lark::Input::ResetAll();
    fs::remove_all(dir);
    lark::SettingsStore::Open(dir.string());
  }
  void TearDown() override {
    lark::Runtime::Reset();
    lark::SettingsStore::Close();
    fs::remove_all(dir);
  }
};

TEST_F(ByNameSweep, EveryNameTheCodeReachesIsGivenByARegisteredClassOrListedAsNotBuilt) {
  const std::vector<Use> uses = ScanSources();
  ASSERT_FALSE(uses.empty()) << "the scan found no by-name calls under " << LARK_SOURCE_ROOT;
  for (const Use& u : uses) {
    const bool given =
        u.kind == Kind::Class ? lark::ClassRegistry::Get().Find(u.name) != nullptr : AnyClassGives(u.kind, u.name);
    if (!given && !ListedAsNotBuilt(u.kind, u.name)) {
      ADD_FAILURE() << u.where << ": no registered class gives the " << KindName(u.kind) << " '" << u.name << "'";
    }
  }
}

TEST_F(ByNameSweep, EveryCallTheScenesBindReachesARegisteredOperation) {
  const auto calls = SceneCalls();
  ASSERT_FALSE(calls.empty()) << "no scene binds a control";
  for (const auto& [call, where] : calls) {
    const auto dot = call.rfind('.');
    ASSERT_NE(dot, std::string::npos) << where << ": the call '" << call << "' names no class";
    const std::string owner = call.substr(0, dot), op = call.substr(dot + 1);
    const lark::ClassInfo* c = lark::ClassRegistry::Get().Find(owner);
    if (c && Gives(*c, Kind::Operation, op)) continue;
    if (ListedAsNotBuilt(Kind::Operation, op)) continue;
    ADD_FAILURE() << where << ": " << (c ? owner + " has no operation '" + op + "'" : "no registered class " + owner);
  }
}

TEST_F(ByNameSweep, TheNotBuiltListIsCurrent) {
  std::vector<Use> uses = ScanSources();
  for (const auto& [call, where] : SceneCalls())
    uses.push_back({Kind::Operation, call.substr(call.rfind('.') + 1), where});
  for (const NotBuilt& n : ExpectedMissing()) {
    const lark::ClassInfo* owner = lark::ClassRegistry::Get().Find(n.owner);
    EXPECT_FALSE(owner && Gives(*owner, n.kind, n.name))
        << n.owner << " now gives the " << KindName(n.kind) << " '" << n.name << "': take it off the not-built list";
    bool used = false;
    for (const Use& u : uses) used = used || (u.kind == n.kind && u.name == n.name);
    EXPECT_TRUE(used) << "nothing reaches the " << KindName(n.kind) << " '" << n.name
                      << "' any more: take it off the not-built list";
  }
}

}  // namespace
}  // namespace larkspur::test
