#include "sounds/SoundLibrary.h"

#include <functional>
#include <map>

#include "core/Device.h"
#include "core/Log.h"
#include "sounds/SoundCache.h"
#include "sounds/Synthesizers.h"

namespace larkspur::sounds {
namespace {

const char* const kBands[] = {"Idle", "Slow", "Medium", "Fast", "VeryFast", "SuperFast"};

struct Entry {
  ClipInfo info;
  std::function<lark::AudioClipRef(const std::string&)> make;
};

std::function<lark::AudioClipRef(const std::string&)> Mono(Signal (*fn)()) {
  return [fn](const std::string& name) { return std::make_shared<lark::AudioClip>(name, 1, kRate, fn()); };
}
std::function<lark::AudioClipRef(const std::string&)> Engine(Signal (*fn)(int), int band) {
  return [fn, band](const std::string& name) { return std::make_shared<lark::AudioClip>(name, 1, kRate, fn(band)); };
}

std::vector<Entry> MakeEntries() {
  std::vector<Entry> e = {
      {{"HornAir", false, "two-tone air horn of a diesel or electric engine, 2 s"}, Mono(&AirHorn)},
      {{"WhistleSteam", false, "three-chime steam whistle, 2.2 s"}, Mono(&SteamWhistle)},
      {{"Bell", false, "engine bell, three swings, 3.5 s"}, Mono(&EngineBell)},
      {{"BrakeSqueal", false, "air brake applied: hiss, grinding and wheel squeal, 2.6 s"}, Mono(&BrakeSqueal)},
      {{"CouplingClank", false, "coupler knuckles meeting and locking, 1.2 s"}, Mono(&CouplingClank)},
      {{"DoorChime", false, "two-note door chime, 1.8 s"}, Mono(&DoorChime)},
      {{"CrashImpact", false, "heavy collision: boom, crunching steel, falling debris, 2.6 s"}, Mono(&CrashImpact)},
      {{"CrashScrape", false, "wreck sliding: scraping and grinding steel, 2.6 s"}, Mono(&CrashScrape)},
      {{"Trundle", true, "rolling train: rail joints and wheel rumble, 4 s loop"}, Mono(&Trundle)},
      {{"SwitchClunk", false, "points thrown: motor whirr and the blades closing, 0.9 s"}, Mono(&SwitchClunk)},
      {{"CraneMotor", true, "freight crane hoist motor and gearing, 2 s loop"}, Mono(&CraneMotor)},
      {{"CrossingBell", true, "level-crossing warning bell, 2 s loop"}, Mono(&CrossingBell)},
      {{"MenuWhistle", false, "cheerful double toot of a whistle, 1.4 s"}, Mono(&MenuWhistle)},
      {{"MenuMusic", true, "light menu tune in C major, stereo, 19.2 s loop"},
       [](const std::string& name) {
         auto [l, r] = MenuMusic();
         Signal inter(l.size() * 2);
         for (std::size_t i = 0; i < l.size(); ++i) inter[2 * i] = l[i], inter[2 * i + 1] = r[i];
         return std::make_shared<lark::AudioClip>(name, 2, kRate, std::move(inter));
       }},
  };
  struct Kind {
    const char* name;
    Signal (*fn)(int);
    const char* what;
  };
  const Kind kinds[] = {{"Steam", &SteamRunning, "steam engine: chuffs"},
                        {"Diesel", &DieselRunning, "diesel engine: rumble"},
                        {"Electric", &ElectricRunning, "electric engine: motor hum"}};
  for (const auto& k : kinds) {
    for (int band = 0; band < 6; ++band) {
      e.push_back(
          {{std::string(k.name) + kBands[band], true, std::string(k.what) + ", " + kBands[band] + " speed band, loop"},
           Engine(k.fn, band)});
    }
    e.push_back(
        {{std::string(k.name) + "Pitch", true, std::string(k.what) + ", loop for playing at a bent pitch (0.8 to 1.5)"},
         Engine(k.fn, -1)});
  }
  return e;
}

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = MakeEntries();
  return entries;
}

std::map<std::string, lark::AudioClipRef>& Made() {
  static std::map<std::string, lark::AudioClipRef> made;
  return made;
}

}  // namespace

void RegisterClipNames() {
  for (const auto& e : Entries()) {
    const std::string name = e.info.name;
    lark::AudioClips::RegisterProvider(name, [name] { return Get(name); });
  }
}

const std::vector<ClipInfo>& Catalogue() {
  static const std::vector<ClipInfo> infos = [] {
    std::vector<ClipInfo> out;
    for (const auto& e : Entries()) out.push_back(e.info);
    return out;
  }();
  return infos;
}

bool Has(const std::string& name) {
  for (const auto& e : Entries()) {
    if (e.info.name == name) return true;
  }
  return false;
}

lark::AudioClipRef Get(const std::string& name) {
  auto& made = Made();
  if (auto it = made.find(name); it != made.end()) return it->second;
  for (const auto& e : Entries()) {
    if (e.info.name == name) {
      // A window's run keeps what it synthesized for the next start (headless runs, the
      // tests among them, leave the disk alone).
      const bool cached = !lark::Device::headless();
      lark::AudioClipRef clip;
      if (cached) {
        if (auto s = SoundCache::Load(name))
          clip = std::make_shared<lark::AudioClip>(name, s->channels, s->rate, std::move(s->samples));
      }
      if (!clip) {
        clip = e.make(name);
        if (cached) SoundCache::Store(*clip);
      }
      made[name] = clip;
      return clip;
    }
  }
  lark::Log::Error("Sound library: no sound named '" + name + "'; a silent clip stands in for it");
  auto silent = lark::AudioClip::Silent(name);
  made[name] = silent;
  return silent;
}

std::string EngineClipName(const std::string& kind, int band) {
  if (kind != "Steam" && kind != "Diesel" && kind != "Electric") return {};
  if (band == -1) return kind + "Pitch";
  if (band < 0 || band > 5) return {};
  return kind + kBands[band];
}

}  // namespace larkspur::sounds
