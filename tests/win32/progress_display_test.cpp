// The progress dialog on the Windows desktop: modal to its window, the label, the
// bar, the percentage and 取消, and its window kept painted while the job runs.
#include "win32/win32_progress_display.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>

#include "tests/win32/win32_test_support.h"

namespace morvane {
namespace {

using namespace test_support;
using namespace std::chrono_literals;

class ProgressDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateWindowExW(0, L"Static", L"Morvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 368, 241, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        UpdateWindow(owner);
    }
    void TearDown() override { DestroyWindow(owner); }

    // Keeps reporting progress until `done` holds or Update says the job is
    // cancelled; false when neither happened within a few seconds.
    template <typename Done>
    bool UpdateUntil(Win32ProgressDisplay& display, Done done, bool* cancelled = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!display.Update(500, 1000)) {
                if (cancelled) *cancelled = true;
                return true;
            }
            if (done()) return true;
        }
        return false;
    }

    HWND ChildWithClass(HWND dialog, const wchar_t* className, int index = 0) {
        for (HWND child : ChildrenOf(dialog))
            if (ClassOf(child) == className && index-- == 0) return child;
        return nullptr;
    }

    HWND owner = nullptr;
};

TEST_F(ProgressDisplayTest, ShortJobsShowNothing) {
    Win32ProgressDisplay display(owner);  // half a second before it shows
    display.Begin("正在提取QQ号码……");
    EXPECT_TRUE(display.Update(1, 2));
    EXPECT_EQ(display.Dialog(), nullptr);
    display.End();
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ProgressDisplayTest, ShowsLabelBarPercentageAndCancelModalToItsWindow) {
    Win32ProgressDisplay display(owner, 0ms);
    display.Begin("正在提取QQ号码……");
    EXPECT_TRUE(display.Update(0, 1000));
    HWND dialog = display.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(TextOf(dialog), L"Morvane");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(TextOf(ChildWithClass(dialog, L"Static")), L"正在提取QQ号码……");
    EXPECT_NE(ButtonOf(dialog, L"取消"), nullptr);

    EXPECT_TRUE(display.Update(425, 1000));
    EXPECT_EQ(SendMessageW(ChildWithClass(dialog, PROGRESS_CLASSW), PBM_GETPOS, 0, 0), 425);
    EXPECT_EQ(TextOf(ChildWithClass(dialog, L"Static", 1)), L"42%");

    display.End();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ProgressDisplayTest, CancelButtonAndEscCancelTheJob) {
    for (bool useEsc : {false, true}) {
        SCOPED_TRACE(useEsc ? "Esc" : "取消");
        Win32ProgressDisplay display(owner, 0ms);
        display.Begin("正在提取QQ号码……");
        ASSERT_TRUE(display.Update(0, 1000));
        if (useEsc) {
            ASSERT_EQ(GetFocus(), ButtonOf(display.Dialog(), L"取消"));
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
        } else {
            PostMessageW(ButtonOf(display.Dialog(), L"取消"), BM_CLICK, 0, 0);
        }
        bool cancelled = false;
        EXPECT_TRUE(UpdateUntil(
            display, [] { return false; }, &cancelled));
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(display.Update(600, 1000));  // and stays cancelled
        display.End();
    }
}

TEST_F(ProgressDisplayTest, TheWindowIsPaintedWhileTheJobRuns) {
    for (auto showAfter : {0ms, 60000ms}) {  // with the dialog up, and before it is
        SCOPED_TRACE(showAfter.count());
        Win32ProgressDisplay display(owner, showAfter);
        display.Begin("正在提取QQ号码……");
        InvalidateRect(owner, nullptr, TRUE);
        EXPECT_TRUE(UpdateUntil(display, [this] { return !GetUpdateRect(owner, nullptr, FALSE); }));
        display.End();
    }
}

}  // namespace
}  // namespace morvane
