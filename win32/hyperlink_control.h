#pragma once
// The hyperlink label on the Windows desktop: a small owner-drawn child window that
// draws what HyperlinkLabel says (its text in its colour, red while the pointer is
// over it), shows the hand pointer, and opens the address on a left-button press.

#include <windows.h>

#include <memory>

#include "app/hyperlink_label.h"
#include "app/url_opener.h"

namespace morvane {

// Creates the control as a child of `parent` at `place`; it keeps the label and the
// opener until its window is destroyed. Null when the window could not be made.
HWND CreateHyperlinkControl(HWND parent, int id, const RECT& place, DWORD style, HyperlinkLabel label,
                            std::unique_ptr<UrlOpener> opener);

// The label behind a hyperlink control; null for any other window.
const HyperlinkLabel* HyperlinkLabelOf(HWND control);

}  // namespace morvane
