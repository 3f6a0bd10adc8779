#include "win32/win32_window_parts.h"

namespace morvane {

Win32WindowParts::Win32WindowParts(const DescribedWindow& window, CommandLine commandLine)
    : window_(window),
      fileDialog_(window.Handle()),
      messageBox_(window.Handle()),
      progress_(window.Handle()),
      commandLine_(std::move(commandLine)) {}

EditBox* Win32WindowParts::FindEditBox(const std::string& storedName) {
    if (auto found = editBoxes_.find(storedName); found != editBoxes_.end()) return found->second.get();
    if (!window_.Control(storedName, ControlKind::EditBox)) return nullptr;
    return editBoxes_.emplace(storedName, std::make_unique<Win32EditBox>(window_, storedName)).first->second.get();
}

CheckBox* Win32WindowParts::FindCheckBox(const std::string& storedName) {
    if (auto found = checkBoxes_.find(storedName); found != checkBoxes_.end()) return found->second.get();
    if (!window_.Control(storedName, ControlKind::CheckBox)) return nullptr;
    return checkBoxes_.emplace(storedName, std::make_unique<Win32CheckBox>(window_, storedName)).first->second.get();
}

}  // namespace morvane
