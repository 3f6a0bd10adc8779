// The hyperlink label on the Windows desktop: its colours, red while the pointer is
// over it, the hand pointer, and what a press hands to the shell.
#include "win32/hyperlink_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/scripted_desktop.h"
#include "tests/win32/win32_test_support.h"
#include "win32/shell_address.h"
#include "win32/win32_url_opener.h"

namespace morvane {
namespace {

using namespace test_support;

// Packs client coordinates for mouse messages: x in the low word, y in the high word.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

class HyperlinkControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A visible 300 by 100 popup parent puts the link on screen so its pixels can be read
        // back; destroying it in TearDown destroys the link too.
        parent = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        // The control takes ownership of the opener; the raw pointer stays valid while the link
        // lives and lets the tests read what was handed to the desktop.
        auto scripted = std::make_unique<ScriptedOpener>();
        opener = scripted.get();
        HyperlinkLabel label;
        // Control id 7 at 10,10 to 130,42, so its client area is 120 by 32.
        link = CreateHyperlinkControl(parent, 7, RECT{10, 10, 130, 42}, WS_VISIBLE, label, std::move(scripted));
        ASSERT_NE(link, nullptr);
    }
    void TearDown() override { DestroyWindow(parent); }
    const HyperlinkLabel& Label() { return *HyperlinkLabelOf(link); }

    // Whether any pixel of the control, as drawn now, has exactly this colour.
    bool Shows(COLORREF colour) {
        // Forces a repaint now, copies the control's pixels into a memory bitmap and scans them,
        // stopping at the first exact match; for the 120 by 32 link that is at most 3840 GetPixel
        // calls. The old bitmap is selected back before the new one is deleted, as GDI requires.
        RECT area;
        GetClientRect(link, &area);
        HDC screen = GetDC(link);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        RedrawWindow(link, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        BitBlt(memory, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
        bool found = false;
        for (int y = 0; y < area.bottom && !found; ++y)
            for (int x = 0; x < area.right && !found; ++x) found = GetPixel(memory, x, y) == colour;
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(link, screen);
        return found;
    }

    HWND parent = nullptr;
    HWND link = nullptr;
    ScriptedOpener* opener = nullptr;
};

TEST_F(HyperlinkControlTest, ShowsTheAddressInBlueAndTurnsRedWhileThePointerIsOverIt) {
    EXPECT_EQ(TextOf(link), L"morvane.example");
    EXPECT_TRUE(Shows(RGB(0, 0, 255)));
    EXPECT_FALSE(Shows(RGB(255, 0, 0)));

    // (5,5) lies inside the 120 by 32 client area, so this counts as the pointer entering.
    SendMessageW(link, WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_TRUE(Label().Hovered());
    EXPECT_TRUE(Shows(RGB(255, 0, 0)));

    SendMessageW(link, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(Label().Hovered());
    EXPECT_TRUE(Shows(RGB(0, 0, 255)));

    // With a button held the pointer stays captured: a move outside is a leave too.
    SendMessageW(link, WM_MOUSEMOVE, 0, At(5, 5));
    // 500 is beyond the 120 pixel width; with the left button down the move still arrives here.
    SendMessageW(link, WM_MOUSEMOVE, MK_LBUTTON, At(500, 5));
    EXPECT_FALSE(Label().Hovered());
}

TEST_F(HyperlinkControlTest, ShowsTheHandPointer) {
    // Cleared first so a hand left over from elsewhere can't make the check pass.
    SetCursor(nullptr);
    // lParam carries the hit-test code HTCLIENT in its low word and the triggering mouse message
    // in its high word.
    SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(HyperlinkControlTest, TheLeftButtonPressOpensTheAddress) {
    // Only the left button opens: a right press must hand nothing to the opener.
    SendMessageW(link, WM_RBUTTONDOWN, 0, At(5, 5));
    EXPECT_TRUE(opener->desktopCalls.empty());
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    // The shown text has no scheme, yet the opener receives the full https address.
    EXPECT_EQ(opener->desktopCalls, std::vector<std::string>{"https://morvane.example"});
    EXPECT_TRUE(Label().Visited());
}

TEST(ShellAddressTest, OnlyWebAndMailAddressesReachTheShell) {
    struct Case {
        const char* address;
        bool handed;
    };
    const Case cases[] = {
        {"https://morvane.example", true},
        {"http://morvane.example/路径?q=1#x", true},
        {"HTTPS://MORVANE.EXAMPLE", true},
        {"mailto:someone@morvane.example", true},
        // The shell would run or open these.
        {"calc.exe", false},
        {"C:\\Windows\\System32\\cmd.exe", false},
        {"file:///C:/Windows/System32/cmd.exe", false},
        {"\\\\server\\share\\run.exe", false},
        {"javascript:alert(1)", false},
        {"ms-settings:", false},
        // Not one address, or not a whole one.
        {"https://morvane.example\" --new-window \"x", false},
        {"https://morvane.example two", false},
        {"https://morvane.example\nsecond", false},
        {"https://", false},
        {"https:///path", false},
        {"mailto:", false},
        {"", false},
    };
    // Streaming the address names the failing case in the output.
    for (const Case& c : cases) EXPECT_EQ(IsAddressForTheShell(c.address), c.handed) << c.address;
}

TEST(Win32UrlOpenerTest, RefusesWhatIsNotAWebOrMailAddressWithoutAskingTheShell) {
    Win32UrlOpener opener;
    EXPECT_FALSE(opener.OpenWithDesktop("notepad.exe"));
    EXPECT_FALSE(opener.OpenWithBrowser("file:///C:/Windows/notepad.exe"));
}

}  // namespace
}  // namespace morvane
