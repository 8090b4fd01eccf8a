#pragma once
// A component that writes every hook call into a shared journal, for lifecycle tests.
#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/Component.h"
#include "core/GameObject.h"

namespace lark::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
  LARK_CLASS(Recorder)
  std::string Label = "r";
  int Updates = 0;
  float Speed = 0.0f;
  Ref<GameObject> Other;
  Ref<Recorder> Peer;
  std::vector<float> Values;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    ++Updates;
    Note("Update");
  }
  void OnInterface() override { Note("OnInterface"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int AddSpeed(float by) {
    Speed += by;
    return static_cast<int>(Speed);
  }
  void Note(const std::string& what) { Journal().push_back(Label + "." + what); }
};

}  // namespace lark::test
