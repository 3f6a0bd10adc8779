#pragma once
// Where a window first appears: centred on the primary screen, on both desktops.

#include "app/layout_scale.h"

namespace morvane {

// The outer frame of this size centred on the screen; halves are truncated toward
// zero, so a window taller than the screen by one pixel still starts at the
// screen's top edge.
Rect CentredFrame(const Rect& screen, int width, int height);

}  // namespace morvane
