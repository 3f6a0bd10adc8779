#pragma once
// The child window that stands for one described control.

#include <windows.h>

#include "app/window_description.h"

namespace morvane {

// Creates the control's window as a child of `parent` at `place`, visible, enabled
// and a tab stop as described, without a font. Null for the common dialog component,
// which has no window, and when the window could not be made.
HWND CreateControlWindow(HWND parent, const ControlDescription& control, int id, const RECT& place);

}  // namespace morvane
