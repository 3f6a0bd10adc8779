#include "win32/colors.h"

#include <map>

namespace morvane {

COLORREF ToColorRef(const Color& color) {
    return color.systemFace ? GetSysColor(COLOR_BTNFACE) : RGB(color.red, color.green, color.blue);
}

HBRUSH BrushFor(const Color& color) {
    if (color.systemFace) return GetSysColorBrush(COLOR_BTNFACE);
    static std::map<COLORREF, HBRUSH> made;
    const COLORREF value = ToColorRef(color);
    HBRUSH& brush = made[value];
    if (!brush) brush = CreateSolidBrush(value);
    return brush;
}

}  // namespace morvane
