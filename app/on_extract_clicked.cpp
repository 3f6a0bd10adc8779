// 按钮2 ("提取QQ"): the program's one job, from the chosen files (and the files in
// the chosen folders) to the file the user names in the save dialog. The job runs on a thread of its own while the
// window stays alive, and the user can give it up at any moment.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/chosen_inputs.h"
#include "app/dialog_folders.h"
#include "app/extraction_job.h"
#include "app/main_window.h"
#include "app/paths.h"
#include "app/problem_in_chinese.h"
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
constexpr const char* kNothingFound = "所选的文件夹里没有可提取的文件。";
constexpr const char* kSomeFailedCaption = "部分文件无法读取";
constexpr const char* kExtracting = "正在提取QQ号码……\n";
// A box taller than the screen would hide its own OK button.
constexpr std::size_t kFailuresListed = 12;

// Through any link or hard link: an input the user named, replaced by its own
// numbers, would be lost for good.
bool NamedInputIsOutput(const std::vector<Input>& inputs, const Text& outputPath) {
    const std::optional<FileIdentity> output = RegularFileAt(outputPath);
    if (!output) return false;
    return std::any_of(inputs.begin(), inputs.end(), [&output](const Input& input) {
        return input.kind == Input::Kind::File && !input.foundInFolder && RegularFileAt(input.path) == output;
    });
}

std::string FailureList(const std::vector<InputFailure>& failures) {
    std::string text = "以下 " + std::to_string(failures.size()) + " 个文件无法读取：";
    for (std::size_t i = 0; i < failures.size(); ++i) {
        if (i == kFailuresListed) {
            text += "\n……另有 " + std::to_string(failures.size() - i) + " 个文件";
            break;
        }
        text += "\n" + failures[i].path + "：" + InChinese(failures[i].reason);
    }
    return text;
}

void ShowFailure(MainWindow& window, const std::string& caption, const std::string& what, const std::string& path,
                 const std::string& reason) {
    window.messageBox.ShowWarning(what + path + "\n" + reason, caption);
}

}  // namespace

void OnExtractClicked(MainWindow& window) {
    if (window.chosen.empty()) {
        window.messageBox.Show("请选择文件！", kCaption);
        return;
    }
    CommonDialog& dialog = window.通用对话框1;
    // Listed again now: the folders may have changed since they were chosen.
    std::vector<Input> inputs = ListChosenInputs(window.chosen, DocumentPatterns(dialog.Filter));
    const auto firstFile =
        std::find_if(inputs.begin(), inputs.end(), [](const Input& input) { return input.kind == Input::Kind::File; });
    if (firstFile == inputs.end()) {
        window.messageBox.Show(kNothingFound, kCaption);
        return;
    }
    const std::string firstPath = firstFile->path;
    dialog.SetKind(CommonDialog::SaveKind);
    dialog.Title = "另存为";
    dialog.InitialDirectory = SaveDialogFolder(firstPath, window.folders, dialog);
    dialog.FileName = kProposedName;
    // A name typed without its type gets the one the type list offers.
    dialog.DefaultExtension = "txt";
    std::string outputPath;
    for (;;) {
        if (!dialog.Open()) return;
        outputPath = dialog.FileName;
        if (!NamedInputIsOutput(inputs, outputPath)) break;
        // Nothing is written; the user chooses again, in the folder just chosen.
        window.messageBox.Show(kOutputIsInput, kCaption);
        dialog.InitialDirectory = SaveDialogFolder(outputPath, window.folders, dialog);
        dialog.FileName = kProposedName;
    }
    // A file found in a folder that is the output (the list of an earlier run, saved
    // there) is passed over without a word, as the command line does.
    if (const std::optional<FileIdentity> output = RegularFileAt(outputPath)) {
        std::erase_if(inputs, [&output](const Input& input) {
            return input.kind == Input::Kind::File && RegularFileAt(input.path) == output;
        });
    }

    const bool several = inputs.size() > 1;
    const bool dropRepeats = window.选择框1 && window.选择框1->Checked();
    // Shared with its thread, which may outlive this handler: a job given up while
    // its read is blocked ends only when that read does.
    auto job = std::make_shared<ExtractionJob>(
        inputs, outputPath, dropRepeats ? NumberListSink::Repeats::Drop : NumberListSink::Repeats::Keep);
    window.jobs.Start([job] { job->Run(); });
    const auto label = [&job, several, &firstPath, count = inputs.size()]() -> std::string {
        const JobPosition position = job->Position();
        const std::string name = NameInFolder(position.path.empty() ? firstPath : position.path);
        if (!several) return kExtracting + name;
        return kExtracting + name + "\n第 " + std::to_string(std::max<std::size_t>(position.number, 1)) + " 个，共 " +
               std::to_string(count) + " 个";
    };
    if (WatchUntilEndOrGivenUp(window, *job, label(), "正在保存……\n" + NameInFolder(outputPath), label)) return;

    const JobOutcome outcome = job->Outcome();
    switch (outcome.kind) {
        case JobOutcome::Kind::Done:
            if (outcome.failures.empty()) {
                window.messageBox.Show("完成！", kCaption);
            } else {
                window.messageBox.ShowWarning("已从 " + std::to_string(outcome.inputsRead) +
                                                  " 个文件中提取QQ号码，保存到：" + outputPath + "\n" +
                                                  FailureList(outcome.failures),
                                              kSomeFailedCaption);
            }
            break;
        case JobOutcome::Kind::CannotRead:
            if (!several) {
                ShowFailure(window, kReadFailedCaption, kCannotRead, firstPath, InChinese(outcome.reason));
            } else {
                // The old output, if any, is untouched: nothing was committed.
                window.messageBox.ShowWarning(
                    "没有一个文件能够读取，没有写入：" + outputPath + "\n" + FailureList(outcome.failures),
                    kReadFailedCaption);
            }
            break;
        case JobOutcome::Kind::CannotWrite:
            ShowFailure(window, kWriteFailedCaption, kCannotWrite, outputPath, outcome.reason);
            break;
        case JobOutcome::Kind::SearchFailed:
            // The old output, if any, is untouched: nothing was committed.
            window.messageBox.ShowWarning("无法提取QQ号码：" + inputs[outcome.failedInput].path, kSearchFailedCaption);
            break;
        case JobOutcome::Kind::GivenUp:
            // The user asked for it; the old output, if any, is untouched.
            break;
    }
}

}  // namespace morvane
