#pragma once
// A top-level window built from its description: a fixed frame of the described
// outer size centred on the primary screen, title bar, system menu, the close and
// minimise buttons, a taskbar button and the application's icon; its controls as
// child windows in control order, in the system's message font; Esc closes it,
// Enter and F1 do nothing. Tab and Shift+Tab move between its tab stops once the
// message loop passes its messages through IsDialogMessage. A click on a push
// button is reported by the control's stored name, files dropped on the window are
// handed over, and closing asks first. The places and sizes were laid out for a
// 9-point font at 96 DPI: the window and every control grow together for a larger
// font and for the screen's DPI.

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/window_description.h"
#include "app/window_session.h"
#include "win32/drop_target.h"
#include "win32/message_font.h"

namespace morvane {

class DescribedWindow {
public:
    // Builds the window and its controls hidden. Handle() is null when that failed.
    explicit DescribedWindow(const WindowDescription& description);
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

    // Destroys the window without asking the guard: the close has been decided.
    void CloseNow();
    // Runs the task from the message loop (or a dialog's) once what runs now is done;
    // never, should the window go first.
    void PostToLoop(std::function<void()> task);

    // From now on clicks, drops and the user's closing go to the session; until
    // then the window closes when asked and takes nothing.
    void Attach(WindowSession& session) { session_ = &session; }

    // How much the window has grown for the current font; 1 at the layout font. The
    // screen's DPI comes on top.
    double Scale() const { return scale_; }

private:
    struct Child {
        ControlDescription description;
        HWND hwnd = nullptr;
        int id = 0;
        // Its place among the described controls.
        std::size_t index = 0;
    };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void OnClose();
    LRESULT ControlColours(HDC dc, HWND control);
    void ArrangeTabStops();
    // The font, the growth for it and every place and size, for the screen's DPI.
    void LayOut(UINT dpi);
    const Child* ChildFor(HWND hwnd) const;
    const Child* ChildAt(std::size_t index) const;
    void RunPosted();

    WindowDescription description_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    double scale_ = 1.0;
    OwnedFont font_;
    std::vector<Child> children_;
    // The control that had the focus when the window last lost it; it gets the
    // focus back when the window is active again (after a dialog, say).
    HWND focus_ = nullptr;
    std::deque<std::function<void()>> posted_;
    WindowSession* session_ = nullptr;
    bool dropsRegistered_ = false;
};

}  // namespace morvane
