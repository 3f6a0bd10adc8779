#include "qt/qt_edit_box.h"

#include <limits>

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include "qt/utf8_text.h"

namespace morvane {

QtEditBox::QtEditBox(QLineEdit* lineEdit) : lineEdit_(lineEdit) {
    // QLineEdit cuts its text at 32767 characters by default, which would hand
    // the extraction a different path from the one the user chose.
    if (lineEdit_) lineEdit_->setMaxLength(std::numeric_limits<int>::max());
}

std::string QtEditBox::Content() const {
    if (!lineEdit_) return {};
    return ToText(lineEdit_->text());
}

void QtEditBox::SetContent(const std::string& text) {
    if (!lineEdit_) return;
    lineEdit_->setText(ToQString(text));
}

}  // namespace morvane

namespace morvane {

void QtEditBox::SetToolTip(const std::string& text) {
    if (lineEdit_) lineEdit_->setToolTip(ToQString(text));
}

bool QtEditBox::Fits(const std::string& text) const {
    if (!lineEdit_) return true;
    // The room inside the frame and the line edit's own margins, as it draws its text.
    QStyleOptionFrame option;
    option.initFrom(lineEdit_);
    option.lineWidth = lineEdit_->hasFrame() ? lineEdit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QRect room = lineEdit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, lineEdit_);
    const QMargins margins = lineEdit_->textMargins();
    // QLineEdit keeps 2 pixels on either side of its text.
    const int width = room.width() - margins.left() - margins.right() - 4;
    return QFontMetrics(lineEdit_->font()).horizontalAdvance(ToQString(text)) <= width;
}

}  // namespace morvane
