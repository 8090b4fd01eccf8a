#pragma once
// The information screen ("MoreInfo"): the maker's notice with this year, the program's
// version, a link to the project's web page and the way back to the main menu.
#include <ctime>
#include <string>

#include "core/Attributes.h"
#include "core/GameObject.h"
#include "ui/Text.h"

namespace larkspur {

class MoreInfoController : public lark::Component {
  LARK_CLASS(MoreInfoController)
 public:
  lark::Ref<lark::ui::Text> NoticeText, VersionText;
  lark::Ref<lark::GameObject> LoadingObjects;  // the loading picture
  std::string WebsiteAddress;                  // empty: the project's page

  // The notice line for a date: "© 2026 The Larkspur developers. No warranty."
  static std::string NoticeLine(const std::tm& now);
  static std::string VersionLine();

  void LoadMainMenu();
  void VisitWebsite();

  void Start() override;
};

// The maker's other games ("MoreGames"): the credits and the project's page. Opening it earns
// "#1 Fan".
class MoreGamesController : public lark::Component {
  LARK_CLASS(MoreGamesController)
 public:
  lark::Ref<lark::GameObject> LoadingObjects;
  std::string WebsiteAddress;  // empty: the project's page

  void LoadMainMenu();
  void VisitWebsite();

  void Start() override;
};

}  // namespace larkspur
