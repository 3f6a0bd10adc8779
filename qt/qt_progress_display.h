#pragma once
// Progress of a long job on the Qt desktop: a progress dialog with a cancel button,
// which appears only once the job has run for about half a second. The window it
// belongs to takes no clicks or keys meanwhile, yet can still be closed: the
// dialog is not modal, since a modal one would keep the close button from working.
// Once the job is saving, nothing in the dialog cancels any more: its 取消 is greyed
// out, and Esc and its own close button do nothing.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>

#include "app/progress_display.h"
#include "app/progress_policy.h"

namespace morvane {

class QtProgressDisplay : public QObject, public ProgressDisplay {
    Q_OBJECT
public:
    // The dialog belongs to `owner`, the window whose handler runs the job; without
    // one, to the window active when the job begins.
    explicit QtProgressDisplay(QWidget* owner = nullptr) : window_(owner) {}
    ~QtProgressDisplay() override;

    void Begin(const std::string& label) override;
    bool Update(std::uint64_t done, std::uint64_t total) override;
    void SetLabel(const std::string& label) override;
    void Saving(const std::string& label) override;
    void End() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Guarded: the dialog is a child of the active window and dies with it.
    QPointer<QProgressDialog> dialog_;
    QPointer<QWidget> window_;
    QPointer<QWidget> owner_;
    QElapsedTimer started_;
    ProgressPolicy policy_;
};

}  // namespace morvane
