/*
 * Applies the service's rules to sign-ups, names, scores and events before a ScoreStorage keeps
 * them. Board calls resolve the id through FindBoard and then check their numeric limits, while
 * names and events pass through DecodeOne and IsControl. Methods that take a playerId don't check
 * its secret themselves, so Authenticate has to come first. The boards stay fixed after
 * construction, and the cache known_ is guarded by knownMutex_.
 */
#include "services/ScoreService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "services/Secrets.h"

namespace lark::services {

namespace {

// Decodes one UTF-8 sequence at `i`; returns the code point or -1 when it is not valid UTF-8
// (bad lead byte, missing continuation, overlong form, surrogate, beyond U+10FFFF).
long DecodeOne(const std::string& s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = 0;
  long cp = 0;
  // min is the smallest code point that needs this many bytes. The pair C0 80 decodes to 0, below
  // 0x80, and so is refused as overlong.
  long min = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07, min = 0x10000;
  } else {
    return -1;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + static_cast<std::size_t>(k));
    if ((cc & 0xC0) != 0x80) return -1;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  // i moves only on success. A caller that went on after -1 would read the same byte forever.
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Covers the ASCII controls, DEL, U+0080 to U+009F and the line and paragraph separators. It is
// also true for -1, so callers that want a separate message test for a decode failure first.
bool IsControl(long cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

std::string GeneratedName() {
  // "Driver" and five digits from the random source: readable, and rarely the same twice.
  unsigned long n = std::stoul(RandomHex(4), nullptr, 16) % 100000;
  std::string digits = std::to_string(n);
  // n is below 100000, so digits has at most five characters and the subtraction can't wrap; 42
  // becomes "Driver 00042".
  return "Driver " + std::string(5 - digits.size(), '0') + digits;
}

}  // namespace

std::string CheckedName(const std::string& name) {
  std::size_t begin = name.find_first_not_of(' ');
  std::size_t end = name.find_last_not_of(' ');
  // Both searches give npos for an empty or all-space name, so this test must come before substr.
  if (begin == std::string::npos) throw BadRequest("the name is empty");
  std::string trimmed = name.substr(begin, end - begin + 1);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < trimmed.size();) {
    long cp = DecodeOne(trimmed, i);
    if (cp < 0) throw BadRequest("the name is not valid UTF-8");
    if (IsControl(cp)) throw BadRequest("the name holds a control character");
    ++chars;
  }
  if (chars > ServiceLimits::kMaxNameChars)
    throw BadRequest("the name is longer than " + std::to_string(ServiceLimits::kMaxNameChars) + " characters");
  return trimmed;
}

ScoreService::ScoreService(std::unique_ptr<ScoreStorage> storage, std::vector<Board> boards)
    : storage_(std::move(storage)), boards_(std::move(boards)) {}

Identity ScoreService::SignUp() {
  Identity identity{RandomHex(ServiceLimits::kPlayerIdBytes), RandomHex(ServiceLimits::kSecretBytes)};
  storage_->AddPlayer(identity.playerId, Sha256Hex(identity.secret));
  return identity;
}

void ScoreService::Authenticate(const std::string& playerId, const std::string& secret) {
  if (playerId.empty() || secret.empty()) throw Unauthorized("a player id and secret are needed");
  // SignUp issues 32 hex characters for each, so values past these bounds can't match and are
  // refused before any hashing.
  if (playerId.size() > 64 || secret.size() > 128) throw Unauthorized("unknown player or wrong secret");
  std::string hash = Sha256Hex(secret);
  {
    // The inner block drops the shared lock before the storage is asked and before the exclusive
    // lock below; holding it while taking that one could deadlock.
    std::shared_lock lock(knownMutex_);
    auto it = known_.find(playerId);
    if (it != known_.end()) {
      if (!SameSecret(hash, it->second)) throw Unauthorized("unknown player or wrong secret");
      return;
    }
  }
  auto player = storage_->FindPlayer(playerId);
  // The hash is compared even for an unknown id, so both refusals take the same time.
  bool ok = SameSecret(hash, player ? player->secretHash : std::string(hash.size(), '-'));
  if (!player || !ok) throw Unauthorized("unknown player or wrong secret");
  std::unique_lock lock(knownMutex_);
  if (known_.size() >= 500000) known_.clear();  // about 100 MB at most; refilled as players return
  // Only a player who passed the check gets here, so guessed ids don't fill the map. If another
  // thread added the id meanwhile, emplace leaves that entry.
  known_.emplace(playerId, player->secretHash);
}

std::string ScoreService::PlayerName(const std::string& playerId, bool generate) {
  auto player = storage_->FindPlayer(playerId);
  if (!player) throw NotFound("unknown player");
  if (player->name.empty() && generate) {
    player->name = GeneratedName();
    storage_->SetName(playerId, player->name);
  }
  return player->name;
}

std::string ScoreService::Rename(const std::string& playerId, const std::string& name) {
  std::string kept = CheckedName(name);
  storage_->SetName(playerId, kept);
  return kept;
}

const Board& ScoreService::FindBoard(const std::string& id) const {
  for (const auto& b : boards_)
    if (b.id == id) return b;
  throw NotFound("no leaderboard '" + id.substr(0, 64) + "'");
}

double ScoreService::Submit(const std::string& playerId, const std::string& board, double score) {
  const Board& b = FindBoard(board);
  // NaN compares false with both bounds, so the isfinite test is what stops it. The bounds
  // themselves are accepted.
  if (!std::isfinite(score) || score < b.minScore || score > b.maxScore) {
    char range[96];
    std::snprintf(range, sizeof range, "%.17g to %.17g", b.minScore, b.maxScore);
    throw BadRequest("the score is outside " + b.id + "'s range (" + range + ")");
  }
  return storage_->KeepBest(b.id, playerId, score);
}

std::vector<ScoreEntry> ScoreService::Range(const std::string& playerId, const std::string& board, int limit) {
  const Board& b = FindBoard(board);
  if (limit < 0 || limit > ServiceLimits::kMaxRangeLimit)
    throw BadRequest("the range limit must be 0 to " + std::to_string(ServiceLimits::kMaxRangeLimit));
  auto rank = storage_->RankOf(b.id, playerId);
  if (!rank) return {};
  // Near the top the window is cut, not shifted: rank 2 with limit 5 gives first 0 and 2 + 5 + 1 =
  // 8 entries, while rank 10 gives first 5 and 11 entries.
  std::int64_t first = std::max<std::int64_t>(0, *rank - limit);
  return storage_->Slice(b.id, first, static_cast<int>(*rank - first) + limit + 1);
}

std::vector<ScoreEntry> ScoreService::Page(const std::string& board, std::int64_t offset, int limit) {
  const Board& b = FindBoard(board);
  if (offset < 0 || offset > ServiceLimits::kMaxOffset)
    throw BadRequest("the offset must be 0 to " + std::to_string(ServiceLimits::kMaxOffset));
  if (limit < 1 || limit > ServiceLimits::kMaxPageLimit)
    throw BadRequest("the page limit must be 1 to " + std::to_string(ServiceLimits::kMaxPageLimit));
  return storage_->Slice(b.id, offset, limit);
}

void ScoreService::RecordEvent(const std::string& playerId, const std::string& name) {
  if (name.empty() || name.size() > ServiceLimits::kMaxEventBytes)
    throw BadRequest("an event name must be 1 to " + std::to_string(ServiceLimits::kMaxEventBytes) + " bytes");
  std::size_t i = 0;
  while (i < name.size()) {
    long cp = DecodeOne(name, i);
    if (cp < 0 || IsControl(cp)) throw BadRequest("an event name must be UTF-8 text without control characters");
  }
  storage_->AddEvent(playerId, name);
}

bool ScoreService::IsReady() { return storage_->IsReady(); }

}  // namespace lark::services
