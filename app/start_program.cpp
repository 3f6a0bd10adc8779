// The program's start routine and the one handler that runs before the loop.

#include "app/main_window.h"

namespace morvane {

int StartProgram(Runtime& runtime) {
    runtime.Initialize();
    // A window that failed to load leaves nothing alive, so the loop returns at
    // once and the program ends normally; there is nothing useful to add.
    runtime.LoadWindow(MainWindowDescription());
    runtime.RunMessageLoop();
    return 0;
}

// `morvane FILE` starts with FILE chosen; a missing one is reported when 提取QQ
// reads it, as for a file that vanished after it was picked.
void OnMainWindowCreated(MainWindow& window) {
    if (const std::optional<Text> file = FileToOpen(window.commandLine)) ChooseFile(window, *file);
}

}  // namespace morvane
