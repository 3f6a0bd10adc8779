#pragma once
// A live check box, as the handlers read and set it. A click of the user's (or the
// space bar on it) reaches the program as a click on the control; a state set here
// does not.

namespace morvane {

class CheckBox {
public:
    virtual ~CheckBox() = default;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

}  // namespace morvane
