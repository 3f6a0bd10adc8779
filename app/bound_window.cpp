#include "app/bound_window.h"

namespace morvane {

namespace {
constexpr const char* kPathBoxName = "编辑框1";
constexpr const char* kCaption = "提示";
constexpr const char* kStopAndQuit = "正在提取QQ号码，要停止提取并退出吗？";
}  // namespace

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
    const std::vector<Text> paths = DroppedPaths(items);
    if (paths.empty() || main_.busy) return false;
    ChooseFiles(main_, paths);
    return true;
}

bool BoundWindow::WouldTakeDrop(const std::vector<DroppedItem>& items) { return !DroppedPaths(items).empty(); }

bool BoundWindow::CloseRequested() {
    if (!main_.busy) return true;
    // One question at a time, and none once the answer is 是: a second click on the
    // close button must not stack a second box over the first.
    if (main_.closing || asking_) return false;
    // Nothing can stop the saving any more, and nothing is lost by letting it end:
    // the window closes then, after the outcome has been told.
    if (main_.saving) {
        main_.closing = true;
        return false;
    }
    asking_ = true;
    const MessageBoxDisplay::Answer answer =
        main_.messageBox.Ask(kStopAndQuit, kCaption, MessageBoxDisplay::Answer::No);
    asking_ = false;
    // Should the job have reached its saving meanwhile, 是 comes too late to give it
    // up: it is saved whole, as if the question had come during the saving.
    if (answer == MessageBoxDisplay::Answer::Yes) main_.closing = true;
    return false;
}

}  // namespace morvane
