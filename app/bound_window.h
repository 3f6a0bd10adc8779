#pragma once
// A live window joined to the program's handlers: MainWindow put together from the
// parts the desktop found, and the description's events routed to their handlers.
// A desktop only reports what happened (created, a control clicked by stored name).

#include <memory>
#include <string>
#include <vector>

#include "app/dropped_files.h"
#include "app/main_window.h"
#include "app/window_description.h"
#include "app/window_parts.h"

namespace morvane {

class BoundWindow {
public:
    // Null when the parts lack a control the handlers need (the path box).
    static std::unique_ptr<BoundWindow> Bind(const WindowDescription& description, WindowParts& parts);

    void Created();
    // The window is on the screen for the first time.
    void Shown();
    // Runs the click handler of the control with this stored name, if it has one.
    void Clicked(const std::string& storedName);
    // Files or folders dropped on the window: chosen as if picked in the open
    // dialog. False when the drop is refused.
    bool Dropped(const std::vector<DroppedItem>& items);
    // Whether a drag carrying these would be taken, for the desktop's drop pointer.
    static bool WouldTakeDrop(const std::vector<DroppedItem>& items);

    // The user asks to close the window. True when it may close now. While a
    // handler waits for a job the user is asked first whether to give the job up
    // and quit; either way this says false, and if the answer was 是 the desktop
    // closes the window once ClosePending() says so after the handler has returned.
    bool CloseRequested();
    bool ClosePending() const { return main_.closing && !main_.busy; }

    MainWindow& Main() { return main_; }

private:
    BoundWindow(const WindowDescription& description, EditBox& pathBox, WindowParts& parts);

    WindowDescription description_;
    MainWindow main_;
    bool asking_ = false;
};

}  // namespace morvane
