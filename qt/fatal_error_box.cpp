/*
 * Shows a fatal message in a modal Qt box, or nothing before the application object exists.
 */
#include "qt/fatal_error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "qt/utf8_text.h"

namespace morvane {

void ShowFatalErrorBox(const std::string& message) {
    if (!QApplication::instance()) return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Morvane"), ToQString(message), QMessageBox::Ok);
    // Plain text: markup-like characters show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace morvane
