/*
 * Paints an owner-drawn label from its ControlDescription: DrawLabel fills the item rectangle with
 * the background, draws the text in the control's own font and the theme-adjusted colour, and maps
 * the described alignments to DrawText flags through the two helpers below. Wrapped text is
 * measured first and then shifted down by hand.
 */
#include "win32/label_drawing.h"

#include <string>

#include "io/utf16_text.h"
#include "win32/colors.h"

namespace morvane {

namespace {

// Left, and any value outside the listed ones, falls through to DT_LEFT; the vertical helper does
// the same with DT_TOP.
UINT HorizontalFlags(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Centre:
            return DT_CENTER;
        case HorizontalAlignment::Right:
            return DT_RIGHT;
        case HorizontalAlignment::Left:
            break;
    }
    return DT_LEFT;
}

UINT VerticalFlags(VerticalAlignment alignment) {
    switch (alignment) {
        case VerticalAlignment::Centre:
            return DT_VCENTER;
        case VerticalAlignment::Bottom:
            return DT_BOTTOM;
        case VerticalAlignment::Top:
            break;
    }
    return DT_TOP;
}

}  // namespace

void DrawLabel(const DRAWITEMSTRUCT& item, const ControlDescription& label) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    FillRect(dc, &area, BrushFor(label.backColor));

    // The font the control was given with WM_SETFONT; with none, the device context keeps its
    // current font and nothing is restored afterwards.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    // Its own colour on a light theme; on a dark one black would vanish.
    const Color colour = LabelTextColour(label.textColor, ThemeOver(label.backColor));
    // A disabled label draws in the system's grey text, whatever its described colour.
    SetTextColor(dc, IsWindowEnabled(item.hwndItem) ? ToColorRef(colour) : GetSysColor(COLOR_GRAYTEXT));

    const std::wstring text = Utf16FromUtf8(label.text);
    const int length = static_cast<int>(text.size());
    UINT flags = HorizontalFlags(label.horizontalAlignment) | DT_NOPREFIX;
    if (!label.wordWrap) {
        DrawTextW(dc, text.c_str(), length, &area, flags | VerticalFlags(label.verticalAlignment) | DT_SINGLELINE);
    } else {
        // Wrapped text is placed vertically by hand: DrawText aligns only single lines.
        RECT measured = area;
        const int height = DrawTextW(dc, text.c_str(), length, &measured, flags | DT_WORDBREAK | DT_CALCRECT);
        // Spare height: a 100-pixel area and 40 pixels of text leave 60, so centring moves the top
        // down 30 and bottom alignment moves it 60. Text taller than the area leaves it
        // top-aligned and cut off.
        const int room = (area.bottom - area.top) - height;
        if (room > 0 && label.verticalAlignment == VerticalAlignment::Centre) area.top += room / 2;
        if (room > 0 && label.verticalAlignment == VerticalAlignment::Bottom) area.top += room;
        DrawTextW(dc, text.c_str(), length, &area, flags | DT_WORDBREAK);
    }
    if (oldFont) SelectObject(dc, oldFont);
}

}  // namespace morvane
