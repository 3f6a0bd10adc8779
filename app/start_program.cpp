// The program's start routine and the one handler that runs before the loop.

#include "app/main_window.h"
#include "io/files.h"
#include "io/folder_listing.h"

namespace morvane {

int StartProgram(Runtime& runtime) {
    runtime.Initialize();
    // A window that failed to load leaves nothing alive, so the loop returns at
    // once and the program ends normally; there is nothing useful to add.
    runtime.LoadWindow(MainWindowDescription());
    runtime.RunMessageLoop();
    return 0;
}

// `morvane FILE...` starts with the files and folders chosen. One that is missing
// or unreadable is refused at once, and said so: the path box holds the others
// rather than failing only after the user has named an output.
void OnMainWindowCreated(MainWindow& window) {
    if (window.选择框1) {
        const std::optional<Text> removeRepeats = window.settings.Read(kRemoveRepeatsKey);
        window.选择框1->SetChecked(removeRepeats == "1");
    }
    std::vector<Text> taken;
    for (const Text& path : FilesToOpen(window.commandLine)) {
        // A folder is taken as it is: what it holds is listed when the job runs.
        const std::optional<FileFacts> facts = LookAt(path);
        const bool folder = facts && facts->type == FileFacts::Type::Folder;
        if (const FileStatus status = folder ? FileStatus::Success() : CheckReadable(path); !status) {
            window.startupProblem = window.startupProblem.value_or("") + (window.startupProblem ? "\n" : "") +
                                    "无法读取文件：" + path + "\n" + status.reason();
            continue;
        }
        taken.push_back(path);
    }
    ChooseFiles(window, taken);
}

void OnMainWindowShown(MainWindow& window) {
    if (!window.startupProblem) return;
    const Text problem = std::move(*window.startupProblem);
    window.startupProblem.reset();
    window.messageBox.ShowWarning(problem, "无法打开文件");
}

}  // namespace morvane
