#include "win32/colors.h"

#include <map>

namespace morvane {

COLORREF ToColorRef(const Color& color) {
    return color.systemFace ? GetSysColor(COLOR_BTNFACE) : RGB(color.red, color.green, color.blue);
}

Color SystemColour(int index) {
    const COLORREF c = GetSysColor(index);
    return Color::Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

ThemeColours ThemeOver(const Color& background) {
    const COLORREF back = ToColorRef(background);
    return {Color::Rgb(GetRValue(back), GetGValue(back), GetBValue(back)), SystemColour(COLOR_WINDOWTEXT)};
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
