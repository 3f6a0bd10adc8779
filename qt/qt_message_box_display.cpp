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

// Returns the button that closed the box: the escape button for Esc or the title
// bar's close button, none when it was closed some other way.
QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, const std::string& message, const std::string& caption,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton preselected = QMessageBox::NoButton,
                                   QMessageBox::StandardButton escape = QMessageBox::NoButton) {
    // No owner: the box centres on the screen, and application modality still
    // keeps every window of the program from taking input while it is open.
    QMessageBox box(icon, ToQString(caption), ToQString(message), buttons);
    if (preselected != QMessageBox::NoButton) box.setDefaultButton(preselected);
    if (escape != QMessageBox::NoButton) box.setEscapeButton(escape);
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
    return box.standardButton(box.clickedButton());
}

}  // namespace

// 确定 takes the focus, as in the system's own boxes: Enter closes the box, and the
// message is not left selected, as it is when its label gets the focus instead.
void QtMessageBoxDisplay::Show(const std::string& message, const std::string& caption) {
    RunBox(QMessageBox::NoIcon, message, caption, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageBoxDisplay::ShowWarning(const std::string& message, const std::string& caption) {
    RunBox(QMessageBox::Warning, message, caption, QMessageBox::Ok, QMessageBox::Ok);
}

MessageBoxDisplay::Answer QtMessageBoxDisplay::Ask(const std::string& message, const std::string& caption,
                                                   Answer preselected) {
    const QMessageBox::StandardButton clicked =
        RunBox(QMessageBox::NoIcon, message, caption, QMessageBox::Yes | QMessageBox::No,
               preselected == Answer::Yes ? QMessageBox::Yes : QMessageBox::No, QMessageBox::No);
    return clicked == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

}  // namespace morvane
