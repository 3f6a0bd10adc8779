// MainWindow put together from a desktop's parts, and events routed by stored name.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/bound_window.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_folder.h"

namespace morvane {
namespace {

using namespace test_support;

std::string handled;
void NoteCreated(MainWindow& w) { handled += "created:" + w.编辑框1.Content() + ";"; }
void NoteFirst(MainWindow& w) { handled += "first:" + w.编辑框1.Content() + ";"; }
void NoteSecond(MainWindow& w) {
    handled += "second;";
    w.messageBox.Show("shown", "提示");
}

WindowDescription TwoButtons() {
    WindowDescription d;
    d.window.onCreated = NoteCreated;
    ControlDescription first, second, label;
    first.name = "按钮1";
    first.onClick = NoteFirst;
    second.name = "按钮2";
    second.onClick = NoteSecond;
    label.name = "标签1";
    d.controls = {first, second, label};
    return d;
}

TEST(BoundWindowTest, HandlersSeeThePathBoxFoundByItsStoredNameAndTheDesktopsBoxes) {
    ScriptedParts parts;
    parts.editBoxes["编辑框2"].content = "wrong box";
    parts.editBoxes["编辑框1"].content = "/路径/a.txt";
    auto bound = BoundWindow::Bind(TwoButtons(), parts);
    ASSERT_NE(bound, nullptr);
    handled.clear();
    bound->Created();
    bound->Clicked("按钮1");
    bound->Clicked("按钮2");
    bound->Clicked("标签1");     // no handler: nothing happens
    bound->Clicked("不存在的");  // no such control: nothing happens
    EXPECT_EQ(handled, "created:/路径/a.txt;first:/路径/a.txt;second;");
    EXPECT_EQ(parts.messageBox.shown, (RecordingMessageBox::Shown{{"shown", "提示"}}));
}

TEST(BoundWindowTest, AWindowWithoutThePathBoxIsNotBound) {
    ScriptedParts parts;
    parts.editBoxes["编辑框2"];
    EXPECT_EQ(BoundWindow::Bind(TwoButtons(), parts), nullptr);
}

// The real window: a file on the command line or dropped on the window is chosen
// as the open dialog would choose it.
class MainWindowPartsTest : public ::testing::Test {
protected:
    void SetUp() override { parts.editBoxes["编辑框1"]; }
    std::string PathBox() { return parts.editBoxes["编辑框1"].content; }

    ScriptedParts parts;
};

TEST_F(MainWindowPartsTest, FileOnTheCommandLineIsChosenAtStart) {
    test_support::TempFolder folder;
    const std::string file = folder.WriteFile("聊天 记录.txt", "12345");
    const std::string started = file.substr(0, file.size() - std::string("/聊天 记录.txt").size());
    parts.commandLine = {{"-style", "fusion", "聊天 记录.txt"}, started};
    auto bound = BoundWindow::Bind(MainWindowDescription(), parts);
    ASSERT_NE(bound, nullptr);
    bound->Created();
    bound->Shown();
    EXPECT_EQ(PathBox(), file);
    EXPECT_EQ(bound->Main().通用对话框1.FileName, file);
    EXPECT_EQ(parts.settings.values["LastFolder"], started);
    EXPECT_TRUE(parts.messageBox.shown.empty());
    EXPECT_TRUE(parts.dialog.requests.empty());
}

// A drop chooses what it carries, files and folders alike, as the open dialog
// would; one with anything that is not on this machine is refused whole.
TEST_F(MainWindowPartsTest, DroppedFilesAndFoldersAreChosenAWebAddressRefusesTheDrop) {
    TempFolder folder;
    const std::string a = folder.WriteFile("群聊1.txt", "12345");
    const std::string b = folder.WriteFile("名单.TXT", "12345");
    std::filesystem::create_directory(TempFolder::PathFrom(folder.PathOf("记录")));
    folder.WriteFile("记录/周一.txt", "");
    folder.WriteFile("记录/图片.png", "");
    std::filesystem::create_directory(TempFolder::PathFrom(folder.PathOf("记录/深")));
    folder.WriteFile("记录/深/周二.txt", "");
    const std::string records = folder.PathOf("记录");
    struct Case {
        const char* name;
        std::vector<DroppedItem> items;
        std::string pathBox;  // empty: refused, the box as it was
    };
    const Case cases[] = {
        {"one file", {{a, false}}, a},
        {"two files, in the drop's order", {{b, false}, {a, false}}, "2 个文件：名单.TXT、群聊1.txt"},
        {"a folder: the documents under it", {{records, true}}, records + "（2 个文件）"},
        {"a file and a folder", {{a, false}, {records, true}}, "3 个文件：群聊1.txt、周一.txt、周二.txt"},
        {"a web address among files", {{a, false}, {std::nullopt, false}}, ""},
        {"nothing", {}, ""},
    };
    auto bound = BoundWindow::Bind(MainWindowDescription(), parts);
    ASSERT_NE(bound, nullptr);
    for (const Case& c : cases) {
        parts.editBoxes["编辑框1"].content = "/之前/的.txt";
        const bool taken = !c.pathBox.empty();
        EXPECT_EQ(BoundWindow::WouldTakeDrop(c.items), taken) << c.name;
        EXPECT_EQ(bound->Dropped(c.items), taken) << c.name;
        EXPECT_EQ(PathBox(), taken ? c.pathBox : "/之前/的.txt") << c.name;
    }
    EXPECT_EQ(parts.settings.values["LastFolder"], TempFolder::Utf8Of(folder.path()));
}

// Without a job the window closes at once, asking nothing. Closing while 提取QQ
// waits for its job asks first; 是 gives the job up, and the window closes once the
// handler is back. (watched_job_test.cpp has the other answers and stages.)
TEST_F(MainWindowPartsTest, CloseDuringAJobAsksThenWaitsForTheHandler) {
    auto bound = BoundWindow::Bind(MainWindowDescription(), parts);
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->CloseRequested());
    EXPECT_TRUE(parts.messageBox.shown.empty());
    parts.messageBox.answer = MessageBoxDisplay::Answer::Yes;
    bound->Main().busy = true;
    EXPECT_FALSE(bound->CloseRequested());
    EXPECT_EQ(parts.messageBox.shown, (RecordingMessageBox::Shown{{"正在提取QQ号码，要停止提取并退出吗？", "提示"}}));
    EXPECT_TRUE(bound->Main().closing);
    EXPECT_FALSE(bound->ClosePending());
    bound->Main().busy = false;
    EXPECT_TRUE(bound->ClosePending());
}

}  // namespace
}  // namespace morvane
