/*
 * Shows the system message box through one helper that drops an owner no longer alive and picks
 * the modality from whether an owner remains.
 */
#include "win32/win32_message_box_display.h"

#include "io/utf16_text.h"

namespace morvane {

Win32MessageBoxDisplay::Win32MessageBoxDisplay(HWND owner) : owner_(owner) {}

namespace {

int ShowBox(HWND owner, UINT style, const std::string& message, const std::string& caption) {
    owner = owner && IsWindow(owner) ? owner : nullptr;
    // With an owner, the box blocks that owner; without one, MB_TASKMODAL disables the thread's
    // top-level windows instead.
    const UINT modality = owner ? MB_APPLMODAL : MB_TASKMODAL;
    return MessageBoxW(owner, Utf16FromUtf8(message).c_str(), Utf16FromUtf8(caption).c_str(), style | modality);
}

}  // namespace

void Win32MessageBoxDisplay::Show(const std::string& message, const std::string& caption) {
    ShowBox(owner_, MB_OK, message, caption);
}

void Win32MessageBoxDisplay::ShowWarning(const std::string& message, const std::string& caption) {
    ShowBox(owner_, MB_OK | MB_ICONWARNING, message, caption);
}

MessageBoxDisplay::Answer Win32MessageBoxDisplay::Ask(const std::string& message, const std::string& caption,
                                                      Answer preselected) {
    const UINT preselect = preselected == Answer::Yes ? MB_DEFBUTTON1 : MB_DEFBUTTON2;
    // Any result other than IDYES, including 0 when the box could not be shown, counts as No.
    return ShowBox(owner_, MB_YESNO | preselect, message, caption) == IDYES ? Answer::Yes : Answer::No;
}

}  // namespace morvane
