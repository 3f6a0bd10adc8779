/*
 * Turns a font size and the room texts need into one growth factor, never below 1, and scales
 * rectangles by it.
 */
#include "app/layout_scale.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

int ScaledEdge(int edge, double scale) { return static_cast<int>(std::lround(edge * scale)); }

}  // namespace

double LayoutScale(double fontHeight, double layoutFontHeight, const std::vector<TextRoom>& texts) {
    double scale = 1.0;
    if (layoutFontHeight > 0) scale = std::max(scale, fontHeight / layoutFontHeight);
    for (const TextRoom& text : texts) {
        if (text.available > 0) scale = std::max(scale, static_cast<double>(text.needed) / text.available);
    }
    return scale;
}

// Edges are scaled, not sizes: left 8 and width 248 at 1.25 give left 10, right edge 320 and width
// 310.
Rect Scaled(const Rect& rect, double scale) {
    const int left = ScaledEdge(rect.left, scale), top = ScaledEdge(rect.top, scale);
    return {left, top, ScaledEdge(rect.left + rect.width, scale) - left,
            ScaledEdge(rect.top + rect.height, scale) - top};
}

}  // namespace morvane
