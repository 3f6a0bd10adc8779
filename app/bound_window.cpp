#include "app/bound_window.h"

namespace morvane {

namespace {
constexpr const char* kPathBoxName = "编辑框1";
}

std::unique_ptr<BoundWindow> BoundWindow::Bind(const WindowDescription& description, WindowParts& parts) {
    EditBox* pathBox = parts.FindEditBox(kPathBoxName);
    if (!pathBox) return nullptr;
    return std::unique_ptr<BoundWindow>(new BoundWindow(description, *pathBox, parts));
}

BoundWindow::BoundWindow(const WindowDescription& description, EditBox& pathBox, WindowParts& parts)
    : description_(description), main_(pathBox, parts) {}

void BoundWindow::Created() {
    if (description_.window.onCreated) description_.window.onCreated(main_);
}

void BoundWindow::Shown() { OnMainWindowShown(main_); }

void BoundWindow::Clicked(const std::string& storedName) {
    for (const ControlDescription& control : description_.controls) {
        if (control.name == storedName && control.onClick) {
            control.onClick(main_);
            return;
        }
    }
}

bool BoundWindow::Dropped(const std::vector<DroppedItem>& items) {
    const std::optional<Text> file = DroppedFile(items);
    if (!file || main_.busy) return false;
    ChooseFile(main_, *file);
    return true;
}

bool BoundWindow::WouldTakeDrop(const std::vector<DroppedItem>& items) { return DroppedFile(items).has_value(); }

bool BoundWindow::CloseRequested() {
    if (!main_.busy) return true;
    main_.closing = true;
    return false;
}

}  // namespace morvane
