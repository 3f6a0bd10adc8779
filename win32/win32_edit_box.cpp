#include "win32/win32_edit_box.h"

#include <windows.h>

#include "io/utf16_text.h"

namespace morvane {

Win32EditBox::Win32EditBox(const DescribedWindow& window, std::string storedName)
    : window_(window), storedName_(std::move(storedName)) {}

Text Win32EditBox::Content() const {
    HWND edit = window_.Control(storedName_, ControlKind::EditBox);
    if (!edit) return {};
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return Utf8FromUtf16(text);
}

void Win32EditBox::SetContent(const Text& text) {
    if (HWND edit = window_.Control(storedName_, ControlKind::EditBox))
        SetWindowTextW(edit, Utf16FromUtf8(text).c_str());
}

}  // namespace morvane
