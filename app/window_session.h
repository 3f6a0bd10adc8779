#pragma once
// One window's life as every desktop lives it: the description bound to the
// handlers, the created handler, the window shown, the shown handler; each handler
// run in one place that turns its failure into the fatal error and holds a close
// back until no handler runs; the Tab chain, the first focus and the places and
// sizes for the desktop's font. A desktop builds and places what it is told and
// reports what happens; the rules are all here, once.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bound_window.h"
#include "app/dropped_files.h"
#include "app/layout_scale.h"
#include "app/window_description.h"
#include "app/window_parts.h"

namespace morvane {

// The tab stops in the order Tab visits them (indices into the controls): lowest
// tab order first, control order among equals. A common dialog is never a stop.
std::vector<std::size_t> TabChain(const WindowDescription& description);

// The control that has the focus first: the usable (visible, enabled) tab stop with
// the lowest order, the last one in control order among equals. None without one.
std::optional<std::size_t> FirstFocus(const WindowDescription& description);

// What the desktop's current font makes of the window's texts.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Pixels the text takes on one line in the current font.
    virtual int Width(const std::string& text) = 0;
    // The room a push button keeps beside its text (its frame and margins), and a
    // check box (its box and the gap after it), in the current font's pixels.
    virtual int ButtonPadding() = 0;
    virtual int CheckBoxPadding() = 0;
    // Line heights of the current font and of the same face at the layout's points.
    virtual double FontHeight() = 0;
    virtual double LayoutFontHeight() = 0;
};

// The pixels per inch the places and sizes were laid out for.
inline constexpr int kLayoutDpi = 96;

struct WindowLayout {
    // The growth for the font alone; 1 at the layout font.
    double scale = 1.0;
    // One a control, in control order, in the screen's pixels.
    std::vector<Rect> controls;
    Rect outer;
};

// Every place and size for the current font and the screen's pixels per inch (a
// desktop that scales for the screen itself keeps the layout's).
WindowLayout LayOutWindow(const WindowDescription& description, TextMeasure& measure, int dpi = kLayoutDpi);

// What the session needs done to its window, in the desktop's own terms.
class SessionWindow {
public:
    virtual ~SessionWindow() = default;
    // False once the window is closed.
    virtual bool Alive() const = 0;
    // In its normal state, centred on the primary screen, active, the focus on the
    // first focus.
    virtual void ShowCentred() = 0;
    // Closes the window for good: the session has decided, nothing is asked again.
    virtual void Close() = 0;
    // Runs the task from the event loop once what runs now is done.
    virtual void PostToLoop(std::function<void()> task) = 0;
};

class WindowSession {
public:
    // Null when the parts lack a control the handlers need.
    static std::unique_ptr<WindowSession> Load(const WindowDescription& description, WindowParts& parts,
                                               SessionWindow& window);

    // The created handler with the window still hidden; then, if it is to be seen
    // and the handler left it open, the window shown and, from the loop so that a
    // box it opens comes up over the drawn window, the shown handler.
    void Start();

    // What the desktop reports. Each runs its handler through RunHandler.
    void Clicked(const std::string& storedName);
    // Files dropped on the window; false when the drop is refused.
    bool Dropped(const std::vector<DroppedItem>& items);
    static bool WouldTakeDrop(const std::vector<DroppedItem>& items) { return BoundWindow::WouldTakeDrop(items); }

    // The user asks to close the window: true when it may close now. While a
    // handler runs (its boxes and dialogs over the window, or its job) the close
    // waits for it; one that waits for a job asks the user first, and is dropped
    // on 否.
    bool CloseRequested();

    // Runs one of the program's handlers. No exception may travel through the
    // desktop's dispatch: a failure ends the program as a fatal error. Once the
    // last running handler is back, a close held back meanwhile happens.
    void RunHandler(const std::function<void()>& handler);

    MainWindow& Main() { return bound_->Main(); }

private:
    WindowSession(const WindowDescription& description, std::unique_ptr<BoundWindow> bound, SessionWindow& window);

    bool visible_;
    std::unique_ptr<BoundWindow> bound_;
    SessionWindow& window_;
    int handlersRunning_ = 0;
    bool closeHeld_ = false;
};

}  // namespace morvane
