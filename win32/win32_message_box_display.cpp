#include "win32/win32_message_box_display.h"

#include "io/utf16_text.h"

namespace morvane {

Win32MessageBoxDisplay::Win32MessageBoxDisplay(HWND owner) : owner_(owner) {}

void Win32MessageBoxDisplay::Show(const std::string& message, const std::string& caption) {
    // No icon, one OK button.
    HWND owner = owner_ && IsWindow(owner_) ? owner_ : nullptr;
    const UINT modality = owner ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(owner, Utf16FromUtf8(message).c_str(), Utf16FromUtf8(caption).c_str(), MB_OK | modality);
}

}  // namespace morvane
