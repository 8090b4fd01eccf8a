/*
 * Turns a mission file into scene objects. AddLevelMissions makes the root, the controller and the
 * arrow, then passes the file's text to BuildMissionsFromText, which builds one object per entry
 * and hands it to the controller only when its fields and route were read without fault. Waypoints
 * become fixed positions while the route is read, so the tracks and objects they name must already
 * be in the scene. AddWaypoint returns its fault as text, and the caller logs it with the file and
 * entry number.
 */
#include "levels/LevelMissions.h"

#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "core/JsonText.h"
#include "core/Log.h"
#include "core/Runtime.h"
#include "interface/GUIController.h"
#include "missions/WaypointRoute.h"
#include "props/ModelKit.h"
#include "props/SceneKit.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "spline/TrackSpline.h"

namespace larkspur::content {

namespace {

using lark::GameObject;
using Json = nlohmann::json;

// An amber arrow, its tip along -Z, that floats over the engine and turns to the waypoint.
GameObject& BuildArrow(GameObject* parent) {
  auto& arrow = Make("Waypoint Arrow", parent);
  ModelKit kit;
  const glm::vec4 amber = Rgb(255, 184, 28);
  kit.Box({0.0f, 0.0f, 0.6f}, {1.2f, 0.6f, 3.6f}, amber);
  // The quarter turn about X carries the cone's axis from +Y to -Z, which makes it the arrow's
  // tip.
  kit.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -2.1f}), glm::radians(-90.0f), {1, 0, 0}));
  kit.Cone({0.0f, 0.0f, 0.0f}, 1.9f, 2.6f, amber, 20);
  kit.Pop();
  auto& renderer = arrow.AddComponent<lark::MeshRenderer>();
  renderer.mesh = kit.Build("WaypointArrow");
  auto material = lark::Material::Lit(glm::vec4(1.0f), "WaypointArrow");
  renderer.SetMaterial(material);
  renderer.castShadows = false;
  return arrow;
}

// Lookups within the scene being built (it need not be the active one yet).
lark::TrackSpline* FindSpline(const lark::Scene& scene, const std::string& name) {
  for (GameObject* root : scene.roots())
    for (lark::TrackSpline* s : root->FindAllInTree<lark::TrackSpline>(lark::Inactive::Include))
      if (s->gameObject().name == name) return s;
  return nullptr;
}

// The part before the first slash must equal a root's name and the rest is looked up below that
// root: "A/B/C" takes root "A", then "B/C". If that lookup fails, the search goes on, so a second
// root of the same name still gets its turn.
GameObject* FindPath(const lark::Scene& scene, const std::string& path) {
  const auto slash = path.find('/');
  for (GameObject* root : scene.roots()) {
    if (root->name != path.substr(0, slash)) continue;
    if (slash == std::string::npos) return root;
    if (lark::Transform* t = root->transform.Find(std::string_view(path).substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// One waypoint object under the mission, or an error text.
std::string AddWaypoint(const lark::Scene& scene, const Json& w, std::size_t index, GameObject& mission,
                        WaypointRoute& route) {
  if (!w.is_object()) return "waypoint " + std::to_string(index + 1) + " is not an object";
  glm::vec3 at{0.0f};
  // With both keys present "object" wins and "at" is not read.
  if (w.contains("object")) {
    if (!w["object"].is_string()) return "waypoint " + std::to_string(index + 1) + ": \"object\" must be a scene path";
    const std::string path = w["object"].get<std::string>();
    GameObject* target = FindPath(scene, path);
    if (!target) return "waypoint " + std::to_string(index + 1) + ": no object '" + path + "' in the scene";
    // The position is copied once; a target that moves later does not take the waypoint with it.
    at = target->transform.position();
  } else if (w.contains("at")) {
    if (!w["at"].is_number()) return "waypoint " + std::to_string(index + 1) + ": \"at\" must be a distance in metres";
    // Without a "track" the distance counts along "MainSpline".
    const std::string trackName = w.value("track", std::string("MainSpline"));
    lark::TrackSpline* spline = FindSpline(scene, trackName);
    if (!spline) return "waypoint " + std::to_string(index + 1) + ": no track '" + trackName + "' in the scene";
    at = spline->PointAtDistance(w["at"].get<float>());
  } else {
    return "waypoint " + std::to_string(index + 1) + " needs \"object\" or \"at\"";
  }
  if (w.contains("radius")) {
    if (!w["radius"].is_number()) return "waypoint " + std::to_string(index + 1) + ": \"radius\" must be a number";
    route.ReachRadius = w["radius"].get<float>();
  }
  // The object is made only after every check has passed, so a faulty waypoint leaves nothing
  // behind.
  auto& wp = Make("Waypoint " + std::to_string(index + 1), &mission);
  wp.transform.SetPosition(at);
  route.Waypoints.emplace_back(wp);
  return {};
}

}  // namespace

int BuildMissionsFromText(const lark::Scene& scene, const std::string& text, const std::string& fileName,
                          GameObject& root, MissionController& controller, const LevelMissionsParts& parts) {
  Json doc;
  std::string error;
  if (lark::ReadJsonText(text, doc, error) != lark::JsonFault::None) {
    lark::Log::Error("Error in mission file " + fileName + ": " + error);
    return 0;
  }
  if (!doc.is_object() || !doc.contains("missions") || !doc["missions"].is_array()) {
    lark::Log::Error("Error in mission file " + fileName + ": it needs a \"missions\" list");
    return 0;
  }
  int made = 0;
  const Json& list = doc["missions"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string where = "Error in mission file " + fileName + ", entry " + std::to_string(i + 1) + ": ";
    // A number written as 1.0 is refused like a text, because only JSON integers pass.
    if (!entry.is_object() || !entry.contains("MissionID") || !entry["MissionID"].is_number_integer()) {
      lark::Log::Error(where + "it needs a whole-number \"MissionID\"");
      continue;
    }
    const std::string name = "Mission " + std::to_string(entry["MissionID"].get<long long>());
    auto& obj = Make(name, &root);
    // The mission is hidden before its components are added, so none of them is added to an active
    // object.
    obj.SetActiveFlag(false);
    auto& info = obj.AddComponent<MissionInfo>();
    auto& route = obj.AddComponent<WaypointRoute>();
    std::string fault;
    for (const auto& [key, value] : entry.items()) {
      // The route is read further down, "train" is only for the mission screen, and "_" marks
      // notes; any other key is written to MissionInfo.
      if (key == "route" || key == "train" || key.starts_with("_")) continue;
      try {
        lark::WriteField(info, key, value);
      } catch (const std::exception& e) {
        fault = e.what();
        break;
      }
    }
    // The test for the key must come before entry["route"]: the entry is const, and a const JSON
    // object may not be indexed by a key it lacks.
    if (fault.empty() && (!entry.contains("route") || !entry["route"].is_array() || entry["route"].empty()))
      fault = "it needs a \"route\" of at least one waypoint";
    if (fault.empty())
      for (std::size_t w = 0; w < entry["route"].size() && fault.empty(); ++w)
        fault = AddWaypoint(scene, entry["route"][w], w, obj, route);
    if (!fault.empty()) {
      lark::Log::Error(where + fault);
      // The controller has not been given this mission yet, so it can go, along with the waypoints
      // already made under it, and the next entry is tried.
      lark::Runtime::Get().DestroyAtOnce(obj);
      continue;
    }
    if (parts.train) route.Train = parts.train->gameObject();
    route.DistancePanel = parts.boxes.distancePanel;
    route.DistanceText = parts.boxes.distanceText;
    // All routes share the controller's one arrow, so it has to be set before this function runs.
    if (controller.WaypointArrow) route.Arrow = controller.WaypointArrow;
    info.MainCameraOrbit = parts.orbitCamera;
    info.myShuntingSetController = parts.shuntingSets;
    controller.Missions.emplace_back(info);
    ++made;
  }
  return made;
}

MissionController& AddLevelMissions(lark::Scene& scene, const std::string& file, const LevelMissionsParts& parts) {
  auto& root = scene.CreateObject(kMissionsObject);
  auto& controller = root.AddComponent<MissionController>();
  controller.WaypointArrow = BuildArrow(nullptr);
  controller.WaypointArrow->SetActiveFlag(false);
  if (parts.train) controller.MyTrainController = parts.train;
  controller.MissionHelpMessage = parts.boxes.help;
  controller.NextMissionMessage = parts.boxes.nextMissionPanel;
  controller.MyAchievementMessage = parts.boxes.achievementMessage;
  // The train holds its interface under a more general type; if it is not a GUIController,
  // TicketLoading stays unset.
  if (parts.train && parts.train->MyGUIController)
    if (auto* gui = dynamic_cast<GUIController*>(parts.train->MyGUIController.Get()))
      controller.TicketLoading = gui->LoadingObject;
  std::ifstream in(file, std::ios::binary);
  // The caller still gets a working reference, only with no missions in it.
  if (!in) {
    lark::Log::Error("Error in mission file " + file + ": it cannot be read");
    return controller;
  }
  std::stringstream text;
  text << in.rdbuf();
  BuildMissionsFromText(scene, text.str(), file, root, controller, parts);
  return controller;
}

}  // namespace larkspur::content
