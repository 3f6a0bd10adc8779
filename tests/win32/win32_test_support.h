#pragma once
// For the Windows desktop's tests: reading windows back through the system, pressing
// keys, and working a modal dialog or box from inside its own message loop.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win32/window_reading.h"

namespace morvane::test_support {

// The window's place in its parent's client area.
RECT PlaceOf(HWND hwnd);

// Posts the key's press and release to the focused window (Shift held down or
// not), then lets `handleMessages` handle them as the program's loop would.
void PressKey(UINT key, bool shift, const std::function<void()>& handleMessages);

// Calls `act` from inside the modal loop of each of the next `times` dialogs or
// message boxes of this thread to come up, with that dialog. `act` must close it.
void WhenDialogAppears(std::function<void(HWND dialog)> act, int times = 1);

// The dialog's push button with this text (access keys left out); null when none.
HWND ButtonOf(HWND dialog, const std::wstring& text);

}  // namespace morvane::test_support
