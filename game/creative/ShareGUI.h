#pragma once
// The share and import windows of the creative scene. The share window shows the current
// environment's share code, selected for copying, with a copy button; the import window takes
// a pasted code and, when the code is readable and fits this scene, replaces the environment
// with it and closes. A refused code keeps the window open with the reason under the field and
// changes nothing, neither in the scene nor in the SettingsStore.
#include <string>

#include "core/Attributes.h"
#include "ui/InputField.h"
#include "ui/Text.h"

namespace larkspur {

class CustomEnvironment;

class ShareGUI : public lark::Component {
  LARK_CLASS(ShareGUI)

 public:
  lark::Ref<lark::GameObject> ShareLevelGUI;        // the share window
  lark::Ref<lark::GameObject> ImportLevelGUI;       // the import window
  lark::Ref<lark::ui::InputField> ShareLevelText;   // holds the generated code
  lark::Ref<lark::ui::InputField> ImportLevelText;  // the player pastes a code here
  lark::Ref<lark::ui::Text> ImportMessage;          // why a code was refused
  lark::Ref<CustomEnvironment> MyCustomEnvironment;

  void ShowShareGUI();
  void CopyText();
  void ShowImportGUI();
  void PasteText();  // the clipboard into the import field
  // Applies the import field's code; false when it was refused.
  bool StartImport();
  void HideShareGUI();
  bool IsWindowActive();

  void Start() override;

 private:
  void Tell(const std::string& message);
};

}  // namespace larkspur
