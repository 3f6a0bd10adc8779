/*
 * Helpers for Win32 tests that place a control in its parent's coordinates, press a key with or
 * without shift, find a dialog's button by caption, and act on dialogs as they appear.
 * WhenDialogAppears arms a thread timer that LookForDialog polls every 20 ms while this thread
 * handles messages. Each tick acts on at most one visible dialog of this thread not yet handled.
 */
#include "tests/win32/win32_test_support.h"

#include <algorithm>
#include <utility>

namespace morvane::test_support {

namespace {

struct PendingAct {
    std::function<void(HWND)> act;
    int times = 0;
    std::vector<HWND> handled;  // a dialog being closed may still be on the screen
};

PendingAct& Pending() {
    static PendingAct pending;
    return pending;
}

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    PendingAct& pending = Pending();
    for (HWND window : VisibleWindowsOfThisThread()) {
        if (ClassOf(window) != L"#32770" || std::ranges::find(pending.handled, window) != pending.handled.end())
            continue;
        pending.handled.push_back(window);
        // A times of one or less stops the timer after this dialog.
        if (--pending.times <= 0) KillTimer(nullptr, timer);
        // Copied: the act may arm the next one.
        auto act = pending.act;
        act(window);
        return;
    }
}

}  // namespace

RECT PlaceOf(HWND hwnd) {
    RECT place;
    GetWindowRect(hwnd, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void PressKey(UINT key, bool shift, const std::function<void()>& handleMessages) {
    BYTE state[256];
    GetKeyboardState(state);
    // 0x80 marks the key as down, so the focused control sees shift while handleMessages
    // dispatches the posted keys; it is cleared afterwards.
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    HWND focused = GetFocus();
    PostMessageW(focused, WM_KEYDOWN, key, 1);
    // Keyup lParam sets a repeat count of 1 plus the previous-state and transition bits.
    PostMessageW(focused, WM_KEYUP, key, 0xC0000001);
    handleMessages();
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

void WhenDialogAppears(std::function<void(HWND dialog)> act, int times) {
    Pending() = {std::move(act), times, {}};
    SetTimer(nullptr, 0, 20, LookForDialog);
}

HWND ButtonOf(HWND dialog, const std::wstring& text) {
    for (HWND child : ChildrenOf(dialog))
        if (ClassOf(child) == L"Button" && WithoutAccessKeys(TextOf(child)) == text) return child;
    return nullptr;
}

}  // namespace morvane::test_support
