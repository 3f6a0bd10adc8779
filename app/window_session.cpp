/*
 * Drives one window from a bound description: the created handler, showing, the shown handler
 * posted to the loop, clicks, drops and close requests all pass through RunHandler. RunHandler
 * counts handlers that are running, nested ones included, so a close the user asks for meanwhile
 * is held and carried out when the outermost one returns. Alongside it, the Tab chain, the first
 * focus and the scaled layout are worked out from the description alone.
 */
#include "app/window_session.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/fatal_error.h"

namespace morvane {

std::vector<std::size_t> TabChain(const WindowDescription& description) {
    const std::vector<ControlDescription>& controls = description.controls;
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // A common dialog is left out even when its description marks it as a tab stop.
        if (controls[i].tabStop && controls[i].kind != ControlKind::CommonDialog) stops.push_back(i);
    }
    // Stable, so equal tab orders keep control order: tab orders 2, 1, 2 give the chain 1, 0, 2.
    std::stable_sort(stops.begin(), stops.end(),
                     [&](std::size_t a, std::size_t b) { return controls[a].tabOrder < controls[b].tabOrder; });
    return stops;
}

std::optional<std::size_t> FirstFocus(const WindowDescription& description) {
    std::optional<std::size_t> first;
    for (const std::size_t i : TabChain(description)) {
        const ControlDescription& c = description.controls[i];
        // Hidden or disabled stops are skipped; since the chain is ascending, only later stops
        // with the same order as the first usable one can replace it.
        if (!c.visible || c.disabled) continue;
        // The chain holds equals in control order, so the later one wins a tie.
        if (!first || c.tabOrder <= description.controls[*first].tabOrder) first = i;
    }
    return first;
}

// Lengths convert to screen pixels rounded to nearest: at 144 dpi a length of 75 gives
// (75*144+48)/96 = 113, where 112.5 is exact.
WindowLayout LayOutWindow(const WindowDescription& description, TextMeasure& measure, int dpi) {
    // Rounded as the layout's platform rounds its pixel conversions.
    const auto toScreen = [dpi](int length) { return (length * dpi + kLayoutDpi / 2) / kLayoutDpi; };
    std::vector<TextRoom> texts;
    for (const ControlDescription& control : description.controls) {
        // An edit box's text is the user's, and may run on out of sight.
        if (control.text.empty() || control.kind == ControlKind::EditBox) continue;
        const int padding = control.kind == ControlKind::PushButton ? measure.ButtonPadding()
                            : control.kind == ControlKind::CheckBox ? measure.CheckBoxPadding()
                                                                    : 0;
        // Each text's need (its measured width plus the control's padding) is paired with the room
        // the control has at this dpi.
        texts.push_back({measure.Width(control.text) + padding, toScreen(control.width)});
    }
    WindowLayout layout;
    layout.scale = LayoutScale(measure.FontHeight(), measure.LayoutFontHeight(), texts);
    // Font growth and the dpi ratio multiply: scale 1.25 at 120 dpi gives 1.5625; at the layout
    // dpi the scale is used as it is.
    const double factor = dpi == kLayoutDpi ? layout.scale : layout.scale * dpi / kLayoutDpi;
    // Every control gets a rectangle, including those with no text, so the indices match the
    // description's controls.
    for (const ControlDescription& control : description.controls)
        layout.controls.push_back(Scaled({control.left, control.top, control.width, control.height}, factor));
    layout.outer = Scaled({0, 0, description.window.width, description.window.height}, factor);
    return layout;
}

std::unique_ptr<WindowSession> WindowSession::Load(const WindowDescription& description, WindowParts& parts,
                                                   SessionWindow& window) {
    std::unique_ptr<BoundWindow> bound = BoundWindow::Bind(description, parts);
    if (!bound) return nullptr;
    // The constructor is private, so the session is built with new here rather than through
    // make_unique.
    return std::unique_ptr<WindowSession>(new WindowSession(description, std::move(bound), window));
}

WindowSession::WindowSession(const WindowDescription& description, std::unique_ptr<BoundWindow> bound,
                             SessionWindow& window)
    : visible_(description.window.visible), bound_(std::move(bound)), window_(window) {}

void WindowSession::Start() {
    RunHandler([this] { bound_->Created(); });
    // The created handler may already have closed the window, and a window described as hidden is
    // never shown.
    if (!window_.Alive() || !visible_) return;
    window_.ShowCentred();
    // The shown handler is wrapped in RunHandler inside the posted task, so it is counted and can
    // hold a close like any other.
    window_.PostToLoop([this] { RunHandler([this] { bound_->Shown(); }); });
}

void WindowSession::Clicked(const std::string& storedName) {
    RunHandler([&] { bound_->Clicked(storedName); });
}

bool WindowSession::Dropped(const std::vector<DroppedItem>& items) {
    bool taken = false;
    RunHandler([&] { taken = bound_->Dropped(items); });
    return taken;
}

bool WindowSession::CloseRequested() {
    // Asked even while a handler runs: one that waits for a job asks the user, who
    // may give the job up; the window then goes once the handler is back.
    if (!bound_->CloseRequested()) return false;
    // The bound window has agreed, but a running handler still owns its boxes or job, so the close
    // is only remembered.
    if (handlersRunning_ > 0) {
        closeHeld_ = true;
        return false;
    }
    return true;
}

// The counter is raised before the handler and lowered after it, even when a failure was caught,
// so nested calls from inside a handler are counted.
void WindowSession::RunHandler(const std::function<void()>& handler) {
    ++handlersRunning_;
    try {
        handler();
    } catch (...) {
        EndWithFatalError(std::current_exception());
    }
    --handlersRunning_;
    // Only the outermost handler returning, with the window still alive, may close it.
    if (handlersRunning_ > 0 || !window_.Alive()) return;
    // A close is done either because the user asked during a handler, or because the bound window
    // reports one pending.
    if (closeHeld_ || bound_->ClosePending()) {
        closeHeld_ = false;
        window_.Close();
    }
}

}  // namespace morvane
