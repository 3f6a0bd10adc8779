// The system's boxes and file dialogs as the Windows desktop opens them: worked from
// inside their own modal loops, as a user would work them.
#include <windows.h>

#include <dlgs.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/utf16_text.h"
#include "tests/win32/win32_test_support.h"
#include "win32/fatal_error_box.h"
#include "win32/win32_file_dialog.h"
#include "win32/win32_message_box_display.h"

namespace morvane {
namespace {

using namespace test_support;

// What a box showed, read while it was up.
struct SeenBox {
    std::wstring caption;
    std::wstring message;
    std::vector<std::wstring> buttons;
    bool icon = false;
    bool ownerTookInput = true;
};

// Reads the box that comes up next and closes it with its first button.
void ReadAndCloseNextBox(SeenBox& seen, HWND owner) {
    WhenDialogAppears([&seen, owner](HWND box) {
        seen.caption = TextOf(box);
        seen.ownerTookInput = owner && IsWindowEnabled(owner);
        HWND first = nullptr;
        for (HWND child : ChildrenOf(box)) {
            const std::wstring kind = ClassOf(child);
            const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
            if (!IsWindowVisible(child)) continue;
            if (kind == L"Button") {
                seen.buttons.push_back(TextOf(child));
                if (!first) first = child;
            } else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
                seen.icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (kind == L"Static" && !TextOf(child).empty()) {
                seen.message = TextOf(child);
            }
        }
        PostMessageW(first, BM_CLICK, 0, 0);
    });
}

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateWindowExW(0, L"Static", L"Morvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 368, 241, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    void TearDown() override { DestroyWindow(owner); }
    HWND owner = nullptr;
};

TEST_F(DialogsTest, MessageBoxHasTheCaptionNoIconOneOkAndIsModalToItsWindow) {
    SeenBox seen;
    ReadAndCloseNextBox(seen, owner);
    Win32MessageBoxDisplay(owner).Show("请选择文件！", "提示");
    EXPECT_EQ(seen.caption, L"提示");
    EXPECT_EQ(seen.message, L"请选择文件！");
    EXPECT_FALSE(seen.icon);
    ASSERT_EQ(seen.buttons.size(), 1u);
    EXPECT_FALSE(seen.ownerTookInput);
    EXPECT_TRUE(IsWindowEnabled(owner));  // and takes input again once the box is gone
}

TEST_F(DialogsTest, WarningBoxCarriesAnIcon) {
    SeenBox seen;
    ReadAndCloseNextBox(seen, owner);
    Win32MessageBoxDisplay(owner).ShowWarning("无法写入文件：C:\\a.txt", "保存失败");
    EXPECT_EQ(seen.caption, L"保存失败");
    EXPECT_TRUE(seen.icon);
    EXPECT_EQ(seen.buttons.size(), 1u);
}

// The question has 是 and 否 (the system's own, in its language), 否 preselected,
// and answers with the button pressed.
TEST_F(DialogsTest, QuestionOffersYesAndNoWithNoPreselected) {
    using Answer = MessageBoxDisplay::Answer;
    struct Case {
        const char* name;
        int press;
        Answer answer;
    };
    for (const Case& c : {Case{"是", IDYES, Answer::Yes}, Case{"否", IDNO, Answer::No}}) {
        SCOPED_TRACE(c.name);
        int buttons = 0;
        int preselected = 0;
        std::wstring message;
        bool ownerTookInput = true;
        WhenDialogAppears([&](HWND box) {
            ownerTookInput = IsWindowEnabled(owner);
            for (HWND child : ChildrenOf(box)) {
                if (!IsWindowVisible(child)) continue;
                if (ClassOf(child) == L"Button") {
                    ++buttons;
                    // The system marks the preselected button so, and Enter presses it.
                    if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                        preselected = GetDlgCtrlID(child);
                }
                if (ClassOf(child) == L"Static" && !TextOf(child).empty()) message = TextOf(child);
            }
            PostMessageW(GetDlgItem(box, c.press), BM_CLICK, 0, 0);
        });
        const Answer answer =
            Win32MessageBoxDisplay(owner).Ask("正在提取QQ号码，要停止提取并退出吗？", "提示", Answer::No);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(message, L"正在提取QQ号码，要停止提取并退出吗？");
        EXPECT_EQ(buttons, 2);
        EXPECT_EQ(preselected, IDNO);
        EXPECT_FALSE(ownerTookInput);
    }
}

TEST_F(DialogsTest, FatalErrorBoxShowsTheErrorIcon) {
    SeenBox seen;
    ReadAndCloseNextBox(seen, nullptr);
    ShowFatalErrorBox("内存不足。程序将退出。");
    EXPECT_EQ(seen.message, L"内存不足。程序将退出。");
    EXPECT_TRUE(seen.icon);
    EXPECT_EQ(seen.buttons.size(), 1u);
}

// A folder with a Chinese name and a file in it, removed afterwards.
class FileDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        folder = std::filesystem::temp_directory_path() / std::filesystem::path(u8"对话框测试");
        std::filesystem::create_directories(folder);
        existing = folder / std::filesystem::path(u8"号码.txt");
        std::ofstream(existing) << "12345\n";
    }
    void TearDown() override {
        // A dialog that was not asked to keep it leaves the working folder where the
        // user chose, and Windows won't remove a working folder.
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder);
        DialogsTest::TearDown();
    }

    // Types `name` into the next file dialog, then presses `button` (打开, 保存 or 取消).
    void AnswerNextDialog(const std::wstring& name, const std::wstring& button, int times = 1) {
        WhenDialogAppears(
            [this, name, button](HWND dialog) {
                seenTitle = TextOf(dialog);
                HWND field = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
                seenName = TextOf(field);
                ownerTookInput = IsWindowEnabled(owner);
                ++shown;
                SetWindowTextW(field, name.c_str());
                PostMessageW(ButtonOf(dialog, button), BM_CLICK, 0, 0);
            },
            times);
    }

    std::filesystem::path folder, existing;
    std::wstring seenTitle, seenName;
    bool ownerTookInput = true;
    int shown = 0;
};

TEST_F(FileDialogTest, OpenReturnsTheFullPathChosenAndIsModalToItsWindow) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = "选择输入文件";
    request.fileTypes = {{"文本文件（*.txt）", "*.txt"}};
    request.selectedType = 0;
    request.proposedName = "提议.txt";
    request.fileMustExist = true;
    AnswerNextDialog(existing.wstring(), L"打开");
    const auto chosen = Win32FileDialog(owner).Show(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(Utf16FromUtf8(*chosen), existing.wstring());
    EXPECT_EQ(seenTitle, L"选择输入文件");
    EXPECT_EQ(seenName, L"提议.txt");
    EXPECT_FALSE(ownerTookInput);
}

// Several names typed in quotes stand for a Ctrl-click on each: every one comes back
// as a full path, in the order given; one file picked alone comes back as itself.
TEST_F(FileDialogTest, OpenPicksSeveralFilesAsFullPathsInTheOrderGiven) {
    for (const char8_t* name : {u8"群聊1.txt", u8"名单.txt"})
        std::ofstream(folder / std::filesystem::path(name)) << "1";
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.initialDirectory = Utf8FromUtf16(folder.wstring());
    request.fileTypes = {{"文本文件（*.txt）", "*.txt"}};
    request.selectedType = 0;
    request.fileMustExist = true;
    request.multiSelect = true;
    AnswerNextDialog(L"\"名单.txt\" \"号码.txt\" \"群聊1.txt\"", L"打开");
    const std::vector<std::string> chosen = Win32FileDialog(owner).ShowMany(request);
    std::vector<std::wstring> wide;
    for (const std::string& path : chosen) wide.push_back(Utf16FromUtf8(path));
    EXPECT_EQ(wide, (std::vector<std::wstring>{(folder / L"名单.txt").wstring(), existing.wstring(),
                                               (folder / L"群聊1.txt").wstring()}));

    AnswerNextDialog(existing.wstring(), L"打开");  // one file, picked alone
    EXPECT_EQ(Win32FileDialog(owner).ShowMany(request), std::vector<std::string>{Utf8FromUtf16(existing.wstring())});
    AnswerNextDialog(L"", L"取消");
    EXPECT_TRUE(Win32FileDialog(owner).ShowMany(request).empty());
}

TEST_F(FileDialogTest, SaveProposesTheNameAndCancelReturnsNothing) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.proposedName = "QQ号码.txt";
    AnswerNextDialog((folder / L"不要.txt").wstring(), L"取消");
    EXPECT_FALSE(Win32FileDialog(owner).Show(request));
    EXPECT_EQ(seenName, L"QQ号码.txt");
    EXPECT_FALSE(std::filesystem::exists(folder / L"不要.txt"));
}

TEST_F(FileDialogTest, APathLongerThanTheRoomGivenComesBackWholeAfterAsking) {
    // With room for 8 characters the dialog reports the room too small once; the
    // dialog is shown again with the room it asked for.
    const std::filesystem::path chosen = folder / std::filesystem::path(u8"一个比八个字符长得多的名字.txt");
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    AnswerNextDialog(chosen.wstring(), L"保存", 2);
    const auto result = Win32FileDialog(owner, 8).Show(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(Utf16FromUtf8(*result), chosen.wstring());
    EXPECT_EQ(shown, 2);
}

// What the open dialog writes when the user may pick several files, as full paths.
TEST(ChosenPathsTest, TheDialogsBufferBecomesFullPaths) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::wstring buffer;
        std::size_t nameOffset;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"one file: its whole path", L"C:\\聊天\\群1.txt\0\0"s, 6, {"C:\\聊天\\群1.txt"}},
        {"several: the folder, then each name in the order given",
         L"C:\\聊天\0群2.txt\0群1.txt\0\0"s,
         6,
         {"C:\\聊天\\群2.txt", "C:\\聊天\\群1.txt"}},
        {"several in a drive's root: no doubled separator", L"D:\\\0a.txt\0b.txt\0\0"s, 4, {"D:\\a.txt", "D:\\b.txt"}},
        {"a name typed with its own folder keeps it",
         L"C:\\聊天\0a.txt\0E:\\其他\\b.txt\0\0"s,
         6,
         {"C:\\聊天\\a.txt", "E:\\其他\\b.txt"}},
        {"a network folder",
         L"\\\\服务器\\共享\0a.txt\0b.txt\0\0"s,
         9,
         {"\\\\服务器\\共享\\a.txt", "\\\\服务器\\共享\\b.txt"}},
        {"nothing chosen", L"\0\0"s, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChosenPaths(c.buffer, c.nameOffset), c.paths);
    }
}

}  // namespace
}  // namespace morvane
