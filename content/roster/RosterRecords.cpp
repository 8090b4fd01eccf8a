#include "roster/RosterRecords.h"

#include <array>

#include "roster/Roster.h"
#include "train/TrainDescription.h"

namespace larkspur::content {

namespace {

constexpr float kStandard = 1.435f;
constexpr float kRussian = 1.520f;
constexpr float kIndian = 1.676f;
constexpr float kThreeFoot = 0.914f;
constexpr float kParkRailway = 0.600f;  // the kids trains' park-railway gauge

// The reference engine of the car sets' spacing: a 22.6 m six-axle diesel (engine 9) with
// no size correction. Other engines correct by how far their rear reaches beyond its 11.3 m.
constexpr float kReferenceHalfLength = 11.3f;
// A car's slot length that the shunting yard's reach rules are balanced for, metres.
constexpr float kNominalCarSlot = 10.0f;

using T = Traction;

RosterRecord Steam(float kmh, float length, float tender = 0.0f) {
  RosterRecord r;
  r.traction = T::Steam;
  r.topKmh = kmh;
  r.driver = 0;
  r.length = length;
  r.tenderLength = tender;
  return r;
}
RosterRecord Diesel(float kmh, float length, int driver) {
  RosterRecord r;
  r.traction = T::Diesel;
  r.topKmh = kmh;
  r.driver = driver;
  r.length = length;
  return r;
}
RosterRecord Electric(float kmh, float length, int driver, bool pantograph = true) {
  RosterRecord r;
  r.traction = T::Electric;
  r.topKmh = kmh;
  r.driver = driver;
  r.length = length;
  r.pantograph = pantograph;
  return r;
}
RosterRecord Subway(float kmh, float length, float gauge, bool modern) {
  RosterRecord r = Electric(kmh, length, 2, false);
  r.gauge = gauge;
  r.fastBraking = modern;
  return r;
}
RosterRecord Kids(Traction t, float length, float tender, const char* name) {
  RosterRecord r;
  r.traction = t;
  r.kids = true;
  r.topKmh = 24.0f;
  r.driver = 0;
  r.gauge = kParkRailway;
  r.length = length;
  r.tenderLength = tender;
  r.graffitiDisabled = true;
  r.name = name;
  return r;
}
RosterRecord With(RosterRecord r, float gauge) {
  r.gauge = gauge;
  return r;
}
RosterRecord Fast(RosterRecord r) {
  r.fastBraking = true;
  return r;
}
RosterRecord Named(RosterRecord r, const char* name) {
  r.name = name;
  return r;
}

const std::array<RosterRecord, kRosterSize>& Records() {
  static const std::array<RosterRecord, kRosterSize> records = [] {
    std::array<RosterRecord, kRosterSize> r{};
    r[0] = Diesel(56, 12.8f, 1);
    r[1] = With(Diesel(113, 20.5f, 1), kRussian);
    r[2] = Steam(150, 13.0f, 8.5f);
    r[3] = With(Electric(160, 20.0f, 2), kRussian);
    r[4] = With(Diesel(60, 12.3f, 1), kRussian);
    r[5] = Diesel(105, 20.6f, 1);
    r[6] = Steam(100, 14.8f);
    r[7] = With(Diesel(160, 21.7f, 2), kRussian);
    r[8] = With(Electric(110, 21.0f, 1), kRussian);
    r[9] = Diesel(113, 22.6f, 1);
    r[10] = Diesel(113, 22.3f, 1);
    r[11] = Fast(With(Diesel(160, 19.8f, 2), kIndian));
    r[12] = Steam(161, 13.8f, 7.8f);
    r[13] = Subway(89, 18.4f, kStandard, true);
    r[14] = With(Diesel(140, 16.9f, 2), kRussian);
    r[15] = Diesel(113, 17.1f, 1);
    r[16] = Fast(Diesel(177, 21.0f, 2));
    r[17] = Steam(145, 16.5f, 13.5f);
    r[18] = Fast(Electric(201, 24.8f, 2));
    r[19] = Subway(72, 17.8f, kStandard, true);
    r[20] = Subway(89, 15.5f, kStandard, true);
    r[21] = Diesel(97, 13.9f, 1);
    r[22] = Diesel(105, 18.5f, 1);
    r[23] = Diesel(113, 22.3f, 1);
    r[24] = Diesel(121, 15.4f, 1);
    r[24].tenderLength = 15.2f;  // the cabless booster unit
    r[25] = Steam(203, 13.5f, 8.1f);
    r[26] = Diesel(113, 18.0f, 1);
    r[27] = Fast(Electric(320, 22.2f, 2));
    r[28] = Steam(113, 22.0f, 15.5f);
    r[29] = Steam(48, 17.5f);  // its slope-back tender is part of the model
    r[30] = With(Steam(64, 10.0f, 6.5f), kThreeFoot);
    r[31] = Steam(160, 18.0f, 14.5f);
    r[32] = Kids(T::Steam, 7.0f, 0.0f, "Kids Train Red");
    r[33] = Kids(T::Steam, 7.5f, 5.0f, "Kids Train Blue");
    r[34] = Kids(T::Steam, 7.5f, 5.0f, "Kids Train Old-Timer");
    r[35] = Kids(T::Steam, 7.5f, 5.0f, "Kids Train Green");
    r[36] = Kids(T::Diesel, 7.0f, 0.0f, "Kids Train Diesel");
    r[37] = Kids(T::Electric, 7.5f, 0.0f, "Kids Train Bullet");
    r[38] = Fast(Electric(160, 26.0f, 2));
    r[39] = Electric(161, 24.2f, 2);
    r[40] = Kids(T::Electric, 7.0f, 0.0f, "Kids Train Electric");
    r[41] = Steam(177, 18.5f, 14.5f);
    r[42] = Named(Diesel(121, 15.4f, 1), "EMD F9 Northern Pacific");
    r[42].tenderLength = 15.2f;
    r[43] = Fast(Diesel(160, 26.0f, 2));
    r[44] = Fast(Diesel(140, 28.9f, 2));
    r[45] = Diesel(105, 18.0f, 1);
    r[46] = Steam(80, 11.0f, 8.0f);
    r[47] = Subway(90, 20.1f, kRussian, true);
    r[48] = Subway(89, 14.7f, kStandard, true);
    r[49] = Fast(With(Electric(140, 20.6f, 2), kIndian));
    r[50] = Fast(Diesel(120, 17.3f, 2));
    r[51] = Fast(Electric(201, 19.4f, 2));
    r[52] = Fast(Electric(241, 21.2f, 2));
    r[53] = Steam(160, 19.5f, 15.5f);
    r[54] = Diesel(121, 22.3f, 1);
    r[55] = Diesel(160, 21.4f, 2);
    r[56] = Diesel(121, 21.4f, 1);
    r[57] = Diesel(100, 17.6f, 1);
    r[58] = Steam(64, 9.2f);
    r[59] = Diesel(105, 17.1f, 1);
    r[60] = Steam(48, 7.5f);  // the water-barrel tender is part of the model
    r[60].graffitiDisabled = true;
    r[61] = Named(Diesel(113, 22.3f, 1), "GE ES44DC(Evolution Series) CSX");
    r[62] = RosterRecord{};
    r[62].traction = T::Manual;
    r[62].topKmh = 16;
    r[62].driver = 1;
    r[62].length = 2.6f;
    r[62].graffitiDisabled = true;
    r[63] = Fast(Electric(270, 26.0f, 2));
    r[64] = Fast(Diesel(177, 17.8f, 2));
    r[65] = Fast(Diesel(177, 17.8f, 2));
    r[66] = With(Diesel(60, 12.4f, 1), kRussian);
    r[67] = Diesel(145, 18.75f, 1);
    r[68] = Steam(80, 19.2f);  // its tender is part of the model
    r[69] = With(Diesel(120, 17.1f, 1), kIndian);
    r[70] = Fast(Electric(300, 22.5f, 2));
    r[71] = Fast(Diesel(201, 21.9f, 2));
    r[72] = Electric(135, 15.5f, 2);
    r[73] = Electric(125, 15.9f, 2);
    r[74] = Fast(Diesel(120, 22.0f, 2));
    r[75] = Fast(Electric(160, 22.0f, 2));
    r[76] = Fast(Electric(160, 18.5f, 2));
    r[76].doubleEngine = true;
    r[77] = Electric(140, 15.5f, 2);
    r[78] = Fast(Electric(230, 19.6f, 2));
    r[78].doubleEngine = true;
    r[79] = Fast(Electric(200, 19.6f, 2));
    r[79].doubleEngine = true;
    r[80] = Subway(65, 18.8f, kRussian, false);
    r[81] = Diesel(166, 17.1f, 2);
    r[82] = Steam(64, 9.5f);
    r[83] = Diesel(100, 16.6f, 2);
    r[84] = Electric(140, 18.9f, 1);
    r[85] = Fast(Electric(161, 20.3f, 2));
    return r;
  }();
  return records;
}

// The car spacer's allowance between a tender and the first car, by engine.
float TenderCarAllowance(int index) {
  switch (index) {
    case 17: return 8.4f;
    case 24: case 42: return 9.9f;
    case 25: return 5.4f;
    case 28: return 9.8f;
    case 30: return 2.0f;
    case 31: return 11.5f;
    case 33: case 34: case 35: return 5.9f;
    case 41: return 8.2f;
    case 46: return 1.5f;
    default: return 4.1f;
  }
}

// The shunting yard's allowance for a tender, by engine.
float TenderShuntingAllowance(int index) {
  switch (index) {
    case 2: return 4.2f;
    case 12: case 25: return 5.1f;
    case 17: case 41: return 8.2f;
    case 24: case 42: return 9.4f;
    case 28: return 9.2f;
    case 31: return 11.0f;
    case 46: return 1.1f;
    case 53: return 7.1f;
    default: return 8.8f;
  }
}

bool InRoster(int index) { return index >= 0 && index < kRosterSize; }

void FillFacts(EngineInfo& info, int index) {
  const EngineFacts* f = RosterFacts(index);
  if (!f) return;
  info.Builder = f->builder;
  info.BuildDate = f->buildDate;
  info.Produced = f->produced;
  info.TopSpeed = f->topSpeed;
  info.Wheel = f->wheel;
  info.Guage = f->gauge;
  info.Length = f->length;
  info.Weight = f->weight;
  info.Power = f->power;
  info.Operated = f->operated;
  info.Current = f->current;
  info.AltNames = f->altNames;
}

}  // namespace

const RosterRecord& Record(int index) {
  static const RosterRecord none;
  return InRoster(index) ? Records()[index] : none;
}

EngineSpan Span(int index) {
  const RosterRecord& r = Record(index);
  EngineSpan s;
  if (r.tenderLength > 0.0f) {
    s.rear = kTenderGap - r.tenderLength * 0.5f - kDrawbarGap;
    s.front = r.length - s.rear;
    s.trainRear = kTenderGap + r.tenderLength * 0.5f;
  } else {
    s.front = s.rear = s.trainRear = r.length * 0.5f;
  }
  return s;
}

std::string RosterEngineName(int index) {
  const RosterRecord& r = Record(index);
  if (r.name) return r.name;
  return RosterTitle(index);
}

std::vector<std::string> RosterEngineNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kRosterSize; ++i) names.push_back(RosterEngineName(i));
  return names;
}

EngineInfo& AddRosterRecord(lark::GameObject& root, int index) {
  EngineInfo& info = AddEngineInfo(root, index);
  const RosterRecord& r = Record(index);
  info.EngineName = RosterEngineName(index);
  FillFacts(info, index);
  info.SplineTopSpeed = SplineTopSpeedFromKmh(r.topKmh);
  info.Steam = r.traction == Traction::Steam;
  info.Electric = r.traction == Traction::Electric;
  info.Diesel = r.traction == Traction::Diesel;
  info.Kids = r.kids;
  info.FastBreaking = r.fastBraking;
  info.DriverIndex = r.driver;
  info.HasPantograph = r.pantograph;
  info.HasDoubleEngine = r.doubleEngine;
  info.GraffitiDisabled = r.graffitiDisabled;
  info.TrackWidth = r.gauge;

  const EngineSpan s = Span(index);
  const bool tender = r.tenderLength > 0.0f;
  // The first car stands (slot - SizeOffset) behind the engine, or behind the tender less
  // the spacer's tender allowance; both put it against the rear as on the reference engine.
  info.SizeOffset = tender ? kReferenceHalfLength - r.tenderLength * 0.5f - TenderCarAllowance(index)
                           : kReferenceHalfLength - s.rear;
  // A buffer stop halts the train 5 units inside this reach, so the front meets it; a car
  // pushed ahead rides at this reach less the yard's own allowances.
  info.FrontCouplingDistance = s.front + kNominalCarSlot * 0.5f + 0.6f;
  // Driving into a standing set couples it once the front touches its rear coupler.
  info.BackCoupleDistance = s.front + 0.5f;
  // A car pulled in the yard hangs this much further back than the yard's own reach.
  info.ShuntingDistanceOffset =
      s.trainRear - (tender ? TenderShuntingAllowance(index) : 0.0f) - kNominalCarSlot * 0.5f - 1.1f;
  return info;
}

}  // namespace larkspur::content
