#pragma once
// Where a window first appears.

#include <windows.h>

namespace morvane {

// Top-left corner of an outer frame of this size centred on a screen; halves are
// truncated toward zero, so a window taller than the screen by one pixel still
// starts at the screen's top edge.
POINT CentredTopLeft(const RECT& screen, SIZE outerSize);

// The primary screen's rectangle, in screen coordinates.
RECT PrimaryScreen();

}  // namespace morvane
