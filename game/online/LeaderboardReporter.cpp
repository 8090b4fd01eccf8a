/*
 * Awake reads the totals, starts the services and then signs in; the submission itself hangs on
 * the signed-in event. What is submitted lives in a shared Totals object held by the handler and
 * the answers, not in the component, so the chain of submissions can run on without it. The
 * handler is subscribed before the sign-in is requested, so that event cannot be missed.
 */
#include "online/LeaderboardReporter.h"

#include <memory>

#include "core/Log.h"
#include "core/Saturate.h"
#include "foundation/StoredKeys.h"
#include "progress/AchievementStatus.h"
#include "services/GameServices.h"
#include "store/SettingsStore.h"

namespace larkspur {

namespace {

using lark::services::Done;
using lark::services::GameServices;
using lark::services::Reply;

// One snapshot shared by the handler and the submission callbacks; `reported` keeps a repeated
// signed-in event from submitting it twice.
struct Totals {
  std::int32_t achievements, crashes, distance;
  bool reported = false;
};

// Submits the totals from `step` on (0 achievements, 1 crashes, 2 distance), each after the
// one before has been recorded.
void ReportScore(std::shared_ptr<Totals> totals, int step) {
  static const char* boards[] = {LeaderboardReporter::AchievementLeaderboardId,
                                 LeaderboardReporter::CrashesLeaderboardId, LeaderboardReporter::DistanceLeaderboardId};
  if (step > 2) return;
  // The order has to match `boards`, since `step` indexes both.
  const std::int32_t scores[] = {totals->achievements, totals->crashes, totals->distance};
  // The owner is nullptr, where the other calls pass `this`, so the answer is not tied to a
  // component's life.
  GameServices::Get().AddPlayerScore(
      boards[step], static_cast<double>(scores[step]), nullptr, [totals, step](const Reply<Done>& r) {
        // Value() is called only so that a failed answer raises its error here; the next step is
        // then not taken.
        if (lark::Guarded("Exception in LeaderboardReporter.ReportScore() ", [&] { r.Value(); }))
          ReportScore(totals, step + 1);
      });
}

}  // namespace

void LeaderboardReporter::GetCurrentScore() {
  if (!AchievementStatus::Initiated) AchievementStatus::InitiateAchievements();
  AchievementScore = lark::SaturatedInt32(static_cast<double>(AchievementStatus::TotalPoints));
  CrashesScore = lark::SettingsStore::GetInt(keys::Crashes);
  DistanceTraveled = lark::SettingsStore::GetInt(keys::DistanceTraveled);
}

void LeaderboardReporter::Awake() {
  if (GameServices::Get().IsHeld()) return;  // a scripted headless run: no services to report to
  // If reading fails, the services are still started and the fields keep what they held by then.
  lark::Guarded("Exception in LeaderboardReporter.GetCurrentScore() ", [this] { GetCurrentScore(); });
  GameServices::Get().Initialize(this, [this](const Reply<Done>& r) {
    if (!r.ok()) {
      lark::Log::Failure("", r.ErrorMessage());
      return;
    }
    lark::Guarded("", [this] { SignInAnonymously(); });
  });
}

void LeaderboardReporter::SignInAnonymously() {
  auto& services = GameServices::Get();
  auto totals = std::make_shared<Totals>(Totals{AchievementScore, CrashesScore, DistanceTraveled});
  // Never removed: the run's first sign-in reports, even when this scene has gone by then.
  services.signedIn.Add([totals] {
    auto& s = GameServices::Get();
    if (totals->reported || !s.IsSignedIn() || !s.IsAuthorized()) return;
    totals->reported = true;
    lark::Log::Info("Reporting Scores");
    ReportScore(totals, 0);
  });
  if (services.IsSignedIn()) {
    // The handler above is already subscribed, so without this flag a later sign-in event would
    // make it submit.
    totals->reported = true;  // signed in earlier in this run: this reporter submits nothing
    return;
  }
  services.SignInAnonymously(this, [](const Reply<Done>& r) {
    if (!r.ok()) lark::Log::Failure("Exception in LeaderboardReporter.SignInAnonymously() ", r.ErrorMessage());
  });
}

void LeaderboardReporter::Describe(lark::ClassBuilder<LeaderboardReporter>& c) {
  c.Field("AchievementScore", &LeaderboardReporter::AchievementScore);
  c.Field("CrashesScore", &LeaderboardReporter::CrashesScore);
  c.Field("DistanceTraveled", &LeaderboardReporter::DistanceTraveled);
}

}  // namespace larkspur
