#pragma once
// The Windows desktop's runtime: the process's set-up, the program's windows built
// from their descriptions with their events bound to the handlers, and the message
// loop, which ends when the last window is gone.

#include <windows.h>

#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/runtime.h"

namespace morvane {

class DescribedWindow;
class MainWindow;

class Win32Runtime : public Runtime {
public:
    // Starts OLE on this thread (the shell's dialogs and drag and drop need it) and
    // the common controls, and takes the command line, the program's own path left
    // out, with the folder it was started in.
    Win32Runtime();
    // Destroys the windows still there, then ends OLE: last of all.
    ~Win32Runtime() override;
    Win32Runtime(const Win32Runtime&) = delete;
    Win32Runtime& operator=(const Win32Runtime&) = delete;

    void Initialize() override;
    bool LoadWindow(const WindowDescription& description) override;
    void RunMessageLoop() override;

    // Handles every message waiting now as the loop does, then returns.
    void HandleWaitingMessages();

    // The window loaded last (its Handle() is null once it is gone), or null before
    // any was loaded.
    DescribedWindow* Window() const;
    // The window loaded last as the handlers see it, or null before any was loaded.
    MainWindow* LoadedMainWindow() const;

private:
    struct LoadedWindow;

    bool AnyWindowAlive() const;

    bool oleStarted_ = false;
    CommandLine commandLine_;
    // Every window loaded, kept for the whole run: its handlers refer to it.
    std::vector<std::unique_ptr<LoadedWindow>> loaded_;
};

}  // namespace morvane
