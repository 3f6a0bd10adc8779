#pragma once
// Growing the window with the desktop's font. The window's places and sizes were
// laid out for a 9-point font; a larger system font would cut its texts off, so
// the window and every control grow together by one factor, the way dialog units
// grow on the platform the layout comes from. At the layout font nothing moves.

#include <vector>

namespace morvane {

// The point size the places and sizes were laid out for.
inline constexpr double kLayoutFontPoints = 9.0;

// What one control's text needs, in pixels of the current font, against the room
// its described rectangle gives it.
struct TextRoom {
    int needed = 0;
    int available = 0;
};

// 1 at the layout font; otherwise the larger of the font's growth over the layout
// font's (its line height over the layout font's) and what the widest-pressed
// text needs. Never below 1: a smaller font keeps the layout as it is.
double LayoutScale(double fontHeight, double layoutFontHeight, const std::vector<TextRoom>& texts);

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Edges scaled and rounded, so controls that touched still touch.
Rect Scaled(const Rect& rect, double scale);

}  // namespace morvane
