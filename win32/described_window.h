#pragma once
// A top-level window built from its description: a fixed frame of the described
// outer size centred on the primary screen, title bar, system menu, the close and
// minimise buttons, a taskbar button and the application's icon; its controls as
// child windows in control order, in the system's message font; Esc closes it,
// Enter and F1 do nothing. Tab and Shift+Tab move between its tab stops once the
// message loop passes its messages through IsDialogMessage. A click on a push
// button is reported by the control's stored name.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/window_description.h"
#include "win32/message_font.h"

namespace morvane {

class DescribedWindow {
public:
    using ClickReport = std::function<void(const std::string& storedName)>;

    // Builds the window and its controls hidden. Handle() is null when that failed.
    DescribedWindow(const WindowDescription& description, ClickReport clicked);
    // Destroys the window if it is still there.
    ~DescribedWindow();
    DescribedWindow(const DescribedWindow&) = delete;
    DescribedWindow& operator=(const DescribedWindow&) = delete;

    // Null once the window is gone.
    HWND Handle() const { return hwnd_; }
    // The control with this stored name and kind; null when there is none, or the
    // window is gone.
    HWND Control(const std::string& storedName, ControlKind kind) const;

    // Shows the window in its normal state, centred on the primary screen and
    // active, the focus on its first tab stop.
    void ShowCentred();

    // Runs one of the program's handlers on this window. A close asked for while a
    // handler runs (its dialogs and boxes open over the window) waits until the
    // handler has returned. An exception from it ends the program as a fatal error.
    void RunHandler(const std::function<void()>& handler);

private:
    struct Child {
        ControlDescription description;
        HWND hwnd = nullptr;
        int id = 0;
    };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void OnClose();
    LRESULT ControlColours(HDC dc, HWND control);
    void ArrangeTabStops();
    void ApplyDpi(UINT dpi);
    int Scaled(int value) const;
    const Child* ChildFor(HWND hwnd) const;

    WindowDescription description_;
    ClickReport clicked_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    OwnedFont font_;
    std::vector<Child> children_;
    // The control that had the focus when the window last lost it; it gets the
    // focus back when the window is active again (after a dialog, say).
    HWND focus_ = nullptr;
    int handlersRunning_ = 0;
    bool closeAsked_ = false;
};

}  // namespace morvane
