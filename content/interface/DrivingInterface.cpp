/*
 * Builds the on-screen driving controls for one train as a tree of canvases under a single root
 * object, and connects them to the GUIController and the train. AddDrivingInterface creates the
 * root and passes a Build through a chain of steps; the steps record what they make both in the
 * returned DrivingInterface and in the controller's fields. Order matters, because later steps
 * read pointers that the two layout steps fill in: the caption twin, the information panel and the
 * train wiring would otherwise use null buttons and labels. Clicks go through Bind, which tells
 * the controller about the input before running the button's action.
 */
#include "interface/DrivingInterface.h"

#include <iterator>

#include "consist/CoupleController.h"
#include "core/Runtime.h"
#include "interface/DrivingInterfacePlan.h"
#include "interface/GUIIconButton.h"
#include "interface/GUITrainInfo.h"
#include "interface/GUITwin.h"
#include "interface/GUIWeatherIcon.h"
#include "interface/PausePanel.h"
#include "interface/WeatherEffects.h"
#include "sky/SkyboxController.h"
#include "text/Localization.h"
#include "ui/UiBuilder.h"

namespace larkspur::content {

namespace {

namespace ui = lark::ui;
namespace plan = interface_plan;
using lark::GameObject;
using plan::Control;
using ui::Anchor;
using ui::TextAnchor;

constexpr glm::vec4 kWhite = ui::palette::TextLight;
constexpr glm::vec4 kDim = ui::palette::TextDim;

// Every control counts as input for the auto-hide, then does its job.
void Bind(ui::Button& b, lark::Ref<GUIController> gui, std::function<void(GUIController&)> action) {
  // The lambda keeps the Ref and tests it at click time, so a click after the controller is gone
  // does nothing at all. An empty action is allowed: the click is then noted and nothing else runs
  // here.
  b.onClick.Add(b, [gui, action] {
    if (!gui) return;
    gui->NoteInterfaceInput();
    if (action) action(*gui);
  });
}

// The control's own operation of the interface, or only the input note when it has none.
void BindPlanned(ui::Button& b, lark::Ref<GUIController> gui, const Control& c) {
  // The member pointer is copied into the lambda, so the callback doesn't depend on the Control
  // staying alive.
  if (c.action)
    Bind(b, gui, [op = c.action](GUIController& g) { (g.*op)(); });
  else
    Bind(b, gui, nullptr);
}

// Non-owning pointers to the parts of one tile, kept so that later steps can bind the button, swap
// the weather icon and copy the caption.
struct Tile {
  ui::Button* button;
  ui::Image* icon;
  ui::Text* caption;
};

// A rounded tile of the newer layout: an icon above its caption label.
Tile AddTile(GameObject& parent, const Control& c) {
  // The button's own text stays empty, since the caption is a separate child placed under the
  // icon.
  auto& b = ui::AddButton(parent, c.name, c.place, "");
  b.Color = plan::kGlass;
  b.Rounding = 16.0f;
  auto& img = ui::AddImage(b.gameObject(), "Icon", {Anchor::Top, {0, 7}, {30, 30}}, c.icon, kWhite);
  // The icon lies over the button, so it must not take the pointer hits meant for it.
  img.RaycastTarget = false;
  // The caption is 4 units narrower than its tile: a tile 80 wide gets a label 76 wide. With
  // wrapping off and BestFit on, a longer translation has to fit by its size on one line.
  auto& cap = ui::AddText(b.gameObject(), "Caption", {Anchor::Bottom, {0, -4}, {c.place.size.x - 4, 16}},
                          lark::Localize(c.captionKey), 12.0f, TextAnchor::MiddleCenter);
  cap.Bold = true;
  cap.Wrap = false;
  cap.BestFit = true;
  cap.Shadow = false;
  return {&b, &img, &cap};
}

// A round icon button (doors, coupling, switch, second engine, crane).
ui::Button& AddRound(GameObject& parent, const Control& c, glm::vec4 color = plan::kGlass) {
  auto& b = ui::AddButton(parent, c.name, c.place, "", c.icon);
  b.Color = color;
  // Half the height rounds the ends fully, so a 60 by 60 button gets a radius of 30 and becomes a
  // circle; a wider one would come out as a pill.
  b.Rounding = c.place.size.y * 0.5f;
  return b;
}

// A flat button of the older layout: icon left of its caption.
ui::Button& AddFlat(GameObject& parent, const Control& c) {
  // A control may have no caption key, and the null is turned into an empty string here so that it
  // doesn't reach Localize.
  auto& b = ui::AddButton(parent, c.name, c.place, c.captionKey ? lark::Localize(c.captionKey) : std::string(), c.icon);
  b.Color = plan::kOlder;
  b.Rounding = 7.0f;
  b.FontSize = 15.0f;
  return b;
}

// Makes a label with no text that stays on one line; the text is set later through the returned
// reference. Callers that need several lines switch Wrap back on themselves.
ui::Text& Label(GameObject& parent, const std::string& name, ui::Placement p, float size, TextAnchor align, bool bold,
                glm::vec4 color = kWhite) {
  auto& t = ui::AddText(parent, name, p, "", size, align);
  t.Bold = bold;
  t.Color = color;
  t.Wrap = false;
  t.BestFit = true;
  return t;
}

// What the builder's steps hand on to each other.
struct Build {
  // The references serve the building steps, while g and t are the handles for callbacks. Build is
  // a local of AddDrivingInterface, so a callback must copy g or t and must not capture the Build
  // itself, which is gone by the first click.
  DrivingInterface& out;
  GUIController& gui;
  TrainController& train;
  lark::Ref<GUIController> g;
  lark::Ref<TrainController> t;
  // Filled in the order of the plan's table, which the structured bindings further down rely on.
  Tile tiles[std::size(plan::kNewTiles)];
  ui::Button* strip[std::size(plan::kOldStrip)];
  ui::Button *horn = nullptr, *bell = nullptr, *hornOld = nullptr, *bellOld = nullptr;
};

// The interface's links to the train, the cameras, the lamps and the sky.
void WireController(Build& b, GameObject& root, const DrivingInterfaceOptions& options) {
  GUIController& gui = b.gui;
  // The link runs both ways: the train gets the controller and the controller gets the train.
  b.train.MyGUIController = &gui;
  gui.MyTrainController = &b.train;
  gui.MyCameraController = options.cameraController;
  gui.SpotLights = options.spotLights;
  gui.FogDayColor = options.fogDayColor;
  gui.FogNightColor = options.fogNightColor;
  if (options.skyController) {
    gui.MySkyboxController = options.skyController;
  } else {
    // Without a sky controller from the caller, the interface root carries one of its own,
    // together with a moon light.
    auto& sky = root.AddComponent<SkyboxController>();
    sky.Moon = AddMoonLight(root);
    gui.MySkyboxController = &sky;
  }
}

// The speed lever: a vertical slider from full reverse to full ahead, or two buttons instead.
void AddSpeedLever(Build& b, GameObject& shared, float initialSpeed) {
  auto& panel = ui::AddPanel(shared, "SpeedPanel", plan::kSpeedPanel, plan::kGlassPanel, 22.0f);
  panel.Shadow = 6.0f;
  GameObject& lever = panel.gameObject();
  // The range is symmetric, so 0 sits at the middle of the lever and the fill grows from there, up
  // for ahead and down for reverse. The initial speed is given before the listener is added below,
  // so setting it doesn't count as input.
  auto& slider =
      ui::AddSlider(lever, "SpeedSlider", plan::kSpeedSlider, -plan::kSliderRange, plan::kSliderRange, initialSpeed);
  slider.Vertical = true;
  slider.FillFromZero = true;
  // The two passes put ticks at x = -33 and x = 33 from the slider's centre, at height 0, which is
  // where the value 0 lies.
  for (float side : {-1.0f, 1.0f}) {
    // Ticks either side of the track mark the standstill; they take the direction's colour
    // with the rest of the lever.
    ui::AddPanel(slider.gameObject(), side < 0 ? "ZeroTickLeft" : "ZeroTickRight",
                 {Anchor::Center, {side * 33.0f, 0}, {10, 3}}, kDim, 1.5f)
        .RaycastTarget = false;
  }
  // The slider draws its own dark track: a tinted background would hide the fill.
  for (ui::Image* img : slider.gameObject().FindAllInTree<ui::Image>(lark::Inactive::Include)) {
    // The match is by object name, so it depends on the slider's child being called "Background".
    // The child is switched off, not removed.
    if (img->gameObject().name == "Background") img->gameObject().SetActiveFlag(false);
  }
  // Moving the lever merely notes the input here; the value isn't passed on, and the controller
  // reaches the slider through its SpeedSlider field.
  slider.onValueChanged.Add(slider, [g = b.g](float) {
    if (g) g->NoteInterfaceInput();
  });
  b.gui.SpeedSlider = &slider;
  b.out.speedSlider = &slider;

  // The buttons share the lever's panel and start hidden. The controller receives the group as one
  // object, so both can be shown or hidden together.
  GameObject& speedButtons = ui::AddGroup(lever, "ButtonSpeed", plan::kSpeedButtons);
  auto& faster = AddRound(speedButtons, plan::kFaster);
  auto& slower = AddRound(speedButtons, plan::kSlower);
  // This acts on the train instead of the controller, so it can't use BindPlanned, and it tests
  // the train separately because the two handles can expire independently.
  Bind(faster, b.g, [t = b.t](GUIController&) {
    if (t) t->GoFaster();
  });
  Bind(slower, b.g, [t = b.t](GUIController&) {
    if (t) t->GoSlower();
  });
  speedButtons.SetActiveFlag(false);
  b.gui.ButtonSpeed = speedButtons;
}

// The part both layouts share: the lever, the brake, the clock and the crane.
void AddSharedPart(Build& b, GameObject& shared, float initialSpeed) {
  AddSpeedLever(b, shared, initialSpeed);

  auto& brake = ui::AddButton(shared, plan::kBrakeButton.name, plan::kBrakeButton.place, "", plan::kBrakeButton.icon);
  brake.Color = plan::kBrake;
  brake.Rounding = 22.0f;
  BindPlanned(brake, b.g, plan::kBrakeButton);
  b.gui.BreakButton = brake.gameObject();

  auto& clockPanel = ui::AddPanel(shared, "ClockPanel", plan::kClockPanel, plan::kGlassPanel, 14.0f);
  clockPanel.RaycastTarget = false;
  auto& clock = Label(clockPanel.gameObject(), "Clock", plan::kClock, 15.0f, TextAnchor::MiddleCenter, true);
  clock.Shadow = false;
  b.gui.CurrentTime = &clock;

  auto& crane = AddRound(shared, plan::kCrane);
  // Hidden from the start and left without a handler in this step; WireTrainButtons adds the input
  // note later.
  crane.gameObject().SetActiveFlag(false);
  b.gui.CraneButton = crane.gameObject();
  b.out.crane = &crane;
}

void AddNewerLayout(Build& b, GameObject& newer) {
  DrivingInterface& out = b.out;
  auto& number = Label(newer, "SpeedNumber", plan::kSpeedNumber, 34.0f, TextAnchor::MiddleCenter, true);
  number.SetText("0");
  auto& unit = Label(newer, "SpeedUnit", plan::kSpeedUnit, 13.0f, TextAnchor::MiddleCenter, true, kDim);
  unit.SetText("kph");
  auto& name = Label(newer, "EngineName", plan::kEngineName, 16.0f, TextAnchor::MiddleLeft, true);
  out.speedNumber = &number;
  out.speedUnit = &unit;
  out.engineName = &name;

  // The tiles are created in table order, before any of them is bound.
  for (std::size_t i = 0; i < std::size(plan::kNewTiles); ++i) b.tiles[i] = AddTile(newer, plan::kNewTiles[i]);
  b.horn = &AddRound(newer, plan::kNewRound[0]);
  b.bell = &AddRound(newer, plan::kNewRound[1]);
  for (std::size_t i = 0; i < std::size(plan::kNewTiles); ++i) BindPlanned(*b.tiles[i].button, b.g, plan::kNewTiles[i]);
  BindPlanned(*b.horn, b.g, plan::kNewRound[0]);
  BindPlanned(*b.bell, b.g, plan::kNewRound[1]);
  // The names are matched to the tiles by position. A change in the number of tiles stops this
  // from compiling, but reordering the plan's table would still compile and hand the wrong
  // captions to the controller.
  const auto& [menu, camera, weather, lights, engine, cars] = b.tiles;
  b.gui.MenuText = menu.caption;
  b.gui.CameraText = camera.caption;
  b.gui.WeatherText = weather.caption;
  b.gui.LightsText = lights.caption;
  b.gui.EngineText = engine.caption;
  b.gui.CarsText = cars.caption;
  b.gui.WeatherButton = weather.button->gameObject();
  b.gui.CarsButton = cars.button->gameObject();

  auto& couple = AddRound(newer, plan::kNewCouple);
  auto& trackSwitch = AddRound(newer, plan::kNewTrackSwitch);
  // A round cover of the same diameter as kRound, laid over the switch button as its child and
  // hidden until something turns it on.
  auto& disabled =
      ui::AddPanel(trackSwitch.gameObject(), "DisabledImage", {Anchor::Center, {0, 0}, {plan::kRound, plan::kRound}},
                   plan::kDisabled, plan::kRound * 0.5f);
  disabled.gameObject().SetActiveFlag(false);
  auto& door = AddRound(newer, plan::kNewDoor);
  auto& doubleEngine = AddRound(newer, plan::kNewDoubleEngine);
  auto& info = AddRound(newer, plan::kInfo);
  // Doors and second engine start hidden, in both layouts, because not every train has a use for
  // them. The coupling and switch buttons stay active here.
  door.gameObject().SetActiveFlag(false);
  doubleEngine.gameObject().SetActiveFlag(false);
  out.coupleNew = &couple;
  out.trackSwitch = &trackSwitch;
  out.trackSwitchDisabled = &disabled;
  out.doorNew = &door;
  out.doubleEngineNew = &doubleEngine;
  out.info = &info;
}

void AddOlderLayout(Build& b, GameObject& older) {
  DrivingInterface& out = b.out;
  auto& line = Label(older, "SpeedLine", plan::kSpeedLine, 15.0f, TextAnchor::MiddleCenter, true);
  // Label turns wrapping off, but this line may need more than one row.
  line.Wrap = true;
  auto& nameOld = Label(older, "EngineName", plan::kEngineName, 16.0f, TextAnchor::MiddleLeft, true);
  out.speedLine = &line;
  out.engineNameOld = &nameOld;
  for (std::size_t i = 0; i < std::size(plan::kOldStrip); ++i) b.strip[i] = &AddFlat(older, plan::kOldStrip[i]);
  b.hornOld = &AddFlat(older, plan::kOldHorn);
  b.bellOld = &AddFlat(older, plan::kOldBell);
  // These four get no handler here; WireTrainButtons binds them along with their newer
  // counterparts.
  auto& coupleOld = AddFlat(older, plan::kOldCouple);
  auto& doorOld = AddFlat(older, plan::kOldDoor);
  auto& doubleOld = AddFlat(older, plan::kOldDoubleEngine);
  auto& trackBack = AddFlat(older, plan::kOldTrackSwitch);
  for (std::size_t i = 0; i < std::size(plan::kOldStrip); ++i) BindPlanned(*b.strip[i], b.g, plan::kOldStrip[i]);
  BindPlanned(*b.hornOld, b.g, plan::kOldHorn);
  BindPlanned(*b.bellOld, b.g, plan::kOldBell);
  doorOld.gameObject().SetActiveFlag(false);
  doubleOld.gameObject().SetActiveFlag(false);
  out.doorOld = &doorOld;
  out.coupleOld = &coupleOld;
  out.doubleEngineOld = &doubleOld;
  out.trackSwitchBack = &trackBack;
}

// The older layout follows the newer one's switched buttons and captions; the weather icon
// follows the interface.
void AddFollowers(Build& b, GameObject& root, GameObject& older) {
  const auto& [menu, camera, weather, lights, engine, cars] = b.tiles;
  // The strip's order differs from the tiles' order: the engine is entry 1 here but entry 4 among
  // the tiles. The names keep the pairs below right in spite of that.
  const auto& [menuOld, engineOld, carsOld, cameraOld, weatherOld, lightsOld] = b.strip;
  auto& twin = older.AddComponent<GUITwin>();
  twin.Counterparts = {weather.button->gameObject(), cars.button->gameObject()};
  twin.Copies = {weatherOld->gameObject(), carsOld->gameObject()};
  // Sources and copies are listed in the same order, here the strip's, so entry 1 is the engine
  // caption in both lists. An entry added to one list needs its partner at the same position in
  // the other.
  twin.CaptionSources = {menu.caption, engine.caption, cars.caption, camera.caption, weather.caption, lights.caption};
  twin.CaptionCopies = {menuOld->gameObject(),   engineOld->gameObject(),  carsOld->gameObject(),
                        cameraOld->gameObject(), weatherOld->gameObject(), lightsOld->gameObject()};
  auto& weatherIcon = root.AddComponent<GUIWeatherIcon>();
  weatherIcon.MyGUIController = &b.gui;
  weatherIcon.Icon = weather.icon;
  weatherIcon.OldButton = weatherOld;
}

// The information panel: the speed and name labels of both layouts, and the description
// panel (its own canvas, over the layouts) that the info button and the key I open.
void AddTrainInfoPanel(Build& b, GameObject& root) {
  DrivingInterface& out = b.out;
  auto& panelInfo = root.AddComponent<GUITrainInfo>();
  // Read from the train at this moment, so the train's information has to be set before the
  // interface is built.
  panelInfo.MyTrainInfo = b.train.TrainInformation;
  panelInfo.NewSpeedText = out.speedNumber;
  panelInfo.NewSpeedMeasure = out.speedUnit;
  panelInfo.SpeedText = out.speedLine;
  panelInfo.NewNameText = out.engineName;
  panelInfo.NameText = out.engineNameOld;
  GameObject& canvas = ui::AddCanvas("TrainInfoInterface", &root);
  canvas.FindComponent<ui::Canvas>()->SortOrder = plan::kInfoSortOrder;
  auto& panel = ui::AddPanel(canvas, "TrainInfoPanel", plan::kInfoPanel, plan::kPopupGlass, 18.0f);
  panel.Shadow = 8.0f;
  auto& text = ui::AddText(panel.gameObject(), "TrainInfoText", plan::kInfoText, "", 15.0f, TextAnchor::UpperLeft);
  text.Color = kWhite;
  text.Wrap = true;
  text.RichText = true;
  // The panel is hidden, not its canvas, so toggling the panel is enough to show the description.
  panel.gameObject().SetActiveFlag(false);
  panelInfo.TrainInfoPanel = panel.gameObject();
  panelInfo.TrainInfoText = &text;
  out.trainInfoPanel = &panel.gameObject();
  out.trainInfoText = &text;
  out.info->gameObject().SetActiveFlag(true);
  // The handler holds a Ref to the panel component, so a click after its removal merely counts as
  // input.
  Bind(*out.info, b.g, [p = lark::Ref<GUITrainInfo>(panelInfo)](GUIController&) {
    if (p) p->ToggleEngineInfo();
  });
}

// The train's own buttons: doors, coupling, and those other parts wire themselves.
void WireTrainButtons(Build& b) {
  DrivingInterface& out = b.out;
  TrainController& train = b.train;
  // The train swaps the door icons by name.
  train.DoorOpenButton = &out.doorNew->gameObject().AddComponent<GUIIconButton>();
  train.DoorOpenButtonOld = &out.doorOld->gameObject().AddComponent<GUIIconButton>();
  train.DoorOpenSprite = "doors_open";
  train.DoorCloseSprite = "doors_close";
  for (ui::Button* button : {out.doorNew, out.doorOld}) {
    Bind(*button, b.g, [t = b.t](GUIController&) {
      if (t) t->ToggleDoorOpen();
    });
  }
  // The coupling lock belongs to the engine's coupler, which also keeps the buttons' icons.
  if (auto* couple = train.gameObject().FindComponent<CoupleController>()) {
    couple->CoupleButton = out.coupleNew;
    couple->CoupleButtonOldInterface = out.coupleOld;
  }
  for (ui::Button* button : {out.coupleNew, out.coupleOld}) {
    // This call is stored as an object path and a method name instead of a lambda. The path is
    // taken while building, so the train should already have its name and its place in the tree.
    // The Bind that follows adds the input note alone.
    button->OnClick.calls.push_back({train.gameObject().Path(), "CoupleController.ToggleCouple", {}, false});
    Bind(*button, b.g, nullptr);
  }
  // The second engine: its controller shows both buttons where the engine's record allows one.
  if (DoubleEngineController* second = train.MyDoubleEngineController.Get()) {
    second->NewDoubleEngineButton = out.doubleEngineNew->gameObject();
    second->DoubleEngineButton = out.doubleEngineOld->gameObject();
  }
  for (ui::Button* button : {out.doubleEngineNew, out.doubleEngineOld}) {
    Bind(*button, b.g, [t = b.t](GUIController&) {
      if (t && t->MyDoubleEngineController) t->MyDoubleEngineController->ToggleDoubleEngine();
    });
  }
  for (ui::Button* button : {out.trackSwitch, out.trackSwitchBack, out.crane}) {
    Bind(*button, b.g, nullptr);
  }
}

void AddAchievementPopup(Build& b, GameObject& root) {
  DrivingInterface& out = b.out;
  GameObject& popupCanvas = ui::AddCanvas("AchievementInterface", &root);
  popupCanvas.FindComponent<ui::Canvas>()->SortOrder = plan::kPopupSortOrder;
  auto& popup = ui::AddPanel(popupCanvas, "AchievementMessage", plan::kPopup, plan::kPopupGlass, 18.0f);
  popup.Shadow = 8.0f;
  ui::AddImage(popup.gameObject(), "Trophy", plan::kTrophy, "trophy", plan::kGold).RaycastTarget = false;
  // The popup's labels start empty. Pointers to them go to the mission boxes below, which is why
  // the popup is complete before AddMissionBoxes is called.
  out.achievementTitle = &Label(popup.gameObject(), "Title", plan::kPopupTitle, 19.0f, TextAnchor::MiddleLeft, true);
  out.achievementValue =
      &Label(popup.gameObject(), "Value", plan::kPopupValue, 19.0f, TextAnchor::MiddleRight, true, plan::kGold);
  out.achievementDescription =
      &Label(popup.gameObject(), "Description", plan::kPopupDescription, 14.0f, TextAnchor::UpperLeft, false, kDim);
  // Overrides Label's single line, since a description can run over several rows.
  out.achievementDescription->Wrap = true;
  popup.gameObject().SetActiveFlag(false);
  out.achievementPopup = &popup.gameObject();
  b.gui.AchievementMessageGUI = popup.gameObject();
  out.missions = AddMissionBoxes(popupCanvas, popup.gameObject(), *out.achievementTitle, *out.achievementValue,
                                 *out.achievementDescription);
}

void AddLoadingPicture(Build& b, GameObject& root) {
  GameObject& loading = ui::AddCanvas("LoadingPicture", &root);
  loading.FindComponent<ui::Canvas>()->SortOrder = plan::kLoadingSortOrder;
  // The zero size is just a placeholder: Stretch then makes the backdrop fill its canvas.
  ui::AddPanel(loading, "Backdrop", {Anchor::Center, {0, 0}, {0, 0}}, plan::kBackdrop, 0.0f)
      .gameObject()
      .FindComponent<ui::RectPlacement>()
      ->Stretch();
  ui::AddImage(loading, "Engine", plan::kLoadingEngine, "engine", kWhite).RaycastTarget = false;
  // Here the whole canvas is switched off, so the backdrop and the engine picture appear together
  // when the controller activates LoadingObject.
  loading.SetActiveFlag(false);
  b.gui.LoadingObject = loading;
}

}  // namespace

// Expects a train whose information and second-engine controller are already set, as both are read
// during the build. The returned struct holds plain pointers into the scene's objects and owns
// none of them, so they are good only as long as those objects exist.
DrivingInterface AddDrivingInterface(lark::Scene& scene, TrainController& train,
                                     const DrivingInterfaceOptions& options) {
  DrivingInterface out;
  GameObject& root = scene.CreateObject("DrivingInterface");
  out.root = &root;
  auto& gui = root.AddComponent<GUIController>();
  out.gui = &gui;
  // The two empty braces set the tile and strip pointers to null until the layout steps fill them;
  // the horn and bell pointers start null by their own defaults.
  Build b{out, gui, train, lark::Ref<GUIController>(gui), lark::Ref<TrainController>(train), {}, {}};
  WireController(b, root, options);

  // The lever, brake, clock and crane sit on a canvas of their own, so they remain when one layout
  // is exchanged for the other. None of the three canvases is switched off here.
  GameObject& shared = ui::AddCanvas("SharedInterface", &root);
  GameObject& newer = ui::AddCanvas("NewInterface", &root);
  GameObject& older = ui::AddCanvas("OldInterface", &root);
  out.shared = &shared;
  out.newer = &newer;
  out.older = &older;
  gui.MyCanvasShared = shared;
  gui.MyCanvasNew = newer;
  gui.MyCanvas = older;

  AddSharedPart(b, shared, options.initialSpeed);
  AddNewerLayout(b, newer);
  AddOlderLayout(b, older);
  // Must follow both layouts, because it pairs the buttons and captions that they stored in the
  // Build.
  AddFollowers(b, root, older);
  AddTrainInfoPanel(b, root);
  WireTrainButtons(b);
  AddAchievementPopup(b, root);
  AddPausePanel(root, gui);
  AddLoadingPicture(b, root);

  WeatherEffects effects = AddWeatherEffects(root);
  out.rain = effects.rain;
  out.snow = effects.snow;
  gui.Rain = effects.rain;
  // The controller takes a list of snow objects, so the single snow effect is wrapped as a list of
  // one.
  gui.CameraSnowObjects = {lark::Ref<GameObject>(effects.snow)};
  return out;
}

}  // namespace larkspur::content
