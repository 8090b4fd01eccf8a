/*
 * Runs two small screens that share their two ways out: back to the main menu and out to a web
 * page. The information screen fills its notice and version lines when it starts, while the other
 * games screen awards an achievement. Both pass their own loading picture and address to the same
 * two helpers.
 */
#include "menu/MoreInfoController.h"

#include "LarkspurBuild.h"
#include "app/Application.h"
#include "core/Device.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "foundation/SceneCatalogue.h"
#include "menu/Menu3D.h"
#include "progress/AchievementStatus.h"
#include "world/SceneLoader.h"

namespace larkspur {

namespace {
// The loading picture goes up before the load is queued. Without a picture the scene loader shows
// its own loading state, and with neither the menu is still loaded.
void BackToMenu(const lark::Ref<lark::GameObject>& loading) {
  if (loading) {
    loading->SetActiveFlag(true);
  } else if (SceneLoader* loader = SceneLoader::Instance()) {
    loader->SetLoading();
  }
  lark::Runtime::Get().QueueSceneLoad(scenes::Menu3d);
}
void Visit(const std::string& address) {
  // An empty address stands for the project's page.
  const std::string url = address.empty() ? std::string(kProjectWebPage) : address;
  if (!lark::OpenWebAddress(url)) lark::Log::Warning("Could not open " + url);
}
}  // namespace

std::string MoreInfoController::NoticeLine(const std::tm& now) {
  return "\xC2\xA9 " + std::to_string(now.tm_year + 1900) + " The Larkspur developers. No warranty.";
}

std::string MoreInfoController::VersionLine() { return std::string("Version: ") + LARKSPUR_VERSION; }

void MoreInfoController::Start() {
  lark::Guarded("Exception in MoreInfoController Start ", [&] {
    // Either text may be unassigned and is then skipped.
    if (NoticeText) NoticeText->SetText(NoticeLine(lark::Device::LocalNow()));
    if (VersionText) VersionText->SetText(VersionLine());
  });
}

void MoreInfoController::LoadMainMenu() { BackToMenu(LoadingObjects); }
void MoreInfoController::VisitWebsite() { Visit(WebsiteAddress); }

void MoreInfoController::Describe(lark::ClassBuilder<MoreInfoController>& c) {
  c.Field("NoticeText", &MoreInfoController::NoticeText);
  c.Field("VersionText", &MoreInfoController::VersionText);
  c.Field("LoadingObjects", &MoreInfoController::LoadingObjects);
  c.Field("WebsiteAddress", &MoreInfoController::WebsiteAddress);
  c.Op("LoadMainMenu", &MoreInfoController::LoadMainMenu);
  c.Op("VisitWebsite", &MoreInfoController::VisitWebsite);
}

void MoreGamesController::Start() {
  lark::Guarded("Exception in MoreGamesController Start ", [&] { AchievementStatus::EarnAchievements("#1 Fan"); });
}

void MoreGamesController::LoadMainMenu() { BackToMenu(LoadingObjects); }
void MoreGamesController::VisitWebsite() { Visit(WebsiteAddress); }

void MoreGamesController::Describe(lark::ClassBuilder<MoreGamesController>& c) {
  c.Field("LoadingObjects", &MoreGamesController::LoadingObjects);
  c.Field("WebsiteAddress", &MoreGamesController::WebsiteAddress);
  c.Op("LoadMainMenu", &MoreGamesController::LoadMainMenu);
  c.Op("VisitWebsite", &MoreGamesController::VisitWebsite);
}

}  // namespace larkspur
