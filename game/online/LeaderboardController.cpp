/*
 * Turns service answers into rows of three parallel label lists. Start initializes the services
 * and signs in; the signed-in handler fetches the player's name and then the range around the
 * player, and both range and page answers end in DisplayResults. That method sets currentOffset
 * from the first entry's rank, so the paging buttons continue from what is on screen, whichever
 * request filled it. Requests pass `this` as their owner, and the callbacks rely on that when they
 * use its members.
 */
#include "online/LeaderboardController.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <stdexcept>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "core/Saturate.h"
#include "foundation/SceneCatalogue.h"
#include "services/GameServices.h"
#include "world/SceneLoader.h"

namespace larkspur {

namespace {

using lark::services::Done;
using lark::services::GameServices;
using lark::services::Reply;
using lark::services::ScoreEntry;
using Entries = std::vector<ScoreEntry>;

}  // namespace

// std::to_chars ignores the locale, so the text never gets a separator or a decimal comma. Very
// large values come out in exponent form, such as 1e+22, which WholeWithSeparators has to handle.
std::string LeaderboardController::PlainNumber(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string LeaderboardController::WholeWithSeparators(double value, const std::string& separator) {
  if (!std::isfinite(value)) return PlainNumber(value);
  double whole = std::round(value);
  // -0.4 rounds to negative zero, which is not below zero, so it prints as "0" and not "-0".
  bool negative = whole < 0;
  std::string digits = PlainNumber(std::fabs(whole));
  if (digits.find_first_not_of("0123456789") != std::string::npos) {  // beyond the plain form (1e+22)
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(whole));
    digits = buf;
  }
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever the number of digits still to come is a multiple of three: in
    // "12345" at i = 2, with three left, giving "12,345". The i > 0 test keeps "123" from starting
    // with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return negative && whole != 0 ? "-" + out : out;
}

std::string LeaderboardController::DeviceThousandsSeparator() {
  try {
    std::locale device("");
    const auto& punct = std::use_facet<std::numpunct<char>>(device);
    if (!punct.grouping().empty() && punct.thousands_sep() != '\0') return std::string(1, punct.thousands_sep());
  } catch (const std::runtime_error&) {
    // An unknown locale in the environment: the common separator.
  }
  return ",";
}

// A row beyond a list's length or without a label is skipped, so HideAll can run through all kRows
// even on a screen with fewer. Callers pass a row from 0 up.
void LeaderboardController::ShowRow(int row, bool show) {
  for (auto* list : {&LeaderboardPosition, &LeaderboardNames, &LeaderboardScores})
    if (row < static_cast<int>(list->size()) && (*list)[static_cast<std::size_t>(row)].IsPresent())
      (*list)[static_cast<std::size_t>(row)]->gameObject().SetActiveFlag(show);
}

void LeaderboardController::HideAll() {
  for (int i = 0; i < kRows; ++i) ShowRow(i, false);
}

void LeaderboardController::Start() {
  HideAll();
  if (GameServices::Get().IsHeld()) return;  // a scripted headless run: the rows stay hidden
  GameServices::Get().Initialize(this, [this](const Reply<Done>& r) {
    if (!r.ok()) {
      lark::Log::Failure("", r.ErrorMessage());
      return;
    }
    SignInAnonymously();
  });
}

void LeaderboardController::SignInAnonymously() {
  auto& services = GameServices::Get();
  // Tied to this screen: a later sign-in finds them gone once the screen has closed.
  services.signedIn.Add(*this, [this] {
    GameServices::Get().GetPlayerName(true, this, [this](const Reply<std::string>& r) {
      // The range waits for the name, because DisplayResults finds the player's own row by
      // comparing names with this field.
      if (lark::Guarded("Exception in LeaderboardController.GetPlayerName() ", [&] {
            if (PlayerName.IsPresent()) PlayerName->SetTextSilently(r.Value());
          }))
        GetPlayerRange(AchievementLeaderboardId);
    });
  });
  services.signInFailed.Add(*this, [](const std::string& message) { lark::Log::Failure("", message); });
  if (services.IsSignedIn()) {
    GetPlayerName();
    GetPlayerRange(AchievementLeaderboardId);
    return;
  }
  services.SignInAnonymously(this, [](const Reply<Done>& r) {
    if (!r.ok()) lark::Log::Failure("Exception in LeaderboardController.SignInAnonymously() ", r.ErrorMessage());
  });
}

void LeaderboardController::GetPlayerName() {
  GameServices::Get().GetPlayerName(true, this, [this](const Reply<std::string>& r) {
    lark::Guarded("Exception in LeaderboardController.GetPlayerName() ", [&] {
      if (PlayerName.IsPresent()) PlayerName->SetTextSilently(r.Value());
    });
  });
}

void LeaderboardController::GetPlayerRange(const std::string& leaderboardId) {
  GameServices::Get().GetPlayerRange(leaderboardId, kRangeLimit, this, [this](const Reply<Entries>& r) {
    if (!r.ok()) {
      lark::Log::Failure("Exception in LeaderboardController.GetPlayerRange() ", r.ErrorMessage());
      return;
    }
    DisplayResults(r.Value(), false);
  });
}

void LeaderboardController::DisplayResults(const Entries& entries, bool page) {
  HideAll();
  // An empty page means paging went past the last entry: the offset steps back, for example from
  // 22 to 11, and the rows stay hidden. An empty range is treated as an error below instead.
  if (page && entries.empty()) {
    currentOffset = std::max(0, currentOffset - kRows);
    return;
  }
  lark::Guarded("Exception in LeaderboardController.DisplayResults() ", [&] {
    if (entries.empty()) throw std::runtime_error("the result holds no entry");
    // The first rank shown becomes the paging position: if a range starts at rank 40, Next asks
    // for ranks from 51.
    currentOffset = lark::SaturatedInt32(static_cast<double>(entries.front().rank));
    const std::string own = PlayerName.IsPresent() ? PlayerName->text() : std::string();
    const std::string separator = page ? DeviceThousandsSeparator() : std::string();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const ScoreEntry& e = entries[i];
      // Kept before the row check, so an entry that has no row is still recorded; nothing here
      // clears the list between answers.
      LeaderboardItems.push_back(e);
      // This has to run before the rows are dereferenced. With twelve entries and eleven rows, the
      // first eleven are already shown when the exception ends the loop.
      if (i >= LeaderboardPosition.size() || i >= LeaderboardNames.size() || i >= LeaderboardScores.size())
        throw std::out_of_range("more entries than rows (" + std::to_string(entries.size()) + ")");
      lark::ui::Text& rank = *LeaderboardPosition[i];
      lark::ui::Text& name = *LeaderboardNames[i];
      lark::ui::Text& score = *LeaderboardScores[i];
      rank.SetText(std::to_string(e.rank + 1));
      name.SetText(e.playerName);
      score.SetText(page ? WholeWithSeparators(e.score, separator) : PlainNumber(e.score));
      bool mine = e.playerName == own;
      rank.Color = mine ? OwnRowColor : OtherRankColor;
      name.Color = score.Color = mine ? OwnRowColor : OtherRowColor;
      ShowRow(static_cast<int>(i), true);
    }
  });
}

void LeaderboardController::RequestPage() {
  // Previous can leave a negative offset: from 5 it goes to -6, and the page is then requested
  // from 0. The answer sets currentOffset to the rank of its first entry.
  GameServices::Get().GetScores(currentLeaderboardId, std::max(0, currentOffset), kRows, this,
                                [this](const Reply<Entries>& r) {
                                  if (!r.ok()) {
                                    lark::Log::Failure("", r.ErrorMessage());
                                    return;
                                  }
                                  DisplayResults(r.Value(), true);
                                });
}

void LeaderboardController::Next() {
  currentOffset = lark::SaturatingAdd(currentOffset, kRows);
  RequestPage();
}

void LeaderboardController::Previous() {
  if (currentOffset == 0) return;
  currentOffset -= kRows;
  RequestPage();
}

void LeaderboardController::First() {
  currentOffset = 0;
  RequestPage();
}

void LeaderboardController::LeaderboardTypeDropdownValueChanged(std::int32_t index) {
  currentLeaderboardId = index == 0   ? AchievementLeaderboardId
                         : index == 1 ? DistanceLeaderboardId
                                      : CrashesLeaderboardId;
  // Rows of the board left behind would otherwise stay visible until the new range arrives.
  HideAll();
  GetPlayerRange(currentLeaderboardId);
}

void LeaderboardController::UpdatePlayerName() {
  std::string name = PlayerName.IsPresent() ? PlayerName->text() : std::string();
  // An emptied field is not sent as a name; the service's name is fetched back into it.
  if (name.empty()) {
    GetPlayerName();
    return;
  }
  // Used on both paths, and copied into the callback because this local is gone by the time the
  // answer arrives. It also runs after a failed rename, so the field returns to the name the
  // service holds.
  auto afterwards = [this] {
    GetPlayerRange(AchievementLeaderboardId);
    GetPlayerName();
  };
  if (!GameServices::Get().IsSignedIn()) {
    afterwards();
    return;
  }
  GameServices::Get().UpdatePlayerName(name, this, [afterwards](const Reply<std::string>& r) {
    if (!r.ok()) lark::Log::Failure("Exception in LeaderboardController.UpdatePlayerName() ", r.ErrorMessage());
    afterwards();
  });
}

void LeaderboardController::BackToMenu() {
  if (auto* loader = SceneLoader::Instance()) loader->SetLoading();
  lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d);
}

void LeaderboardController::Describe(lark::ClassBuilder<LeaderboardController>& c) {
  c.Field("LeaderboardPosition", &LeaderboardController::LeaderboardPosition);
  c.Field("LeaderboardNames", &LeaderboardController::LeaderboardNames);
  c.Field("LeaderboardScores", &LeaderboardController::LeaderboardScores);
  c.Field("PlayerName", &LeaderboardController::PlayerName);
  c.Field("currentOffset", &LeaderboardController::currentOffset);
  c.Field("currentLeaderboardId", &LeaderboardController::currentLeaderboardId);
  c.Op("First", &LeaderboardController::First);
  c.Op("Previous", &LeaderboardController::Previous);
  c.Op("Next", &LeaderboardController::Next);
  c.Op("LeaderboardTypeDropdownValueChanged", &LeaderboardController::LeaderboardTypeDropdownValueChanged);
  c.Op("UpdatePlayerName", &LeaderboardController::UpdatePlayerName);
  c.Op("BackToMenu", &LeaderboardController::BackToMenu);
}

}  // namespace larkspur
