#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"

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

class OnExtractClickedTest : public ::testing::Test {
protected:
    // What the folder holds: no temporary file may be left behind.
    std::vector<std::string> FolderEntries() const { return folder_.Entries(); }

    void Click(const std::string& inputPath, std::optional<std::string> outputPath) {
        editBox_.content = inputPath;
        fileDialog_.answer = std::move(outputPath);
        OnExtractClicked(window_);
    }

    using Messages = RecordingMessageBox::Shown;
    const Messages& messages() const { return messageBox_.shown; }

    TempFolder folder_{"morvane 提取 "};
    FakeEditBox editBox_;
    test_support::ScriptedParts parts_;
    ScriptedFileDialog& fileDialog_ = parts_.dialog;
    RecordingMessageBox& messageBox_ = parts_.messageBox;
    ScriptedProgress& progress_ = parts_.progress;
    MainWindow window_{editBox_, parts_};
};

TEST_F(OnExtractClickedTest, EmptyPathOnlyWarns) {
    Click("", folder_.PathOf("out.txt"));
    EXPECT_EQ(messages(), (Messages{{"请选择文件！", "提示"}}));
    EXPECT_TRUE(fileDialog_.requests.empty());
    EXPECT_TRUE(progress_.labels.empty());
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(OnExtractClickedTest, CancelledSaveDialogReadsAndWritesNothing) {
    const std::string input = folder_.WriteFile("in.txt", "12345");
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
        const std::string output = folder_.WriteFile("QQ号码.txt", "an older list");
        messageBox_.shown.clear();
        messageBox_.warning.clear();
        progress_.updates.clear();
        Click(input, output);

        EXPECT_EQ(TempFolder::ReadFile(output), c.expected) << c.name;
        EXPECT_EQ(messages(), (Messages{{"完成！", "提示"}})) << c.name;
        EXPECT_EQ(window_.通用对话框1.FileName, output) << c.name;
        EXPECT_EQ(progress_.open, 0) << c.name;
        if (!c.input.empty()) {
            ASSERT_FALSE(progress_.updates.empty()) << c.name;
            const std::uint64_t size = c.input.size();
            EXPECT_EQ(progress_.updates.back(), std::make_pair(size, size)) << c.name;
        }
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"QQ号码.txt", "输入 文件.txt"})) << c.name;
    }
}

TEST_F(OnExtractClickedTest, UnreadableInputIsReportedAndNothingWritten) {
    fs::create_directory(folder_.path() / "a folder");
    for (const std::string& input : {folder_.PathOf("moved away.txt"), folder_.PathOf("a folder")}) {
        messageBox_.shown.clear();
        messageBox_.warning.clear();
        Click(input, folder_.PathOf("out.txt"));
        ASSERT_EQ(messages().size(), 1u) << input;
        EXPECT_TRUE(messages()[0].first.starts_with("无法读取文件：" + input + "\n")) << messages()[0].first;
        EXPECT_GT(messages()[0].first.size(), ("无法读取文件：" + input + "\n").size()) << "the system's reason";
        EXPECT_EQ(messages()[0].second, "读取失败");
        EXPECT_EQ(messageBox_.warning, std::vector<bool>{true});
        EXPECT_FALSE(fs::exists(folder_.path() / "out.txt"));
    }
}

TEST_F(OnExtractClickedTest, UnwritableOutputIsReportedNeverDone) {
    const std::string input = folder_.WriteFile("in.txt", "12345");
    const std::string output = folder_.PathOf("no such folder/out.txt");
    Click(input, output);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].first.starts_with("无法写入文件：" + output + "\n")) << messages()[0].first;
    EXPECT_EQ(messages()[0].second, "保存失败");
    EXPECT_EQ(messageBox_.warning, std::vector<bool>{true});
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"in.txt"});
}

TEST_F(OnExtractClickedTest, ReadOnlyOutputStaysWhole) {
    if (test_support::RanAgainAsNobody()) return;
    const std::string input = folder_.WriteFile("in.txt", "12345");
    const std::string output = folder_.WriteFile("kept.txt", "keep me");
    fs::permissions(TempFolder::PathFrom(output), fs::perms::owner_read);

    Click(input, output);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].first.starts_with("无法写入文件：" + output + "\n")) << messages()[0].first;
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
    std::vector<Case> cases = {
        {"the same path", input, elsewhere},
        {"the same path, then cancel", input, std::nullopt},
        {"through a folder and back", folder_.PathOf("sub/../聊天.txt"), elsewhere},
        {"a hard link", folder_.PathOf("hard.txt"), elsewhere},
    };
    std::error_code noLinks;  // Windows may not allow the user symbolic links
    fs::create_symlink(TempFolder::PathFrom(input), folder_.path() / "link.txt", noLinks);
    if (!noLinks) cases.push_back({"a symbolic link", folder_.PathOf("link.txt"), elsewhere});

    for (const Case& c : cases) {
        messageBox_.shown.clear();
        fileDialog_.requests.clear();
        progress_.labels.clear();
        fileDialog_.first = {c.chosen};
        Click(input, c.thenChosen);

        EXPECT_EQ(TempFolder::ReadFile(input), "12345 67890") << c.name;
        ASSERT_EQ(fileDialog_.requests.size(), 2u) << c.name;
        EXPECT_EQ(fileDialog_.requests[1].proposedName, "QQ号码.txt") << c.name;
        if (c.thenChosen) {
            EXPECT_EQ(messages(), (Messages{{refusal, "提示"}, {"完成！", "提示"}})) << c.name;
            EXPECT_EQ(TempFolder::ReadFile(*c.thenChosen), "12345\r\n67890\r\n") << c.name;
            fs::remove(TempFolder::PathFrom(*c.thenChosen));
        } else {
            EXPECT_EQ(messages(), (Messages{{refusal, "提示"}})) << c.name;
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
        progress_.cancel = how == std::string("cancel");
        window_.closing = how == std::string("close");
        Click(input, output);

        EXPECT_EQ(progress_.labels, std::vector<std::string>{"正在提取QQ号码……\nin.txt"}) << how;
        EXPECT_EQ(progress_.open, 0) << how;
        EXPECT_FALSE(window_.busy) << how;
        ASSERT_EQ(parts_.jobs.pending.size(), 1u) << how;
        parts_.jobs.RunPending();
        EXPECT_TRUE(messages().empty()) << how;
        EXPECT_EQ(TempFolder::ReadFile(output), "an older list") << how;
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"in.txt", "out.txt"})) << how;
    }
}

TEST_F(OnExtractClickedTest, SaveDialogStartsBesideTheInput) {
    const std::string input = folder_.WriteFile("in.txt", "12345");
    window_.通用对话框1.InitialDirectory = "/somewhere/else";
    Click(input, std::nullopt);
    ASSERT_EQ(fileDialog_.requests.size(), 1u);
    EXPECT_EQ(fileDialog_.requests[0].title, "另存为");
    EXPECT_EQ(fileDialog_.requests[0].initialDirectory, folder_.path().string());
    EXPECT_EQ(fileDialog_.requests[0].proposedName, "QQ号码.txt");
    // A name typed without a type is saved as a text file.
    EXPECT_EQ(fileDialog_.requests[0].defaultExtension, "txt");
    EXPECT_FALSE(fileDialog_.requests[0].fileMustExist);
}

TEST_F(OnExtractClickedTest, SaveDialogStartsInDocumentsWhenTheInputsFolderIsTooLongForIt) {
    const std::string input = folder_.WriteFile("in.txt", "12345");
    fileDialog_.longestFolder = folder_.path().string().size() - 1;
    Click(input, std::nullopt);
    ASSERT_EQ(fileDialog_.requests.size(), 1u);
    EXPECT_EQ(fileDialog_.requests[0].initialDirectory, parts_.folders.documents);
}

}  // namespace
}  // namespace morvane
