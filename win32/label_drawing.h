#pragma once
// A label drawn exactly as described: its own background and text colour, its
// alignment, one line unless it wraps, "&" as an ordinary character, and whatever
// doesn't fit cut off. The control is a Static window of style SS_OWNERDRAW (so
// that it keeps its text for screen readers); its parent calls this for WM_DRAWITEM.

#include <windows.h>

#include "app/window_description.h"

namespace morvane {

void DrawLabel(const DRAWITEMSTRUCT& item, const ControlDescription& label);

}  // namespace morvane
