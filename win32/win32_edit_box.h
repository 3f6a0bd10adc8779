#pragma once
// An edit box of a live window as the handlers see it.

#include <string>

#include "app/edit_box.h"
#include "win32/described_window.h"

namespace morvane {

class Win32EditBox : public EditBox {
public:
    // The edit box is looked up in the window at each use: once the window is gone
    // the box reads as empty and ignores writes.
    Win32EditBox(const DescribedWindow& window, std::string storedName);
    Text Content() const override;
    void SetContent(const Text& text) override;
    void SetToolTip(const Text& text) override;
    bool Fits(const Text& text) const override;

private:
    const DescribedWindow& window_;
    std::string storedName_;
};

}  // namespace morvane
