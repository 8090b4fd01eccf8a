#include "cars/Coaches.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace larkspur::content::cars {

namespace {

constexpr float kPi = 3.14159265f;

bool Set(const glm::vec4& c) { return c.w > 0.0f; }

// The roof curve from the right eaves over to the left eaves.
std::vector<glm::vec2> RoofCurve(const CoachStyle& s, float eaves, float top) {
  std::vector<glm::vec2> pts;
  const int steps = 12;
  for (int i = 1; i < steps; ++i) {
    const float t = kPi * static_cast<float>(i) / steps;
    float c = std::cos(t), sn = std::sin(t);
    if (s.roof == Roof::HighSpeed || s.roof == Roof::Bilevel) {
      // A fuller shoulder: a superellipse.
      c = std::copysign(std::pow(std::abs(c), 0.7f), c);
      sn = std::pow(sn, 0.7f);
    }
    pts.push_back({s.halfWidth * c, eaves + (top - eaves) * sn});
  }
  return pts;
}

void SideBox(ModelKit& kit, float halfWidth, float y0, float y1, float z0, float z1, float out,
             const glm::vec4& colour) {
  if (y1 <= y0 || z1 <= z0) return;
  for (float side : {-1.0f, 1.0f}) {
    kit.Box({side * (halfWidth + out), (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {0.012f, y1 - y0, z1 - z0}, colour);
  }
}

bool NearDoor(const CoachStyle& s, float bodyHalf, float z, float reach) {
  for (float f : s.doors) {
    if (std::abs(z - f * bodyHalf) < s.doorWidth * 0.5f + reach) return true;
  }
  return false;
}

void Pantograph(ModelKit& kit, float roofTop, float z) {
  const glm::vec4 metal = Rgb(60, 62, 66);
  kit.Box({0, roofTop + 0.08f, z}, {1.2f, 0.12f, 1.0f}, metal);
  for (float side : {-1.0f, 1.0f}) kit.Cylinder({side * 0.5f, roofTop + 0.2f, z}, 0.08f, 0.18f, Rgb(200, 200, 190), 8);
  const glm::quat lean = glm::angleAxis(glm::radians(-28.0f), glm::vec3(1, 0, 0));
  const glm::quat back = glm::angleAxis(glm::radians(36.0f), glm::vec3(1, 0, 0));
  kit.Box({0, roofTop + 0.55f, z - 0.35f}, {1.0f, 0.05f, 0.05f}, metal);
  for (float side : {-1.0f, 1.0f}) {
    kit.Box({side * 0.45f, roofTop + 0.35f, z + 0.15f}, {0.05f, 0.05f, 1.1f}, metal, lean);
    kit.Box({side * 0.45f, roofTop + 0.75f, z - 0.2f}, {0.04f, 0.04f, 1.0f}, metal, back);
  }
  kit.Box({0, roofTop + 1.05f, z + 0.1f}, {1.6f, 0.06f, 0.12f}, metal);  // the collector head
}

// A coach's two meshes while they are drafted, with where its body ends and its main roof tops out.
struct CoachDraft {
  const CoachStyle& s;
  ModelKit kit, glass;
  float bodyHalf;
  float mainTop;
};

// Shell: straight sides and the roof, swept along the car; the roof in its own colour, a
// hair above the shell; a clerestory's raised deck and its windows.
void DraftCoachShell(CoachDraft& c) {
  const CoachStyle& s = c.s;
  const float bodyHalf = c.bodyHalf, mainTop = c.mainTop;
  std::vector<glm::vec2> outline = {{-s.halfWidth, s.bottom}, {s.halfWidth, s.bottom}, {s.halfWidth, s.eaves}};
  for (auto& p : RoofCurve(s, s.eaves, mainTop)) outline.push_back(p);
  outline.push_back({-s.halfWidth, s.eaves});
  c.kit.SweptZ(outline, bodyHalf, -bodyHalf, s.body);
  {
    std::vector<glm::vec2> roof = {{s.halfWidth + 0.004f, s.eaves - 0.02f}};
    for (auto& p : RoofCurve(s, s.eaves, mainTop)) roof.push_back({p.x * 1.003f, p.y + 0.01f});
    roof.push_back({-s.halfWidth - 0.004f, s.eaves - 0.02f});
    c.kit.SweptZ(roof, bodyHalf - 0.02f, -bodyHalf + 0.02f, s.roofColour);
  }
  if (s.roof == Roof::Clerestory) {
    c.kit.Box({0, mainTop + 0.16f, 0}, {s.halfWidth * 0.95f, 0.4f, bodyHalf * 2 - 1.6f}, s.roofColour);
    c.kit.Box({0, mainTop + 0.38f, 0}, {s.halfWidth * 1.1f, 0.06f, bodyHalf * 2 - 1.4f}, s.roofColour);
    for (float z = -bodyHalf + 1.4f; z < bodyHalf - 1.3f; z += 0.9f) {
      for (float side : {-1.0f, 1.0f})
        c.glass.Box({side * s.halfWidth * 0.476f, mainTop + 0.17f, z}, {0.02f, 0.18f, 0.5f}, colours::Glass);
    }
  }
}

// Colour panels over the sides: lower panels, the window band, stripes, flutes, beading.
void DraftCoachPanels(CoachDraft& c) {
  const CoachStyle& s = c.s;
  ModelKit& kit = c.kit;
  const float bodyHalf = c.bodyHalf;
  if (Set(s.lower)) SideBox(kit, s.halfWidth, s.bottom, s.windowBottom - 0.12f, -bodyHalf, bodyHalf, 0.006f, s.lower);
  if (Set(s.windowBand))
    SideBox(kit, s.halfWidth, s.windowBottom - 0.12f, s.windowTop + 0.12f, -bodyHalf + 0.15f, bodyHalf - 0.15f, 0.007f,
            s.windowBand);
  if (Set(s.stripe))
    SideBox(kit, s.halfWidth, s.stripeY, s.stripeY + s.stripeHeight, -bodyHalf, bodyHalf, 0.009f, s.stripe);
  if (Set(s.stripe2))
    SideBox(kit, s.halfWidth, s.stripe2Y, s.stripe2Y + s.stripeHeight, -bodyHalf, bodyHalf, 0.009f, s.stripe2);
  if (s.fluted) {
    const glm::vec4 rib = s.body * glm::vec4(0.82f, 0.82f, 0.84f, 1.0f);
    for (float y = s.bottom + 0.08f; y < s.windowBottom - 0.2f; y += 0.11f)
      SideBox(kit, s.halfWidth, y, y + 0.035f, -bodyHalf, bodyHalf, 0.01f, rib);
    for (float y = s.windowTop + 0.2f; y < s.eaves - 0.05f; y += 0.11f)
      SideBox(kit, s.halfWidth, y, y + 0.035f, -bodyHalf, bodyHalf, 0.01f, rib);
  }
  if (s.panelled) {
    const glm::vec4 bead = s.body * glm::vec4(0.72f, 0.66f, 0.6f, 1.0f);
    for (float z = -bodyHalf + 0.3f; z < bodyHalf; z += 0.62f)
      SideBox(kit, s.halfWidth, s.bottom + 0.08f, s.eaves - 0.08f, z, z + 0.04f, 0.01f, bead);
    SideBox(kit, s.halfWidth, s.windowBottom - 0.1f, s.windowBottom - 0.06f, -bodyHalf, bodyHalf, 0.012f,
            Rgb(214, 182, 92));
    SideBox(kit, s.halfWidth, s.eaves - 0.14f, s.eaves - 0.1f, -bodyHalf, bodyHalf, 0.012f, Rgb(214, 182, 92));
  }
}

// One row of windows between two heights, leaving the doorways clear.
void DraftCoachWindowRow(CoachDraft& c, float y0, float y1) {
  const CoachStyle& s = c.s;
  const float bodyHalf = c.bodyHalf;
  for (float z = -bodyHalf + 1.1f + s.windowWidth * 0.5f; z < bodyHalf - 1.0f - s.windowWidth * 0.5f;
       z += s.windowPitch) {
    if (NearDoor(s, bodyHalf, z, s.windowWidth * 0.5f + 0.15f)) continue;
    if (s.roundedWindows) {
      for (float dz : {-0.26f, 0.26f}) {
        for (float side : {-1.0f, 1.0f}) {
          c.glass.Box({side * (s.halfWidth + 0.014f), (y0 + y1) * 0.5f, z + dz * s.windowWidth},
                      {0.02f, y1 - y0, s.windowWidth * 0.44f}, colours::Glass);
        }
      }
    } else {
      for (float side : {-1.0f, 1.0f}) {
        c.glass.Box({side * (s.halfWidth + 0.014f), (y0 + y1) * 0.5f, z}, {0.02f, y1 - y0, s.windowWidth},
                    colours::Glass);
      }
    }
  }
}

// Door frames (the markers fill the openings) and the steps under high floors.
void DraftCoachDoorFrames(CoachDraft& c) {
  const CoachStyle& s = c.s;
  for (float f : s.doors) {
    const float z = f * c.bodyHalf;
    for (float side : {-1.0f, 1.0f}) {
      c.kit.Box({side * (s.halfWidth + 0.008f), s.floor + s.doorHeight + 0.04f, z},
                {0.016f, 0.08f, s.doorWidth + 0.16f}, colours::Black);
      for (float dz : {-1.0f, 1.0f}) {
        c.kit.Box({side * (s.halfWidth + 0.008f), s.floor + s.doorHeight * 0.5f, z + dz * (s.doorWidth * 0.5f + 0.05f)},
                  {0.016f, s.doorHeight, 0.08f}, colours::Black);
      }
      if (s.floor > 0.9f)
        c.kit.Box({side * (s.halfWidth + 0.06f), s.floor - 0.35f, z}, {0.12f, 0.05f, s.doorWidth},
                  colours::Underframe);  // step
    }
  }
}

// Ends: gangways, or a driving cab at the front.
void DraftCoachEnds(CoachDraft& c) {
  const CoachStyle& s = c.s;
  const float bodyHalf = c.bodyHalf;
  if (s.cab) {
    if (Set(s.cabColour))
      c.kit.Box({0, (s.bottom + s.eaves) * 0.5f, -bodyHalf - 0.01f},
                {s.halfWidth * 2 - 0.02f, s.eaves - s.bottom, 0.02f}, s.cabColour);
    c.glass.Box({0, s.windowTop - 0.05f, -bodyHalf - 0.02f}, {s.halfWidth * 1.5f, 0.85f, 0.02f}, colours::Glass);
    for (float side : {-1.0f, 1.0f}) {
      c.kit.Box({side * s.halfWidth * 0.62f, s.bottom + 0.35f, -bodyHalf - 0.03f}, {0.28f, 0.16f, 0.04f},
                Rgb(255, 244, 210));
    }
  }
  if (s.gangways) {
    for (float end : {-1.0f, 1.0f}) {
      if (s.cab && end < 0) continue;
      c.kit.Box({0, (s.floor + s.eaves - 0.3f) * 0.5f, end * (bodyHalf + 0.18f)},
                {1.1f, s.eaves - 0.3f - s.floor, 0.36f}, colours::Gangway);
    }
  }
}

// Running gear: axle guards or bogies, skirts or the equipment box, solebars, the coupling
// gear. Returns the axles' positions along the car.
std::vector<float> DraftCoachRunningGear(CoachDraft& c) {
  const CoachStyle& s = c.s;
  ModelKit& kit = c.kit;
  const float bodyHalf = c.bodyHalf;
  std::vector<float> axles;
  const float bogieZ = bodyHalf - s.bogieInset;
  if (s.twoAxle) {
    axles = {-bogieZ, bogieZ};
    for (float z : axles) {
      for (float side : {-1.0f, 1.0f}) {
        kit.Box({side * 0.98f, s.wheelRadius + 0.1f, z}, {0.14f, 0.4f, 1.6f}, colours::Bogie);  // axle guard and spring
        kit.Box({side * 0.99f, s.wheelRadius, z}, {0.24f, 0.28f, 0.34f}, colours::Bogie);
      }
    }
  } else {
    for (float zc : {-bogieZ, bogieZ}) {
      Bogie(kit, zc, s.axleSpacing, s.wheelRadius, colours::Bogie);
      axles.push_back(zc - s.axleSpacing * 0.5f);
      axles.push_back(zc + s.axleSpacing * 0.5f);
    }
  }
  if (s.skirts) {
    for (float side : {-1.0f, 1.0f})
      kit.Box({side * (s.halfWidth - 0.04f), (0.3f + s.bottom) * 0.5f, 0}, {0.04f, s.bottom - 0.3f, bodyHalf * 2},
              s.body);
  } else {
    const float len = bodyHalf * 2 - 2 * s.bogieInset - 3.2f;
    if (len > 0.5f) kit.Box({0, s.bottom - 0.28f, 0}, {2.0f, 0.5f, len}, colours::Underframe);
  }
  kit.Box({0, s.bottom - 0.05f, 0}, {s.halfWidth * 2 - 0.2f, 0.12f, bodyHalf * 2}, colours::Underframe);  // solebars
  const float hl = s.length * 0.5f;
  const float couplerY = std::max(0.8f, std::min(s.bottom, 1.05f));
  if (s.buffers)
    Buffers(kit, hl, couplerY, colours::Underframe);
  else
    KnuckleCouplers(kit, hl, couplerY - 0.1f, colours::Underframe);
  return axles;
}

// Roof fittings: a pantograph, ventilators or the air-conditioning box.
void DraftCoachRoofFittings(CoachDraft& c) {
  const CoachStyle& s = c.s;
  const float bodyHalf = c.bodyHalf, mainTop = c.mainTop;
  if (s.pantograph)
    Pantograph(c.kit, mainTop, -bodyHalf * 0.45f);
  else if (s.roof == Roof::Arched || s.roof == Roof::Clerestory) {
    for (float z = -bodyHalf + 2.5f; z < bodyHalf - 2.0f; z += 3.2f)
      c.kit.Cylinder({0, mainTop + 0.06f, z}, 0.16f, 0.14f, s.roofColour, 10);
  } else if (s.roof == Roof::Flat || s.roof == Roof::Bilevel || s.roof == Roof::HighSpeed) {
    c.kit.Box({0, mainTop + 0.05f, bodyHalf * 0.4f}, {1.2f, 0.16f, 3.0f},
              s.roofColour * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));  // air-conditioning
  }
}

}  // namespace

CarModel BuildCoach(const CoachStyle& s) {
  CarModel m;
  m.length = s.length;
  m.halfWidth = s.halfWidth;
  m.floor = s.floor;
  m.wheelRadius = s.wheelRadius;
  m.doorWidth = s.doorWidth;
  m.doorHeight = s.doorHeight;
  m.doorColour = Set(s.doorColour) ? s.doorColour : s.body;
  const float hl = s.length * 0.5f;
  const float bodyHalf = hl - (s.buffers ? 0.7f : 0.6f);
  // The passenger's eye at a window of the right-hand side, in the plane of the glass: the coach
  // view draws the compartment round it (the coach's own body, seen from inside, would
  // show only the backs of its panes).
  m.eye = {s.halfWidth + 0.02f, s.floor + 1.25f, -bodyHalf * 0.3f};

  CoachDraft c{s, {}, {}, bodyHalf, s.roof == Roof::Clerestory ? s.roofTop - 0.38f : s.roofTop};
  DraftCoachShell(c);
  DraftCoachPanels(c);
  // Windows, one row (two on a double-deck car).
  DraftCoachWindowRow(c, s.windowBottom, s.windowTop);
  if (s.roof == Roof::Bilevel) DraftCoachWindowRow(c, s.floor + 0.55f, s.floor + 1.25f);
  DraftCoachDoorFrames(c);
  DraftCoachEnds(c);
  m.axles = DraftCoachRunningGear(c);
  DraftCoachRoofFittings(c);
  m.doors.clear();
  for (float f : s.doors) m.doors.push_back(f * bodyHalf);

  m.body = c.kit.Build("Coach");
  if (!c.glass.empty())
    lark::MeshBuilder::Append(*m.body, *c.glass.Build("Coach glass"), glm::mat4(1.0f), glm::vec4(1.0f), -1, true);
  return m;
}

CarModel BuildEarlyCoach(const glm::vec4& body, const glm::vec4& trim) {
  CarModel m;
  m.length = 7.4f;
  m.halfWidth = 1.15f;
  m.floor = 1.05f;
  m.wheelRadius = 0.5f;
  m.doorWidth = 0.7f;
  m.doorHeight = 1.5f;
  m.doorColour = body;
  m.eye = {-0.3f, 2.0f, 0.0f};
  ModelKit kit, glass;
  // The frame with its buffers.
  kit.Box({0, 0.95f, 0}, {2.3f, 0.18f, 6.4f}, Rgb(70, 50, 34));
  for (float end : {-1.0f, 1.0f}) {
    for (float side : {-1.0f, 1.0f}) kit.CylinderZ({side * 0.8f, 0.95f, end * 3.4f}, 0.16f, 0.4f, Rgb(60, 44, 30), 10);
  }
  // Three stagecoach bodies: waisted sides, curved corners, a door with a window each.
  for (int c = -1; c <= 1; ++c) {
    const float z = c * 2.0f;
    kit.SweptZ({{-1.0f, 1.05f},
                {1.0f, 1.05f},
                {1.15f, 1.5f},
                {1.15f, 2.2f},
                {1.05f, 2.45f},
                {-1.05f, 2.45f},
                {-1.15f, 2.2f},
                {-1.15f, 1.5f}},
               z + 0.92f, z - 0.92f, body);
    kit.Box({0, 2.5f, z}, {2.1f, 0.1f, 1.9f}, Rgb(40, 40, 40));  // roof
    for (float side : {-1.0f, 1.0f}) {
      glass.Box({side * 1.16f, 2.0f, z}, {0.02f, 0.35f, 0.5f}, colours::Glass);
      kit.Box({side * 1.162f, 1.55f, z}, {0.02f, 0.06f, 1.7f}, trim);
      kit.Box({side * 1.162f, 2.25f, z}, {0.02f, 0.05f, 1.7f}, trim);
    }
    m.doors.push_back(z);
  }
  // Luggage on the roof.
  kit.Box({0, 2.7f, -1.0f}, {1.4f, 0.3f, 1.2f}, Rgb(96, 70, 44));
  kit.Box({0, 2.68f, 1.3f}, {1.0f, 0.26f, 0.8f}, Rgb(70, 80, 60));
  m.axles = {-2.0f, 2.0f};
  for (float z : m.axles) {
    for (float side : {-1.0f, 1.0f}) kit.Box({side * 0.98f, 0.75f, z}, {0.12f, 0.3f, 1.2f}, Rgb(60, 44, 30));
  }
  m.body = kit.Build("Early coach");
  lark::MeshBuilder::Append(*m.body, *glass.Build("Early coach glass"), glm::mat4(1.0f), glm::vec4(1.0f), -1, true);
  return m;
}

}  // namespace larkspur::content::cars
