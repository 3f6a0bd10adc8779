// The window as the Windows desktop builds it from its description, through the real
// runtime in this process: the frame, every control as described, the first focus,
// and the keys (Tab, Shift+Tab, Esc, Enter, F1).
#include "win32/described_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/layout_scale.h"
#include "app/main_window.h"
#include "io/utf16_text.h"
#include "tests/win32/win32_test_support.h"
#include "win32/display_only_edit.h"
#include "win32/message_font.h"
#include "win32/win32_runtime.h"

namespace morvane {
namespace {

using namespace test_support;

std::vector<std::string> clicks;
void RecordChoose(MainWindow&) { clicks.push_back("按钮1"); }
void RecordExtract(MainWindow&) { clicks.push_back("按钮2"); }

ControlDescription& Find(WindowDescription& d, const std::string& name) {
    for (ControlDescription& c : d.controls)
        if (c.name == name) return c;
    throw std::runtime_error("no control " + name);
}

// The stored window with its buttons' handlers replaced by recorders.
WindowDescription Recording() {
    WindowDescription d = MainWindowDescription();
    Find(d, "按钮1").onClick = RecordChoose;
    Find(d, "按钮2").onClick = RecordExtract;
    return d;
}

const wchar_t* ClassFor(ControlKind kind) {
    switch (kind) {
        case ControlKind::EditBox:
            return L"Edit";
        case ControlKind::PushButton:
            return L"Button";
        case ControlKind::Label:
            return L"Static";
        case ControlKind::HyperlinkLabel:
            return L"MorvaneHyperlink";
        default:
            return L"";
    }
}

class DescribedWindowTest : public ::testing::Test {
protected:
    void Load(const WindowDescription& description = MainWindowDescription()) {
        clicks.clear();
        ASSERT_TRUE(runtime.LoadWindow(description));
        runtime.HandleWaitingMessages();
        window = runtime.Window()->Handle();
        ASSERT_NE(window, nullptr);
    }
    HWND Control(const std::string& name, ControlKind kind) { return runtime.Window()->Control(name, kind); }
    HWND Button(const std::string& name) { return Control(name, ControlKind::PushButton); }
    void Press(UINT key, bool shift = false) {
        PressKey(key, shift, [this] { runtime.HandleWaitingMessages(); });
    }

    Win32Runtime runtime;
    HWND window = nullptr;
};

TEST_F(DescribedWindowTest, FrameIsFixedTitledCentredWithCloseAndMinimiseButtonsAndTheIcon) {
    Load();
    EXPECT_EQ(TextOf(window), L"Morvane");
    RECT frame;
    GetWindowRect(window, &frame);
    const Rect outer = Scaled({0, 0, 368, 241}, runtime.Window()->Scale() * GetDpiForWindow(window) / 96);
    const int width = outer.width, height = outer.height;
    EXPECT_EQ(frame.right - frame.left, width);
    EXPECT_EQ(frame.bottom - frame.top, height);
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);

    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);      // the size is fixed
    EXPECT_TRUE(extended & WS_EX_APPWINDOW);  // a taskbar button
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0);
}

TEST_F(DescribedWindowTest, EveryControlIsBuiltAsDescribedInTheMessageFont) {
    Load();
    const int dpi = static_cast<int>(GetDpiForWindow(window));
    // Grown for the font (not at all at the layout's 9 points) and for the screen.
    const double factor = runtime.Window()->Scale() * dpi / 96;
    LOGFONTW expectedFont{}, font{};
    GetObjectW(CreateMessageFont(static_cast<UINT>(dpi)).get(), sizeof expectedFont, &expectedFont);

    std::size_t windows = 0;
    for (const ControlDescription& c : MainWindowDescription().controls) {
        SCOPED_TRACE(c.name);
        HWND control = Control(c.name, c.kind);
        if (c.kind == ControlKind::CommonDialog) {
            EXPECT_EQ(control, nullptr);  // a component: only its dialogs are ever seen
            continue;
        }
        ++windows;
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), ClassFor(c.kind));
        const RECT place = PlaceOf(control);
        const Rect actual{place.left, place.top, place.right - place.left, place.bottom - place.top};
        EXPECT_EQ(actual, Scaled({c.left, c.top, c.width, c.height}, factor));
        EXPECT_EQ(TextOf(control), Utf16FromUtf8(c.text));
        // A disabled edit box is shown read-only, out of the Tab chain (its refusals are tested below).
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        const bool displayOnly = c.kind == ControlKind::EditBox && c.disabled;
        EXPECT_EQ(IsWindowEnabled(control) != FALSE, !c.disabled || displayOnly);
        if (c.kind == ControlKind::EditBox) {
            EXPECT_EQ((style & ES_READONLY) != 0, displayOnly);
        }
        EXPECT_EQ(IsWindowVisible(control) != FALSE, c.visible);
        EXPECT_EQ((style & WS_TABSTOP) != 0, c.tabStop && !displayOnly);
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(expectedFont.lfFaceName));
        EXPECT_EQ(font.lfHeight, expectedFont.lfHeight);
    }
    EXPECT_EQ(ChildrenOf(window).size(), windows);
}

TEST_F(DescribedWindowTest, FirstFocusIsOnTheChooseFileButton) {
    Load();
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetFocus(), Button("按钮1"));
}

TEST_F(DescribedWindowTest, TabAndShiftTabMoveAlongTheUsableTabStopsInControlOrder) {
    struct Case {
        const char* what;
        bool pathBoxEnabled;
        bool shift;
        std::vector<const char*> focusAfterEachPress;
    };
    const Case cases[] = {
        // The path box is disabled: only the two buttons take the focus.
        {"Tab, disabled path box", false, false, {"按钮2", "按钮1", "按钮2"}},
        {"Shift+Tab, disabled path box", false, true, {"按钮2", "按钮1"}},
        // Enabled, it comes last in control order, so it has the first focus.
        {"Tab, enabled path box", true, false, {"按钮2", "按钮1", "编辑框1"}},
        {"Shift+Tab, enabled path box", true, true, {"按钮1", "按钮2", "编辑框1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowDescription d = MainWindowDescription();
        Find(d, "编辑框1").disabled = !c.pathBoxEnabled;
        Win32Runtime own;
        ASSERT_TRUE(own.LoadWindow(d));
        own.HandleWaitingMessages();
        for (const char* expected : c.focusAfterEachPress) {
            PressKey(VK_TAB, c.shift, [&] { own.HandleWaitingMessages(); });
            const ControlKind kind =
                std::string(expected) == "编辑框1" ? ControlKind::EditBox : ControlKind::PushButton;
            EXPECT_EQ(GetFocus(), own.Window()->Control(expected, kind)) << "expected the focus on " << expected;
        }
    }
}

TEST_F(DescribedWindowTest, PathBoxTakesNoFocusNorTypingYetReadsLikeAnyBox) {
    Load();
    HWND box = Control("编辑框1", ControlKind::EditBox);
    const std::wstring path = L"C:\\Users\\用户\\Documents\\很长很长的文件夹名字\\又一层文件夹\\数字列表.txt";
    SetWindowTextW(box, path.c_str());

    // Clicks, keys and pastes change neither the focus nor the text.
    SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageW(box, WM_CHAR, L'x', 0);
    SendMessageW(box, WM_PASTE, 0, 0);
    runtime.HandleWaitingMessages();
    EXPECT_EQ(GetFocus(), Button("按钮1"));
    SetFocus(box);  // even asked to, it hands the focus on
    EXPECT_NE(GetFocus(), box);
    EXPECT_EQ(TextOf(box), path);

    // The end of the path (the file's name) is what a too narrow box shows.
    RECT client;
    GetClientRect(box, &client);
    const LRESULT last = SendMessageW(box, EM_POSFROMCHAR, path.size() - 1, 0);
    EXPECT_GT(static_cast<short>(LOWORD(last)), 0);
    EXPECT_LT(static_cast<short>(LOWORD(last)), client.right);
    EXPECT_LT(static_cast<short>(LOWORD(SendMessageW(box, EM_POSFROMCHAR, 0, 0))), 0) << "its start scrolled out";

    // The whole path as the tooltip and through 复制.
    HWND tooltip = DisplayOnlyEditTooltip(box);
    ASSERT_NE(tooltip, nullptr);
    std::wstring tip(path.size() + 64, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = box;
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    tool.lpszText = tip.data();
    SendMessageW(tooltip, TTM_GETTEXTW, tip.size(), reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(tip.c_str()), path);
    SendMessageW(box, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE copied = GetClipboardData(CF_UNICODETEXT);
    const std::wstring clipboard = copied ? static_cast<const wchar_t*>(GlobalLock(copied)) : L"";
    if (copied) GlobalUnlock(copied);
    CloseClipboard();
    EXPECT_EQ(clipboard, path);
}

// The box's colours as its parent hands them to it: not the grey text Windows
// forces on a disabled box, but the theme's window colours (black on white in the
// test prefix's scheme; the dark schemes are in the unit tests of the colour choice).
TEST_F(DescribedWindowTest, PathBoxDrawsInTheSchemesWindowColours) {
    Load();
    HWND box = Control("编辑框1", ControlKind::EditBox);
    HDC dc = GetDC(box);
    SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    ReleaseDC(box, dc);
}

TEST_F(DescribedWindowTest, EscClosesTheWindowAndTheLoopThenEnds) {
    Load();
    Press(VK_ESCAPE);
    EXPECT_EQ(runtime.Window()->Handle(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    runtime.RunMessageLoop();  // returns at once: no window is left
}

TEST_F(DescribedWindowTest, EnterAndF1DoNothing) {
    Load(Recording());
    const std::vector<HWND> windowsBefore = VisibleWindowsOfThisThread();
    for (UINT key : {VK_RETURN, VK_F1}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(GetFocus(), Button("按钮1"));
        EXPECT_EQ(VisibleWindowsOfThisThread(), windowsBefore);  // no help, no box
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DescribedWindowTest, ClicksAndSpaceReachTheButtonsHandlersByStoredName) {
    Load(Recording());
    SendMessageW(Button("按钮2"), BM_CLICK, 0, 0);
    SendMessageW(Button("按钮1"), BM_CLICK, 0, 0);
    Press(VK_SPACE);  // the focus is on 按钮1 after its click
    runtime.HandleWaitingMessages();
    EXPECT_EQ(clicks, (std::vector<std::string>{"按钮2", "按钮1", "按钮1"}));
}

Win32Runtime* running = nullptr;
bool aliveInsideHandler = false;
void CloseFromInside(MainWindow&) {
    PostMessageW(running->Window()->Handle(), WM_CLOSE, 0, 0);
    running->HandleWaitingMessages();  // as a dialog's own loop would
    aliveInsideHandler = running->Window()->Handle() != nullptr;
}

TEST_F(DescribedWindowTest, ACloseAskedForWhileAHandlerRunsWaitsUntilItReturns) {
    WindowDescription d = MainWindowDescription();
    Find(d, "按钮1").onClick = CloseFromInside;
    running = &runtime;
    Load(d);
    SendMessageW(Button("按钮1"), BM_CLICK, 0, 0);
    EXPECT_TRUE(aliveInsideHandler);
    EXPECT_EQ(runtime.Window()->Handle(), nullptr);
}

bool closingSeenWhileBusy = false;
std::vector<std::wstring> questions;
// Stands for 提取QQ waiting for its job: the close comes while it waits, and the
// question it asks is answered `answer`.
void WaitForAJobAndGetClosed(MainWindow& w, int answer) {
    w.busy = true;
    WhenDialogAppears([answer](HWND box) {
        for (HWND child : ChildrenOf(box))
            if (ClassOf(child) == L"Static" && !TextOf(child).empty()) questions.push_back(TextOf(child));
        PostMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
    });
    PostMessageW(running->Window()->Handle(), WM_CLOSE, 0, 0);
    // Answered and gone: the close request has then been dealt with.
    w.jobs.Wait(
        [] {
            const auto windows = VisibleWindowsOfThisThread();
            return !questions.empty() &&
                   std::ranges::none_of(windows, [](HWND hwnd) { return ClassOf(hwnd) == L"#32770"; });
        },
        60000);
    closingSeenWhileBusy = w.closing && running->Window()->Handle() != nullptr;
    w.busy = false;
}
void WaitAndAnswerYes(MainWindow& w) { WaitForAJobAndGetClosed(w, IDYES); }
void WaitAndAnswerNo(MainWindow& w) { WaitForAJobAndGetClosed(w, IDNO); }

// 是 gives the job up and closes the window once the handler is back; 否 leaves both.
TEST_F(DescribedWindowTest, ClosingWhileAHandlerWaitsForItsJobAsksThenClosesOnlyOnYes) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        WindowDescription d = MainWindowDescription();
        Find(d, "按钮2").onClick = yes ? WaitAndAnswerYes : WaitAndAnswerNo;
        running = &runtime;
        questions.clear();
        Load(d);
        SendMessageW(Button("按钮2"), BM_CLICK, 0, 0);
        EXPECT_EQ(questions, std::vector<std::wstring>{L"正在提取QQ号码，要停止提取并退出吗？"});
        EXPECT_EQ(closingSeenWhileBusy, yes);
        EXPECT_EQ(runtime.Window()->Handle() == nullptr, yes);
        if (HWND left = runtime.Window()->Handle()) SendMessageW(left, WM_CLOSE, 0, 0);
    }
}

TEST_F(DescribedWindowTest, TheWorkingFolderBecomesTheProgramsFolder) {
    wchar_t program[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    std::wstring folder(program);
    folder.resize(folder.find_last_of(L"\\/"));
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
    runtime.Initialize();
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    EXPECT_EQ(std::wstring(current), folder);
}

}  // namespace
}  // namespace morvane
