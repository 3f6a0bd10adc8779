#pragma once
// An edit box the program writes and the user only reads. A disabled edit box
// would do that too, but Windows draws its text in the grey-text colour whatever
// the box's colours, unreadable in dark and high-contrast schemes. This one is a
// read-only box that refuses the focus and the mouse instead: it takes no typing,
// pasting or selecting, yet draws in the colours its parent gives it, keeps the
// end of a long text in view (a path's file name), shows the whole text as a
// tooltip and offers 复制 on a right click.

#include <windows.h>

#include <string>

namespace morvane {

// The style to create it with, from the one a disabled edit box would get.
DWORD DisplayOnlyEditStyle(DWORD disabledStyle);

// Turns a just-created edit box into a display-only one. False when the system
// refused; the box then stays an ordinary read-only one.
bool MakeDisplayOnly(HWND edit);

// The tooltip that shows the box's whole text; null for any other window.
HWND DisplayOnlyEditTooltip(HWND edit);

// Has the tooltip show `text` instead of the box's text (the whole of what a short
// text stands for), and 复制 copy it, until the box's text is set again.
void SetDisplayOnlyEditTooltip(HWND edit, const std::wstring& text);

}  // namespace morvane
