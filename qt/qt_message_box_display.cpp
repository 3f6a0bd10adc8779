#include "qt/qt_message_box_display.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>

#include "app/message_box_width.h"

#include "qt/utf8_text.h"

namespace morvane {

namespace {

void ShowBox(QMessageBox::Icon icon, const std::string& message, const std::string& caption) {
    // No owner: the box centres on the screen, and application modality still
    // keeps every window of the program from taking input while it is open.
    QMessageBox box(icon, ToQString(caption), ToQString(message), QMessageBox::Ok);
    // Messages may carry file names; a name with "<" must not turn into markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // QMessageBox fixes its own size from its contents, so the least width goes in
    // as a spacer across the bottom of its grid.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int captionWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
        grid->addItem(
            new QSpacerItem(MessageBoxMinimumWidth(captionWidth), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

}  // namespace

void QtMessageBoxDisplay::Show(const std::string& message, const std::string& caption) {
    ShowBox(QMessageBox::NoIcon, message, caption);
}

void QtMessageBoxDisplay::ShowWarning(const std::string& message, const std::string& caption) {
    ShowBox(QMessageBox::Warning, message, caption);
}

}  // namespace morvane
