// The kids level's toy trains (32-37 and 40): park-railway engines on a 600 mm gauge in toy
// colours. Four steam engines (three with tenders), a diesel, a bullet train and an
// electric.
#include "roster/Palette.h"
#include "roster/RosterModels.h"
#include "roster/SteamKit.h"
#include "roster/Tenders.h"

namespace larkspur::content::roster {

namespace {

constexpr float kGauge = 0.6f;
constexpr glm::vec4 kToyRed = Rgb(222, 44, 40);
constexpr glm::vec4 kBlue = Rgb(40, 92, 222);
constexpr glm::vec4 kToyYellow = Rgb(252, 210, 40);
constexpr glm::vec4 kGreen = Rgb(50, 170, 70);
constexpr glm::vec4 kOrange = Rgb(250, 140, 30);
constexpr glm::vec4 kToyWhite = Rgb(244, 244, 244);
constexpr glm::vec4 kPurple = Rgb(140, 70, 200);
using palette::kNone;

SteamColours Toy(glm::vec4 body, glm::vec4 wheels, glm::vec4 trim, glm::vec4 roof) {
  SteamColours c;
  c.boiler = c.cab = body;
  c.smokebox = Rgb(40, 40, 60);
  c.roof = roof;
  c.frame = Rgb(40, 40, 60);
  c.wheel = wheels;
  c.tyre = Rgb(200, 200, 205);
  c.rods = Rgb(210, 210, 215);
  c.lining = trim;
  c.beam = trim;
  c.brass = Rgb(250, 200, 60);
  c.cylinder = body;
  return c;
}

// A toy steam engine from `front` to `rear`, drivers from `firstDriver` back.
SteamStyle ToySteam(float front, float rear, SteamColours colours) {
  SteamStyle s;
  s.gauge = kGauge;
  s.front = front;
  s.rear = rear;
  const float d0 = front + 2.6f;
  s.leading = {front + 1.2f};
  s.leadingRadius = 0.28f;
  s.drivers = {d0, d0 + 1.1f, d0 + 2.2f};
  s.driverRadius = 0.42f;
  s.spokes = 8;
  s.cylinderZ = front + 1.5f;
  s.cylinderRadius = 0.2f;
  s.boilerRadius = 0.55f;
  s.boilerY = 1.4f;
  s.smokeboxFront = front + 0.55f;
  s.smokeboxLength = 0.7f;
  s.boilerBack = d0 + 2.7f;
  s.fireboxLength = 1.0f;
  s.chimneyZ = front + 0.95f;
  s.chimneyHeight = 0.7f;
  s.chimneyRadius = 0.24f;
  s.domes = {d0 + 1.0f};
  s.domeHeight = 0.4f;
  s.brassDomes = true;
  s.runningBoardY = 0.9f;
  s.runningBoardHalfWidth = 0.8f;
  s.cabFront = s.boilerBack;
  s.cabBack = rear - 0.2f;
  s.cabHalfWidth = 0.82f;
  s.cabRoofY = 2.65f;
  s.bufferHeight = 0.62f;
  s.colours = colours;
  return s;
}

Blueprint FinishToySteam(int index, const SteamStyle& s) {
  Draft d(RosterEngineName(index));
  DraftSteam(d, s);
  // A big round spectacle plate on the cab sides: a toy's porthole windows.
  for (float side : {-1.0f, 1.0f}) {
    d.glass.CylinderX({side * (s.cabHalfWidth + 0.01f), s.cabRoofY - 0.55f, (s.cabFront + s.cabBack) * 0.5f}, 0.26f,
                      0.03f, Rgb(120, 200, 240), 14);
  }
  return FinishEngine(d, index);
}

const Blueprint& KidsRed() {
  static const Blueprint bp = [] {
    SteamStyle s = ToySteam(-3.5f, 3.5f, Toy(kToyRed, kBlue, kToyYellow, kToyYellow));
    s.leading.clear();
    s.sideTanks = true;
    s.tankFront = s.boilerBack - 2.2f;
    s.tankTop = 1.55f;
    s.tankHalfWidth = 0.8f;
    s.bunker = true;
    s.bunkerTop = 1.75f;
    s.cabBack = 2.3f;
    s.cabOpenBack = false;
    s.rearBuffers = true;
    return FinishToySteam(32, s);
  }();
  return bp;
}

// The toy tender engines: their origin lies ahead of the engine (the tender runs 8.8 behind).
SteamStyle ToyTenderEngine(int index, SteamColours colours) {
  const EngineSpan span = Span(index);
  return ToySteam(-span.front, span.rear, colours);
}

const Blueprint& KidsBlue() {
  static const Blueprint bp = FinishToySteam(33, ToyTenderEngine(33, Toy(kBlue, kToyRed, kToyYellow, kToyRed)));
  return bp;
}

const Blueprint& KidsOldTimer() {
  static const Blueprint bp = [] {
    SteamStyle s = ToyTenderEngine(34, Toy(Rgb(30, 120, 80), kToyRed, kToyYellow, kToyRed));
    s.chimney = ChimneyStyle::Balloon;
    s.chimneyHeight = 0.95f;
    s.chimneyRadius = 0.16f;
    s.frontEnd = FrontEnd::Pilot;
    s.americanDetails = true;
    s.colours.cab = kToyRed;
    s.domes = {s.drivers[0] + 0.3f, s.drivers[2] - 0.1f};
    return FinishToySteam(34, s);
  }();
  return bp;
}

const Blueprint& KidsGreen() {
  static const Blueprint bp = [] {
    SteamStyle s = ToyTenderEngine(35, Toy(kGreen, kOrange, kToyWhite, kOrange));
    s.smokeDeflectors = false;
    s.colours.smokebox = Rgb(30, 80, 40);
    return FinishToySteam(35, s);
  }();
  return bp;
}

TenderStyle ToyTender(glm::vec4 body, glm::vec4 trim, glm::vec4 wheels) {
  TenderStyle t;
  t.length = 5.0f;
  t.halfWidth = 0.8f;
  t.tankTop = 1.6f;
  t.floorY = 0.75f;
  t.gauge = kGauge;
  t.truckSpacing = 0.9f;
  t.wheelRadius = 0.3f;
  t.body = body;
  t.lining = trim;
  t.beam = trim;
  t.wheel = wheels;
  t.frame = Rgb(40, 40, 60);
  t.coalColour = Rgb(30, 30, 40);
  return t;
}

template <int Index, glm::vec4 Body, glm::vec4 Trim, glm::vec4 Wheels>
const Blueprint& ToyTenderModel() {
  static const Blueprint bp = [] {
    Draft d(RosterEngineName(Index) + " tender");
    DraftTender(d, ToyTender(Body, Trim, Wheels));
    return FinishTender(d, Index);
  }();
  return bp;
}

// ------------------------------------------------------------------ toys with bodies

constexpr BodyColours ToyRunning() {
  BodyColours c = Running(Rgb(40, 40, 60), Rgb(40, 40, 60));
  c.wheel = kBlue;
  c.window = Rgb(120, 200, 240);
  return c;
}
constexpr BodyColours kToy = ToyRunning();

CarbodyStyle ToyBody(float length, float roofY) {
  CarbodyStyle s;
  s.gauge = kGauge;
  s.length = length;
  s.halfWidth = 0.85f;
  s.floorY = 0.95f;
  s.shoulderY = roofY - 0.35f;
  s.roofY = roofY;
  s.axles = 2;
  s.axleSpacing = 1.0f;
  s.wheelRadius = 0.3f;
  s.truckCentre = length * 0.5f - 1.5f;
  s.windowBottom = 1.65f;
  s.windowTop = 2.2f;
  s.buffers = false;
  s.bufferHeight = 0.62f;
  return s;
}

// 36: a toy diesel: a low hood body with a tall cab at the back.
CarbodyStyle KidsDiesel() {
  CarbodyStyle s = ToyBody(7.0f, 1.95f);
  s.front = FlatNose(s.floorY, s.roofY, 0.25f);
  s.front.screenTop = s.front.screenBottom = 0;
  s.rearCab = false;
  s.grilles = true;
  s.sideWindows = false;
  s.colours = Livery(kToy, kToyYellow, kToyRed, kToyRed, kNone, kToyYellow);
  return s;
}

void KidsDieselCab(Draft& d, const CarbodyStyle& s) {
  ModelKit& k = d.body;
  const float zb = s.length * 0.5f - 0.3f;
  k.SweptZ(RoundedSection(0.9f, s.floorY, 2.55f, 2.85f, 4), zb - 0.05f, zb - 2.0f, kToyRed);
  for (float side : {-1.0f, 1.0f}) {
    d.glass.CylinderX({side * 0.91f, 2.15f, zb - 1.0f}, 0.28f, 0.03f, Rgb(120, 200, 240), 14);
  }
  d.glass.Box({0, 2.2f, zb - 2.02f}, {1.2f, 0.45f, 0.03f}, Rgb(120, 200, 240));
  k.Cylinder({0, 2.2f, -1.5f}, 0.16f, 0.5f, Rgb(40, 40, 60), 12);  // exhaust
}

// 37: a toy bullet train with a long blue nose.
CarbodyStyle KidsBullet() {
  CarbodyStyle s = ToyBody(7.5f, 2.5f);
  s.front = WedgeNose(s.floorY, s.roofY, 2.2f, 1.0f, 1.6f);
  s.rearCab = false;
  s.passengerWindows = true;
  s.windowPitch = 0.9f;
  s.skirt = 0.2f;
  s.colours = Livery(kToy, kToyWhite, kBlue, Rgb(200, 200, 210), kNone, kBlue);
  return s;
}

// 40: a toy electric box cab with a little (lowered) pantograph.
CarbodyStyle KidsElectric() {
  CarbodyStyle s = ToyBody(7.0f, 2.4f);
  s.front = FlatNose(s.floorY, s.roofY, 0.2f);
  s.rear = s.front;
  s.colours = Livery(kToy, kOrange, kPurple, kPurple, kNone, kOrange);
  return s;
}

void ToyPantograph(Draft& d, const CarbodyStyle& s) {
  ModelKit& k = d.body;
  k.Box({0, s.roofY + 0.05f, 0}, {0.6f, 0.08f, 0.8f}, Rgb(60, 60, 70));
  k.Box({0, s.roofY + 0.25f, 0.15f}, {0.04f, 0.04f, 0.9f}, Rgb(60, 60, 70),
        glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0)));
  k.Box({0, s.roofY + 0.45f, -0.1f}, {1.0f, 0.05f, 0.08f}, Rgb(60, 60, 70));
}

}  // namespace

void RegisterKidsTrains() {
  RegisterEngine(32, &BuildFromBlueprint<32, KidsRed>);
  RegisterEngine(33, &BuildFromBlueprint<33, KidsBlue>);
  RegisterEngine(34, &BuildFromBlueprint<34, KidsOldTimer>);
  RegisterEngine(35, &BuildFromBlueprint<35, KidsGreen>);
  RegisterEngine(36, &BuildFromBlueprint<36, CarbodyModel<36, KidsDiesel, KidsDieselCab>>);
  RegisterEngine(37, &BuildFromBlueprint<37, CarbodyModel<37, KidsBullet>>);
  RegisterEngine(40, &BuildFromBlueprint<40, CarbodyModel<40, KidsElectric, ToyPantograph>>);
  RegisterTender(33, &BuildTenderFromBlueprint<ToyTenderModel<33, kBlue, kToyYellow, kToyRed>>);
  RegisterTender(34, &BuildTenderFromBlueprint<ToyTenderModel<34, kToyRed, kToyYellow, kToyRed>>);
  RegisterTender(35, &BuildTenderFromBlueprint<ToyTenderModel<35, kGreen, kToyWhite, kOrange>>);
}

}  // namespace larkspur::content::roster
