#include "cars/Freight.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Runtime.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

namespace larkspur::content::cars {

namespace {

constexpr float kFreightWheel = 0.46f;  // 36 in wheels
constexpr float kTruckAxles = 1.78f;    // North American freight truck wheelbase
constexpr float kEuroAxles = 1.8f;

glm::vec4 Shade(const glm::vec4& c, float f) { return glm::vec4(glm::vec3(c) * f, c.w); }

// Side sills, centre sill, deck and two trucks, couplers at the ends; fills the axles.
void FreightFrame(ModelKit& kit, CarModel& m, float deckY, float truckInset, bool buffers, const glm::vec4& colour,
                  bool deck = true) {
  const float hl = m.length * 0.5f;
  const float frameHalf = hl - (buffers ? 0.7f : 0.55f);
  if (deck) kit.Box({0, deckY - 0.06f, 0}, {m.halfWidth * 2, 0.12f, frameHalf * 2}, colour);
  kit.Box({0, deckY - 0.35f, 0}, {0.5f, 0.5f, frameHalf * 2}, colours::Underframe);  // centre sill
  for (float side : {-1.0f, 1.0f})
    kit.Box({side * (m.halfWidth - 0.06f), deckY - 0.22f, 0}, {0.1f, 0.3f, frameHalf * 2}, Shade(colour, 0.8f));
  const float truckZ = frameHalf - truckInset;
  const float spacing = buffers ? kEuroAxles : kTruckAxles;
  for (float zc : {-truckZ, truckZ}) {
    Bogie(kit, zc, spacing, m.wheelRadius, colours::Bogie);
    m.axles.push_back(zc - spacing * 0.5f);
    m.axles.push_back(zc + spacing * 0.5f);
  }
  if (buffers)
    Buffers(kit, hl, 1.05f, colours::Underframe);
  else
    KnuckleCouplers(kit, hl, 0.88f, colours::Underframe);
}

// Ladders and grab irons at the four corners of a car body.
void CornerLadders(ModelKit& kit, float halfWidth, float halfLength, float bottom, float top, const glm::vec4& colour) {
  for (float side : {-1.0f, 1.0f}) {
    for (float end : {-1.0f, 1.0f}) {
      const float x = side * (halfWidth + 0.05f), z = end * (halfLength - 0.35f);
      kit.Box({x, (bottom + top) * 0.5f, z - 0.2f}, {0.03f, top - bottom, 0.03f}, colour);
      kit.Box({x, (bottom + top) * 0.5f, z + 0.2f}, {0.03f, top - bottom, 0.03f}, colour);
      for (float y = bottom + 0.3f; y < top; y += 0.4f) kit.Box({x, y, z}, {0.03f, 0.03f, 0.4f}, colour);
    }
  }
}

// Vertical ribs along both sides.
void SideRibs(ModelKit& kit, float halfWidth, float halfLength, float bottom, float top, float pitch,
              const glm::vec4& colour) {
  for (float z = -halfLength + 0.3f; z <= halfLength - 0.25f; z += pitch) {
    for (float side : {-1.0f, 1.0f})
      kit.Box({side * (halfWidth + 0.03f), (bottom + top) * 0.5f, z}, {0.06f, top - bottom, 0.1f}, colour);
  }
}

// Small white marks for the reporting marks and the capacity panel.
void Lettering(ModelKit& kit, float halfWidth, float y, float z, const glm::vec4& colour) {
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 4; ++i)
      kit.Box({side * (halfWidth + 0.035f), y, z - 0.9f + i * 0.5f}, {0.01f, 0.32f, 0.36f}, colour);
    kit.Box({side * (halfWidth + 0.035f), y - 0.55f, z}, {0.01f, 0.14f, 2.2f}, colour);
  }
}

// Walls of an open car from `bottom` to `top`, with its floor.
void OpenBox(ModelKit& kit, float halfWidth, float halfLength, float bottom, float top, const glm::vec4& colour) {
  const float t = 0.08f;
  for (float side : {-1.0f, 1.0f}) {
    kit.Box({side * (halfWidth - t * 0.5f), (bottom + top) * 0.5f, 0}, {t, top - bottom, halfLength * 2}, colour);
    kit.Box({0, (bottom + top) * 0.5f, side * (halfLength - t * 0.5f)}, {halfWidth * 2, top - bottom, t}, colour);
  }
  kit.Box({0, bottom + 0.05f, 0}, {halfWidth * 2, 0.1f, halfLength * 2}, Shade(colour, 0.6f));
  // The top chord.
  for (float side : {-1.0f, 1.0f})
    kit.Box({side * (halfWidth + 0.02f), top - 0.08f, 0}, {0.12f, 0.16f, halfLength * 2}, Shade(colour, 0.85f));
}

// A heap of bulk load (coal, ore) filling an open box to about `top`.
void Heap(ModelKit& kit, float halfWidth, float halfLength, float top, const glm::vec4& colour) {
  kit.Box({0, top - 0.3f, 0}, {halfWidth * 2 - 0.2f, 0.3f, halfLength * 2 - 0.2f}, colour);
  const int mounds = std::max(1, static_cast<int>(halfLength / 2.2f));
  for (int i = 0; i < mounds; ++i) {
    const float z = -halfLength + (i + 0.5f) * (halfLength * 2 / mounds);
    kit.Ellipsoid({0, top - 0.12f, z}, {halfWidth * 1.8f, 0.7f, halfLength * 2 / mounds * 0.95f}, colour, 12, 6);
  }
}

// A shipping container centred at (0, bottom + height/2, z).
void Container(ModelKit& kit, float bottom, float z, float length, const glm::vec4& colour) {
  const float h = 2.59f, hw = 1.22f;
  kit.Box({0, bottom + h * 0.5f, z}, {hw * 2, h, length}, colour);
  const glm::vec4 rib = Shade(colour, 0.82f);
  for (float dz = -length * 0.5f + 0.25f; dz < length * 0.5f - 0.2f; dz += 0.28f) {
    for (float side : {-1.0f, 1.0f})
      kit.Box({side * (hw + 0.015f), bottom + h * 0.5f, z + dz}, {0.03f, h - 0.25f, 0.1f}, rib);
  }
  for (float side : {-1.0f, 1.0f}) {
    kit.Box({side * (hw + 0.02f), bottom + 0.07f, z}, {0.05f, 0.14f, length}, Shade(colour, 0.6f));
    kit.Box({side * (hw + 0.02f), bottom + h - 0.07f, z}, {0.05f, 0.14f, length}, Shade(colour, 0.6f));
    kit.Box({side * (hw + 0.035f), bottom + h * 0.6f, z - length * 0.25f}, {0.01f, 0.5f, length * 0.3f},
            colours::White);  // the owner's name
  }
}

lark::MeshPtr Finish(ModelKit& kit, ModelKit* glass, const char* name) {
  lark::MeshPtr mesh = kit.Build(name);
  if (glass && !glass->empty())
    lark::MeshBuilder::Append(*mesh, *glass->Build(name), glm::mat4(1.0f), glm::vec4(1.0f), -1, true);
  return mesh;
}

CarModel Start(float length, float halfWidth) {
  CarModel m;
  m.length = length;
  m.halfWidth = halfWidth;
  m.wheelRadius = kFreightWheel;
  return m;
}

}  // namespace

// ------------------------------------------------------------------------------ North American

CarModel BoxCar(const glm::vec4& colour, const glm::vec4& lettering, float length) {
  CarModel m = Start(length, 1.5f);
  ModelKit kit;
  FreightFrame(kit, m, 1.18f, 1.9f, false, Shade(colour, 0.7f));
  const float bh = length * 0.5f - 0.75f;
  const float top = 4.45f;
  kit.SweptZ({{-1.5f, 1.18f}, {1.5f, 1.18f}, {1.5f, top - 0.12f}, {1.3f, top}, {-1.3f, top}, {-1.5f, top - 0.12f}}, bh,
             -bh, colour);
  kit.Box({0, top + 0.02f, 0}, {2.7f, 0.05f, bh * 2}, Shade(colour, 0.75f));  // roof panels
  for (float z = -bh + 0.8f; z < bh; z += 1.2f) kit.Box({0, top + 0.05f, z}, {2.8f, 0.04f, 0.08f}, Shade(colour, 0.6f));
  SideRibs(kit, 1.5f, bh, 1.25f, top - 0.1f, 0.95f, Shade(colour, 0.85f));
  // The sliding door on its tracks.
  for (float side : {-1.0f, 1.0f}) {
    kit.Box({side * 1.56f, 2.75f, 0.6f}, {0.06f, 2.9f, 3.0f}, Shade(colour, 0.92f));
    for (float dz = -0.8f; dz <= 2.0f; dz += 0.7f)
      kit.Box({side * 1.6f, 2.75f, dz}, {0.03f, 2.8f, 0.06f}, Shade(colour, 0.7f));
    kit.Box({side * 1.6f, 4.25f, 0.0f}, {0.05f, 0.08f, 6.0f}, colours::Underframe);
    kit.Box({side * 1.6f, 1.28f, 0.0f}, {0.05f, 0.08f, 6.0f}, colours::Underframe);
  }
  Lettering(kit, 1.55f, 3.5f, -bh * 0.55f, lettering);
  CornerLadders(kit, 1.5f, bh, 1.2f, top, colours::Underframe);
  m.body = Finish(kit, nullptr, "Box car");
  return m;
}

CarModel TankCar(const glm::vec4& colour, const glm::vec4& band, float length) {
  CarModel m = Start(length, 1.45f);
  ModelKit kit;
  FreightFrame(kit, m, 1.15f, 1.7f, false, colours::Underframe, false);
  const float r = 1.42f, y = 2.45f, half = length * 0.5f - 1.5f;
  kit.CylinderZ({0, y, 0}, r, half * 2, colour, 28);
  for (float end : {-1.0f, 1.0f}) kit.Ellipsoid({0, y, end * half}, {r * 2, r * 2, 1.3f}, colour, 20, 10);
  kit.CylinderZ({0, y, 0}, r + 0.012f, 1.0f, band, 28);                       // the hazard band
  kit.Cylinder({0, y + r + 0.1f, 0}, 0.45f, 0.3f, Shade(colour, 0.85f), 16);  // manway
  kit.Cylinder({0, y + r + 0.28f, 0}, 0.22f, 0.12f, colours::Underframe, 12);
  kit.Box({0, y + r - 0.05f, 0}, {2.4f, 0.06f, 2.2f}, colours::Underframe);  // platform
  for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.15f, y + r + 0.45f, 0}, {0.04f, 0.04f, 2.2f}, colours::Yellow);
  kit.Cylinder({0, y - r - 0.15f, 0}, 0.18f, 0.4f, colours::Underframe, 10);  // bottom outlet
  for (float side : {-1.0f, 1.0f})
    kit.Box({side * 1.46f, y - 0.35f, -half * 0.4f}, {0.01f, 0.35f, 1.6f}, colours::White);
  m.body = Finish(kit, nullptr, "Tank car");
  return m;
}

CarModel CoveredHopper(const glm::vec4& colour, float length) {
  CarModel m = Start(length, 1.55f);
  ModelKit kit;
  FreightFrame(kit, m, 1.1f, 1.8f, false, colours::Underframe, false);
  const float half = length * 0.5f - 0.9f;
  kit.SweptZ({{-1.55f, 1.95f}, {1.55f, 1.95f}, {1.55f, 4.3f}, {1.2f, 4.55f}, {-1.2f, 4.55f}, {-1.55f, 4.3f}}, half,
             -half, colour);
  // Three discharge bays below the body.
  for (int b = -1; b <= 1; ++b) {
    const float z = b * half * 0.62f;
    kit.SweptX({{z - 1.7f, 1.96f}, {z + 1.7f, 1.96f}, {z + 0.4f, 0.75f}, {z - 0.4f, 0.75f}}, -1.35f, 1.35f,
               Shade(colour, 0.9f));
  }
  // Sloped end sheets down to the bolsters.
  for (float end : {-1.0f, 1.0f}) {
    kit.Box({0, 1.6f, end * (half - 0.3f)}, {2.9f, 0.7f, 0.6f}, Shade(colour, 0.85f));
  }
  SideRibs(kit, 1.55f, half, 2.0f, 4.28f, 1.3f, Shade(colour, 0.85f));
  kit.Box({0, 4.6f, 0}, {0.7f, 0.1f, half * 2 - 1.0f}, Shade(colour, 0.75f));  // trough hatch
  Lettering(kit, 1.6f, 3.6f, -half * 0.45f, colours::Black);
  CornerLadders(kit, 1.55f, half, 1.2f, 4.4f, Shade(colour, 0.6f));
  m.body = Finish(kit, nullptr, "Covered hopper");
  return m;
}

CarModel CoalHopper(const glm::vec4& colour, bool loaded, float length) {
  CarModel m = Start(length, 1.55f);
  ModelKit kit;
  FreightFrame(kit, m, 1.1f, 1.6f, false, colours::Underframe, false);
  const float half = length * 0.5f - 0.8f;
  OpenBox(kit, 1.55f, half, 1.55f, 3.7f, colour);
  for (int b = -1; b <= 1; b += 2) {
    const float z = b * half * 0.45f;
    kit.SweptX({{z - 2.2f, 1.56f}, {z + 2.2f, 1.56f}, {z + 0.5f, 0.7f}, {z - 0.5f, 0.7f}}, -1.3f, 1.3f,
               Shade(colour, 0.9f));
  }
  SideRibs(kit, 1.55f, half, 1.6f, 3.65f, 1.1f, Shade(colour, 0.8f));
  if (loaded) Heap(kit, 1.5f, half - 0.1f, 3.75f, Rgb(24, 24, 26));
  m.body = Finish(kit, nullptr, "Coal hopper");
  return m;
}

CarModel Gondola(const glm::vec4& colour, const glm::vec4& load, float length) {
  CarModel m = Start(length, 1.5f);
  ModelKit kit;
  FreightFrame(kit, m, 1.18f, 1.8f, false, colours::Underframe);
  const float half = length * 0.5f - 0.7f;
  OpenBox(kit, 1.5f, half, 1.18f, 2.55f, colour);
  SideRibs(kit, 1.5f, half, 1.2f, 2.5f, 1.05f, Shade(colour, 0.8f));
  // Steel coils or plate on the floor.
  for (float z = -half + 1.5f; z < half - 1.0f; z += 2.4f) {
    kit.CylinderX({0, 1.95f, z}, 0.6f, 1.4f, load, 18);
    kit.CylinderX({0, 1.95f, z}, 0.25f, 1.42f, Shade(load, 0.5f), 12);
  }
  Lettering(kit, 1.55f, 2.1f, -half * 0.5f, colours::White);
  m.body = Finish(kit, nullptr, "Gondola");
  return m;
}

CarModel ContainerCar(const glm::vec4& lower, const glm::vec4& upper, bool doubleStack, float length) {
  CarModel m = Start(length, 1.4f);
  ModelKit kit;
  if (doubleStack) {
    FreightFrame(kit, m, 1.15f, 1.5f, false, colours::Underframe, false);
    const float well = length * 0.5f - 2.6f;
    // The well: low side girders between raised ends.
    for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.32f, 0.85f, 0}, {0.16f, 0.9f, well * 2}, Rgb(120, 50, 36));
    kit.Box({0, 0.52f, 0}, {2.5f, 0.1f, well * 2}, Rgb(90, 40, 30));
    for (float end : {-1.0f, 1.0f}) kit.Box({0, 1.2f, end * (well + 1.0f)}, {2.8f, 0.5f, 2.0f}, Rgb(120, 50, 36));
    Container(kit, 0.58f, 0, 12.19f, lower);
    Container(kit, 3.17f, 0, 12.19f, upper);
  } else {
    FreightFrame(kit, m, 1.2f, 1.7f, false, Rgb(70, 72, 76));
    const float c = 6.06f;
    Container(kit, 1.2f, -c * 0.5f - 0.1f, c, lower);
    Container(kit, 1.2f, c * 0.5f + 0.1f, c, upper);
  }
  m.body = Finish(kit, nullptr, doubleStack ? "Double-stack car" : "Container flat");
  return m;
}

CarModel AutoRack(const glm::vec4& colour, float length) {
  CarModel m = Start(length, 1.5f);
  ModelKit kit;
  FreightFrame(kit, m, 1.15f, 2.2f, false, colours::Underframe);
  const float half = length * 0.5f - 0.7f, top = 5.75f;
  kit.SweptZ({{-1.5f, 1.15f}, {1.5f, 1.15f}, {1.5f, top - 0.2f}, {1.1f, top}, {-1.1f, top}, {-1.5f, top - 0.2f}}, half,
             -half, colour);
  // Perforated side panels: rows of darker openings.
  const glm::vec4 hole = Shade(colour, 0.45f);
  for (float y = 1.6f; y < top - 0.4f; y += 0.45f) {
    for (float z = -half + 0.5f; z < half - 0.4f; z += 0.55f) {
      for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.505f, y, z}, {0.01f, 0.22f, 0.32f}, hole);
    }
  }
  SideRibs(kit, 1.5f, half, 1.2f, top - 0.2f, 3.0f, Shade(colour, 0.8f));
  for (float end : {-1.0f, 1.0f})
    kit.Box({0, 3.4f, end * (half + 0.02f)}, {2.9f, 4.4f, 0.04f}, Shade(colour, 0.75f));  // end doors
  Lettering(kit, 1.52f, 2.2f, -half * 0.6f, colours::White);
  m.body = Finish(kit, nullptr, "Auto rack");
  return m;
}

CarModel LogFlat(float length) {
  CarModel m = Start(length, 1.45f);
  ModelKit kit;
  FreightFrame(kit, m, 1.2f, 1.8f, false, Rgb(60, 56, 50));
  const float half = length * 0.5f - 0.7f;
  for (float end : {-1.0f, 1.0f}) kit.Box({0, 2.6f, end * half}, {2.9f, 2.8f, 0.18f}, Rgb(56, 56, 58));  // bulkheads
  for (float z = -half + 2.0f; z < half - 1.5f; z += 2.6f) {
    for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.35f, 2.3f, z}, {0.1f, 2.2f, 0.1f}, Rgb(56, 56, 58));
  }
  // Logs in three layers.
  const glm::vec4 bark = Rgb(104, 74, 48), cut = Rgb(196, 160, 110);
  for (int row = 0; row < 3; ++row) {
    const int n = 5 - row;
    for (int i = 0; i < n; ++i) {
      const float x = (i - (n - 1) * 0.5f) * 0.52f;
      const float y = 1.5f + row * 0.45f;
      kit.CylinderZ({x, y, 0}, 0.26f, half * 2 - 0.5f, bark, 10);
      for (float end : {-1.0f, 1.0f}) kit.CylinderZ({x, y, end * (half - 0.24f)}, 0.24f, 0.02f, cut, 10);
    }
  }
  m.body = Finish(kit, nullptr, "Log flat");
  return m;
}

CarModel Caboose(const glm::vec4& colour, const glm::vec4& trim) {
  CarModel m = Start(11.0f, 1.45f);
  ModelKit kit, glass;
  FreightFrame(kit, m, 1.2f, 1.2f, false, colours::Underframe);
  const float half = 3.6f;
  kit.SweptZ({{-1.45f, 1.2f}, {1.45f, 1.2f}, {1.45f, 3.6f}, {1.2f, 3.8f}, {-1.2f, 3.8f}, {-1.45f, 3.6f}}, half, -half,
             colour);
  kit.Box({0, 4.3f, 0}, {2.2f, 1.0f, 2.2f}, colour);  // the cupola
  kit.Box({0, 4.84f, 0}, {2.5f, 0.1f, 2.5f}, Rgb(40, 40, 40));
  kit.Box({0, 3.83f, 0}, {2.6f, 0.06f, half * 2 + 0.2f}, Rgb(40, 40, 40));
  kit.Box({0, 1.5f, 0}, {2.92f, 0.18f, half * 2}, trim);
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {-2.2f, 2.2f}) glass.Box({side * 1.46f, 2.75f, z}, {0.02f, 0.7f, 0.8f}, colours::Glass);
    glass.Box({side * 1.11f, 4.35f, 0}, {0.02f, 0.5f, 1.4f}, colours::Glass);
  }
  for (float end : {-1.0f, 1.0f}) {
    glass.Box({0, 4.35f, end * 1.11f}, {1.4f, 0.5f, 0.02f}, colours::Glass);
    kit.Box({0, 1.25f, end * (half + 0.6f)}, {2.6f, 0.1f, 1.2f}, colours::Underframe);  // end platforms
    for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.25f, 1.8f, end * (half + 1.1f)}, {0.04f, 1.1f, 0.04f}, trim);
    kit.Box({0, 2.3f, end * (half + 1.1f)}, {2.5f, 0.05f, 0.05f}, trim);
    kit.Box({0, 2.4f, end * (half + 0.01f)}, {0.8f, 1.9f, 0.02f}, Shade(colour, 0.7f));  // end door
  }
  m.body = Finish(kit, &glass, "Caboose");
  return m;
}

// ------------------------------------------------------------------------------ European

CarModel EuroOpenWagon(const glm::vec4& colour, const glm::vec4& load, float length) {
  CarModel m = Start(length, 1.45f);
  ModelKit kit;
  FreightFrame(kit, m, 1.25f, 1.6f, true, colours::Underframe);
  const float half = length * 0.5f - 0.9f;
  OpenBox(kit, 1.45f, half, 1.25f, 3.25f, colour);
  SideRibs(kit, 1.45f, half, 1.3f, 3.2f, 0.9f, Shade(colour, 0.75f));
  if (load.w > 0) Heap(kit, 1.4f, half - 0.1f, 3.3f, load);
  for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.49f, 2.6f, -half * 0.5f}, {0.01f, 0.4f, 2.0f}, colours::White);
  m.body = Finish(kit, nullptr, "Open wagon");
  return m;
}

CarModel EuroTankWagon(const glm::vec4& colour, float length) {
  CarModel m = Start(length, 1.45f);
  ModelKit kit;
  FreightFrame(kit, m, 1.25f, 1.5f, true, colours::Underframe);
  const float r = 1.35f, y = 2.7f, half = length * 0.5f - 1.9f;
  kit.CylinderZ({0, y, 0}, r, half * 2, colour, 28);
  for (float end : {-1.0f, 1.0f}) kit.Ellipsoid({0, y, end * half}, {r * 2, r * 2, 1.1f}, colour, 20, 10);
  kit.Cylinder({0, y + r + 0.1f, 0}, 0.4f, 0.3f, Shade(colour, 0.85f), 16);
  for (float side : {-1.0f, 1.0f}) {
    kit.Box({side * 1.2f, 1.35f, 0}, {0.5f, 0.05f, half * 2}, colours::Underframe);          // walkways
    kit.Box({side * (r + 0.01f), y, -half * 0.4f}, {0.01f, 0.5f, 0.7f}, Rgb(230, 120, 30));  // the danger plate
  }
  kit.CylinderZ({0, y, 0}, r + 0.01f, 0.6f, Shade(colour, 0.8f), 28);
  m.body = Finish(kit, nullptr, "Tank wagon");
  return m;
}

CarModel EuroSlidingWallWagon(const glm::vec4& colour, const glm::vec4& roof, float length) {
  CarModel m = Start(length, 1.45f);
  ModelKit kit;
  FreightFrame(kit, m, 1.25f, 2.3f, true, colours::Underframe);
  const float half = length * 0.5f - 0.9f;
  kit.SweptZ({{-1.45f, 1.25f}, {1.45f, 1.25f}, {1.45f, 3.7f}, {1.0f, 4.3f}, {-1.0f, 4.3f}, {-1.45f, 3.7f}}, half, -half,
             colour);
  kit.SweptZ({{-1.47f, 3.69f}, {1.47f, 3.69f}, {1.01f, 4.32f}, {-1.01f, 4.32f}}, half - 0.05f, -half + 0.05f, roof);
  for (float z = -half / 2; z <= half / 2 + 0.1f; z += half) {
    for (float side : {-1.0f, 1.0f})
      kit.Box({side * 1.47f, 2.5f, z}, {0.03f, 2.4f, 0.12f}, Shade(colour, 0.7f));  // wall joints
  }
  for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.48f, 3.75f, 0}, {0.05f, 0.08f, half * 2}, colours::Underframe);
  m.body = Finish(kit, nullptr, "Sliding-wall wagon");
  return m;
}

CarModel EuroContainerFlat(const glm::vec4& a, const glm::vec4& b, float length) {
  CarModel m = Start(length, 1.4f);
  ModelKit kit;
  FreightFrame(kit, m, 1.2f, 1.6f, true, Rgb(60, 64, 70));
  const float c = 6.06f;
  Container(kit, 1.2f, -c * 0.75f, c, a);
  Container(kit, 1.2f, c * 0.75f, c, b);
  m.body = Finish(kit, nullptr, "Container flat wagon");
  return m;
}

// ------------------------------------------------------------------------------ British

CarModel BritishVan(const glm::vec4& colour, float length) {
  CarModel m = Start(length, 1.25f);
  m.wheelRadius = 0.47f;
  ModelKit kit;
  const float half = length * 0.5f - 0.6f;
  kit.Box({0, 1.0f, 0}, {2.4f, 0.25f, half * 2}, colours::Underframe);
  kit.SweptZ({{-1.25f, 1.1f}, {1.25f, 1.1f}, {1.25f, 3.0f}, {0.8f, 3.35f}, {-0.8f, 3.35f}, {-1.25f, 3.0f}}, half, -half,
             colour);
  kit.SweptZ({{-1.27f, 2.99f}, {1.27f, 2.99f}, {0.81f, 3.37f}, {-0.81f, 3.37f}}, half + 0.05f, -half - 0.05f,
             Rgb(200, 200, 196));
  for (float y = 1.25f; y < 3.0f; y += 0.18f) {
    for (float side : {-1.0f, 1.0f})
      kit.Box({side * 1.255f, y, 0}, {0.01f, 0.02f, half * 2}, Shade(colour, 0.75f));  // planks
  }
  for (float side : {-1.0f, 1.0f}) {
    kit.Box({side * 1.27f, 2.05f, 0}, {0.03f, 1.8f, 1.7f}, Shade(colour, 0.9f));  // doors
    kit.Box({side * 1.29f, 2.05f, 0}, {0.02f, 1.8f, 0.06f}, colours::Black);
    for (float dz : {-1.0f, 1.0f})
      kit.Box({side * 1.29f, 2.05f, dz * 0.85f}, {0.03f, 1.9f, 0.08f}, colours::Black);  // strapping
  }
  m.axles = {-1.5f, 1.5f};
  for (float z : m.axles) {
    for (float side : {-1.0f, 1.0f}) kit.Box({side * 0.98f, 0.6f, z}, {0.1f, 0.5f, 1.3f}, colours::Underframe);
  }
  Buffers(kit, length * 0.5f, 1.0f, colours::Underframe);
  m.body = Finish(kit, nullptr, "Goods van");
  return m;
}

CarModel BritishOpenWagon(const glm::vec4& colour, bool coal, float length) {
  CarModel m = Start(length, 1.25f);
  m.wheelRadius = 0.47f;
  ModelKit kit;
  const float half = length * 0.5f - 0.6f;
  kit.Box({0, 1.0f, 0}, {2.4f, 0.25f, half * 2}, colours::Underframe);
  OpenBox(kit, 1.25f, half, 1.1f, 2.2f, colour);
  for (float y = 1.3f; y < 2.2f; y += 0.22f) {
    for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.255f, y, 0}, {0.01f, 0.025f, half * 2}, Shade(colour, 0.7f));
  }
  for (float side : {-1.0f, 1.0f}) kit.Box({side * 1.28f, 1.65f, 0}, {0.03f, 1.1f, 1.1f}, Shade(colour, 0.85f));
  if (coal) Heap(kit, 1.2f, half - 0.05f, 2.25f, Rgb(24, 24, 26));
  m.axles = {-1.4f, 1.4f};
  for (float z : m.axles) {
    for (float side : {-1.0f, 1.0f}) kit.Box({side * 0.98f, 0.6f, z}, {0.1f, 0.5f, 1.3f}, colours::Underframe);
  }
  Buffers(kit, length * 0.5f, 1.0f, colours::Underframe);
  m.body = Finish(kit, nullptr, "Open wagon");
  return m;
}

// ------------------------------------------------------------------------------ crane

namespace {

const lark::MaterialPtr& CraneMaterial() {
  static const lark::MaterialPtr m = [] {
    auto p = lark::Material::Lit(glm::vec4(1.0f), "Crane paint");
    p->specular = 0.2f;
    return p;
  }();
  return m;
}

lark::MeshPtr CraneUpperMesh() {
  static const lark::MeshPtr mesh = [] {
    ModelKit kit;
    const glm::vec4 yellow = Rgb(236, 178, 24), dark = Rgb(50, 50, 52);
    kit.Cylinder({0, 0.1f, 0}, 1.3f, 0.2f, dark, 24);       // slewing ring
    kit.Box({0, 1.05f, 1.2f}, {2.6f, 1.7f, 3.4f}, yellow);  // machinery house
    kit.Box({0, 1.95f, 1.2f}, {2.7f, 0.1f, 3.5f}, dark);
    kit.Box({0, 0.7f, 3.1f}, {2.4f, 1.0f, 0.6f}, dark);         // counterweight
    kit.Box({0.75f, 1.3f, -0.9f}, {1.1f, 1.5f, 1.2f}, yellow);  // operator's cab
    kit.Box({0.75f, 1.5f, -1.51f}, {0.9f, 0.7f, 0.02f}, colours::Glass);
    kit.Box({1.31f, 1.5f, -0.9f}, {0.02f, 0.7f, 0.9f}, colours::Glass);
    // The boom: two chords and lacing, rising forward towards -Z.
    const glm::quat rise = glm::angleAxis(glm::radians(32.0f), glm::vec3(1, 0, 0));
    const glm::vec3 foot{0, 1.0f, -0.3f};
    const float len = 11.0f;
    const glm::vec3 dir = rise * glm::vec3(0, 0, -1);
    for (float side : {-0.45f, 0.45f}) {
      kit.Box(foot + dir * (len * 0.5f) + glm::vec3(side, 0, 0), {0.16f, 0.16f, len}, yellow, rise);
    }
    for (float t = 0.5f; t < len; t += 1.0f) kit.Box(foot + dir * t, {0.9f, 0.08f, 0.08f}, yellow, rise);
    kit.Box(foot + dir * len, {1.0f, 0.3f, 0.3f}, dark, rise);  // boom head sheaves
    return kit.Build("Crane upper works");
  }();
  return mesh;
}

lark::MeshPtr HookMesh() {
  static const lark::MeshPtr mesh = [] {
    ModelKit kit;
    const glm::vec4 dark = Rgb(44, 44, 46);
    kit.Box({0, 2.0f, 0}, {0.04f, 4.0f, 0.04f}, dark);               // the cable above the hook block
    kit.Box({0, -0.2f, 0}, {0.5f, 0.45f, 0.3f}, Rgb(236, 178, 24));  // hook block
    kit.Cylinder({0, -0.65f, 0}, 0.1f, 0.4f, dark, 8);
    kit.Box({0.15f, -0.9f, 0}, {0.4f, 0.12f, 0.12f}, dark);
    kit.Box({0.3f, -0.78f, 0}, {0.1f, 0.3f, 0.12f}, dark);
    return kit.Build("Crane hook");
  }();
  return mesh;
}

}  // namespace

CarModel CraneCar() {
  CarModel m = Start(17.0f, 1.45f);
  ModelKit kit;
  FreightFrame(kit, m, 1.25f, 1.7f, false, Rgb(60, 60, 62));
  for (float side : {-1.0f, 1.0f}) {
    for (float end : {-1.0f, 1.0f})
      kit.Box({side * 1.6f, 0.9f, end * 5.5f}, {0.5f, 0.3f, 0.4f}, Rgb(236, 178, 24));  // outriggers
  }
  m.body = Finish(kit, nullptr, "Crane car");
  m.extras = [](lark::GameObject& car) {
    auto& rt = lark::Runtime::Get();
    auto& crane = rt.CreateObject("Crane", &car);
    // On the front half, its boom resting backwards over the deck where the crates ride.
    crane.transform.SetLocalPosition({0, 1.25f, -4.0f});
    crane.transform.SetLocalEulerAngles({0, 180.0f, 0});
    auto& r = crane.AddComponent<lark::MeshRenderer>();
    r.mesh = CraneUpperMesh();
    r.SetMaterial(CraneMaterial());
    auto& hook = rt.CreateObject("CraneHook", &crane);
    // Below the boom head (foot at (0, 1, -0.3), 11 m at 32 degrees).
    hook.transform.SetLocalPosition({0, 1.0f + 11.0f * 0.53f - 4.2f, -0.3f - 11.0f * 0.848f});
    auto& h = hook.AddComponent<lark::MeshRenderer>();
    h.mesh = HookMesh();
    h.SetMaterial(CraneMaterial());
  };
  return m;
}

// ------------------------------------------------------------------------------ toys

CarModel ToyWagon(const glm::vec4& colour, const std::vector<glm::vec4>& blocks) {
  CarModel m = Start(7.0f, 1.5f);
  m.wheelRadius = 0.62f;
  ModelKit kit;
  const float half = 2.9f;
  kit.Box({0, 1.05f, 0}, {3.0f, 0.5f, half * 2}, Rgb(230, 200, 60));  // the chassis
  OpenBox(kit, 1.5f, half - 0.1f, 1.3f, 2.3f, colour);
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {-1.6f, 0.0f, 1.6f})
      kit.Cylinder({side * 1.53f, 1.8f, z}, 0.28f, 0.04f, colours::White, 16,
                   glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));  // painted spots
  }
  // Play blocks piled in the wagon.
  const glm::vec3 spots[] = {{-0.6f, 2.2f, -1.5f}, {0.6f, 2.2f, -1.4f}, {0.0f, 2.2f, 0.2f}, {-0.5f, 2.2f, 1.6f},
                             {0.6f, 2.2f, 1.5f},   {0.0f, 3.0f, -1.0f}, {0.1f, 3.0f, 1.2f}};
  for (std::size_t i = 0; i < std::size(spots) && !blocks.empty(); ++i)
    kit.Box(spots[i], {0.8f, 0.8f, 0.8f}, blocks[i % blocks.size()]);
  m.axles = {-1.8f, 1.8f};
  for (float end : {-1.0f, 1.0f})
    kit.Box({0, 1.05f, end * 3.2f}, {0.6f, 0.4f, 0.6f}, Rgb(200, 40, 40));  // chunky couplers
  m.body = Finish(kit, nullptr, "Toy wagon");
  return m;
}

CarModel ToyCoach(const glm::vec4& colour, const glm::vec4& roof) {
  CarModel m = Start(8.0f, 1.5f);
  m.wheelRadius = 0.62f;
  m.floor = 1.3f;
  m.doors = {0.0f};
  m.doorWidth = 0.9f;
  m.doorHeight = 1.7f;
  m.doorColour = roof;
  m.eye = {-0.5f, 2.5f, 0};
  ModelKit kit, glass;
  const float half = 3.5f;
  kit.Box({0, 1.05f, 0}, {3.0f, 0.5f, half * 2}, Rgb(230, 200, 60));
  kit.SweptZ({{-1.5f, 1.3f}, {1.5f, 1.3f}, {1.5f, 3.0f}, {1.3f, 3.4f}, {-1.3f, 3.4f}, {-1.5f, 3.0f}}, half, -half,
             colour);
  kit.SweptZ({{-1.7f, 3.3f}, {1.7f, 3.3f}, {1.4f, 3.75f}, {0.0f, 3.95f}, {-1.4f, 3.75f}}, half + 0.25f, -half - 0.25f,
             roof);
  const glm::quat sideways = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {-2.3f, 2.3f}) {
      glass.Cylinder({side * 1.51f, 2.35f, z}, 0.45f, 0.03f, colours::Glass, 20, sideways);
      kit.Cylinder({side * 1.5f, 2.35f, z}, 0.55f, 0.03f, colours::White, 20, sideways);
    }
  }
  m.axles = {-2.2f, 2.2f};
  for (float end : {-1.0f, 1.0f}) kit.Box({0, 1.05f, end * 3.7f}, {0.6f, 0.4f, 0.6f}, Rgb(200, 40, 40));
  m.body = Finish(kit, &glass, "Toy coach");
  return m;
}

}  // namespace larkspur::content::cars
