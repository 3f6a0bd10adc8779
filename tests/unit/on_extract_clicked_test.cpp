#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "cli/extract_command.h"

#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unprivileged.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

using test_support::FakeEditBox;
using test_support::RecordingMessageBox;
using test_support::ScriptedFileDialog;
using test_support::ScriptedProgress;
using test_support::TempFolder;

// Members are built in the order they are declared, so parts_ exists before the references into
// it, and window_ comes last, built from editBox_ and parts_.
class OnExtractClickedTest : public ::testing::Test {
protected:
    // What the folder holds: no temporary file may be left behind.
    std::vector<std::string> FolderEntries() const { return folder_.Entries(); }

    void Click(const std::string& inputPath, std::optional<std::string> outputPath) {
        // Clearing the earlier choice first means an empty inputPath leaves nothing chosen, which
        // is how the warning case is reached.
        window_.chosen.clear();
        if (!inputPath.empty()) ChooseFile(window_, inputPath);
        // std::nullopt makes the save dialog report a cancel.
        fileDialog_.answer = std::move(outputPath);
        OnExtractClicked(window_);
    }

    using Messages = RecordingMessageBox::Shown;
    const Messages& messages() const { return messageBox_.shown; }

    // The name given has Chinese characters and a space, so the paths the window handles contain
    // both.
    TempFolder folder_{"morvane 提取 "};
    FakeEditBox editBox_;
    test_support::ScriptedParts parts_;
    // The check box the window reads to decide whether repeats are dropped, and whose state it
    // stores in settings.
    test_support::FakeCheckBox& removeRepeats_ = parts_.checkBoxes["选择框1"];
    ScriptedFileDialog& fileDialog_ = parts_.dialog;
    RecordingMessageBox& messageBox_ = parts_.messageBox;
    ScriptedProgress& progress_ = parts_.progress;
    MainWindow window_{editBox_, parts_};
};

TEST_F(OnExtractClickedTest, EmptyPathOnlyWarns) {
    // Even with an output answer ready, an empty choice stops before the save dialog, before any
    // progress, and before anything is written.
    Click("", folder_.PathOf("out.txt"));
    EXPECT_EQ(messages(), (Messages{{"请选择文件！", "提示"}}));
    EXPECT_TRUE(fileDialog_.requests.empty());
    EXPECT_TRUE(progress_.labels.empty());
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(OnExtractClickedTest, CancelledSaveDialogReadsAndWritesNothing) {
    const std::string input = folder_.WriteFile("in.txt", "12345");
    // The stale name shows that the dialog's FileName is reset to the proposed QQ号码.txt before the
    // dialog is shown.
    window_.通用对话框1.FileName = "something else";
    Click(input, std::nullopt);

    ASSERT_EQ(fileDialog_.requests.size(), 1u);
    EXPECT_EQ(fileDialog_.requests[0].mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(fileDialog_.requests[0].proposedName, "QQ号码.txt");
    EXPECT_EQ(window_.通用对话框1.Kind(), CommonDialog::SaveKind);
    EXPECT_EQ(window_.通用对话框1.FileName, "QQ号码.txt");
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(progress_.labels.empty());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"in.txt"});
}

TEST_F(OnExtractClickedTest, WritesTheListThenSaysDone) {
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    // In "numbers", 0067890 loses its leading zeros and 1234 is too short to be taken. In the
    // UTF-16 case the length 12 is given explicitly because the zero bytes would end a C string
    // after its first character.
    const Case cases[] = {
        {"numbers", "好友 12345，群 0067890\r\n12345 1234", "12345\r\n67890\r\n12345\r\n"},
        {"empty input", "", ""},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "1\0"
                     "2\0"
                     "3\0"
                     "4\0"
                     "5\0",
                     12),
         "12345\r\n"},
    };
    for (const Case& c : cases) {
        const std::string input = folder_.WriteFile("输入 文件.txt", c.input);
        // The output already holds an older list, so the test shows that it is replaced. The
        // folder must end with exactly these two entries.
        const std::string output = folder_.WriteFile("QQ号码.txt", "an older list");
        messageBox_.shown.clear();
        messageBox_.warning.clear();
        progress_.updates.clear();
        Click(input, output);

        EXPECT_EQ(TempFolder::ReadFile(output), c.expected) << c.name;
        EXPECT_EQ(messages(), (Messages{{"完成！", "提示"}})) << c.name;
        EXPECT_EQ(window_.通用对话框1.FileName, output) << c.name;
        EXPECT_EQ(progress_.open, 0) << c.name;
        // An empty input may report no progress, so it is skipped. Otherwise the last update pairs
        // the input's size with itself: (12, 12) for the UTF-16 case.
        if (!c.input.empty()) {
            ASSERT_FALSE(progress_.updates.empty()) << c.name;
            const std::uint64_t size = c.input.size();
            EXPECT_EQ(progress_.updates.back(), std::make_pair(size, size)) << c.name;
        }
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"QQ号码.txt", "输入 文件.txt"})) << c.name;
    }
}

TEST_F(OnExtractClickedTest, UnreadableInputIsReportedAndNothingWritten) {
    struct Case {
        std::string input;
        std::string reason;  // empty: the system's words, whatever they are
    };
    // A zip's first bytes, then nothing a zip could be made of: damaged, said in Chinese.
    const Case cases[] = {
        {folder_.PathOf("moved away.txt"), ""},
        {folder_.WriteFile("损坏.docx", std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + "12345678"),
         "文件已损坏或不完整"},
    };
    for (const Case& c : cases) {
        messageBox_.shown.clear();
        messageBox_.warning.clear();
        Click(c.input, folder_.PathOf("out.txt"));
        ASSERT_EQ(messages().size(), 1u) << c.input;
        // The box text is the fixed prefix, the path, a line break, then the reason.
        const std::string said = "无法读取文件：" + c.input + "\n";
        EXPECT_TRUE(messages()[0].first.starts_with(said)) << messages()[0].first;
        if (c.reason.empty()) {
            EXPECT_GT(messages()[0].first.size(), said.size()) << "the system's reason";
        } else {
            EXPECT_EQ(messages()[0].first, said + c.reason);
        }
        EXPECT_EQ(messages()[0].second, "读取失败");
        // Exactly one box was shown, and it was a warning.
        EXPECT_EQ(messageBox_.warning, std::vector<bool>{true});
        // The output is never created when the input can't be read.
        EXPECT_FALSE(fs::exists(folder_.path() / "out.txt"));
    }
}

TEST_F(OnExtractClickedTest, UnwritableOutputIsReportedNeverDone) {
    const std::string input = folder_.WriteFile("in.txt", "12345");
    // Its folder doesn't exist, so writing fails. There is one 保存失败 warning, no 完成！, and nothing
    // new in the folder.
    const std::string output = folder_.PathOf("no such folder/out.txt");
    Click(input, output);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].first.starts_with("无法写入文件：" + output + "\n")) << messages()[0].first;
    EXPECT_EQ(messages()[0].second, "保存失败");
    EXPECT_EQ(messageBox_.warning, std::vector<bool>{true});
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"in.txt"});
}

TEST_F(OnExtractClickedTest, ReadOnlyOutputStaysWhole) {
    // The test returns without checking anything when RanAgainAsNobody is true.
    if (test_support::RanAgainAsNobody()) return;
    const std::string input = folder_.WriteFile("in.txt", "12345");
    const std::string output = folder_.WriteFile("kept.txt", "keep me");
    fs::permissions(TempFolder::PathFrom(output), fs::perms::owner_read);

    Click(input, output);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].first.starts_with("无法写入文件：" + output + "\n")) << messages()[0].first;
    // The read-only file keeps its old text, and no temporary file is left beside it.
    EXPECT_EQ(TempFolder::ReadFile(output), "keep me");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"in.txt", "kept.txt"}));
}

// Whatever name leads to it, the input is never replaced by its own numbers: the user
// hears why and chooses again, or gives up.
TEST_F(OnExtractClickedTest, InputChosenAsOutputIsRefusedAndTheDialogOpensAgain) {
    const std::string refusal = "不能保存到正在提取的文件本身，请另选一个文件名。";
    const std::string input = folder_.WriteFile("聊天.txt", "12345 67890");
    fs::create_directory(folder_.path() / "sub");
    fs::create_hard_link(TempFolder::PathFrom(input), folder_.path() / "hard.txt");
    const std::string elsewhere = folder_.PathOf("sub/QQ号码.txt");
    struct Case {
        std::string name;
        std::string chosen;
        std::optional<std::string> thenChosen;
    };
    // Each case picks, as its first answer, a name that leads to the input file: the same path, a
    // path through sub and back, or a hard link. The second answer is either a file elsewhere or a
    // cancel.
    std::vector<Case> cases = {
        {"the same path", input, elsewhere},
        {"the same path, then cancel", input, std::nullopt},
        {"through a folder and back", folder_.PathOf("sub/../聊天.txt"), elsewhere},
        {"a hard link", folder_.PathOf("hard.txt"), elsewhere},
    };
    // The error_code overload reports failure instead of throwing, and the symbolic link case is
    // added only when the link could be made.
    std::error_code noLinks;  // Windows may not allow the user symbolic links
    fs::create_symlink(TempFolder::PathFrom(input), folder_.path() / "link.txt", noLinks);
    if (!noLinks) cases.push_back({"a symbolic link", folder_.PathOf("link.txt"), elsewhere});

    for (const Case& c : cases) {
        messageBox_.shown.clear();
        fileDialog_.requests.clear();
        progress_.labels.clear();
        // The dialog returns the entries of first before it falls back to answer.
        fileDialog_.first = {c.chosen};
        Click(input, c.thenChosen);

        EXPECT_EQ(TempFolder::ReadFile(input), "12345 67890") << c.name;
        // After the refusal the dialog opens a second time, again proposing QQ号码.txt.
        ASSERT_EQ(fileDialog_.requests.size(), 2u) << c.name;
        EXPECT_EQ(fileDialog_.requests[1].proposedName, "QQ号码.txt") << c.name;
        if (c.thenChosen) {
            EXPECT_EQ(messages(), (Messages{{refusal, "提示"}, {"完成！", "提示"}})) << c.name;
            EXPECT_EQ(TempFolder::ReadFile(*c.thenChosen), "12345\r\n67890\r\n") << c.name;
            // Removed so that the next case's output doesn't already exist.
            fs::remove(TempFolder::PathFrom(*c.thenChosen));
        } else {
            EXPECT_EQ(messages(), (Messages{{refusal, "提示"}})) << c.name;
            // Cancelling after a refusal starts no job.
            EXPECT_TRUE(progress_.labels.empty()) << c.name;
        }
    }
}

// Cancel and closing the window (its question answered 是) give the job up before
// it could finish; it ends later, as a blocked read would, and commits nothing.
TEST_F(OnExtractClickedTest, GivenUpJobLeavesTheOldFileWholeAndSaysNothing) {
    for (const char* how : {"cancel", "close"}) {
        const std::string input = folder_.WriteFile("in.txt", "12345 67890");
        const std::string output = folder_.WriteFile("out.txt", "an older list");
        progress_.labels.clear();
        // "cancel" presses the progress dialog's cancel; "close" sets the window to closing.
        progress_.cancel = how == std::string("cancel");
        window_.closing = how == std::string("close");
        Click(input, output);

        EXPECT_EQ(progress_.labels, std::vector<std::string>{"正在提取QQ号码……\nin.txt"}) << how;
        EXPECT_EQ(progress_.open, 0) << how;
        EXPECT_FALSE(window_.busy) << how;
        // While the job is still queued, the window has already closed its progress and is no
        // longer busy.
        ASSERT_EQ(parts_.jobs.pending.size(), 1u) << how;
        // The given-up job runs only now. It must show no box and leave out.txt with its older
        // list, with no temporary file beside it.
        parts_.jobs.RunPending();
        EXPECT_TRUE(messages().empty()) << how;
        EXPECT_EQ(TempFolder::ReadFile(output), "an older list") << how;
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"in.txt", "out.txt"})) << how;
    }
}

TEST_F(OnExtractClickedTest, SaveDialogStartsBesideTheInput) {
    const std::string input = folder_.WriteFile("in.txt", "12345");
    // This earlier folder is ignored; the dialog starts in the input's own folder.
    window_.通用对话框1.InitialDirectory = "/somewhere/else";
    Click(input, std::nullopt);
    ASSERT_EQ(fileDialog_.requests.size(), 1u);
    EXPECT_EQ(fileDialog_.requests[0].title, "另存为");
    EXPECT_EQ(fileDialog_.requests[0].initialDirectory, folder_.path().string());
    EXPECT_EQ(fileDialog_.requests[0].proposedName, "QQ号码.txt");
    // A name typed without a type is saved as a text file.
    EXPECT_EQ(fileDialog_.requests[0].defaultExtension, "txt");
    // Saving may create a new file, so the chosen name need not exist.
    EXPECT_FALSE(fileDialog_.requests[0].fileMustExist);
}

TEST_F(OnExtractClickedTest, SaveDialogStartsInDocumentsWhenTheInputsFolderIsTooLongForIt) {
    const std::string input = folder_.WriteFile("in.txt", "12345");
    // Allowing one character fewer than the folder's path (39 for a 40-character path) makes the
    // folder too long, so the dialog starts in the documents folder.
    fileDialog_.longestFolder = folder_.path().string().size() - 1;
    Click(input, std::nullopt);
    ASSERT_EQ(fileDialog_.requests.size(), 1u);
    EXPECT_EQ(fileDialog_.requests[0].initialDirectory, parts_.folders.documents);
}

// ---- several inputs

// The window's list is the command line's for the same inputs, byte for byte; a file
// that can't be read is passed over and named in the box, instead of 完成！.
TEST_F(OnExtractClickedTest, SeveralInputsMakeTheCommandLinesListAndTheBoxNamesTheUnreadable) {
    const std::string a = folder_.WriteFile("群聊1.txt", "12345 0067890 12345");
    const std::string gone = folder_.PathOf("不在了.txt");
    // The middle input is never written.
    const std::string b = folder_.WriteFile("群聊2.txt", "67890 11111");
    for (const bool dropRepeats : {false, true}) {
        SCOPED_TRACE(dropRepeats ? "去除重复号码" : "every repeat kept");
        messageBox_.shown.clear();
        progress_.labels.clear();
        removeRepeats_.checked = dropRepeats;
        const std::string output = folder_.PathOf("QQ号码.txt");
        ChooseFiles(window_, {a, gone, b});
        EXPECT_EQ(editBox_.content, "3 个文件：群聊1.txt、不在了.txt、群聊2.txt");
        fileDialog_.answer = output;
        OnExtractClicked(window_);

        // Keeping repeats, the first file gives 12345, 67890 (from 0067890) and 12345, and the
        // last gives 67890 and 11111. Dropping repeats leaves the three distinct numbers.
        const std::string expected =
            dropRepeats ? "12345\r\n67890\r\n11111\r\n" : "12345\r\n67890\r\n12345\r\n67890\r\n11111\r\n";
        EXPECT_EQ(TempFolder::ReadFile(output), expected);
        ExtractCommand command;
        command.inputs = {a, gone, b};
        // A separate output file, so the command line doesn't replace the window's list before it
        // is read.
        command.output = folder_.PathOf("命令行.txt");
        command.unique = dropRepeats;
        std::ostringstream said;
        // The command line reports a file failure because one input is missing, yet writes the
        // same list.
        EXPECT_EQ(RunExtractCommand(command, said, nullptr), kFileFailure);
        EXPECT_EQ(TempFolder::ReadFile(*command.output), expected);

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].first.starts_with("已从 2 个文件中提取QQ号码，保存到：" + output +
                                                    "\n以下 1 个文件无法读取：\n" + gone + "："))
            << messages()[0].first;
        EXPECT_EQ(messages()[0].second, "部分文件无法读取");
        ASSERT_GE(progress_.labels.size(), 2u);
        // The count includes the unreadable file, so the last readable file is number 3 of 3.
        EXPECT_EQ(progress_.labels.front(), "正在提取QQ号码……\n群聊1.txt\n第 1 个，共 3 个");
        EXPECT_EQ(progress_.labels.back(), "正在提取QQ号码……\n群聊2.txt\n第 3 个，共 3 个");
    }
}

TEST_F(OnExtractClickedTest, NoInputReadWritesNothingAndSaysSo) {
    const std::string output = folder_.WriteFile("QQ号码.txt", "an older list");
    const std::string gone = folder_.PathOf("不在了.txt");
    const std::string alsoGone = folder_.PathOf("也不在了.txt");
    ChooseFiles(window_, {gone, alsoGone});
    fileDialog_.answer = output;
    OnExtractClicked(window_);
    // No readable input means the older list is kept. The one warning, titled 读取失败, names both
    // missing paths.
    EXPECT_EQ(TempFolder::ReadFile(output), "an older list");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].first.starts_with("没有一个文件能够读取，没有写入：" + output +
                                                "\n以下 2 个文件无法读取：\n" + gone + "："))
        << messages()[0].first;
    EXPECT_NE(messages()[0].first.find("\n" + alsoGone + "："), std::string::npos);
    EXPECT_EQ(messages()[0].second, "读取失败");
    EXPECT_EQ(messageBox_.warning, std::vector<bool>{true});
}

// A folder stands for the documents under it, walked as the command line walks it.
// The list of an earlier run saved in that folder is passed over, as the command
// line passes over its output; a file named in the choice is refused as the output.
TEST_F(OnExtractClickedTest, FoldersTheirOwnOutputAndANamedInputAsOutput) {
    fs::create_directories(TempFolder::PathFrom(folder_.PathOf("记录/二月")));
    folder_.WriteFile("记录/一月.txt", "10001");
    folder_.WriteFile("记录/二月/周一.TXT", "10002");
    folder_.WriteFile("记录/照片.jpg", "10003");
    const std::string earlier = folder_.WriteFile("记录/QQ号码.txt", "10004\r\n");
    const std::string named = folder_.WriteFile("名单.txt", "10005");
    const std::string records = folder_.PathOf("记录");

    ChooseFiles(window_, {records, named});
    // The folder's files are listed before the separately named file.
    EXPECT_EQ(editBox_.content, "4 个文件：QQ号码.txt、一月.txt、周一.TXT、名单.txt");
    // The first answer is the named input, which is refused. The second is the earlier list found
    // by the walk, which is accepted.
    fileDialog_.first = {named};
    fileDialog_.answer = earlier;
    OnExtractClicked(window_);
    ASSERT_EQ(fileDialog_.requests.size(), 2u);
    EXPECT_EQ(fileDialog_.requests[0].initialDirectory, records) << "beside the first file";
    EXPECT_EQ(messages(), (Messages{{"不能保存到正在提取的文件本身，请另选一个文件名。", "提示"}, {"完成！", "提示"}}));
    // The earlier list's 10004 is not read back in. Only the two walked documents and the named
    // file give numbers.
    EXPECT_EQ(TempFolder::ReadFile(earlier), "10001\r\n10002\r\n10005\r\n");
}

TEST_F(OnExtractClickedTest, AFolderWithoutDocumentsSaysSoBeforeAnyDialog) {
    fs::create_directory(TempFolder::PathFrom(folder_.PathOf("空")));
    folder_.WriteFile("空/图.png", "12345");
    ChooseFiles(window_, {folder_.PathOf("空")});
    // With only a .png in it, the folder counts 0 files as soon as it is chosen.
    EXPECT_EQ(editBox_.content, folder_.PathOf("空") + "（0 个文件）");
    fileDialog_.answer = folder_.PathOf("out.txt");
    OnExtractClicked(window_);
    // The box appears before the save dialog would open.
    EXPECT_EQ(messages(), (Messages{{"所选的文件夹里没有可提取的文件。", "提示"}}));
    EXPECT_TRUE(fileDialog_.requests.empty());
}

// Cancel gives the whole job up, however many files are behind or ahead of it.
TEST_F(OnExtractClickedTest, CancelOverSeveralFilesWritesNothing) {
    // Two inputs, and the cancel flag set before the click.
    const std::string a = folder_.WriteFile("群聊1.txt", "12345");
    const std::string b = folder_.WriteFile("群聊2.txt", "67890");
    const std::string output = folder_.WriteFile("QQ号码.txt", "an older list");
    progress_.cancel = true;
    ChooseFiles(window_, {a, b});
    fileDialog_.answer = output;
    OnExtractClicked(window_);
    // The old list and the folder's entries are checked only after the given-up job has finished.
    parts_.jobs.RunPending();  // the given-up job's thread ends late
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(TempFolder::ReadFile(output), "an older list");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"QQ号码.txt", "群聊1.txt", "群聊2.txt"}));
}

TEST_F(OnExtractClickedTest, RemoveRepeatsIsRememberedAcrossRuns) {
    // Loading settings on creation leaves the box unchecked when nothing is stored.
    OnMainWindowCreated(window_);
    EXPECT_FALSE(removeRepeats_.checked) << "unchecked until the user ticks it";
    removeRepeats_.checked = true;
    // Clicking the box stores "1" under kRemoveRepeatsKey.
    OnRemoveRepeatsClicked(window_);
    EXPECT_EQ(parts_.settings.values[kRemoveRepeatsKey], "1");

    // A second window shares only the stored settings values with the first, yet comes up checked.
    test_support::ScriptedParts next;
    next.settings.values = parts_.settings.values;
    test_support::FakeCheckBox& box = next.checkBoxes["选择框1"];
    FakeEditBox pathBox;
    MainWindow again(pathBox, next);
    OnMainWindowCreated(again);
    EXPECT_TRUE(box.checked);
}

}  // namespace
}  // namespace morvane
