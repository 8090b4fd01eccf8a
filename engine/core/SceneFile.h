#pragma once
// Scene files: JSON under data/scenes/.
//
// { "objects": [ OBJECT, ... ] }
// OBJECT = { "name": "Train", "tag": "Player", "layer": 0, "active": true,
//            "position": [x, y, z], "rotation": [pitch, yaw, roll] (degrees), "scale": [x, y, z],
//            "template": "TemplateName",         (fills the object from a registered template)
//            "components": [ { "type": "TrainController", "enabled": true,
//                              "fields": { "CurrentSpeed": 3, "MyCarController": "Train/Cars" } } ],
//            "children": [ OBJECT, ... ] }
// Object references are paths of names from a root ("Train/Cars") or a plain object name.
// A malformed file fails to load with one error naming the file, line and column; a bad
// object entry or field is reported in one line naming the file and the entry, and skipped.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace lark {

class Scene;
class GameObject;

class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws SceneFileError when the file cannot be read or parsed.
void LoadSceneFile(Scene& scene, const std::string& path);
// Builds the objects of a parsed description into `scene`; `source` names it in messages.
void LoadSceneJson(Scene& scene, const nlohmann::json& doc, const std::string& source);
// Applies one OBJECT entry to an existing object (templates use this).
void ApplyObjectJson(GameObject& target, const nlohmann::json& entry, const std::string& source);

// "line L, column C" of a byte offset in a text.
std::string LineColumn(const std::string& text, std::size_t byte);

}  // namespace lark
