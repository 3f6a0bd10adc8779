#pragma once
// A live edit box, as the handlers read and write it.

#include "app/text.h"

namespace morvane {

class EditBox {
public:
    virtual ~EditBox() = default;
    virtual Text Content() const = 0;
    // The tooltip follows: it shows the whole text, which a narrow box may cut.
    virtual void SetContent(const Text& text) = 0;
    // A tooltip other than the content, once the content is set (the whole list of
    // files behind a short summary).
    virtual void SetToolTip(const Text& text) { (void)text; }
    // Whether `text` shows whole in the box at its present size and font.
    virtual bool Fits(const Text& text) const {
        (void)text;
        return true;
    }
};

}  // namespace morvane
