// A live window's parts on the Windows desktop: edit boxes found by stored name and
// read and written in UTF-8, and what is left once the window is gone.
#include "win32/win32_window_parts.h"

#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "io/utf16_text.h"
#include "tests/win32/win32_test_support.h"

namespace morvane {
namespace {

using namespace test_support;

TEST(WindowPartsTest, EditBoxesAreFoundByStoredNameOnly) {
    DescribedWindow window(MainWindowDescription(), [](const std::string&) {});
    Win32WindowParts parts(window, {});
    EXPECT_NE(parts.FindEditBox("编辑框1"), nullptr);
    EXPECT_EQ(parts.FindEditBox("编辑框1"), parts.FindEditBox("编辑框1"));
    EXPECT_EQ(parts.FindEditBox("按钮1"), nullptr);  // not an edit box
    EXPECT_EQ(parts.FindEditBox("编辑框2"), nullptr);
}

TEST(WindowPartsTest, ThePathBoxHoldsLongChinesePathsWhole) {
    DescribedWindow window(MainWindowDescription(), [](const std::string&) {});
    Win32WindowParts parts(window, {});
    EditBox& box = *parts.FindEditBox("编辑框1");
    std::string path = "C:\\用户\\";
    while (path.size() < 40000) path += "很长的文件夹名字\\";
    path += "号码 & 资料.txt";
    box.SetContent(path);
    EXPECT_EQ(box.Content(), path);
    EXPECT_EQ(Utf8FromUtf16(TextOf(window.Control("编辑框1", ControlKind::EditBox))), path);
}

TEST(WindowPartsTest, SettingsAreRememberedAsWritten) {
    DescribedWindow window(MainWindowDescription(), [](const std::string&) {});
    Win32WindowParts parts(window, {});
    SettingsStore& settings = parts.Settings();
    EXPECT_EQ(settings.Read("没有写过"), std::nullopt);
    settings.Write("测试键", "C:\\用户\\文件夹");
    EXPECT_EQ(settings.Read("测试键"), "C:\\用户\\文件夹");
    settings.Write("测试键", "");
    EXPECT_EQ(settings.Read("测试键"), "");
}

TEST(WindowPartsTest, UserFoldersAreFolders) {
    DescribedWindow window(MainWindowDescription(), [](const std::string&) {});
    Win32WindowParts parts(window, {});
    const UserFolders& folders = parts.Folders();
    EXPECT_TRUE(folders.IsFolder(folders.Documents())) << folders.Documents();
    EXPECT_TRUE(folders.IsFolder(folders.Home())) << folders.Home();
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    EXPECT_FALSE(folders.IsFolder(Utf8FromUtf16(program)));  // a file
    EXPECT_FALSE(folders.IsFolder(folders.Home() + "\\不存在的文件夹"));
    EXPECT_FALSE(folders.IsFolder(""));
}

TEST(WindowPartsTest, AnEditBoxOfAWindowThatIsGoneReadsEmptyAndIgnoresWrites) {
    DescribedWindow window(MainWindowDescription(), [](const std::string&) {});
    Win32WindowParts parts(window, {});
    EditBox& box = *parts.FindEditBox("编辑框1");
    box.SetContent("C:\\a.txt");
    DestroyWindow(window.Handle());
    EXPECT_EQ(box.Content(), "");
    box.SetContent("C:\\b.txt");
    EXPECT_EQ(box.Content(), "");
}

}  // namespace
}  // namespace morvane
