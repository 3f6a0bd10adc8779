// The progress dialog on the Windows desktop: the label, the bar, the percentage and
// 取消; the controls of the window it belongs to take no clicks meanwhile, while its
// title bar still moves it, and it stays painted while the window's thread waits for
// the job.
#include "win32/win32_progress_display.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "tests/win32/win32_test_support.h"
#include "win32/win32_job_runner.h"

namespace morvane {
namespace {

using namespace test_support;
using namespace std::chrono_literals;

class ProgressDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A plain window, whose title bar behaves as the system's own do.
        static const ATOM ownerClass = [] {
            WNDCLASSEXW c{};
            c.cbSize = sizeof c;
            c.lpfnWndProc = DefWindowProcW;
            c.hInstance = GetModuleHandleW(nullptr);
            c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            c.lpszClassName = L"ProgressDisplayTestOwner";
            return RegisterClassExW(&c);
        }();
        ASSERT_NE(ownerClass, 0);
        owner = CreateWindowExW(0, L"ProgressDisplayTestOwner", L"Morvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                368, 241, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        button = CreateWindowExW(0, L"Button", L"提取QQ", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 30, owner,
                                 reinterpret_cast<HMENU>(7), GetModuleHandleW(nullptr), nullptr);
        UpdateWindow(owner);
    }
    void TearDown() override { DestroyWindow(owner); }

    // Reports progress and waits as the extraction's handler does, until `done`
    // holds or Update says the job was cancelled; false when neither came in time.
    bool RunUntil(Win32ProgressDisplay& display, const std::function<bool()>& done, bool* cancelled = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!display.Update(500, 1000)) {
                if (cancelled) *cancelled = true;
                return true;
            }
            if (done()) return true;
            jobs.Wait(done, 50);
        }
        return false;
    }

    // Real mouse input, which the system routes by what is under the pointer: the
    // left button pressed at `from`, moved to `to` and released there.
    static void DragWithTheMouse(POINT from, POINT to) {
        SetCursorPos(from.x, from.y);
        INPUT input[3] = {};
        for (INPUT& one : input) one.type = INPUT_MOUSE;
        input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        input[1].mi.dx = MulDiv(to.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input[1].mi.dy = MulDiv(to.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(3, input, sizeof(INPUT));
    }
    static POINT CentreOf(HWND hwnd) {
        RECT place;
        GetWindowRect(hwnd, &place);
        return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }

    static HWND ChildWithClass(HWND dialog, const wchar_t* className, int index = 0) {
        for (HWND child : ChildrenOf(dialog))
            if (ClassOf(child) == className && index-- == 0) return child;
        return nullptr;
    }
    static RECT GetWindowRectOf(HWND hwnd) {
        RECT place{};
        GetWindowRect(hwnd, &place);
        return place;
    }

    HWND owner = nullptr;
    HWND button = nullptr;
    Win32JobRunner jobs;
};

TEST_F(ProgressDisplayTest, ShortJobsShowNothing) {
    Win32ProgressDisplay display(owner);  // half a second before it shows
    display.Begin("正在提取QQ号码……");
    EXPECT_TRUE(display.Update(1, 2));
    EXPECT_EQ(display.Dialog(), nullptr);
    display.End();
}

TEST_F(ProgressDisplayTest, ShowsLabelBarPercentageAndCancelOverItsWindow) {
    Win32ProgressDisplay display(owner, 0ms);
    display.Begin("正在提取QQ号码……\n一个名字长得一行放不下的文件，所以中间省略了.txt");
    EXPECT_TRUE(display.Update(0, 1000));
    HWND dialog = display.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(TextOf(dialog), L"Morvane");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    // One line per static, none drawn as a glyph; the name shortened in its middle.
    EXPECT_EQ(TextOf(ChildWithClass(dialog, L"Static")), L"正在提取QQ号码……");
    HWND name = ChildWithClass(dialog, L"Static", 1);
    EXPECT_EQ(TextOf(name), L"一个名字长得一行放不下的文件，所以中间省略了.txt");
    EXPECT_EQ(GetWindowLongPtrW(name, GWL_STYLE) & SS_ELLIPSISMASK, SS_PATHELLIPSIS);
    EXPECT_NE(ButtonOf(dialog, L"取消"), nullptr);

    EXPECT_TRUE(display.Update(425, 1000));
    EXPECT_EQ(SendMessageW(ChildWithClass(dialog, PROGRESS_CLASSW), PBM_GETPOS, 0, 0), 425);
    EXPECT_EQ(TextOf(ChildWithClass(dialog, L"Static", 2)), L"42%");

    display.End();
    EXPECT_FALSE(IsWindow(dialog));
}

// A job over several files: which file of how many on a line of its own, above the
// bar; the label follows the job from file to file, and the saving needs no count.
TEST_F(ProgressDisplayTest, SeveralFilesShowWhichOfHowManyAndFollowTheJob) {
    Win32ProgressDisplay display(owner, 0ms);
    display.Begin("正在提取QQ号码……\n群聊1.txt\n第 1 个，共 5 个");
    EXPECT_TRUE(display.Update(0, 1000));
    HWND dialog = display.Dialog();
    ASSERT_NE(dialog, nullptr);
    auto line = [dialog](int index) { return TextOf(ChildWithClass(dialog, L"Static", index)); };
    display.SetLabel("正在提取QQ号码……\n群聊2.txt\n第 2 个，共 5 个");
    EXPECT_EQ(line(0), L"正在提取QQ号码……");
    EXPECT_EQ(line(1), L"群聊2.txt");
    EXPECT_EQ(line(3), L"第 2 个，共 5 个");  // after the percentage, made last
    // Every line shows whole above the bar, within the dialog.
    RECT count, bar, client;
    GetWindowRect(ChildWithClass(dialog, L"Static", 3), &count);
    GetWindowRect(ChildWithClass(dialog, PROGRESS_CLASSW), &bar);
    EXPECT_LE(count.bottom, bar.top);
    GetClientRect(dialog, &client);
    MapWindowPoints(dialog, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_LE(GetWindowRectOf(ButtonOf(dialog, L"取消")).bottom, client.bottom);

    display.Saving("正在保存……\nQQ号码.txt");
    display.SetLabel("正在提取QQ号码……\n群聊3.txt\n第 3 个，共 5 个");  // too late: the saving has begun
    EXPECT_EQ(line(0), L"正在保存……");
    EXPECT_EQ(line(1), L"QQ号码.txt");
    EXPECT_EQ(line(3), L"");
    display.End();
}

// The system refuses the clicks, no hook of ours: a hook that drops the button's
// release also starves the system's own loop that moves a window by its title bar.
TEST_F(ProgressDisplayTest, ItsControlsTakeNoClicksUntilTheEndWhileItsTitleBarStillMovesIt) {
    int clicks = 0;
    SetWindowSubclass(
        owner,
        [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR counter) -> LRESULT {
            if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) ++*reinterpret_cast<int*>(counter);
            return DefSubclassProc(hwnd, message, wParam, lParam);
        },
        1, reinterpret_cast<DWORD_PTR>(&clicks));
    SetForegroundWindow(owner);
    auto handleMessagesFor = [this](int milliseconds) { jobs.Wait([] { return false; }, milliseconds); };

    Win32ProgressDisplay display(owner, 0ms);
    display.Begin("正在提取QQ号码……");
    EXPECT_FALSE(IsWindowEnabled(button));
    EXPECT_TRUE(IsWindowEnabled(owner));
    DragWithTheMouse(CentreOf(button), CentreOf(button));
    handleMessagesFor(200);
    EXPECT_EQ(clicks, 0);

    RECT before;
    GetWindowRect(owner, &before);
    const POINT caption{before.left + 150,
                        before.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    ASSERT_EQ(SendMessageW(owner, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
    DragWithTheMouse(caption, {caption.x + 60, caption.y + 40});
    RECT after{};
    jobs.Wait(
        [&] {
            GetWindowRect(owner, &after);
            return after.left != before.left;
        },
        10000);
    EXPECT_EQ(after.left - before.left, 60);
    EXPECT_EQ(after.top - before.top, 40);
    EXPECT_TRUE(display.Update(500, 1000));  // the loop goes on: nothing waits for input that never comes

    display.End();
    EXPECT_TRUE(IsWindowEnabled(button));
    DragWithTheMouse(CentreOf(button), CentreOf(button));
    jobs.Wait([&clicks] { return clicks > 0; }, 10000);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ProgressDisplayTest, CancelButtonEscAndClosingTheDialogCancelTheJob) {
    enum class Way { Button, Esc, Close };
    for (Way way : {Way::Button, Way::Esc, Way::Close}) {
        SCOPED_TRACE(static_cast<int>(way));
        Win32ProgressDisplay display(owner, 0ms);
        display.Begin("正在提取QQ号码……");
        ASSERT_TRUE(display.Update(0, 1000));
        HWND cancel = ButtonOf(display.Dialog(), L"取消");
        switch (way) {
            case Way::Button:
                PostMessageW(cancel, BM_CLICK, 0, 0);
                break;
            case Way::Esc:
                ASSERT_EQ(GetFocus(), cancel);
                PostMessageW(cancel, WM_KEYDOWN, VK_ESCAPE, 1);
                break;
            case Way::Close:
                PostMessageW(display.Dialog(), WM_CLOSE, 0, 0);
                break;
        }
        bool cancelled = false;
        EXPECT_TRUE(RunUntil(
            display, [] { return false; }, &cancelled));
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(display.Update(600, 1000));  // and stays cancelled
        display.End();
    }
}

// Once the job is saving it can't be stopped: the dialog says so, with a busy bar,
// and nothing in it cancels any more; a cancel just before came too late.
TEST_F(ProgressDisplayTest, SavingSaysSoAndNothingCancels) {
    for (bool cancelledJustBefore : {false, true}) {
        SCOPED_TRACE(cancelledJustBefore);
        Win32ProgressDisplay display(owner, 0ms);
        display.Begin("正在提取QQ号码……\n名单.txt");
        ASSERT_TRUE(display.Update(999, 1000));
        HWND dialog = display.Dialog();
        HWND cancel = ButtonOf(dialog, L"取消");
        if (cancelledJustBefore) {
            PostMessageW(cancel, BM_CLICK, 0, 0);
            bool cancelled = false;
            ASSERT_TRUE(RunUntil(
                display, [] { return false; }, &cancelled));
        }

        display.Saving("正在保存……\nQQ号码.txt");
        EXPECT_TRUE(display.Update(1000, 1000));
        EXPECT_EQ(TextOf(ChildWithClass(dialog, L"Static")), L"正在保存……");
        EXPECT_EQ(TextOf(ChildWithClass(dialog, L"Static", 1)), L"QQ号码.txt");
        EXPECT_EQ(TextOf(ChildWithClass(dialog, L"Static", 2)), L"");  // no 100 %
        EXPECT_TRUE(GetWindowLongPtrW(ChildWithClass(dialog, PROGRESS_CLASSW), GWL_STYLE) & PBS_MARQUEE);
        EXPECT_FALSE(IsWindowEnabled(cancel));
        EXPECT_TRUE(GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);

        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // Esc
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        jobs.Wait([] { return false; }, 100);
        EXPECT_TRUE(display.Update(1000, 1000));
        EXPECT_TRUE(IsWindowVisible(dialog));
        display.End();
    }
}

TEST_F(ProgressDisplayTest, TheWindowIsPaintedWhileTheJobRuns) {
    for (auto showAfter : {0ms, 60000ms}) {  // with the dialog up, and before it is
        SCOPED_TRACE(showAfter.count());
        Win32ProgressDisplay display(owner, showAfter);
        display.Begin("正在提取QQ号码……");
        InvalidateRect(owner, nullptr, TRUE);
        EXPECT_TRUE(RunUntil(display, [this] { return !GetUpdateRect(owner, nullptr, FALSE); }));
        display.End();
    }
}

}  // namespace
}  // namespace morvane
