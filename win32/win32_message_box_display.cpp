#include "win32/win32_message_box_display.h"

#include "io/utf16_text.h"

namespace morvane {

Win32MessageBoxDisplay::Win32MessageBoxDisplay(HWND owner) : owner_(owner) {}

namespace {

void ShowBox(HWND owner, UINT icon, const std::string& message, const std::string& caption) {
    owner = owner && IsWindow(owner) ? owner : nullptr;
    const UINT modality = owner ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(owner, Utf16FromUtf8(message).c_str(), Utf16FromUtf8(caption).c_str(), MB_OK | icon | modality);
}

}  // namespace

void Win32MessageBoxDisplay::Show(const std::string& message, const std::string& caption) {
    ShowBox(owner_, 0, message, caption);
}

void Win32MessageBoxDisplay::ShowWarning(const std::string& message, const std::string& caption) {
    ShowBox(owner_, MB_ICONWARNING, message, caption);
}

}  // namespace morvane
