#include "win32/hyperlink_control.h"

#include <oleacc.h>

#include <exception>
#include <string>

#include "app/fatal_error.h"
#include "io/utf16_text.h"
#include "win32/accessible_object.h"
#include "win32/colors.h"
#include "win32/win32_message_box_display.h"

namespace morvane {

namespace {

constexpr const wchar_t* kClassName = L"MorvaneHyperlink";
// A screen reader's default action: followed as a press is.
constexpr UINT kFollowMessage = WM_APP + 0x4C;

struct Hyperlink {
    HyperlinkLabel label;
    std::unique_ptr<UrlOpener> opener;
    HFONT font = nullptr;
    bool trackingLeave = false;
};

Hyperlink* HyperlinkOf(HWND hwnd) { return reinterpret_cast<Hyperlink*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void SetHovered(HWND hwnd, Hyperlink& link, bool hovered) {
    if (link.label.SetHovered(hovered)) InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd, const Hyperlink& link) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT area;
    GetClientRect(hwnd, &area);
    FillRect(dc, &area, BrushFor(link.label.BackColor));
    if (link.label.Border == HyperlinkLabel::BorderStyle::Single)
        FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOWTEXT));
    HGDIOBJ oldFont = link.font ? SelectObject(dc, link.font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    // Its own blue and red on a light theme, lightened until readable on a dark one.
    SetTextColor(dc, ToColorRef(LinkTextColour(link.label.TextColor(), ThemeOver(link.label.BackColor))));
    std::wstring text = Utf16FromUtf8(link.label.ShownText());
    // DT_NOPREFIX: an "&" in the address is drawn as itself.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK HyperlinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // From here on the window owns the link and frees it in WM_NCDESTROY.
        auto* pending =
            static_cast<std::unique_ptr<Hyperlink>*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pending->release()));
    }
    Hyperlink* link = HyperlinkOf(hwnd);
    if (!link) return DefWindowProcW(hwnd, message, wParam, lParam);

    switch (message) {
        case WM_NCDESTROY:
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            delete link;
            return 0;
        case WM_SETFONT:
            link->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(link->font);
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills the whole control
        case WM_PAINT:
            Paint(hwnd, *link);
            return 0;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        case WM_MOUSEMOVE: {
            if (!link->trackingLeave) {
                // Windows reports leaving only once asked, and asks have to be renewed.
                TRACKMOUSEEVENT track{};
                track.cbSize = sizeof track;
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = hwnd;
                link->trackingLeave = TrackMouseEvent(&track) != FALSE;
            }
            // While a button is held the pointer stays captured here, so leaving the
            // rectangle is checked on every move as well.
            RECT area;
            GetClientRect(hwnd, &area);
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            SetHovered(hwnd, *link, PtInRect(&area, at) != FALSE);
            return 0;
        }
        case WM_MOUSELEAVE:
            link->trackingLeave = false;
            SetHovered(hwnd, *link, false);
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam, [hwnd] {
                    AccessibleDescription d;
                    if (const Hyperlink* l = HyperlinkOf(hwnd)) d.name = l->label.ShownText();
                    d.role = ROLE_SYSTEM_LINK;
                    d.defaultAction = "跳转";
                    d.addedStates = STATE_SYSTEM_LINKED;
                    // Later, from the window's own queue: the asker may be another
                    // process, which a box opened inside its call would hold up.
                    d.doDefaultAction = [hwnd] { PostMessageW(hwnd, kFollowMessage, 0, 0); };
                    return d;
                }))
                return answer;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case kFollowMessage:
        case WM_LBUTTONDOWN:
            // Opens on the press: where the button is released changes nothing. No
            // exception may cross the system's dispatch of this message.
            try {
                Win32MessageBoxDisplay boxes(GetAncestor(hwnd, GA_ROOT));
                link->label.Press(*link->opener, boxes);
            } catch (...) {
                EndWithFatalError(std::current_exception());
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterHyperlinkClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = HyperlinkProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_HAND);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

HWND CreateHyperlinkControl(HWND parent, int id, const RECT& place, DWORD style, HyperlinkLabel label,
                            std::unique_ptr<UrlOpener> opener) {
    RegisterHyperlinkClass();
    auto pending = std::make_unique<Hyperlink>(Hyperlink{std::move(label), std::move(opener)});
    // The window text is what a screen reader reads out.
    const std::wstring text = Utf16FromUtf8(pending->label.ShownText());
    // A window that failed before taking the link over leaves it here, to be freed.
    return CreateWindowExW(0, kClassName, text.c_str(), WS_CHILD | style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), &pending);
}

const HyperlinkLabel* HyperlinkLabelOf(HWND control) {
    wchar_t className[32] = {};
    if (!GetClassNameW(control, className, 32) || std::wstring(className) != kClassName) return nullptr;
    const Hyperlink* link = HyperlinkOf(control);
    return link ? &link->label : nullptr;
}

}  // namespace morvane
