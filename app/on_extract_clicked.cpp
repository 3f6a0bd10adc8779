// 按钮2 ("提取QQ"): the program's one job, from the chosen input file to the file the
// user names in the save dialog. The job runs on a thread of its own while the
// window stays alive, and the user can give it up at any moment.

#include <memory>
#include <optional>
#include <string>

#include "app/dialog_folders.h"
#include "app/extraction_job.h"
#include "app/main_window.h"
#include "app/paths.h"
#include "app/watched_job.h"
#include "io/file_identity.h"

namespace morvane {

namespace {

constexpr const char* kCaption = "提示";
constexpr const char* kCannotRead = "无法读取文件：";
constexpr const char* kCannotWrite = "无法写入文件：";
constexpr const char* kReadFailedCaption = "读取失败";
constexpr const char* kWriteFailedCaption = "保存失败";
constexpr const char* kSearchFailedCaption = "提取失败";
constexpr const char* kProposedName = "QQ号码.txt";
constexpr const char* kOutputIsInput = "不能保存到正在提取的文件本身，请另选一个文件名。";

// Through any link or hard link: the input replaced by its own numbers would be
// lost for good.
bool IsTheInput(const Text& inputPath, const Text& outputPath) {
    const std::optional<FileIdentity> input = RegularFileAt(inputPath);
    return input && RegularFileAt(outputPath) == input;
}

void ShowFailure(MainWindow& window, const std::string& caption, const std::string& what, const std::string& path,
                 const std::string& reason) {
    window.messageBox.ShowWarning(what + path + "\n" + reason, caption);
}

}  // namespace

void OnExtractClicked(MainWindow& window) {
    if (window.编辑框1.Content().empty()) {
        window.messageBox.Show("请选择文件！", kCaption);
        return;
    }
    const std::string inputPath = window.编辑框1.Content();
    CommonDialog& dialog = window.通用对话框1;
    dialog.SetKind(CommonDialog::SaveKind);
    dialog.Title = "另存为";
    dialog.InitialDirectory = SaveDialogFolder(inputPath, window.folders, dialog);
    dialog.FileName = kProposedName;
    // A name typed without its type gets the one the type list offers.
    dialog.DefaultExtension = "txt";
    std::string outputPath;
    for (;;) {
        if (!dialog.Open()) return;
        outputPath = dialog.FileName;
        if (!IsTheInput(inputPath, outputPath)) break;
        // Nothing is written; the user chooses again, in the folder just chosen.
        window.messageBox.Show(kOutputIsInput, kCaption);
        dialog.InitialDirectory = SaveDialogFolder(outputPath, window.folders, dialog);
        dialog.FileName = kProposedName;
    }

    // Shared with its thread, which may outlive this handler: a job given up while
    // its read is blocked ends only when that read does.
    auto job = std::make_shared<ExtractionJob>(inputPath, outputPath);
    window.jobs.Start([job] { job->Run(); });
    if (WatchUntilEndOrGivenUp(window, *job, "正在提取QQ号码……\n" + NameInFolder(inputPath),
                               "正在保存……\n" + NameInFolder(outputPath)))
        return;

    const JobOutcome outcome = job->Outcome();
    switch (outcome.kind) {
        case JobOutcome::Kind::Done:
            window.messageBox.Show("完成！", kCaption);
            break;
        case JobOutcome::Kind::CannotRead:
            ShowFailure(window, kReadFailedCaption, kCannotRead, inputPath, outcome.reason);
            break;
        case JobOutcome::Kind::CannotWrite:
            ShowFailure(window, kWriteFailedCaption, kCannotWrite, outputPath, outcome.reason);
            break;
        case JobOutcome::Kind::SearchFailed:
            // The old output, if any, is untouched: nothing was committed.
            window.messageBox.ShowWarning("无法提取QQ号码：" + inputPath, kSearchFailedCaption);
            break;
        case JobOutcome::Kind::GivenUp:
            // The user asked for it; the old output, if any, is untouched.
            break;
    }
}

}  // namespace morvane
