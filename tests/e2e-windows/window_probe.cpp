// Reads and works the windows of a running Windows program from outside, as a
// person at the screen would: what windows are up and what their controls show,
// pressing a button, typing a name into a file dialog. It refuses to press a button
// that a person could not press (hidden, disabled, or in a window that a modal box
// keeps from taking input). Runs in the same Wine prefix as the program.
//
//   window_probe list                          every visible top-level window and its controls
//   window_probe wait TITLE [SECONDS]          until a window with this title is up; prints its frame
//   window_probe gone TITLE [SECONDS]          until no window with this title is up
//   window_probe texts TITLE                   the window's controls, one a line
//   window_probe press TITLE BUTTON [SECONDS]  presses the button once a person could
//                                              (a check box is a button: ticks or clears it)
//   window_probe checked TITLE BUTTON          prints whether the check box is ticked: 1 or 0
//   window_probe set-name TITLE NAME           the file name field of a file dialog
//   window_probe key TITLE KEY                 brings the window to the front, as a click
//                                              on it would, then presses KEY (Esc, Enter,
//                                              F1, Tab) on the keyboard
//   window_probe screen                        the primary screen's size
//   window_probe frame-point TITLE PART        a point of the window's title bar, on the
//                                              screen: PART is caption or close
//
// TITLE may name the window's class too, as CLASS::TITLE, where several windows
// share a title.
// A window or control is printed as: class, id, enabled, visible, left, top, width,
// height (on the screen; in its window's client area for `list`'s controls), text.
// Texts are UTF-8; a button's text matches without its "&" and "(&X)" access keys.
// Exit codes: 0 done, 1 not found in time, 3 refused, 2 bad use.

#include <windows.h>

#include <dlgs.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "io/utf16_text.h"
#include "tests/win32/window_reading.h"

namespace {

using morvane::Utf16FromUtf8;
using morvane::Utf8FromUtf16;
using morvane::test_support::ChildrenOf;
using morvane::test_support::ClassOf;
using morvane::test_support::TextOf;
using morvane::test_support::VisibleTopLevelWindows;
using morvane::test_support::WithoutAccessKeys;

HWND FindWindowTitled(const std::wstring& title) {
    const std::size_t separator = title.find(L"::");
    const std::wstring className = separator == std::wstring::npos ? L"" : title.substr(0, separator);
    const std::wstring text = separator == std::wstring::npos ? title : title.substr(separator + 2);
    for (HWND hwnd : VisibleTopLevelWindows())
        if (TextOf(hwnd) == text && (className.empty() || ClassOf(hwnd) == className)) return hwnd;
    return nullptr;
}

// The first point of the window's title bar where it answers `part` to a hit test,
// looking from the left third for the caption, from the right for the close button.
bool FramePoint(HWND window, LRESULT part, POINT& point) {
    RECT frame;
    GetWindowRect(window, &frame);
    const int height = std::min<int>(frame.bottom - frame.top, 60);
    for (int y = frame.top + 1; y < frame.top + height; ++y) {
        for (int step = 0; step < frame.right - frame.left; ++step) {
            const int x = part == HTCLOSE ? frame.right - 1 - step : frame.left + (frame.right - frame.left) / 3 + step;
            if (x >= frame.right) break;
            DWORD_PTR hit = HTNOWHERE;
            if (!SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit))
                return false;
            if (static_cast<LRESULT>(hit) == part) {
                point = {x, y};
                return true;
            }
        }
    }
    return false;
}

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string Describe(HWND hwnd, HWND relativeTo) {
    RECT r;
    GetWindowRect(hwnd, &r);
    if (relativeTo) MapWindowPoints(HWND_DESKTOP, relativeTo, reinterpret_cast<POINT*>(&r), 2);
    std::string line = Utf8FromUtf16(ClassOf(hwnd));
    line += "\t" + std::to_string(GetDlgCtrlID(hwnd));
    line += std::string("\t") + (IsWindowEnabled(hwnd) ? "enabled" : "disabled");
    line += std::string("\t") + (IsWindowVisible(hwnd) ? "visible" : "hidden");
    line += "\t" + std::to_string(r.left) + "\t" + std::to_string(r.top) + "\t" + std::to_string(r.right - r.left) +
            "\t" + std::to_string(r.bottom - r.top);
    std::wstring text = TextOf(hwnd);
    for (wchar_t& c : text)
        if (c == L'\n' || c == L'\r' || c == L'\t') c = L' ';
    return line + "\t" + Utf8FromUtf16(text);
}

// Repeats `attempt` until it succeeds or the time is up.
template <typename Attempt>
bool Within(double seconds, Attempt attempt) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (attempt()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Why a person could not press the button now; empty when they could.
std::string WhyNotPressable(HWND button) {
    HWND top = GetAncestor(button, GA_ROOT);
    if (!IsWindowVisible(top) || IsIconic(top)) return "its window is not on the screen";
    if (!IsWindowEnabled(top)) return "its window takes no input (a modal box is open over it)";
    if (!IsWindowVisible(button)) return "the button is hidden";
    if (!IsWindowEnabled(button)) return "the button is disabled";
    return "";
}

HWND FindButton(HWND window, const std::wstring& text) {
    for (HWND child : ChildrenOf(window))
        if (ClassOf(child) == L"Button" && WithoutAccessKeys(TextOf(child)) == text) return child;
    return nullptr;
}

// The keyboard's own input: it goes to the window in front, wherever the focus is there.
void PressOnKeyboard(WORD key) {
    INPUT strokes[2] = {};
    strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
    strokes[0].ki.wVk = strokes[1].ki.wVk = key;
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof(INPUT));
}

WORD KeyNamed(const std::string& name) {
    if (name == "Esc") return VK_ESCAPE;
    if (name == "Enter") return VK_RETURN;
    if (name == "F1") return VK_F1;
    if (name == "Tab") return VK_TAB;
    return 0;
}

int Usage() {
    std::fputs(
        "usage: window_probe list | wait TITLE [S] | gone TITLE [S] | texts TITLE |"
        " press TITLE BUTTON [S] | checked TITLE BUTTON | set-name TITLE NAME | key TITLE KEY | screen |"
        " frame-point TITLE PART\n",
        stderr);
    return 2;
}

int NotFound(const std::string& what) {
    std::fprintf(stderr, "window_probe: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string& command = args[0];
    auto seconds = [&](std::size_t index, double otherwise) {
        return args.size() > index ? std::atof(args[index].c_str()) : otherwise;
    };

    if (command == "list") {
        for (HWND top : VisibleTopLevelWindows()) {
            Print(Describe(top, nullptr));
            for (HWND child : ChildrenOf(top)) Print("  " + Describe(child, top));
        }
        return 0;
    }
    if (command == "screen") {
        Print(std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "\t" + std::to_string(GetSystemMetrics(SM_CYSCREEN)));
        return 0;
    }
    if (args.size() < 2) return Usage();
    const std::wstring title = Utf16FromUtf8(args[1]);

    if (command == "wait") {
        HWND found = nullptr;
        if (!Within(seconds(2, 20), [&] { return (found = FindWindowTitled(title)) != nullptr; }))
            return NotFound("no window titled " + args[1]);
        Print(Describe(found, nullptr));
        return 0;
    }
    if (command == "gone") {
        if (!Within(seconds(2, 20), [&] { return FindWindowTitled(title) == nullptr; }))
            return NotFound("the window titled " + args[1] + " is still there");
        return 0;
    }
    if (command == "texts") {
        HWND window = FindWindowTitled(title);
        if (!window) return NotFound("no window titled " + args[1]);
        for (HWND child : ChildrenOf(window)) Print(Describe(child, nullptr));
        return 0;
    }
    if (command == "press" && args.size() >= 3) {
        const std::wstring text = Utf16FromUtf8(args[2]);
        HWND button = nullptr;
        std::string why = "there is no window titled " + args[1] + " with a button " + args[2];
        const bool pressable = Within(seconds(3, 10), [&] {
            HWND window = FindWindowTitled(title);
            button = window ? FindButton(window, text) : nullptr;
            if (button) why = WhyNotPressable(button);
            return button && why.empty();
        });
        if (!pressable) {
            std::fprintf(stderr, "window_probe: refused to press %s: %s\n", args[2].c_str(), why.c_str());
            return 3;
        }
        // Posted, so that the probe never waits for what the press opens.
        PostMessageW(button, BM_CLICK, 0, 0);
        return 0;
    }
    if (command == "checked" && args.size() >= 3) {
        HWND window = FindWindowTitled(title);
        HWND box = window ? FindButton(window, Utf16FromUtf8(args[2])) : nullptr;
        if (!box) return NotFound("there is no window titled " + args[1] + " with a check box " + args[2]);
        DWORD_PTR state = 0;
        if (!SendMessageTimeoutW(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state))
            return NotFound("the check box " + args[2] + " did not answer");
        Print(state == BST_CHECKED ? "1" : "0");
        return 0;
    }
    if (command == "key" && args.size() >= 3) {
        const WORD key = KeyNamed(args[2]);
        if (!key) return Usage();
        HWND window = FindWindowTitled(title);
        if (!window) return NotFound("no window titled " + args[1]);
        if (!IsWindowEnabled(window)) {
            std::fprintf(stderr, "window_probe: refused to press %s: the window takes no input\n", args[2].c_str());
            return 3;
        }
        if (!Within(10, [&] {
                SetForegroundWindow(window);
                return GetForegroundWindow() == window;
            }))
            return NotFound("the window titled " + args[1] + " did not come to the front");
        PressOnKeyboard(key);
        return 0;
    }
    if (command == "frame-point" && args.size() >= 3) {
        if (args[2] != "caption" && args[2] != "close") return Usage();
        HWND window = FindWindowTitled(title);
        if (!window) return NotFound("no window titled " + args[1]);
        POINT point;
        if (!FramePoint(window, args[2] == "close" ? HTCLOSE : HTCAPTION, point))
            return NotFound("the window titled " + args[1] + " shows no " + args[2] + " in its title bar");
        Print(std::to_string(point.x) + "\t" + std::to_string(point.y));
        return 0;
    }
    if (command == "set-name" && args.size() >= 3) {
        HWND window = FindWindowTitled(title);
        if (!window) return NotFound("no window titled " + args[1]);
        // The name field: a combo box in the newer dialogs, an edit box in the older.
        HWND field = GetDlgItem(window, cmb13);
        if (!field) field = GetDlgItem(window, edt1);
        if (!field) return NotFound("the window titled " + args[1] + " has no file name field");
        const std::wstring name = Utf16FromUtf8(args[2]);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()), SMTO_ABORTIFHUNG, 2000,
                            &ignored);
        if (TextOf(field) != name) return NotFound("the file name field did not take the name");
        return 0;
    }
    return Usage();
}
