#pragma once
// Stored colours as the Win32 drawing calls take them.

#include <windows.h>

#include "app/colour_contrast.h"
#include "app/window_description.h"

namespace morvane {

// The face colour is the system's button-face colour, looked up at each call so
// that a change of the desktop's colours shows at the next paint.
COLORREF ToColorRef(const Color& color);

// One of the system's colours (COLOR_WINDOW, ...) as stored colours are.
Color SystemColour(int index);

// What a control's text colour is checked against: the background it is drawn on
// and the system's text colour, which is light on a dark or high-contrast theme.
ThemeColours ThemeOver(const Color& background);

// A brush of the colour: the system's own for the face colour, otherwise one made
// for it. Brushes made here last for the whole run; a window has only a few colours.
HBRUSH BrushFor(const Color& color);

}  // namespace morvane
