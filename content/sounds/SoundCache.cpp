#include "sounds/SoundCache.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "core/Paths.h"

namespace larkspur::sounds {

namespace {

namespace fs = std::filesystem;
constexpr char kMagic[8] = {'L', 'K', 'S', 'N', 'D', '0', '0', '1'};

// The running program's size and time: another build gets another folder.
std::string BuildStamp() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  auto size = fs::file_size(exe, ec);
  if (ec) return {};
  auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
  if (ec) return {};
  return std::to_string(size) + "-" + std::to_string(time);
}

}  // namespace

std::string SoundCache::Folder() {
  static const std::string folder = [] {
    std::string stamp = BuildStamp();
    std::string data = lark::UserDataDirectory();
    if (stamp.empty() || data.empty()) return std::string();
    fs::path root = fs::path(data) / "cache" / "sounds";
    std::error_code ec;
    // Folders of other builds go: they are never read again.
    for (const auto& e : fs::directory_iterator(root, ec)) {
      if (e.path().filename() != stamp) fs::remove_all(e.path(), ec);
    }
    fs::create_directories(root / stamp, ec);
    if (ec) return std::string();
    return (root / stamp).string();
  }();
  return folder;
}

std::optional<CachedSamples> SoundCache::Load(const std::string& name) {
  const std::string folder = Folder();
  if (folder.empty()) return std::nullopt;
  std::ifstream f(folder + "/" + name + ".clip", std::ios::binary);
  if (!f) return std::nullopt;
  char magic[8];
  std::int32_t channels = 0, rate = 0;
  std::uint64_t count = 0;
  f.read(magic, 8);
  f.read(reinterpret_cast<char*>(&channels), 4);
  f.read(reinterpret_cast<char*>(&rate), 4);
  f.read(reinterpret_cast<char*>(&count), 8);
  if (!f || std::memcmp(magic, kMagic, 8) != 0 || channels < 1 || channels > 2 || rate <= 0 || count > (1ull << 28)) {
    return std::nullopt;
  }
  CachedSamples s;
  s.channels = channels;
  s.rate = rate;
  s.samples.resize(count);
  f.read(reinterpret_cast<char*>(s.samples.data()), static_cast<std::streamsize>(count * sizeof(float)));
  if (!f) return std::nullopt;
  return s;
}

void SoundCache::Store(const lark::AudioClip& clip) {
  const std::string folder = Folder();
  if (folder.empty() || clip.empty()) return;
  const std::string path = folder + "/" + clip.name() + ".clip";
  const std::string part = path + ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    std::int32_t channels = clip.channels(), rate = clip.sampleRate();
    std::uint64_t count = clip.samples().size();
    f.write(kMagic, 8);
    f.write(reinterpret_cast<const char*>(&channels), 4);
    f.write(reinterpret_cast<const char*>(&rate), 4);
    f.write(reinterpret_cast<const char*>(&count), 8);
    f.write(reinterpret_cast<const char*>(clip.samples().data()), static_cast<std::streamsize>(count * sizeof(float)));
    if (!f) {
      std::error_code ec;
      fs::remove(part, ec);
      return;
    }
  }
  std::error_code ec;
  fs::rename(part, path, ec);  // whole files only: a run stopped half-way leaves no short clip
}

}  // namespace larkspur::sounds
