// The program's start routine and the one handler that runs before the loop.

#include "app/main_window.h"
#include "io/files.h"

namespace morvane {

int StartProgram(Runtime& runtime) {
    runtime.Initialize();
    // A window that failed to load leaves nothing alive, so the loop returns at
    // once and the program ends normally; there is nothing useful to add.
    runtime.LoadWindow(MainWindowDescription());
    runtime.RunMessageLoop();
    return 0;
}

// `morvane FILE` starts with FILE chosen. One that is missing, unreadable or a
// folder is refused at once: the path box stays empty rather than failing only
// after the user has named an output.
void OnMainWindowCreated(MainWindow& window) {
    const std::optional<Text> file = FileToOpen(window.commandLine);
    if (!file) return;
    if (const FileStatus status = CheckReadable(*file); !status) {
        window.startupProblem = "无法读取文件：" + *file + "\n" + status.reason();
        return;
    }
    ChooseFile(window, *file);
}

void OnMainWindowShown(MainWindow& window) {
    if (!window.startupProblem) return;
    const Text problem = std::move(*window.startupProblem);
    window.startupProblem.reset();
    window.messageBox.ShowWarning(problem, "无法打开文件");
}

}  // namespace morvane
