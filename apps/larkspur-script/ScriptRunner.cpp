#include "ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "core/Attributes.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Runtime.h"
#include "core/UiControl.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "store/SettingsStore.h"

namespace larkspur::script {
namespace {

using lark::Value;

std::string RestAfter(const std::string& line, std::size_t words) {
  // The text after the first `words` words, verbatim (one separating blank removed).
  std::size_t i = 0;
  for (std::size_t w = 0; w < words; ++w) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') i += (line[i] == '\\' && i + 1 < line.size()) ? 2 : 1;
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
  }
  if (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return i < line.size() ? line.substr(i) : std::string();
}

void Need(const std::vector<std::string>& w, std::size_t n, const char* usage) {
  if (w.size() != n) throw ScriptError(std::string("usage: ") + usage);
}

long long ParseInt(const std::string& s, const char* what) {
  long long v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    throw ScriptError(std::string(what) + " must be a whole number, got '" + s + "'");
  return v;
}

double ParseNumber(const std::string& s, const char* what) {
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) {
    throw ScriptError(std::string(what) + " must be a number, got '" + s + "'");
  }
  return v;
}

// A whole number that must fit a 32-bit field (touch ids, list indices).
int ParseInt32(const std::string& s, const char* what) {
  long long v = ParseInt(s, what);
  if (v < INT32_MIN || v > INT32_MAX)
    throw ScriptError(std::string(what) + " must fit a 32-bit integer, got '" + s + "'");
  return static_cast<int>(v);
}

std::string FloatText(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

lark::GameObject& FindObject(const std::string& path) {
  lark::GameObject* g = lark::Runtime::Get().Find(path, lark::Inactive::Include);
  if (!g) throw ScriptError("no object at path '" + path + "'");
  return *g;
}

// "Component.Member" -> the component on the object and the member name.
std::pair<lark::Component*, std::string> Member(lark::GameObject& g, const std::string& text) {
  auto dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    throw ScriptError("expected COMPONENT.NAME, got '" + text + "'");
  }
  std::string type = text.substr(0, dot);
  lark::Component* c = g.FindComponentNamed(type);
  if (!c) throw ScriptError("object '" + g.Path() + "' has no component '" + type + "'");
  return {c, text.substr(dot + 1)};
}

const lark::ClassInfo& StaticClass(const std::string& text, std::string& member) {
  auto dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
    throw ScriptError("expected CLASS.NAME, got '" + text + "'");
  const lark::ClassInfo* info = lark::ClassRegistry::Get().Find(text.substr(0, dot));
  if (!info) throw ScriptError("no class named '" + text.substr(0, dot) + "'");
  member = text.substr(dot + 1);
  return *info;
}

std::vector<Value> Args(const std::vector<std::string>& w, std::size_t from) {
  std::vector<Value> args;
  for (std::size_t i = from; i < w.size(); ++i) args.push_back(lark::ParseValueText(w[i]));
  return args;
}

lark::UiControl& Control(const std::string& path) {
  lark::GameObject& g = FindObject(path);
  for (auto& c : g.components()) {
    if (auto* u = dynamic_cast<lark::UiControl*>(c.get()); u && c->IsAlive()) return *u;
  }
  throw ScriptError("object '" + path + "' has no interface control");
}

}  // namespace

std::vector<std::string> Tokenize(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) throw ScriptError("unterminated double quote");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    out.push_back(word);
  }
  return out;
}

ScriptRunner::ScriptRunner(std::ostream& out, std::string scriptDir) : out_(out), scriptDir_(std::move(scriptDir)) {}

using Words = std::vector<std::string>;

struct ScriptRunner::Command {
  const char* section;  // the heading --help lists it under
  const char* name;
  const char* synopsis;  // the argument words, as --help and the usage message show them
  const char* help;      // one line
  std::size_t args;      // argument words after the name
  bool more;             // true: at least `args`, the rest of the line may follow
  const char* usage;     // the usage message when it is not "name synopsis" (commands sharing one)
  void (*run)(ScriptRunner& r, const Words& w, const std::string& line);
};

namespace {

void Get(std::ostream& out, const Words& w) {
  auto [c, field] = Member(FindObject(w[1]), w[2]);
  const lark::ClassInfo* info = c->Class();
  const lark::FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f) throw ScriptError("component '" + c->TypeName() + "' has no field '" + field + "'");
  out << w[1] << " " << w[2] << " = " << lark::FormatValue(f->get(*c)) << "\n";
}

void Set(const Words& w, const std::string& line) {
  auto [c, field] = Member(FindObject(w[1]), w[2]);
  const lark::ClassInfo* info = c->Class();
  const lark::FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f) throw ScriptError("component '" + c->TypeName() + "' has no field '" + field + "'");
  try {
    f->set(*c, lark::ParseValueText(RestAfter(line, 3)), &lark::DefaultResolver());
  } catch (const lark::ValueError& e) {
    throw ScriptError(std::string("bad value for ") + w[2] + ": " + e.what());
  }
}

void Call(std::ostream& out, const Words& w) {
  auto [c, op] = Member(FindObject(w[1]), w[2]);
  const lark::ClassInfo* info = c->Class();
  const lark::OperationInfo* o = info ? info->FindOperation(op, w.size() - 3) : nullptr;
  if (!o) throw ScriptError("component '" + c->TypeName() + "' has no operation '" + op + "'");
  if (o->arity != w.size() - 3) throw ScriptError(op + " takes " + std::to_string(o->arity) + " argument(s)");
  Value r;
  try {
    r = o->call(*c, Args(w, 3));
  } catch (const lark::ValueError& e) {
    throw ScriptError(std::string("bad argument for ") + w[2] + ": " + e.what());
  }
  if (!r.is_null()) out << w[1] << " " << w[2] << " = " << lark::FormatValue(r) << "\n";
}

// get.static and set.static share their first checks (and their usage message).
void GetOrSetStatic(std::ostream& out, const Words& w, const std::string& line) {
  std::string member;
  const lark::ClassInfo& info = StaticClass(w[1], member);
  const lark::StaticFieldInfo* f = info.FindStatic(member);
  if (!f) throw ScriptError("class '" + info.name + "' has no class-wide field '" + member + "'");
  if (w[0] == "get.static") {
    Need(w, 2, "get.static CLASS.FIELD");
    out << w[1] << " = " << lark::FormatValue(f->get()) << "\n";
  } else {
    if (w.size() < 3) throw ScriptError("usage: set.static CLASS.FIELD VALUE");
    try {
      f->set(lark::ParseValueText(RestAfter(line, 2)));
    } catch (const lark::ValueError& e) {
      throw ScriptError(std::string("bad value for ") + w[1] + ": " + e.what());
    }
  }
}

void CallStatic(std::ostream& out, const Words& w) {
  std::string member;
  const lark::ClassInfo& info = StaticClass(w[1], member);
  const lark::StaticOperationInfo* o = info.FindStaticOperation(member, w.size() - 2);
  if (!o) throw ScriptError("class '" + info.name + "' has no class-wide operation '" + member + "'");
  if (o->arity != w.size() - 2) throw ScriptError(member + " takes " + std::to_string(o->arity) + " argument(s)");
  Value r;
  try {
    r = o->call(Args(w, 2));
  } catch (const lark::ValueError& e) {
    throw ScriptError(std::string("bad argument for ") + w[1] + ": " + e.what());
  }
  if (!r.is_null()) out << w[1] << " = " << lark::FormatValue(r) << "\n";
}

void PrintStored(std::ostream& out, const std::string& key) {
  using lark::SettingsStore;
  switch (SettingsStore::KindOf(key)) {
    case lark::StoreKind::Absent: out << key << " absent\n"; break;
    case lark::StoreKind::Int: out << key << " = " << SettingsStore::GetInt(key) << "\n"; break;
    case lark::StoreKind::Float: out << key << " = " << FloatText(SettingsStore::GetFloat(key)) << "\n"; break;
    case lark::StoreKind::Text: out << key << " = " << SettingsStore::GetString(key) << "\n"; break;
  }
}

float Number(const std::string& s, const char* what) {
  double v = ParseNumber(s, what);
  if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    throw ScriptError(std::string(what) + " must fit a 32-bit float, got '" + s + "'");
  return static_cast<float>(v);
}

}  // namespace

const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
  using lark::Input;
  using lark::SettingsStore;
  constexpr const char* kStore = "Store (the settings store in $LARKSPUR_DATA_DIR, default the user's data directory):";
  constexpr const char* kScenes = "Scenes and time:";
  constexpr const char* kInput = "Input (takes effect from the next frame):";
  constexpr const char* kControls = "Interface controls (by object path or name):";
  constexpr const char* kObjects = "Objects:";
  constexpr const char* kOther = "Other:";
  static const std::vector<Command> commands = {
      {kStore, "store.set_int", "KEY N", "stores a 32-bit integer", 2, false, nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) {
         long long v = ParseInt(w[2], "N");
         if (v < INT32_MIN || v > INT32_MAX) throw ScriptError("N must fit a 32-bit integer, got '" + w[2] + "'");
         SettingsStore::SetInt(w[1], static_cast<std::int32_t>(v));
       }},
      {kStore, "store.set_float", "KEY X", "stores a number", 2, false, nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) { SettingsStore::SetFloat(w[1], Number(w[2], "X")); }},
      {kStore, "store.set_string", "KEY TEXT", "stores the rest of the line", 1, true, nullptr,
       [](ScriptRunner&, const Words& w, const std::string& line) { SettingsStore::SetString(w[1], RestAfter(line, 2)); }},
      {kStore, "store.delete", "KEY", "removes a key", 1, false, nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) { SettingsStore::DeleteKey(w[1]); }},
      {kStore, "store.save", "", "writes the store to disk", 0, false, nullptr,
       [](ScriptRunner&, const Words&, const std::string&) {
         if (!SettingsStore::Save()) throw ScriptError("the store could not be saved");
       }},
      {kStore, "store.print", "KEY", "prints \"KEY = VALUE\" or \"KEY absent\"", 1, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) { PrintStored(r.out_, w[1]); }},

      {kScenes, "scene.load", "NAME", "loads a registered scene; returns when it is active", 1, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         auto op = lark::Runtime::Get().QueueSceneLoad(w[1]);
         for (int i = 0; i < 600 && !op->done; ++i) r.Frames(1);
         if (!op->done || op->failed) throw ScriptError("scene '" + w[1] + "' could not be loaded");
       }},
      {kScenes, "scene.file", "NAME FILE", "registers a scene file (relative to the script) under NAME", 2, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         std::string file = std::filesystem::absolute(w[2].starts_with("/") ? w[2] : r.scriptDir_ + "/" + w[2]).lexically_normal().string();
         // Scenes a script registers get build indices from 100 up, past every level.
         static int nextIndex = 100;
         int index = nextIndex++;
         lark::Runtime::Get().RegisterScene(lark::SceneEntry{w[1], index, file, nullptr});
       }},
      {kScenes, "mission.play", "SECONDS", "plays the level's mission as a player would, for at most SECONDS", 1, false,
       nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         if (!missionPlayer) throw ScriptError("mission.play is not available in this program");
         missionPlayer(r.out_, Number(w[1], "SECONDS"), [&r] { r.Frames(1); });
       }},
      {kScenes, "scene.print", "", "prints \"scene = NAME (BUILD INDEX)\"", 0, false, nullptr,
       [](ScriptRunner& r, const Words&, const std::string&) {
         auto& scene = lark::Runtime::Get().activeScene();
         r.out_ << "scene = " << scene.name() << " (" << scene.buildIndex() << ")\n";
       }},
      {kScenes, "camera.print", "", "prints \"camera = PATH\" of the camera that draws the world (or \"camera = none\")", 0,
       false, nullptr,
       [](ScriptRunner& r, const Words&, const std::string&) {
         lark::Camera* c = lark::Camera::current();
         r.out_ << "camera = " << (c ? c->gameObject().Path() : std::string("none")) << "\n";
       }},
      {kScenes, "frames", "N", "runs N frames", 1, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         long long n = ParseInt(w[1], "N");
         if (n < 0) throw ScriptError("N must not be negative");
         r.Frames(n);
       }},
      {kScenes, "random.seed", "N", "seeds the game's random source (a scenario with random draws repeats)", 1, false,
       nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) {
         long long n = ParseInt(w[1], "N");
         if (n < 0 || n > UINT32_MAX) throw ScriptError("N must be a number from 0 to 4294967295, got '" + w[1] + "'");
         lark::Random::Seed(static_cast<std::uint32_t>(n));
       }},
      {kScenes, "run", "SECONDS", "runs SECONDS*60 frames", 1, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         double s = ParseNumber(w[1], "SECONDS");
         if (s < 0) throw ScriptError("SECONDS must not be negative");
         // More frames than a 32-bit count (about a year of game time) is a mistyped number.
         if (s / kFrameSeconds > INT32_MAX) throw ScriptError("SECONDS is too large, got '" + w[1] + "'");
         r.Frames(std::llround(s / kFrameSeconds));
       }},

      {kInput, "key.press", "NAME", "down for one frame, up the next (names: a, space, escape, up, f12 ...)", 1, false,
       "key.press|key.hold|key.release NAME",
       [](ScriptRunner& r, const Words& w, const std::string&) {
         if (!Input::IsKeyName(w[1])) throw ScriptError("unknown key name '" + w[1] + "'");
         r.pressNext_.push_back(w[1]);
       }},
      {kInput, "key.hold", "NAME", "holds a key down", 1, false, "key.press|key.hold|key.release NAME",
       [](ScriptRunner& r, const Words& w, const std::string&) {
         if (!Input::IsKeyName(w[1])) throw ScriptError("unknown key name '" + w[1] + "'");
         r.inputNext_.push_back([key = w[1]] { Input::SetKey(key, true); });
       }},
      {kInput, "key.release", "NAME", "lets a key go", 1, false, "key.press|key.hold|key.release NAME",
       [](ScriptRunner& r, const Words& w, const std::string&) {
         if (!Input::IsKeyName(w[1])) throw ScriptError("unknown key name '" + w[1] + "'");
         r.inputNext_.push_back([key = w[1]] { Input::SetKey(key, false); });
       }},
      {kInput, "button.hold", "NAME", "holds a button down (Fire1..Fire9, MouseClick, Submit, Cancel)", 1, false,
       "button.hold|button.release NAME",
       [](ScriptRunner&, const Words& w, const std::string&) {
         if (!Input::IsKnownButton(w[1])) throw ScriptError("unknown button name '" + w[1] + "'");
         Input::SetButtonOverride(w[1], true);
       }},
      {kInput, "button.release", "NAME", "lets a button go", 1, false, "button.hold|button.release NAME",
       [](ScriptRunner&, const Words& w, const std::string&) {
         if (!Input::IsKnownButton(w[1])) throw ScriptError("unknown button name '" + w[1] + "'");
         Input::SetButtonOverride(w[1], false);
       }},
      {kInput, "axis.set", "NAME VALUE", "holds an axis at VALUE (Horizontal, Vertical, Horizontal3, Vertical3, Vertical2, Mouse X ...)", 2, false,
       nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) {
         if (!Input::IsKnownAxis(w[1])) throw ScriptError("unknown axis name '" + w[1] + "'");
         Input::SetAxisOverride(w[1], Number(w[2], "VALUE"));
       }},
      {kInput, "axis.clear", "NAME", "gives the axis back to the devices", 1, false, nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) { Input::ClearOverride(w[1]); }},
      {kInput, "pointer.move", "X Y", "moves the pointer (pixels)", 2, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         const glm::vec2 p{Number(w[1], "X"), Number(w[2], "Y")};
         r.inputNext_.push_back([p] { Input::SetMousePosition(p); });
       }},
      {kInput, "pointer.down", "", "presses the left button", 0, false, "pointer.down|pointer.up",
       [](ScriptRunner& r, const Words&, const std::string&) { r.inputNext_.push_back([] { Input::SetMouseButton(0, true); }); }},
      {kInput, "pointer.up", "", "lets the left button go", 0, false, "pointer.down|pointer.up",
       [](ScriptRunner& r, const Words&, const std::string&) { r.inputNext_.push_back([] { Input::SetMouseButton(0, false); }); }},
      {kInput, "touch.down", "ID X Y", "puts a finger down", 3, false, "touch.down|touch.move ID X Y",
       [](ScriptRunner& r, const Words& w, const std::string&) {
         int id = ParseInt32(w[1], "ID");
         glm::vec2 p{Number(w[2], "X"), Number(w[3], "Y")};
         r.inputNext_.push_back([id, p] { Input::TouchDown(id, p); });
       }},
      {kInput, "touch.move", "ID X Y", "moves a finger", 3, false, "touch.down|touch.move ID X Y",
       [](ScriptRunner& r, const Words& w, const std::string&) {
         int id = ParseInt32(w[1], "ID");
         glm::vec2 p{Number(w[2], "X"), Number(w[3], "Y")};
         r.inputNext_.push_back([id, p] { Input::TouchMove(id, p); });
       }},
      {kInput, "touch.up", "ID", "lifts a finger", 1, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         r.inputNext_.push_back([id = ParseInt32(w[1], "ID")] { Input::TouchUp(id); });
       }},

      {kControls, "ui.click", "PATH", "clicks a button or toggle", 1, false, nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) {
         if (!Control(w[1]).UiClick()) throw ScriptError("'" + w[1] + "' cannot be clicked");
       }},
      {kControls, "ui.slider", "PATH VALUE", "sets a slider", 2, false, nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) {
         if (!Control(w[1]).UiSetValue(Number(w[2], "VALUE"))) throw ScriptError("'" + w[1] + "' is not a slider");
       }},
      {kControls, "ui.dropdown", "PATH INDEX", "chooses a drop-down's entry", 2, false, nullptr,
       [](ScriptRunner&, const Words& w, const std::string&) {
         if (!Control(w[1]).UiChoose(ParseInt32(w[2], "INDEX"))) throw ScriptError("'" + w[1] + "' is not a drop-down");
       }},
      {kControls, "ui.text", "PATH TEXT", "types the rest of the line into a text field", 1, true, nullptr,
       [](ScriptRunner&, const Words& w, const std::string& line) {
         if (!Control(w[1]).UiSetText(RestAfter(line, 2))) throw ScriptError("'" + w[1] + "' is not a text field");
       }},

      {kObjects, "get", "PATH COMPONENT.FIELD", "prints \"PATH COMPONENT.FIELD = VALUE\"", 2, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) { Get(r.out_, w); }},
      {kObjects, "set", "PATH COMPONENT.FIELD VALUE", "sets a field to the rest of the line", 3, true, nullptr,
       [](ScriptRunner&, const Words& w, const std::string& line) { Set(w, line); }},
      {kObjects, "call", "PATH COMPONENT.OPERATION [ARG...]", "prints \"PATH COMPONENT.OPERATION = RESULT\" when it returns one",
       2, true, nullptr, [](ScriptRunner& r, const Words& w, const std::string&) { Call(r.out_, w); }},
      {kObjects, "get.static", "CLASS.FIELD", "prints \"CLASS.FIELD = VALUE\"", 1, true,
       "get.static CLASS.FIELD | set.static CLASS.FIELD VALUE",
       [](ScriptRunner& r, const Words& w, const std::string& line) { GetOrSetStatic(r.out_, w, line); }},
      {kObjects, "set.static", "CLASS.FIELD VALUE", "sets a class-wide field to the rest of the line", 1, true,
       "get.static CLASS.FIELD | set.static CLASS.FIELD VALUE",
       [](ScriptRunner& r, const Words& w, const std::string& line) { GetOrSetStatic(r.out_, w, line); }},
      {kObjects, "call.static", "CLASS.OPERATION [ARG...]", "prints \"CLASS.OPERATION = RESULT\" when it returns one", 1, true,
       nullptr, [](ScriptRunner& r, const Words& w, const std::string&) { CallStatic(r.out_, w); }},
      {kObjects, "find.tag", "TAG", "prints the path of every object with the tag, one a line", 1, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         for (auto* g : lark::Runtime::Get().FindAllTagged(w[1])) r.out_ << g->Path() << "\n";
       }},
      {kObjects, "find.type", "COMPONENT", "prints the path of every object with the component, one a line", 1, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         if (!lark::ClassRegistry::Get().Find(w[1])) throw ScriptError("no component type named '" + w[1] + "'");
         lark::Runtime::Get().ForEachObject(lark::Inactive::Skip, [&](lark::GameObject& g) {
           if (g.FindComponentNamed(w[1])) r.out_ << g.Path() << "\n";
         });
       }},
      {kObjects, "find.name", "NAME", "prints the path of the first object of that name, or \"NAME absent\"", 1, false, nullptr,
       [](ScriptRunner& r, const Words& w, const std::string&) {
         if (auto* g = lark::Runtime::Get().Find(w[1], lark::Inactive::Include)) r.out_ << g->Path() << "\n";
         else r.out_ << w[1] << " absent\n";
       }},

      {kOther, "log.dump", "", "prints the log lines since the last dump (\"I text\", \"W text\", \"E text\")", 0, false, nullptr,
       [](ScriptRunner& r, const Words&, const std::string&) {
         for (auto& l : lark::Log::TakeCaptured()) {
           r.out_ << (l.level == lark::LogLevel::Error ? "E " : (l.level == lark::LogLevel::Warning ? "W " : "I ")) << l.text << "\n";
         }
       }},
      {kOther, "echo", "TEXT", "prints TEXT", 0, true, nullptr,
       [](ScriptRunner& r, const Words&, const std::string& line) { r.out_ << RestAfter(line, 1) << "\n"; }},
  };
  return commands;
}

std::string ScriptRunner::HelpText() {
  std::ostringstream out;
  out << R"HELP(larkspur-script: runs Larkspur headless (no window, sound or GPU) at 60 simulated
frames per second, driven by a script of one command per line. '#' starts a comment.
Words are separated by blanks; a KEY, NAME or PATH with blanks goes in double quotes.
TEXT is the rest of the line, verbatim.
)HELP";
  const char* section = nullptr;
  for (const Command& c : Commands()) {
    if (section != c.section) out << "\n" << (section = c.section) << "\n";
    std::string call = std::string(c.name) + (*c.synopsis ? " " : "") + c.synopsis;
    out << "  " << call << std::string(call.size() < 36 ? 36 - call.size() : 1, ' ') << c.help << "\n";
  }
  out << R"HELP(
Values: numbers, true/false, [x, y, z] lists, or text. Errors (unknown command, missing object
or field, malformed value) stop the script with "FILE:LINE: message" and exit status 2.
)HELP";
  return out.str();
}

int ScriptRunner::Run(std::istream& in, const std::string& name, std::ostream& err) {
  lark::Log::ClearCaptured();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    try {
      Execute(line.substr(first));
    } catch (const std::exception& e) {
      out_.flush();
      err << name << ":" << number << ": " << e.what() << "\n";
      return 2;
    }
  }
  return 0;
}

void ScriptRunner::Frames(long long n) {
  auto& rt = lark::Runtime::Get();
  for (long long i = 0; i < n; ++i) {
    lark::Input::BeginFrame();
    for (auto& k : releaseNext_) lark::Input::SetKey(k, false);
    releaseNext_.clear();
    for (auto& k : pressNext_) {
      lark::Input::SetKey(k, true);
      releaseNext_.push_back(k);
    }
    pressNext_.clear();
    for (auto& change : inputNext_) change();
    inputNext_.clear();
    rt.Step(kFrameSeconds);
  }
}

void ScriptRunner::Execute(const std::string& line) {
  auto w = Tokenize(line);
  if (w.empty()) return;
  lark::Runtime::Get();  // every command runs with the runtime made (a store or echo line too)
  const auto& table = Commands();
  auto c = std::find_if(table.begin(), table.end(), [&](const Command& row) { return w[0] == row.name; });
  if (c == table.end()) throw ScriptError("unknown command '" + w[0] + "' (try --help)");
  const std::size_t args = w.size() - 1;
  if (c->more ? args < c->args : args != c->args) {
    throw ScriptError("usage: " + (c->usage ? std::string(c->usage)
                                            : std::string(c->name) + (*c->synopsis ? " " : "") + c->synopsis));
  }
  c->run(*this, w, line);
}

}  // namespace larkspur::script
