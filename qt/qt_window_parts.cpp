#include "qt/qt_window_parts.h"

#include <QCheckBox>
#include <QLineEdit>

#include "qt/utf8_text.h"

namespace morvane {

QtWindowParts::QtWindowParts(QWidget* window, CommandLine commandLine)
    : window_(window), progress_(window), commandLine_(std::move(commandLine)) {}

EditBox* QtWindowParts::FindEditBox(const std::string& storedName) {
    if (auto found = editBoxes_.find(storedName); found != editBoxes_.end()) return found->second.get();
    if (!window_) return nullptr;
    auto* lineEdit = window_->findChild<QLineEdit*>(ToQString(storedName));
    if (!lineEdit) return nullptr;
    return editBoxes_.emplace(storedName, std::make_unique<QtEditBox>(lineEdit)).first->second.get();
}

CheckBox* QtWindowParts::FindCheckBox(const std::string& storedName) {
    if (auto found = checkBoxes_.find(storedName); found != checkBoxes_.end()) return found->second.get();
    if (!window_) return nullptr;
    auto* box = window_->findChild<QCheckBox*>(ToQString(storedName));
    if (!box) return nullptr;
    return checkBoxes_.emplace(storedName, std::make_unique<QtCheckBox>(box)).first->second.get();
}

}  // namespace morvane
