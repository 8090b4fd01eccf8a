#include "world/MeshCombining.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/MeshBuilder.h"
#include "render/Renderer.h"
#include "render/SkinnedMeshRenderer.h"

namespace larkspur {

// ------------------------------------------------------------------------- MeshMerger

void MeshMerger::Start() {
  if (meshFilters.empty()) {
    for (auto* r : gameObject().FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) meshFilters.emplace_back(r);
  }
  std::vector<lark::MeshPtr> parts;
  std::vector<lark::Ref<lark::GameObject>> bones;
  for (const auto& source : meshFilters) {
    if (!source || !source->mesh) continue;
    if (!material) material = source->material();
    parts.push_back(source->mesh);
    bones.emplace_back(&source->gameObject());  // bone j is source j, bind pose identity
    source->SetEnabled(false);
  }
  if (parts.empty()) return;
  auto& skinned = gameObject().AddComponent<lark::SkinnedMeshRenderer>();
  skinned.mesh = lark::MeshBuilder::MergeSkinned(parts, gameObject().name);
  skinned.bones = std::move(bones);
  skinned.SetMaterial(material);
}

void MeshMerger::Describe(lark::ClassBuilder<MeshMerger>& c) {
  c.Field("meshFilters", &MeshMerger::meshFilters);  // `material` is set by the builders that place it
}

// ------------------------------------------------------------------------ CombineMesh

void CombineMesh::Start() {
  std::vector<lark::CombineInstance> parts;
  std::vector<lark::MaterialPtr> materials;
  for (auto* r : gameObject().FindAllInTree<lark::MeshRenderer>(lark::Inactive::Include)) {
    if (!r->mesh) continue;
    parts.push_back({r->mesh, r->transform().LocalToWorld()});
    // One sub-mesh per source sub-mesh, each with the material it had.
    for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
      materials.push_back(r->materials.empty() ? nullptr
                                               : r->materials[std::min<std::size_t>(s, r->materials.size() - 1)]);
    }
    r->gameObject().SetActiveFlag(false);
  }
  if (parts.empty()) {
    gameObject().SetActiveFlag(true);
    return;
  }
  auto* own = gameObject().FindComponent<lark::MeshRenderer>();
  if (!own) own = &gameObject().AddComponent<lark::MeshRenderer>();
  own->mesh = lark::MeshBuilder::Combine(parts, false, gameObject().name);
  own->materials = std::move(materials);
  gameObject().SetActiveFlag(true);
}

void CombineMesh::Describe(lark::ClassBuilder<CombineMesh>&) {}

// ------------------------------------------------------------ Script_Billboard_Create

void Script_Billboard_Create::Start() {
  lark::Camera* camera = lark::Camera::Primary();
  if (!camera || !objectToRender) return;
  const glm::ivec2 screen = lark::ScreenSize();
  camera->orthographic = true;
  camera->rect = {0, 0, static_cast<float>(imageWidth) / std::max(1, screen.x),
                  static_cast<float>(imageHeight) / std::max(1, screen.y)};
  camera->clearMode = lark::CameraClear::SolidColor;
  camera->backgroundColor = {1, 1, 1, 1};
  lark::Bounds b;
  for (auto* r : objectToRender->FindAllInTree<lark::MeshRenderer>()) b.Encapsulate(r->bounds());
  if (b.empty()) b = lark::Bounds::FromCenterSize(objectToRender->transform.position(), glm::vec3(1.0f));
  glm::vec3 centre = b.center();
  camera->transform().SetPosition(centre);
  camera->nearDistance = 0.0f;
  camera->farDistance = 10.0f - centre.z + b.max.z;
  glm::vec3 size = b.size();
  camera->orthographicSize = 1.01f * std::max(size.y * 0.5f, size.x * 0.5f);
}

void Script_Billboard_Create::Update() {
  if (grab) return;
  if (!drawn_) {  // the first frame after the set-up is drawn at the end of this one
    drawn_ = true;
    return;
  }
  grab = true;
  lark::Image screen = lark::Renderer::Get().CaptureScreen();
  if (screen.width <= 0) {
    lark::Log::Error("Error in Script_Billboard_Create: nothing is drawn without a window");
    return;
  }
  const int w = std::min(imageWidth, screen.width), h = std::min(imageHeight, screen.height);
  lark::Image picture(w, h);
  const std::uint8_t backgroundRed = 255;
  for (int y = 0; y < h; ++y) {
    // The lower-left area: the screen's last rows (the capture is top row first).
    int sy = screen.height - h + y;
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* src = &screen.rgba[(static_cast<std::size_t>(sy) * screen.width + x) * 4];
      std::uint8_t* dst = &picture.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      std::copy_n(src, 4, dst);
      dst[3] = src[0] != backgroundRed ? 255 : 0;
    }
  }
  const std::string path = lark::UserDataDirectory() + "/fir-billboard.png";
  if (lark::WritePng(path, picture)) lark::Log::Info("Billboard saved to " + path);
}

void Script_Billboard_Create::Describe(lark::ClassBuilder<Script_Billboard_Create>& c) {
  c.Field("objectToRender", &Script_Billboard_Create::objectToRender);
  c.Field("imageWidth", &Script_Billboard_Create::imageWidth);
  c.Field("imageHeight", &Script_Billboard_Create::imageHeight);
  c.Field("grab", &Script_Billboard_Create::grab);
}

}  // namespace larkspur
