#pragma once
// MainWindow as the program's own code sees it: its description, the controls the
// handlers read and write, and the handlers bound to its events.

#include <optional>
#include <string>
#include <vector>

#include "app/check_box.h"
#include "app/command_line.h"
#include "app/common_dialog.h"
#include "app/edit_box.h"
#include "app/job_runner.h"
#include "app/message_box_display.h"
#include "app/progress_display.h"
#include "app/runtime.h"
#include "app/settings_store.h"
#include "app/user_folders.h"
#include "app/window_description.h"
#include "app/window_parts.h"

namespace morvane {

// The live window's controls and the desktop services its handlers talk to.
class MainWindow {
public:
    MainWindow(EditBox& pathBox, WindowParts& parts)
        : 编辑框1(pathBox),
          选择框1(parts.FindCheckBox("选择框1")),
          通用对话框1(parts.Dialogs()),
          messageBox(parts.MessageBoxes()),
          progress(parts.Progress()),
          settings(parts.Settings()),
          folders(parts.Folders()),
          jobs(parts.Jobs()),
          commandLine(parts.StartedWith()) {}

    EditBox& 编辑框1;
    CheckBox* 选择框1;  // 去除重复号码; null on a desktop that has none
    CommonDialog 通用对话框1;
    MessageBoxDisplay& messageBox;
    ProgressDisplay& progress;
    SettingsStore& settings;
    UserFolders& folders;
    JobRunner& jobs;
    CommandLine commandLine;

    // True while a handler waits for a job. A close asked for meanwhile asks the
    // user first; `closing` then gives the job up, and the window closes once the
    // handler is back. While `saving` the job can no longer be given up.
    bool busy = false;
    bool closing = false;
    bool saving = false;

    // Why the file given on the command line was not chosen, said once the window
    // is on the screen so the box has the window behind it.
    std::optional<Text> startupProblem;

    // What the user chose, in order: files, and folders that stand for the files
    // under them. Empty until a choice is confirmed.
    std::vector<Text> chosen;
};

const WindowDescription& MainWindowDescription();

// The program's start routine: loads MainWindow and runs the message loop. Returns 0.
int StartProgram(Runtime& runtime);

void OnMainWindowCreated(MainWindow& window);
// Once the window is on the screen for the first time.
void OnMainWindowShown(MainWindow& window);
void OnChooseFileClicked(MainWindow& window);
void OnExtractClicked(MainWindow& window);
// 选择框1 (去除重复号码) changed by the user: the new state is remembered.
void OnRemoveRepeatsClicked(MainWindow& window);

// A file chosen by any way in (the open dialog, the command line, a drop): into the
// path box, and its folder remembered for the next open dialog.
void ChooseFile(MainWindow& window, const Text& path);
// Several files or folders at once: the path box shows a summary of them (one file
// as ChooseFile does), the whole list in its tooltip.
void ChooseFiles(MainWindow& window, const std::vector<Text>& paths);

}  // namespace morvane
