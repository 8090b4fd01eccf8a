/*
 * Runs the two windows that turn the environment into a share code and a pasted code back into an
 * environment. Sharing refreshes the controller's state record and generates the code from it.
 * Importing goes the other way in stages: the text is decoded into a separate record, checked
 * against the scene, then moved into the controller and loaded. Both stages that can refuse a code
 * come before the first change to the controller.
 */
#include "creative/ShareGUI.h"

#include "core/Log.h"
#include "creative/CustomEnvironment.h"
#include "ui/Clipboard.h"

namespace larkspur {

using lark::Log;

void ShareGUI::Start() { HideShareGUI(); }

// A window whose reference is not set counts as closed.
bool ShareGUI::IsWindowActive() {
  return (ShareLevelGUI && ShareLevelGUI->ActiveFlag()) || (ImportLevelGUI && ImportLevelGUI->ActiveFlag());
}

void ShareGUI::ShowShareGUI() {
  if (ShareLevelGUI) ShareLevelGUI->SetActiveFlag(true);
  std::string code;
  if (MyCustomEnvironment) {
    // The state record must be refreshed before the code is generated, since the code is built
    // from that record.
    MyCustomEnvironment->GenerateCurrentState();
    code = MyCustomEnvironment->MyState.GenerateShareCode();
  } else {
    Log::Error("ShareGUI: MyCustomEnvironment is not set; there is no environment to share");
  }
  if (ShareLevelText) {
    // Without a controller the code is empty, which also replaces any code left from an earlier
    // showing.
    ShareLevelText->SetText(code);
    ShareLevelText->SelectAll();
  }
}

void ShareGUI::CopyText() {
  if (!ShareLevelText) return;
  lark::ui::Clipboard::SetText(ShareLevelText->text());
}

void ShareGUI::ShowImportGUI() {
  if (ImportLevelGUI) ImportLevelGUI->SetActiveFlag(true);
  // Clears the reason left by an earlier refusal, which would otherwise appear to apply to the
  // next code.
  Tell("");
}

void ShareGUI::PasteText() {
  if (!ImportLevelText) return;
  ImportLevelText->SetText(lark::ui::Clipboard::GetText());
  Tell("");
}

void ShareGUI::Tell(const std::string& message) {
  if (ImportMessage) ImportMessage->SetText(message);
}

bool ShareGUI::StartImport() {
  if (!ImportLevelText || !MyCustomEnvironment) {
    Log::Error("ShareGUI: StartImport needs ImportLevelText and MyCustomEnvironment");
    return false;
  }
  // Read into a record of its own: the scene's state changes only once the code is accepted.
  CurrentState read;
  if (!read.LoadShareCode(ImportLevelText->text())) {
    Tell(read.LastError());
    return false;
  }
  // A code can decode correctly and still not fit this scene, for example in its number of tracks,
  // so this second check runs before anything is replaced.
  if (auto unfit = MyCustomEnvironment->CheckState(read.MyStateInfo)) {
    Log::Info("Exception in LoadShareCode: " + *unfit);
    Tell("This share code cannot be used: " + *unfit + ".");
    return false;
  }
  MyCustomEnvironment->MyState.MyStateInfo = std::move(read.MyStateInfo);
  // The load reads the controller's own record, so the move above has to come first.
  MyCustomEnvironment->LoadFromState(MyCustomEnvironment->MyState);
  HideShareGUI();
  return true;
}

void ShareGUI::HideShareGUI() {
  if (ShareLevelGUI) ShareLevelGUI->SetActiveFlag(false);
  if (ImportLevelGUI) ImportLevelGUI->SetActiveFlag(false);
}

// The strings are the names these members are registered under, so renaming a member in C++ does
// not require changing its string.
void ShareGUI::Describe(lark::ClassBuilder<ShareGUI>& c) {
  c.Field("ShareLevelGUI", &ShareGUI::ShareLevelGUI);
  c.Field("ImportLevelGUI", &ShareGUI::ImportLevelGUI);
  c.Field("ShareLevelText", &ShareGUI::ShareLevelText);
  c.Field("ImportLevelText", &ShareGUI::ImportLevelText);
  c.Field("ImportMessage", &ShareGUI::ImportMessage);
  c.Field("MyCustomEnvironment", &ShareGUI::MyCustomEnvironment);
  c.Op("ShowShareGUI", &ShareGUI::ShowShareGUI);
  c.Op("CopyText", &ShareGUI::CopyText);
  c.Op("ShowImportGUI", &ShareGUI::ShowImportGUI);
  c.Op("PasteText", &ShareGUI::PasteText);
  c.Op("StartImport", &ShareGUI::StartImport);
  c.Op("HideShareGUI", &ShareGUI::HideShareGUI);
  c.Op("IsWindowActive", &ShareGUI::IsWindowActive);
}

}  // namespace larkspur
