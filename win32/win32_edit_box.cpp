/*
 * Reads, writes, annotates and measures a named edit box, looking it up through
 * DescribedWindow::Control on every call and converting between the program's UTF-8 Text and the
 * control's UTF-16.
 */
#include "win32/win32_edit_box.h"

#include <windows.h>

#include "io/utf16_text.h"
#include "win32/display_only_edit.h"

namespace morvane {

Win32EditBox::Win32EditBox(const DescribedWindow& window, std::string storedName)
    : window_(window), storedName_(std::move(storedName)) {}

Text Win32EditBox::Content() const {
    HWND edit = window_.Control(storedName_, ControlKind::EditBox);
    if (!edit) return {};
    // One more character than the length for the terminating zero GetWindowTextW writes; the
    // string is then cut to the count it actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return Utf8FromUtf16(text);
}

void Win32EditBox::SetContent(const Text& text) {
    if (HWND edit = window_.Control(storedName_, ControlKind::EditBox))
        SetWindowTextW(edit, Utf16FromUtf8(text).c_str());
}

void Win32EditBox::SetToolTip(const Text& text) {
    if (HWND edit = window_.Control(storedName_, ControlKind::EditBox))
        SetDisplayOnlyEditTooltip(edit, Utf16FromUtf8(text));
}

bool Win32EditBox::Fits(const Text& text) const {
    HWND edit = window_.Control(storedName_, ControlKind::EditBox);
    // With no box there is nothing to overflow, so any text counts as fitting.
    if (!edit) return true;
    // The box's formatting rectangle (inside its margins), in the font it draws with.
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int room = format.right - format.left;
    const std::wstring wide = Utf16FromUtf8(text);
    HDC dc = GetDC(edit);
    // The box's own font is selected into its device context so the measured width matches what it
    // draws; the old font goes back before the context is released.
    HGDIOBJ original = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, original);
    ReleaseDC(edit, dc);
    return size.cx < room;  // the caret at the end takes a pixel too
}

}  // namespace morvane
