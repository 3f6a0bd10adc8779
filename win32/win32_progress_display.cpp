#include "win32/win32_progress_display.h"

#include <commctrl.h>

#include <algorithm>

#include "io/utf16_text.h"
#include "win32/message_font.h"

namespace morvane {

namespace {

constexpr const wchar_t* kClassName = L"MorvaneProgress";
constexpr int kSteps = ProgressPolicy::kSteps;

// The dialog's layout at 96 DPI: client size, then each child's place.
// The label has two lines: what is being done, and the file's name; a job over
// several files has a third, which file of how many, and the rest moves down
// by a line for it.
constexpr SIZE kClientSize{320, 132};
constexpr RECT kLabelPlace{12, 12, 308, 30};
constexpr RECT kNamePlace{12, 30, 308, 48};
constexpr RECT kCountPlace{12, 48, 308, 66};
constexpr RECT kBarPlace{12, 60, 256, 80};
constexpr RECT kPercentagePlace{262, 60, 308, 80};
constexpr RECT kCancelPlace{228, 94, 308, 120};
constexpr int kLineHeight = kNamePlace.top - kLabelPlace.top;

int LinesOf(const std::string& label) { return 1 + static_cast<int>(std::count(label.begin(), label.end(), '\n')); }

RECT Lowered(RECT place, int by) { return {place.left, place.top + by, place.right, place.bottom + by}; }

HWND CreateChild(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int id,
                 const RECT& place, int dpi, HFONT font) {
    auto scaled = [dpi](LONG value) { return MulDiv(value, dpi, USER_DEFAULT_SCREEN_DPI); };
    HWND child =
        CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, scaled(place.left),
                        scaled(place.top), scaled(place.right - place.left), scaled(place.bottom - place.top), parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

Win32ProgressDisplay::Win32ProgressDisplay(HWND owner, std::chrono::milliseconds showAfter)
    : owner_(owner), policy_(showAfter) {}

Win32ProgressDisplay::~Win32ProgressDisplay() { End(); }

void Win32ProgressDisplay::Begin(const std::string& label) {
    End();
    label_ = label;
    running_ = true;
    cancelled_ = false;
    policy_.Begin();
    started_ = std::chrono::steady_clock::now();
    if (owner_ && IsWindow(owner_)) {
        HWND focused = GetFocus();
        focus_ = focused && IsChild(owner_, focused) ? focused : nullptr;
        for (HWND child = GetWindow(owner_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowEnabled(child)) continue;  // stays as it is, and is left so at the end
            EnableWindow(child, FALSE);
            disabled_.push_back(child);
        }
    }
}

bool Win32ProgressDisplay::Update(std::uint64_t done, std::uint64_t total) {
    if (!running_) return true;
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    if (!dialog_ && policy_.ShowNow(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed), cancelled_))
        ShowDialog();
    if (dialog_) ShowStep(policy_.Step(done, total));
    return !cancelled_;
}

void Win32ProgressDisplay::SetLabel(const std::string& label) {
    if (!running_ || policy_.IsSaving()) return;
    label_ = label;
    if (dialog_) ShowLabel();
}

void Win32ProgressDisplay::Saving(const std::string& label) {
    if (!running_) return;
    label_ = label;
    policy_.Saving();
    // A cancel that came just before was too late: the dialog says what happens instead.
    cancelled_ = false;
    if (dialog_) {
        ShowLabel();
        ShowSaving();
    }
}

void Win32ProgressDisplay::End() {
    running_ = false;
    policy_.End();
    // The controls first: the dialog's going hands the activation back to the window,
    // which then gives the focus back to an enabled control.
    for (HWND child : disabled_) {
        if (IsWindow(child)) EnableWindow(child, TRUE);
    }
    disabled_.clear();
    HWND focus = focus_;
    focus_ = nullptr;
    if (dialog_) {
        HWND dialog = dialog_;
        dialog_ = labelLine_ = nameLine_ = countLine_ = bar_ = percentage_ = cancel_ = nullptr;
        DestroyWindow(dialog);
    }
    // Disabling the focused control took the focus away; it goes back where it was.
    if (focus && IsWindow(focus) && owner_ && GetActiveWindow() == owner_ && !GetFocus()) SetFocus(focus);
}

void Win32ProgressDisplay::ShowDialog() {
    static const ATOM dialogClass = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = DialogProc;
        c.hInstance = GetModuleHandleW(nullptr);
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        c.lpszClassName = kClassName;
        return RegisterClassExW(&c);
    }();
    if (!dialogClass) return;

    HWND owner = owner_ && IsWindow(owner_) ? owner_ : nullptr;
    const int dpi = owner ? static_cast<int>(GetDpiForWindow(owner)) : USER_DEFAULT_SCREEN_DPI;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD extendedStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    const int lowered = LinesOf(label_) > 2 ? kLineHeight : 0;
    RECT frame{0, 0, MulDiv(kClientSize.cx, dpi, USER_DEFAULT_SCREEN_DPI),
               MulDiv(kClientSize.cy + lowered, dpi, USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, extendedStyle, static_cast<UINT>(dpi));
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Centred over the owner; the owner's title, as the owner's own dialogs have.
    RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) GetWindowRect(owner, &over);
    const int left = over.left + (over.right - over.left - width) / 2;
    const int top = over.top + (over.bottom - over.top - height) / 2;
    const std::wstring title = owner ? WindowText(owner) : L"";

    dialog_ = CreateWindowExW(extendedStyle, kClassName, title.c_str(), style, left, top, width, height, owner, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (!dialog_) return;
    HFONT font = owner ? reinterpret_cast<HFONT>(SendMessageW(owner, WM_GETFONT, 0, 0)) : nullptr;
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // A one-line static draws a line break as a glyph: each line gets its own, and
    // a name too long for it loses its middle rather than its end.
    labelLine_ =
        CreateChild(dialog_, L"Static", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, -1, kLabelPlace, dpi, font);
    nameLine_ =
        CreateChild(dialog_, L"Static", L"", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, -1, kNamePlace, dpi, font);
    bar_ = CreateChild(dialog_, PROGRESS_CLASSW, L"", 0, -1, Lowered(kBarPlace, lowered), dpi, font);
    SendMessageW(bar_, PBM_SETRANGE32, 0, kSteps);
    percentage_ = CreateChild(dialog_, L"Static", L"0%", SS_RIGHT | SS_NOPREFIX, -1, Lowered(kPercentagePlace, lowered),
                              dpi, font);
    cancel_ = CreateChild(dialog_, L"Button", L"取消", WS_TABSTOP | BS_DEFPUSHBUTTON, IDCANCEL,
                          Lowered(kCancelPlace, lowered), dpi, font);
    // Only where there is room for it: a label that gains its third line later
    // keeps two.
    if (lowered)
        countLine_ =
            CreateChild(dialog_, L"Static", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, -1, kCountPlace, dpi, font);
    ShowLabel();
    shownSteps_ = 0;
    if (policy_.IsSaving()) ShowSaving();
    ShowWindow(dialog_, SW_SHOW);
    SetFocus(policy_.IsSaving() ? dialog_ : cancel_);
}

void Win32ProgressDisplay::ShowLabel() {
    std::wstring rest = Utf16FromUtf8(label_);
    // Each line on its own static; what has no static of its own (a third line in a
    // two-line dialog) is left out rather than drawn as a glyph.
    for (HWND line : {labelLine_, nameLine_, countLine_}) {
        const std::size_t lineBreak = rest.find(L'\n');
        if (line) SetWindowTextW(line, rest.substr(0, lineBreak).c_str());
        rest = lineBreak == std::wstring::npos ? L"" : rest.substr(lineBreak + 1);
    }
}

// No percentage, a busy bar, and nothing left that cancels.
void Win32ProgressDisplay::ShowSaving() {
    ShowStep(ProgressPolicy::kBusy);
    if (GetFocus() == cancel_) SetFocus(dialog_);
    EnableWindow(cancel_, FALSE);
    EnableMenuItem(GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void Win32ProgressDisplay::ShowStep(int steps) {
    if (steps == ProgressPolicy::kBusy) {
        if (shownSteps_ == ProgressPolicy::kBusy) return;
        SetWindowLongPtrW(bar_, GWL_STYLE, GetWindowLongPtrW(bar_, GWL_STYLE) | PBS_MARQUEE);
        SendMessageW(bar_, PBM_SETMARQUEE, TRUE, 0);
        SetWindowTextW(percentage_, L"");
        shownSteps_ = ProgressPolicy::kBusy;
        return;
    }
    if (steps == shownSteps_) return;
    if (shownSteps_ == ProgressPolicy::kBusy) {
        SendMessageW(bar_, PBM_SETMARQUEE, FALSE, 0);
        SetWindowLongPtrW(bar_, GWL_STYLE, GetWindowLongPtrW(bar_, GWL_STYLE) & ~PBS_MARQUEE);
    }
    SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(steps), 0);
    if (shownSteps_ < 0 || steps / 10 != shownSteps_ / 10)
        SetWindowTextW(percentage_, (std::to_wstring(steps / 10) + L"%").c_str());
    shownSteps_ = steps;
}

LRESULT CALLBACK Win32ProgressDisplay::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32ProgressDisplay*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_COMMAND:
            // 取消, Esc and Enter (取消 is the one button) all cancel, until the saving.
            if (self && !self->policy_.IsSaving() && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK))
                self->cancelled_ = true;
            return 0;
        case WM_CLOSE:
            if (self && !self->policy_.IsSaving()) self->cancelled_ = true;
            return 0;  // the dialog goes when the job has ended
        case WM_NCDESTROY:
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace morvane
