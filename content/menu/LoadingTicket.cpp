#include "menu/LoadingTicket.h"

#include "stations/TicketManager.h"
#include "stations/TipController.h"
#include "ui/RectPlacement.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {
namespace ui = lark::ui;
using lark::GameObject;

const glm::vec4 kTicketPaper{0.96f, 0.92f, 0.8f, 1.0f};
const glm::vec4 kTicketInk{0.2f, 0.16f, 0.12f, 1.0f};
const glm::vec4 kTicketRed{0.64f, 0.16f, 0.14f, 1.0f};

ui::Text& Ink(GameObject& parent, const char* name, const ui::Placement& p, const char* text, float size,
              const glm::vec4& colour, ui::TextAnchor anchor = ui::TextAnchor::MiddleLeft) {
  auto& t = ui::AddText(parent, name, p, text, size, anchor);
  t.Color = colour;
  t.Shadow = false;
  return t;
}
}  // namespace

void AddTicketAndTip(GameObject& picture) {
  // The ticket, under the title.
  auto& paper =
      ui::AddPanel(picture, "Ticket", {ui::Anchor::Center, {0.0f, 148.0f}, {470.0f, 124.0f}}, kTicketPaper, 8.0f);
  paper.Shadow = 8.0f;
  GameObject& t = paper.gameObject();
  ui::AddPanel(t, "Band", {ui::Anchor::Top, {0.0f, 0.0f}, {470.0f, 30.0f}}, kTicketRed, 8.0f).RaycastTarget = false;
  Ink(t, "Company", {ui::Anchor::TopLeft, {14.0f, 2.0f}, {300.0f, 26.0f}}, "LARKSPUR RAILWAYS", 15.0f, glm::vec4(1.0f))
      .Bold = true;
  Ink(t, "Class", {ui::Anchor::TopRight, {-14.0f, 2.0f}, {160.0f, 26.0f}}, "SINGLE  \xC2\xB7  STANDARD", 13.0f,
      glm::vec4(1.0f), ui::TextAnchor::MiddleRight);
  Ink(t, "FromLabel", {ui::Anchor::TopLeft, {14.0f, 38.0f}, {60.0f, 20.0f}}, "FROM", 12.0f, kTicketRed);
  Ink(t, "ToLabel", {ui::Anchor::TopLeft, {14.0f, 78.0f}, {60.0f, 20.0f}}, "TO", 12.0f, kTicketRed);
  auto& from = Ink(t, "FromCity", {ui::Anchor::TopLeft, {64.0f, 34.0f}, {260.0f, 30.0f}}, "", 22.0f, kTicketInk);
  from.Bold = true;
  auto& to = Ink(t, "ToCity", {ui::Anchor::TopLeft, {64.0f, 74.0f}, {260.0f, 30.0f}}, "", 22.0f, kTicketInk);
  to.Bold = true;
  Ink(t, "DateLabel", {ui::Anchor::TopRight, {-14.0f, 38.0f}, {130.0f, 20.0f}}, "DATE", 12.0f, kTicketRed,
      ui::TextAnchor::MiddleRight);
  auto& date = Ink(t, "Date", {ui::Anchor::TopRight, {-14.0f, 58.0f}, {140.0f, 26.0f}}, "", 17.0f, kTicketInk,
                   ui::TextAnchor::MiddleRight);
  auto& ticket = picture.AddComponent<TicketManager>();
  ticket.FromCity = &from;
  ticket.ToCity = &to;
  ticket.DateText = &date;

  // The tip, along the top.
  auto& tipCard = ui::AddPanel(picture, "Tip", {ui::Anchor::Top, {0.0f, 10.0f}, {760.0f, 100.0f}},
                               glm::vec4(glm::vec3(ui::palette::Panel), 0.92f), 14.0f);
  GameObject& tip = tipCard.gameObject();
  auto& image =
      ui::AddImage(tip, "TipPicture", {ui::Anchor::Left, {20.0f, 0.0f}, {320.0f, 320.0f}}, "info", ui::palette::Accent);
  auto& text = ui::AddText(tip, "TipText", {ui::Anchor::Left, {130.0f, 0.0f}, {610.0f, 96.0f}}, "", 18.0f,
                           ui::TextAnchor::MiddleLeft);
  auto& tips = tip.AddComponent<TipController>();
  tips.TipScreenText = &text;
  tips.TipScreenSprite = &image;
  // One picture per tip, in the tips' order: the interface's own icons.
  tips.TipSprites = {"engine",        "cars",     "info",   "decouple", "camera",     "weather", "engine",
                     "switch_curved", "brake",    "horn",   "lights",   "doors_open", "bell",    "settings",
                     "settings",      "settings", "trophy", "station",  "camera"};
  for (const auto& t2 : TipController::BuiltInTips()) tips.TipText.emplace_back(t2.text);
}

}  // namespace larkspur::content
