// The window as the Windows desktop builds it from its description, through the real
// runtime in this process: the frame, every control as described, the first focus,
// and the keys (Tab, Shift+Tab, Esc, Enter, F1).
#include "win32/described_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/colour_contrast.h"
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
        case ControlKind::CheckBox:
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
        if (c.kind == ControlKind::CheckBox) {
            EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX);  // the system ticks it on a click
            EXPECT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0), BST_UNCHECKED);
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
        // The path box is disabled: the two buttons and 去除重复号码 take the focus,
        // the check box after the buttons.
        {"Tab, disabled path box", false, false, {"选择框1", "按钮2", "按钮1", "选择框1"}},
        {"Shift+Tab, disabled path box", false, true, {"按钮2", "选择框1", "按钮1"}},
        // Enabled, it comes last among the buttons' equals, so it has the first focus.
        {"Tab, enabled path box", true, false, {"选择框1", "按钮2", "按钮1", "编辑框1"}},
        {"Shift+Tab, enabled path box", true, true, {"按钮1", "按钮2", "选择框1", "编辑框1"}},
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
            const std::string name = expected;
            const ControlKind kind = name == "编辑框1"   ? ControlKind::EditBox
                                     : name == "选择框1" ? ControlKind::CheckBox
                                                         : ControlKind::PushButton;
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
    auto copied = [box] {
        SendMessageW(box, WM_COPY, 0, 0);
        if (!OpenClipboard(nullptr)) return std::wstring(L"(no clipboard)");
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        const std::wstring clipboard = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
        if (data) GlobalUnlock(data);
        CloseClipboard();
        return clipboard;
    };
    EXPECT_EQ(copied(), path);
    // Behind a summary of several files, 复制 gives every one of them, however long.
    std::wstring list;
    for (int i = 0; i < 60; ++i) list += path + L"\n";
    SetDisplayOnlyEditTooltip(box, list);
    EXPECT_EQ(copied(), list);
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

// The system's message font at `points` and its colours as given, for one test;
// both as they were afterwards.
class SystemLook {
public:
    SystemLook(int points, const std::vector<std::pair<int, COLORREF>>& colours) {
        original_.cbSize = sizeof original_;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof original_, &original_, 0);
        NONCLIENTMETRICSW metrics = original_;
        metrics.lfMessageFont.lfHeight = -MulDiv(points, USER_DEFAULT_SCREEN_DPI, 72);
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        for (const auto& [index, colour] : colours) {
            elements_.push_back(index);
            was_.push_back(GetSysColor(index));
            now_.push_back(colour);
        }
        if (!elements_.empty()) SetSysColors(static_cast<int>(elements_.size()), elements_.data(), now_.data());
    }
    ~SystemLook() {
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof original_, &original_, 0);
        if (!elements_.empty()) SetSysColors(static_cast<int>(elements_.size()), elements_.data(), was_.data());
    }
    SystemLook(const SystemLook&) = delete;
    SystemLook& operator=(const SystemLook&) = delete;

private:
    NONCLIENTMETRICSW original_{};
    std::vector<int> elements_;
    std::vector<COLORREF> was_, now_;
};

Color ColourOf(COLORREF c) { return Color::Rgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The control as it paints itself, pixel by pixel (0x00RRGGBB).
struct Painted {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    COLORREF At(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

Painted Paint(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    Painted painted{client.right, client.bottom, {}};
    painted.pixels.resize(static_cast<std::size_t>(painted.width) * painted.height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = painted.width;
    info.bmiHeader.biHeight = -painted.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(control);
    HDC dc = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ original = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    std::memcpy(painted.pixels.data(), bits, painted.pixels.size() * sizeof(std::uint32_t));
    SelectObject(dc, original);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(control, screen);
    return painted;
}

// 去除重复号码 at the layout's 9 points and the larger sizes people choose, in the
// light scheme and in dark and high-contrast ones: its caption shows whole (nothing
// of it drawn at the box's edges, where the system would cut it) and readable
// (its strongest ink against the face behind it reaches the contrast text needs),
// and the box keeps clear of the other controls, inside the window.
TEST_F(DescribedWindowTest, CheckBoxCaptionShowsWholeAndReadableAtEachSizeAndScheme) {
    const std::vector<std::pair<int, COLORREF>> light;
    const std::vector<std::pair<int, COLORREF>> dark = {{COLOR_BTNFACE, RGB(32, 32, 32)},
                                                        {COLOR_BTNTEXT, RGB(255, 255, 255)},
                                                        {COLOR_WINDOW, RGB(0, 0, 0)},
                                                        {COLOR_WINDOWTEXT, RGB(255, 255, 255)}};
    const std::vector<std::pair<int, COLORREF>> highContrast = {{COLOR_BTNFACE, RGB(0, 0, 0)},
                                                                {COLOR_BTNTEXT, RGB(255, 255, 0)},
                                                                {COLOR_WINDOW, RGB(0, 0, 0)},
                                                                {COLOR_WINDOWTEXT, RGB(255, 255, 0)}};
    struct Case {
        const char* what;
        int points;
        const std::vector<std::pair<int, COLORREF>>& colours;
    };
    const Case cases[] = {
        {"9 pt, light", 9, light}, {"14 pt, light", 14, light}, {"16 pt, light", 16, light},
        {"9 pt, dark", 9, dark},   {"16 pt, dark", 16, dark},   {"16 pt, high contrast", 16, highContrast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemLook look(c.points, c.colours);
        Win32Runtime own;
        ASSERT_TRUE(own.LoadWindow(MainWindowDescription()));
        own.HandleWaitingMessages();
        HWND shown = own.Window()->Handle();
        HWND box = own.Window()->Control("选择框1", ControlKind::CheckBox);
        ASSERT_NE(box, nullptr);
        // At the layout's own size nothing grows: the box's room is enough there.
        if (c.points == 9) {
            EXPECT_EQ(own.Window()->Scale(), 1.0);
        }

        const Painted painted = Paint(box);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        ASSERT_EQ(painted.At(painted.width - 1, 0), face) << "the box is not drawn on the face colour";
        auto inked = [&](int x, int y) { return ContrastRatio(ColourOf(painted.At(x, y)), ColourOf(face)) > 1.5; };
        bool edgeInked = false;
        double strongest = 1;
        // The caption starts after the tick box, which takes at most the height's width.
        for (int y = 0; y < painted.height; ++y) {
            for (int x = painted.height; x < painted.width; ++x) {
                strongest = std::max(strongest, ContrastRatio(ColourOf(painted.At(x, y)), ColourOf(face)));
                const bool edge = x >= painted.width - 2 || y == 0 || y == painted.height - 1;
                if (edge && inked(x, y)) edgeInked = true;
            }
        }
        EXPECT_FALSE(edgeInked) << "the caption reaches the box's edge: cut off";
        EXPECT_GE(strongest, kReadableContrast);

        RECT client, place = PlaceOf(box), overlap;
        GetClientRect(shown, &client);
        EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right && place.bottom <= client.bottom);
        for (HWND other : ChildrenOf(shown)) {
            const RECT theirs = PlaceOf(other);
            EXPECT_TRUE(other == box || !IntersectRect(&overlap, &place, &theirs)) << Utf8FromUtf16(TextOf(other));
        }
        DestroyWindow(shown);
    }
}

// A click or Space ticks and clears it, and each change reaches the program as a
// click on 选择框1; a screen reader hears of it.
TEST_F(DescribedWindowTest, TheCheckBoxTicksOnAClickOrSpaceAndTellsTheProgram) {
    WindowDescription d = Recording();
    Find(d, "选择框1").onClick = [](MainWindow&) { clicks.push_back("选择框1"); };
    Load(d);
    HWND box = Control("选择框1", ControlKind::CheckBox);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    SetFocus(box);
    Press(VK_SPACE);
    runtime.HandleWaitingMessages();
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(clicks, (std::vector<std::string>{"选择框1", "选择框1"}));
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
