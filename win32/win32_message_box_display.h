#pragma once
// The program's message boxes on the Windows desktop: the system's own box, modal
// to the window it belongs to.

#include <windows.h>

#include "app/message_box_display.h"

namespace morvane {

class Win32MessageBoxDisplay : public MessageBoxDisplay {
public:
    // The window the boxes belong to; none, or one that is gone, makes them modal to
    // every window of the program.
    explicit Win32MessageBoxDisplay(HWND owner);
    void Show(const std::string& message, const std::string& caption) override;
    void ShowWarning(const std::string& message, const std::string& caption) override;
    // The system's own 是 and 否 (Yes and No on a system in another language).
    Answer Ask(const std::string& message, const std::string& caption, Answer preselected) override;

private:
    HWND owner_;
};

}  // namespace morvane
