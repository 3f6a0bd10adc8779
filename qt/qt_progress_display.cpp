#include "qt/qt_progress_display.h"

#include <chrono>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>

#include "qt/utf8_text.h"

namespace morvane {

namespace {

constexpr int kSteps = ProgressPolicy::kSteps;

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
    dialog_->setMinimumDuration(static_cast<int>(policy_.ShowAfter().count()));
    // The job, not the bar reaching its end, decides when the dialog goes.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);  // starts the dialog's clock
    started_.start();
    policy_.Begin();
    // A second click on 提取QQ would start a second job inside this one; and the
    // dialog's own close must be held back while saving.
    qApp->installEventFilter(this);
}

bool QtProgressDisplay::Update(std::uint64_t done, std::uint64_t total) {
    if (!dialog_) return true;
    if (const int step = policy_.Step(done, total); step == ProgressPolicy::kBusy) {
        if (dialog_->maximum() != 0) dialog_->setRange(0, 0);
    } else {
        if (dialog_->maximum() != kSteps) dialog_->setRange(0, kSteps);
        if (step != dialog_->value()) dialog_->setValue(step);
    }
    // The dialog shows itself only when its value changes.
    if (!dialog_->isVisible() && policy_.ShowNow(std::chrono::milliseconds(started_.elapsed()), dialog_->wasCanceled()))
        dialog_->show();
    return policy_.IsSaving() || !dialog_->wasCanceled();
}

void QtProgressDisplay::SetLabel(const std::string& label) {
    if (dialog_ && !policy_.IsSaving()) dialog_->setLabelText(ToQString(label));
}

void QtProgressDisplay::Saving(const std::string& label) {
    if (!dialog_) return;
    policy_.Saving();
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
    policy_.End();
    if (qApp) qApp->removeEventFilter(this);
    delete dialog_.data();
}

bool QtProgressDisplay::eventFilter(QObject* watched, QEvent* event) {
    // Its close button and Esc would hide the dialog with the saving still going on.
    if (policy_.IsSaving() && watched == dialog_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (policy_.IsSaving() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == dialog_) {
        return true;
    }
    if (owner_ && IsUserInput(event->type()) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == owner_) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace morvane
