#pragma once
// A check box of a live window as the handlers see it.

#include <string>

#include "app/check_box.h"
#include "win32/described_window.h"

namespace morvane {

class Win32CheckBox : public CheckBox {
public:
    // Looked up in the window at each use: once the window is gone the box reads as
    // unticked and ignores changes.
    Win32CheckBox(const DescribedWindow& window, std::string storedName);
    bool Checked() const override;
    // The system tells the window nothing of a change made here, unlike a click.
    void SetChecked(bool checked) override;

private:
    const DescribedWindow& window_;
    std::string storedName_;
};

}  // namespace morvane
