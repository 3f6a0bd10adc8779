/*
 * Reads and sets the tick of a named check box, found afresh through DescribedWindow::Control on
 * every call.
 */
#include "win32/win32_check_box.h"

#include <windows.h>

#include <utility>

namespace morvane {

Win32CheckBox::Win32CheckBox(const DescribedWindow& window, std::string storedName)
    : window_(window), storedName_(std::move(storedName)) {}

bool Win32CheckBox::Checked() const {
    HWND box = window_.Control(storedName_, ControlKind::CheckBox);
    // An indeterminate box reads as unticked as well, since only BST_CHECKED counts.
    return box && SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32CheckBox::SetChecked(bool checked) {
    if (HWND box = window_.Control(storedName_, ControlKind::CheckBox))
        SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace morvane
