#include "qt/qt_progress_display.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>

#include "qt/utf8_text.h"

namespace morvane {

namespace {

// Per mille rather than bytes: the bar counts in int, and inputs pass 2 GiB.
constexpr int kSteps = 1000;
constexpr int kShowAfterMs = 500;

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
    }
}

}  // namespace

QtProgressDisplay::~QtProgressDisplay() { End(); }

void QtProgressDisplay::Begin(const std::string& label) {
    End();
    owner_ = window_ ? window_.data() : QApplication::activeWindow();
    dialog_ = new QProgressDialog(ToQString(label), ToQString("取消"), 0, kSteps, owner_);
    if (owner_) dialog_->setWindowTitle(owner_->windowTitle());
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setMinimumDuration(kShowAfterMs);
    // The job, not the bar reaching its end, decides when the dialog goes.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);  // starts the dialog's clock
    started_.start();
    saving_ = false;
    // A second click on 提取QQ would start a second job inside this one; and the
    // dialog's own close must be held back while saving.
    qApp->installEventFilter(this);
}

bool QtProgressDisplay::Update(std::uint64_t done, std::uint64_t total) {
    if (!dialog_) return true;
    if (saving_) {
        // A busy bar, whatever the job reports.
    } else if (total == 0) {
        dialog_->setRange(0, 0);  // size unknown (a pipe, a FIFO): a moving bar
    } else {
        if (dialog_->maximum() != kSteps) dialog_->setRange(0, kSteps);
        const int value = static_cast<int>(std::min(done, total) * kSteps / total);
        if (value != dialog_->value()) dialog_->setValue(value);
    }
    // The dialog shows itself only when its value changes; a job whose first step
    // takes longer than the wait must not stay hidden.
    if (!dialog_->isVisible() && !dialog_->wasCanceled() && started_.elapsed() >= kShowAfterMs) dialog_->show();
    return saving_ || !dialog_->wasCanceled();
}

void QtProgressDisplay::SetLabel(const std::string& label) {
    if (dialog_ && !saving_) dialog_->setLabelText(ToQString(label));
}

void QtProgressDisplay::Saving(const std::string& label) {
    if (!dialog_) return;
    saving_ = true;
    // 取消, Esc and the close button all reach the dialog's cancel() through this
    // one signal.
    QObject::disconnect(dialog_, SIGNAL(canceled()), dialog_, SLOT(cancel()));
    // A cancel that came just before was too late; the dialog, which hid itself
    // for it, comes back at once to say what is happening instead.
    if (dialog_->wasCanceled()) {
        dialog_->reset();
        dialog_->show();
    }
    if (auto* cancel = dialog_->findChild<QPushButton*>()) cancel->setEnabled(false);
    dialog_->setLabelText(ToQString(label));
    dialog_->setRange(0, 0);
}

void QtProgressDisplay::End() {
    saving_ = false;
    if (qApp) qApp->removeEventFilter(this);
    delete dialog_.data();
}

bool QtProgressDisplay::eventFilter(QObject* watched, QEvent* event) {
    // Its close button and Esc would hide the dialog with the saving still going on.
    if (saving_ && watched == dialog_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (saving_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == dialog_) {
        return true;
    }
    if (owner_ && IsUserInput(event->type()) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == owner_) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace morvane
