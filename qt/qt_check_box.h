#pragma once
// A check box as the handlers see it, over a QCheckBox that the window owns.

#include <QCheckBox>
#include <QPointer>

#include "app/check_box.h"

namespace morvane {

class QtCheckBox : public CheckBox {
public:
    // A box whose widget is gone with its window reads as unchecked and ignores writes.
    explicit QtCheckBox(QCheckBox* box) : box_(box) {}
    bool Checked() const override { return box_ && box_->isChecked(); }
    void SetChecked(bool checked) override {
        if (box_) box_->setChecked(checked);
    }

private:
    QPointer<QCheckBox> box_;
};

}  // namespace morvane
