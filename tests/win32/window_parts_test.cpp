// A live window's parts on the Windows desktop: edit and check boxes found by stored
// name and read and written in UTF-8, and what is left once the window is gone.
#include "win32/win32_window_parts.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window_session.h"
#include "io/utf16_text.h"
#include "tests/win32/win32_test_support.h"
#include "win32/display_only_edit.h"

namespace morvane {
namespace {

using namespace test_support;

TEST(WindowPartsTest, EditBoxesAreFoundByStoredNameOnly) {
    DescribedWindow window(MainWindowDescription());
    const auto parts = MakeWin32WindowParts(window, {});
    EXPECT_NE(parts->FindEditBox("编辑框1"), nullptr);
    EXPECT_EQ(parts->FindEditBox("编辑框1"), parts->FindEditBox("编辑框1"));
    EXPECT_EQ(parts->FindEditBox("按钮1"), nullptr);  // not an edit box
    EXPECT_EQ(parts->FindEditBox("编辑框2"), nullptr);
}

// Set by the program, the box changes without a word to the program: only the
// user's clicks are reported.
// Stands for the runtime: the window stays, and nothing runs from the loop.
class StillWindow : public SessionWindow {
public:
    bool Alive() const override { return true; }
    void ShowCentred() override {}
    void Close() override {}
    void PostToLoop(std::function<void()>) override {}
};

std::vector<std::string> clicked;
void NoteClick(MainWindow&) { clicked.push_back("选择框1"); }

TEST(WindowPartsTest, CheckBoxesAreFoundByStoredNameAndSetQuietly) {
    WindowDescription d = MainWindowDescription();
    for (ControlDescription& c : d.controls) {
        if (c.name == "选择框1") c.onClick = NoteClick;
    }
    DescribedWindow window(d);
    const auto parts = MakeWin32WindowParts(window, {});
    StillWindow still;
    const auto session = WindowSession::Load(d, *parts, still);
    ASSERT_NE(session, nullptr);
    window.Attach(*session);
    CheckBox* box = parts->FindCheckBox("选择框1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(parts->FindCheckBox("选择框1"), box);
    EXPECT_EQ(parts->FindCheckBox("按钮1"), nullptr);  // not a check box
    EXPECT_FALSE(box->Checked());
    box->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(SendMessageW(window.Control("选择框1", ControlKind::CheckBox), BM_GETCHECK, 0, 0), BST_CHECKED);
    box->SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(clicked.empty());
    box->SetChecked(true);
    DestroyWindow(window.Handle());
    EXPECT_FALSE(box->Checked());
}

// What the summary of several files is shortened against: the box's own room, in
// its own font; the whole list then shows as the tooltip.
TEST(WindowPartsTest, ThePathBoxSaysWhatFitsAndShowsAnotherTooltip) {
    DescribedWindow window(MainWindowDescription());
    const auto parts = MakeWin32WindowParts(window, {});
    EditBox& box = *parts->FindEditBox("编辑框1");
    EXPECT_TRUE(box.Fits("3 个文件：群聊1.txt"));
    EXPECT_FALSE(box.Fits("3 个文件：群聊1.txt、群聊2.txt、名单.txt、一个很长很长很长很长的文件名.txt"));

    box.SetContent("3 个文件：群聊1.txt、群聊2.txt…");
    const std::string list = "C:\\聊天\\群聊1.txt\nC:\\聊天\\群聊2.txt\nC:\\聊天\\名单.txt";
    box.SetToolTip(list);
    HWND edit = window.Control("编辑框1", ControlKind::EditBox);
    auto tip = [edit] {
        std::wstring text(4096, L'\0');
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = edit;
        tool.uId = reinterpret_cast<UINT_PTR>(edit);
        tool.lpszText = text.data();
        SendMessageW(DisplayOnlyEditTooltip(edit), TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
        return Utf8FromUtf16(text.c_str());
    };
    EXPECT_EQ(tip(), list);
    box.SetContent("C:\\聊天\\群聊1.txt");  // one file again: the tooltip is its path
    EXPECT_EQ(tip(), "C:\\聊天\\群聊1.txt");
}

TEST(WindowPartsTest, ThePathBoxHoldsLongChinesePathsWhole) {
    DescribedWindow window(MainWindowDescription());
    const auto parts = MakeWin32WindowParts(window, {});
    EditBox& box = *parts->FindEditBox("编辑框1");
    std::string path = "C:\\用户\\";
    while (path.size() < 40000) path += "很长的文件夹名字\\";
    path += "号码 & 资料.txt";
    box.SetContent(path);
    EXPECT_EQ(box.Content(), path);
    EXPECT_EQ(Utf8FromUtf16(TextOf(window.Control("编辑框1", ControlKind::EditBox))), path);
}

TEST(WindowPartsTest, SettingsAreRememberedAsWritten) {
    DescribedWindow window(MainWindowDescription());
    const auto parts = MakeWin32WindowParts(window, {});
    SettingsStore& settings = parts->Settings();
    EXPECT_EQ(settings.Read("没有写过"), std::nullopt);
    settings.Write("测试键", "C:\\用户\\文件夹");
    EXPECT_EQ(settings.Read("测试键"), "C:\\用户\\文件夹");
    settings.Write("测试键", "");
    EXPECT_EQ(settings.Read("测试键"), "");
}

TEST(WindowPartsTest, UserFoldersAreFolders) {
    DescribedWindow window(MainWindowDescription());
    const auto parts = MakeWin32WindowParts(window, {});
    const UserFolders& folders = parts->Folders();
    EXPECT_TRUE(folders.IsFolder(folders.Documents())) << folders.Documents();
    EXPECT_TRUE(folders.IsFolder(folders.Home())) << folders.Home();
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    EXPECT_FALSE(folders.IsFolder(Utf8FromUtf16(program)));  // a file
    EXPECT_FALSE(folders.IsFolder(folders.Home() + "\\不存在的文件夹"));
    EXPECT_FALSE(folders.IsFolder(""));
}

TEST(WindowPartsTest, AnEditBoxOfAWindowThatIsGoneReadsEmptyAndIgnoresWrites) {
    DescribedWindow window(MainWindowDescription());
    const auto parts = MakeWin32WindowParts(window, {});
    EditBox& box = *parts->FindEditBox("编辑框1");
    box.SetContent("C:\\a.txt");
    DestroyWindow(window.Handle());
    EXPECT_EQ(box.Content(), "");
    box.SetContent("C:\\b.txt");
    EXPECT_EQ(box.Content(), "");
}

}  // namespace
}  // namespace morvane
