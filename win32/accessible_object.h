#pragma once
// What a screen reader is told about a control whose system default says too little:
// the owner-drawn link, which the system knows only as a nameless client area, and the
// path box, whose name can't come from a label beside it. Everything not said here
// comes from the system's own object for the window, so moving, hit-testing and
// focus stay as the system reports them.

#include <windows.h>

#include <functional>
#include <string>

namespace morvane {

struct AccessibleDescription {
    std::string name;           // empty: the system's
    long role = 0;              // a ROLE_SYSTEM_* value; 0: the system's
    std::string defaultAction;  // empty: the system's
    std::function<void()> doDefaultAction;
    long addedStates = 0;  // STATE_SYSTEM_* flags added to the system's
};

// The answer to WM_GETOBJECT: the described object for the client area (OBJID_CLIENT),
// 0 for anything else, which the caller hands to DefWindowProc or the control's own
// procedure. `describe` is called on each question, so the answers follow the control.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, std::function<AccessibleDescription()> describe);

// Gives a control of a system class (the edit box, an owner-drawn static) the name,
// and where given the role, a screen reader reads for it.
void DescribeSystemControl(HWND control, const std::string& name, long role = 0);

// Gives a check box its name, the check-button role, whether it is ticked and a
// default action that ticks or clears it, as Windows says of one anyway; said here
// too for systems that know buttons only as client areas (Wine).
void DescribeCheckBox(HWND box, const std::string& name);

}  // namespace morvane
