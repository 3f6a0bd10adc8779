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
    Win32WindowParts parts(window);
    EXPECT_NE(parts.FindEditBox("编辑框1"), nullptr);
    EXPECT_EQ(parts.FindEditBox("编辑框1"), parts.FindEditBox("编辑框1"));
    EXPECT_EQ(parts.FindEditBox("按钮1"), nullptr);  // not an edit box
    EXPECT_EQ(parts.FindEditBox("编辑框2"), nullptr);
}

TEST(WindowPartsTest, ThePathBoxHoldsLongChinesePathsWhole) {
    DescribedWindow window(MainWindowDescription(), [](const std::string&) {});
    Win32WindowParts parts(window);
    EditBox& box = *parts.FindEditBox("编辑框1");
    std::string path = "C:\\用户\\";
    while (path.size() < 40000) path += "很长的文件夹名字\\";
    path += "号码 & 资料.txt";
    box.SetContent(path);
    EXPECT_EQ(box.Content(), path);
    EXPECT_EQ(Utf8FromUtf16(TextOf(window.Control("编辑框1", ControlKind::EditBox))), path);
}

TEST(WindowPartsTest, AnEditBoxOfAWindowThatIsGoneReadsEmptyAndIgnoresWrites) {
    DescribedWindow window(MainWindowDescription(), [](const std::string&) {});
    Win32WindowParts parts(window);
    EditBox& box = *parts.FindEditBox("编辑框1");
    box.SetContent("C:\\a.txt");
    DestroyWindow(window.Handle());
    EXPECT_EQ(box.Content(), "");
    box.SetContent("C:\\b.txt");
    EXPECT_EQ(box.Content(), "");
}

}  // namespace
}  // namespace morvane
