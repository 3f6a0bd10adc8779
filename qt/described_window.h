#pragma once
// A top-level window built from its description: its controls as children named
// by their stored names, a fixed outer size, Esc to close, and the first focus
// and Tab chain that the control order gives.

#include <QAbstractButton>
#include <QSize>
#include <QWidget>

#include <string>
#include <vector>

#include "app/dropped_files.h"
#include "app/window_description.h"
#include "app/window_session.h"

namespace morvane {

class DescribedWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window and its controls hidden.
    explicit DescribedWindow(const WindowDescription& description);

    // Shows the window in its normal state, centred on the primary screen.
    void ShowCentred();

    // Closes the window without asking the guard: the close has been decided.
    void CloseNow();
    // True once the window has closed (it is deleted from the loop later).
    bool Closed() const { return closed_; }

    // From now on clicks, drops and the user's closing go to the session; until
    // then the window closes when asked and takes nothing.
    void Attach(WindowSession& session) { session_ = &session; }

    // How much the window has grown for the current font; 1 at the layout font.
    double Scale() const { return scale_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControl(const ControlDescription& control);
    void ReportClicks(QAbstractButton* button, const std::string& storedName);
    void ArrangeFocus(const WindowDescription& description);
    // Places and sizes the window and its controls for the current font.
    void LayOut();
    void KeepOuterSize();

    WindowDescription description_;
    QSize outerSize_;
    double scale_ = 1.0;
    bool built_ = false;
    bool closeDecided_ = false;
    bool closed_ = false;
    WindowSession* session_ = nullptr;
};

}  // namespace morvane
