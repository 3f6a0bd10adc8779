#pragma once
// The screen a window first appears on.

#include "app/layout_scale.h"

namespace morvane {

// The primary screen's rectangle, in screen coordinates.
Rect PrimaryScreen();

}  // namespace morvane
