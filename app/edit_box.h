#pragma once
// A live edit box, as the handlers read and write it.

#include "app/text.h"

namespace morvane {

class EditBox {
public:
    virtual ~EditBox() = default;
    virtual Text Content() const = 0;
    virtual void SetContent(const Text& text) = 0;
};

}  // namespace morvane
