#include "win32/display_only_edit.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstring>
#include <memory>
#include <string>

namespace morvane {

namespace {

constexpr UINT_PTR kSubclassId = 0x4d56;  // any number of our own, per window
constexpr UINT kCopyCommand = 1;
// Where the box keeps its tooltip for others to find (comctl32 offers no by-name
// way to read a subclass's data back).
constexpr const wchar_t* kTooltipProperty = L"MorvaneTooltip";

std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The caret's place decides what a single-line box scrolls to, focused or not.
void ShowEnd(HWND edit) {
    const WPARAM end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
    DefSubclassProc(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    DefSubclassProc(edit, EM_SCROLLCARET, 0, 0);
}

void UpdateTooltip(HWND tooltip, HWND edit, std::wstring text) {
    if (!tooltip) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = edit;
    tool.uId = reinterpret_cast<UINT_PTR>(edit);
    tool.lpszText = text.data();  // the tooltip keeps its own copy
    SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Where the box keeps the whole it stands for when that is more than its text (every
// file behind a summary of several): a tooltip shows only so much of it, and gives
// back no more than 1024 characters under Wine.
constexpr const wchar_t* kWholeProperty = L"MorvaneWhole";

void ForgetWhole(HWND edit) { delete static_cast<std::wstring*>(RemovePropW(edit, kWholeProperty)); }

std::wstring WholeText(HWND edit) {
    const auto* whole = static_cast<const std::wstring*>(GetPropW(edit, kWholeProperty));
    return whole ? *whole : TextOf(edit);
}

void CopyWholeText(HWND edit) {
    const std::wstring text = WholeText(edit);
    if (text.empty() || !OpenClipboard(edit)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* place = GlobalLock(memory)) {
            std::memcpy(place, text.c_str(), bytes);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void ShowMenu(HWND edit, LPARAM at) {
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) {  // from the keyboard: at the box's corner
        RECT box;
        GetWindowRect(edit, &box);
        point = {box.left, box.bottom};
    }
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    const UINT state = GetWindowTextLengthW(edit) > 0 ? MF_ENABLED : MF_GRAYED;
    AppendMenuW(menu, MF_STRING | state, kCopyCommand, L"复制(&C)");
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, 0, edit, nullptr));
    DestroyMenu(menu);
    if (chosen == kCopyCommand) CopyWholeText(edit);
}

LRESULT CALLBACK DisplayOnlyProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    HWND tooltip = reinterpret_cast<HWND>(data);
    switch (message) {
        case WM_SETFOCUS: {
            // Never the focus: it goes on to the next control that takes it.
            HWND next = GetNextDlgTabItem(GetAncestor(edit, GA_ROOT), edit, FALSE);
            SetFocus(next && next != edit ? next : nullptr);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP:
            return 0;  // no focus, no caret, no selection
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            // The window's own handling turns the release into WM_CONTEXTMENU; the
            // edit box's would take the focus first.
            return DefWindowProcW(edit, message, wParam, lParam);
        case WM_CONTEXTMENU:
            ShowMenu(edit, lParam);
            return 0;
        case WM_COPY:
            CopyWholeText(edit);
            return 0;
        case WM_CHAR:
        case WM_KEYDOWN:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_ARROW));  // nothing here to select
                return TRUE;
            }
            break;
        case WM_SETTEXT: {
            const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
            ShowEnd(edit);
            ForgetWhole(edit);
            UpdateTooltip(tooltip, edit, TextOf(edit));
            return result;
        }
        case WM_SIZE:
        case WM_SETFONT: {
            const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
            ShowEnd(edit);
            return result;
        }
        case WM_NCDESTROY:
            RemovePropW(edit, kTooltipProperty);
            ForgetWhole(edit);
            if (tooltip) DestroyWindow(tooltip);
            RemoveWindowSubclass(edit, DisplayOnlyProc, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

HWND CreateTooltip(HWND edit) {
    HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   GetAncestor(edit, GA_ROOT), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tooltip) return nullptr;
    std::wstring text = TextOf(edit);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = edit;
    tool.uId = reinterpret_cast<UINT_PTR>(edit);
    tool.lpszText = text.data();
    if (!SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        DestroyWindow(tooltip);
        return nullptr;
    }
    // A long path wraps at the screen's width rather than running off it.
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN) / 2);
    return tooltip;
}

}  // namespace

DWORD DisplayOnlyEditStyle(DWORD disabledStyle) {
    // Tab passes it by, as it passes a disabled box.
    return (disabledStyle & ~static_cast<DWORD>(WS_DISABLED | WS_TABSTOP)) | ES_READONLY;
}

bool MakeDisplayOnly(HWND edit) {
    // The subclass goes first so that the tooltip's, added after it, sees the
    // pointer's moves before they reach this one.
    if (!SetWindowSubclass(edit, DisplayOnlyProc, kSubclassId, 0)) return false;
    HWND tooltip = CreateTooltip(edit);
    SetWindowSubclass(edit, DisplayOnlyProc, kSubclassId, reinterpret_cast<DWORD_PTR>(tooltip));
    if (tooltip) SetPropW(edit, kTooltipProperty, tooltip);
    ShowEnd(edit);
    return true;
}

HWND DisplayOnlyEditTooltip(HWND edit) { return static_cast<HWND>(GetPropW(edit, kTooltipProperty)); }

void SetDisplayOnlyEditTooltip(HWND edit, const std::wstring& text) {
    ForgetWhole(edit);
    auto whole = std::make_unique<std::wstring>(text);
    if (SetPropW(edit, kWholeProperty, whole.get())) whole.release();
    UpdateTooltip(DisplayOnlyEditTooltip(edit), edit, text);
}

}  // namespace morvane
