#include "creative/CreativeCatalogue.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Runtime.h"
#include "foundation/SceneContract.h"
#include "physics/BoxCollider.h"
#include "props/FarmBuildings.h"
#include "props/Lineside.h"
#include "props/ModelKit.h"
#include "props/Station.h"
#include "props/Trees.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/Outline.h"

namespace larkspur::content {

namespace {

using lark::GameObject;

void ShowItemMesh(GameObject& obj, const lark::MeshPtr& mesh, const lark::MaterialPtr& material) {
  auto& r = obj.AddComponent<lark::MeshRenderer>();
  r.mesh = mesh;
  r.SetMaterial(material);
  obj.AddComponent<lark::BoxCollider>();
}

lark::MaterialPtr CreativePaint() {
  static const lark::MaterialPtr m = lark::Material::Lit(glm::vec4(1.0f), "CreativeItem");
  return m;
}

// A road vehicle: body, cabin or box, four wheels. Length along z, front at -z.
lark::MeshPtr VehicleMesh(const std::string& name, glm::vec3 body, glm::vec4 paint, float cabinLength, bool box) {
  ModelKit k;
  const glm::vec4 tyre = Rgb(30, 30, 32), glass = Rgb(70, 95, 120), chrome = Rgb(190, 190, 195);
  const float wheel = 0.38f;
  k.Box({0, wheel + body.y * 0.25f, 0}, {body.x, body.y * 0.5f, body.z}, paint);
  if (box) {
    k.Box({0, wheel + body.y * 0.5f + body.y * 0.45f, body.z * 0.5f - (body.z - cabinLength) * 0.5f},
          {body.x, body.y * 0.9f, body.z - cabinLength - 0.2f}, Rgb(225, 225, 220));
    k.Box({0, wheel + body.y * 0.75f, -body.z * 0.5f + cabinLength * 0.5f},
          {body.x * 0.96f, body.y * 0.5f, cabinLength}, paint);
    k.Box({0, wheel + body.y * 0.8f, -body.z * 0.5f - 0.01f}, {body.x * 0.8f, body.y * 0.3f, 0.05f}, glass);
  } else {
    k.Box({0, wheel + body.y * 0.75f, 0.1f}, {body.x * 0.9f, body.y * 0.5f, cabinLength}, glass);
    k.Box({0, wheel + body.y * 1.02f, 0.1f}, {body.x * 0.92f, 0.06f, cabinLength * 0.96f}, paint);
  }
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      k.CylinderX({sx * (body.x * 0.5f - 0.12f), wheel, sz * (body.z * 0.5f - 0.75f)}, wheel, 0.26f, tyre);
  k.Box({0, wheel + 0.1f, -body.z * 0.5f - 0.04f}, {body.x * 0.9f, 0.12f, 0.08f}, chrome);
  return k.Build(name);
}

lark::MeshPtr BusMesh() {
  ModelKit k;
  const glm::vec4 paint = Rgb(214, 160, 40), glass = Rgb(70, 95, 120), tyre = Rgb(30, 30, 32);
  k.Box({0, 1.75f, 0}, {2.5f, 2.7f, 11.0f}, paint);
  k.Box({1.26f, 2.25f, 0}, {0.02f, 0.9f, 10.0f}, glass);
  k.Box({-1.26f, 2.25f, 0}, {0.02f, 0.9f, 10.0f}, glass);
  k.Box({0, 2.2f, -5.51f}, {2.2f, 1.2f, 0.02f}, glass);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-3.6f, 3.4f}) k.CylinderX({sx * 1.1f, 0.5f, sz}, 0.5f, 0.3f, tyre);
  return k.Build("Bus");
}

lark::MeshPtr ShelterMesh() {
  ModelKit k;
  const glm::vec4 post = Rgb(60, 70, 80), roof = Rgb(120, 40, 35), glass = Rgb(150, 180, 200), seat = Rgb(140, 100, 60);
  for (float x : {-2.4f, 2.4f})
    for (float z : {-0.8f, 0.8f}) k.Box({x, 1.3f, z}, {0.12f, 2.6f, 0.12f}, post);
  k.Box({0, 2.65f, 0}, {5.4f, 0.12f, 2.2f}, roof);
  k.Box({0, 1.4f, 0.82f}, {4.8f, 2.2f, 0.04f}, glass);
  k.Box({0, 0.5f, 0.5f}, {4.2f, 0.08f, 0.45f}, seat);
  return k.Build("Shelter");
}

lark::MeshPtr BenchMesh() {
  ModelKit k;
  const glm::vec4 wood = Rgb(150, 105, 60), iron = Rgb(40, 42, 45);
  k.Box({0, 0.45f, 0}, {1.8f, 0.06f, 0.45f}, wood);
  k.Box({0, 0.8f, 0.22f}, {1.8f, 0.35f, 0.05f}, wood);
  for (float x : {-0.8f, 0.8f}) k.Box({x, 0.3f, 0}, {0.06f, 0.6f, 0.45f}, iron);
  return k.Build("Bench");
}

lark::MeshPtr LampMesh() {
  ModelKit k;
  const glm::vec4 iron = Rgb(35, 40, 45), lamp = Rgb(250, 235, 180);
  k.Cylinder({0, 2.2f, 0}, 0.07f, 4.4f, iron, 10);
  k.Box({0, 4.45f, 0}, {0.4f, 0.3f, 0.4f}, lamp);
  k.Box({0, 4.65f, 0}, {0.5f, 0.08f, 0.5f}, iron);
  return k.Build("Street Lamp");
}

// A four-legged animal: body ellipsoid, head, legs. Front at -z.
lark::MeshPtr AnimalMesh(const std::string& name, glm::vec3 body, glm::vec4 coat, glm::vec4 legs, float legLength) {
  ModelKit k;
  const float y = legLength + body.y * 0.45f;
  k.Ellipsoid({0, y, 0}, body, coat);
  k.Ellipsoid({0, y + body.y * 0.35f, -body.z * 0.55f}, {body.x * 0.55f, body.y * 0.6f, body.z * 0.32f}, coat);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      k.Cylinder({sx * body.x * 0.28f, legLength * 0.5f, sz * body.z * 0.3f}, body.x * 0.09f, legLength, legs, 8);
  return k.Build(name);
}

lark::MeshPtr ConeMesh() {
  ModelKit k;
  k.Cone({0, 0.38f, 0}, 0.22f, 0.75f, Rgb(240, 110, 30), 14);
  k.Box({0, 0.02f, 0}, {0.5f, 0.04f, 0.5f}, Rgb(40, 40, 40));
  return k.Build("Traffic Cone");
}

lark::MeshPtr PlatformMesh() {
  ModelKit k;
  k.Box({0, 0.45f, 0}, {5.0f, 0.9f, 30.0f}, Rgb(170, 165, 155));
  k.Box({2.35f, 0.905f, 0}, {0.3f, 0.01f, 30.0f}, Rgb(230, 200, 40));
  return k.Build("Platform");
}

void BuildCatalogueItem(GameObject& root, int index) {
  const CatalogueItem& item = CreativeCatalogue()[static_cast<std::size_t>(index)];
  const lark::MaterialPtr paint = CreativePaint();
  switch (index) {
    case 0: ShowItemMesh(root, FarmBuildingMesh(FarmBuilding::Farmhouse), ScenicMaterial()); break;
    case 1: ShowItemMesh(root, FarmBuildingMesh(FarmBuilding::Barn), ScenicMaterial()); break;
    case 2: ShowItemMesh(root, FarmBuildingMesh(FarmBuilding::Silo), ScenicMaterial()); break;
    case 3: ShowItemMesh(root, FarmBuildingMesh(FarmBuilding::GrainBin), ScenicMaterial()); break;
    case 4: ShowItemMesh(root, FarmBuildingMesh(FarmBuilding::MachineShed), ScenicMaterial()); break;
    case 5: ShowItemMesh(root, FarmBuildingMesh(FarmBuilding::Windmill), ScenicMaterial()); break;
    case 6: ShowItemMesh(root, TreeMesh(TreeStyle::Broadleaf), TreeMaterial()); break;
    case 7: ShowItemMesh(root, TreeMesh(TreeStyle::Conifer), TreeMaterial()); break;
    case 8: ShowItemMesh(root, TreeMesh(TreeStyle::Poplar), TreeMaterial()); break;
    case 9: ShowItemMesh(root, PlatformMesh(), paint); break;
    case 10: ShowItemMesh(root, ShelterMesh(), paint); break;
    case 11: ShowItemMesh(root, BenchMesh(), paint); break;
    case 12: ShowItemMesh(root, VehicleMesh("Car", {1.8f, 1.2f, 4.3f}, Rgb(170, 30, 35), 2.2f, false), paint); break;
    case 13: ShowItemMesh(root, VehicleMesh("Truck", {2.4f, 2.4f, 8.0f}, Rgb(40, 90, 160), 2.0f, true), paint); break;
    case 14: ShowItemMesh(root, BusMesh(), paint); break;
    case 15: ShowItemMesh(root, CattleMesh(), ScenicMaterial()); break;
    case 16:
      ShowItemMesh(root, AnimalMesh("Sheep", {0.7f, 0.7f, 1.1f}, Rgb(235, 232, 220), Rgb(40, 38, 36), 0.45f), paint);
      break;
    case 17:
      ShowItemMesh(root, AnimalMesh("Horse", {0.75f, 0.95f, 2.0f}, Rgb(120, 75, 40), Rgb(90, 55, 30), 1.0f), paint);
      break;
    case 18: ShowItemMesh(root, HayBaleMesh(), ScenicMaterial()); break;
    case 19: ShowItemMesh(root, TelegraphPoleMesh(), ScenicMaterial()); break;
    case 20: ShowItemMesh(root, LampMesh(), paint); break;
    case 21: ShowItemMesh(root, CrossbuckMesh(), ScenicMaterial()); break;
    case 22: ShowItemMesh(root, ConeMesh(), paint); break;
    default: break;
  }
  // The highlight shown while the item is picked up; off otherwise.
  root.AddComponent<lark::Outline>().SetEnabled(false);
  if (item.kind == ItemKind::Tree) root.tag = tags::Tree;
  if (index == 9) root.tag = tags::Platform;
}

}  // namespace

const std::vector<CatalogueItem>& CreativeCatalogue() {
  static const std::vector<CatalogueItem> items = {
      {"Farmhouse", ItemKind::Building, 0.0f},
      {"Barn", ItemKind::Building, 0.0f},
      {"Silo", ItemKind::Building, 0.0f},
      {"Grain Bin", ItemKind::Building, 0.0f},
      {"Machine Shed", ItemKind::Building, 0.0f},
      {"Windmill", ItemKind::Building, 0.0f},
      {"Oak", ItemKind::Tree, 0.0f},
      {"Fir", ItemKind::Tree, 0.0f},
      {"Poplar", ItemKind::Tree, 0.0f},
      {"Platform", ItemKind::Station, 0.0f},
      {"Shelter", ItemKind::Station, 0.0f},
      {"Bench", ItemKind::Station, 0.0f},
      {"Car", ItemKind::Vehicle, 0.0f},
      {"Truck", ItemKind::Vehicle, 0.0f},
      {"Bus", ItemKind::Vehicle, 0.0f},
      {"Cow", ItemKind::Animal, 0.0f},
      {"Sheep", ItemKind::Animal, 0.0f},
      {"Horse", ItemKind::Animal, 0.0f},
      {"Hay Bale", ItemKind::Prop, 0.0f},
      {"Telegraph Pole", ItemKind::Prop, 0.0f},
      {"Street Lamp", ItemKind::Prop, 0.0f},
      {"Crossing Sign", ItemKind::Prop, 0.0f},
      {"Traffic Cone", ItemKind::Prop, 0.0f},
  };
  return items;
}

const std::vector<lark::TemplateRef>& CreativeItemTemplates() {
  static const std::vector<lark::TemplateRef> templates = [] {
    std::vector<lark::TemplateRef> out;
    for (std::size_t i = 0; i < CreativeCatalogue().size(); ++i) {
      const int index = static_cast<int>(i);
      out.push_back(lark::Template::FromBuilder(std::string("creative/") + CreativeCatalogue()[i].name,
                                                [index](GameObject& root) { BuildCatalogueItem(root, index); }));
    }
    return out;
  }();
  return templates;
}

std::string ItemPreviewPicture(int index) { return "ui/creative/item-" + std::to_string(index) + ".png"; }

}  // namespace larkspur::content
