#include "win32/described_window.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/layout_scale.h"
#include "app/window_placement.h"
#include "app/window_session.h"
#include "io/utf16_text.h"
#include "win32/colors.h"
#include "win32/control_factory.h"
#include "win32/label_drawing.h"
#include "win32/window_placement.h"

namespace morvane {

namespace {

constexpr const wchar_t* kClassName = L"MorvaneWindow";
// Clear of IDOK and IDCANCEL, which IsDialogMessage sends for Enter and Esc.
constexpr int kFirstControlId = 100;
// The icon resource every program of the project carries.
constexpr int kApplicationIcon = 1;
// Runs the tasks PostToLoop queued.
constexpr UINT kRunPostedMessage = WM_APP + 1;

DWORD StyleFor(const WindowSettings& settings) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (!settings.fixedBorder) style |= WS_THICKFRAME;
    if (settings.controlBox) {
        style |= WS_SYSMENU;
        if (settings.minButton) style |= WS_MINIMIZEBOX;
        if (settings.maxButton) style |= WS_MAXIMIZEBOX;
    }
    return style;
}

DWORD ExtendedStyleFor(const WindowSettings& settings) {
    DWORD style = WS_EX_CONTROLPARENT;
    style |= settings.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (settings.alwaysOnTop) style |= WS_EX_TOPMOST;
    return style;
}

HICON LoadApplicationIcon(int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIcon), IMAGE_ICON, size, size, LR_SHARED));
}

// The widths the texts take in the message font, with the room the system keeps
// beside a button's or a check box's text, at the screen's DPI.
class Win32TextMeasure : public TextMeasure {
public:
    Win32TextMeasure(HWND window, HFONT font, UINT dpi)
        : window_(window), dc_(GetDC(window)), original_(SelectObject(dc_, font)) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        fontHeight_ = metrics.tmHeight;
        // The same face at the layout's 9 points.
        LOGFONTW layout{};
        GetObjectW(font, sizeof layout, &layout);
        layout.lfHeight = -MulDiv(static_cast<int>(kLayoutFontPoints), static_cast<int>(dpi), 72);
        const OwnedFont layoutFont(CreateFontIndirectW(&layout));
        TEXTMETRICW layoutMetrics{};
        SelectObject(dc_, layoutFont.get());
        GetTextMetricsW(dc_, &layoutMetrics);
        SelectObject(dc_, font);
        layoutFontHeight_ = layoutMetrics.tmHeight;

        buttonPadding_ = 2 * (GetSystemMetricsForDpi(SM_CXEDGE, dpi) + MulDiv(3, static_cast<int>(dpi), 96));
        // A check box's caption follows its box, 13 pixels at 96 DPI wherever the
        // system draws it (no metric says so: the menu's check mark is larger), and
        // a gap of half a digit's width.
        int digitWidth = 0;
        GetCharWidth32W(dc_, L'0', L'0', &digitWidth);
        checkBoxPadding_ = MulDiv(13, static_cast<int>(dpi), 96) + digitWidth / 2 + 1;
    }
    ~Win32TextMeasure() override {
        SelectObject(dc_, original_);
        ReleaseDC(window_, dc_);
    }
    Win32TextMeasure(const Win32TextMeasure&) = delete;
    Win32TextMeasure& operator=(const Win32TextMeasure&) = delete;

    int Width(const std::string& text) override {
        const std::wstring wide = Utf16FromUtf8(text);
        SIZE size{};
        GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size.cx;
    }
    int ButtonPadding() override { return buttonPadding_; }
    int CheckBoxPadding() override { return checkBoxPadding_; }
    double FontHeight() override { return fontHeight_; }
    double LayoutFontHeight() override { return layoutFontHeight_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ original_;
    double fontHeight_ = 0;
    double layoutFontHeight_ = 0;
    int buttonPadding_ = 0;
    int checkBoxPadding_ = 0;
};

}  // namespace

DescribedWindow::DescribedWindow(const WindowDescription& description) : description_(description) {
    static const ATOM windowClass = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = WindowProc;
        c.hInstance = GetModuleHandleW(nullptr);
        c.hIcon = LoadApplicationIcon(SM_CXICON);
        c.hIconSm = LoadApplicationIcon(SM_CXSMICON);
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.lpszClassName = kClassName;
        return RegisterClassExW(&c);
    }();
    if (!windowClass) return;

    // Created at 96 DPI where it will appear, then grown for the font and that
    // screen's DPI by LayOut.
    const SIZE outer{description.window.width, description.window.height};
    const Rect at = CentredFrame(PrimaryScreen(), outer.cx, outer.cy);
    CreateWindowExW(ExtendedStyleFor(description.settings), kClassName, Utf16FromUtf8(description.window.text).c_str(),
                    StyleFor(description.settings), at.left, at.top, outer.cx, outer.cy, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!hwnd_) return;

    int id = kFirstControlId;
    for (std::size_t i = 0; i < description.controls.size(); ++i) {
        const ControlDescription& control = description.controls[i];
        Child child{control, nullptr, id++, i};
        // At the layout's places until LayOut grows them.
        const RECT place{control.left, control.top, control.left + control.width, control.top + control.height};
        child.hwnd = CreateControlWindow(hwnd_, control, child.id, place);
        if (!child.hwnd) {
            if (control.kind == ControlKind::CommonDialog) continue;  // never a window
            DestroyWindow(hwnd_);                                     // a window missing a control is no window at all
            return;
        }
        children_.push_back(std::move(child));
    }
    ArrangeTabStops();
    LayOut(GetDpiForWindow(hwnd_));

    // Drops come through OLE, which the runtime started on this thread; without it
    // the window just takes none.
    auto* target = new DropTarget([this](const std::vector<DroppedItem>& items, bool drop) {
        if (!session_) return false;
        return drop ? session_->Dropped(items) : WindowSession::WouldTakeDrop(items);
    });
    dropsRegistered_ = SUCCEEDED(RegisterDragDrop(hwnd_, target));
    target->Release();  // OLE holds its own reference while the window takes drops
}

DescribedWindow::~DescribedWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

HWND DescribedWindow::Control(const std::string& storedName, ControlKind kind) const {
    if (!hwnd_) return nullptr;
    for (const Child& child : children_) {
        if (child.description.name == storedName && child.description.kind == kind) return child.hwnd;
    }
    return nullptr;
}

void DescribedWindow::ShowCentred() {
    if (!hwnd_) return;
    RECT frame;
    GetWindowRect(hwnd_, &frame);
    const Rect at = CentredFrame(PrimaryScreen(), frame.right - frame.left, frame.bottom - frame.top);
    SetWindowPos(hwnd_, nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    if (focus_) SetFocus(focus_);
    UpdateWindow(hwnd_);
}

void DescribedWindow::CloseNow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void DescribedWindow::PostToLoop(std::function<void()> task) {
    if (!hwnd_) return;
    posted_.push_back(std::move(task));
    PostMessageW(hwnd_, kRunPostedMessage, 0, 0);
}

void DescribedWindow::RunPosted() {
    if (posted_.empty()) return;
    const std::function<void()> task = std::move(posted_.front());
    posted_.pop_front();
    task();
}

void DescribedWindow::ArrangeTabStops() {
    const std::vector<std::size_t> chain = TabChain(description_);
    // Tab follows the order of the child windows: the tab stops are put in theirs.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const Child* stop = ChildAt(chain[i]);
        const Child* before = ChildAt(chain[i - 1]);
        if (!stop || !before) continue;
        SetWindowPos(stop->hwnd, before->hwnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    const std::optional<std::size_t> first = FirstFocus(description_);
    const Child* focused = first ? ChildAt(*first) : nullptr;
    focus_ = focused ? focused->hwnd : nullptr;
}

void DescribedWindow::LayOut(UINT dpi) {
    dpi_ = dpi;
    OwnedFont font = CreateMessageFont(dpi_);
    WindowLayout layout;
    {
        Win32TextMeasure measure(hwnd_, font.get(), dpi_);
        layout = LayOutWindow(description_, measure, static_cast<int>(dpi_));
    }
    scale_ = layout.scale;
    for (const Child& child : children_) {
        const Rect& place = layout.controls[child.index];
        SetWindowPos(child.hwnd, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(child.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    font_ = std::move(font);  // the old font goes only once no control uses it
    SetWindowPos(hwnd_, nullptr, 0, 0, layout.outer.width, layout.outer.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const DescribedWindow::Child* DescribedWindow::ChildAt(std::size_t index) const {
    for (const Child& child : children_) {
        if (child.index == index) return &child;
    }
    return nullptr;
}

const DescribedWindow::Child* DescribedWindow::ChildFor(HWND hwnd) const {
    for (const Child& child : children_) {
        if (child.hwnd == hwnd) return &child;
    }
    return nullptr;
}

void DescribedWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == IDCANCEL) {  // Esc
        if (description_.settings.escCloses) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
        return;
    }
    if (id == IDOK) return;  // Enter: no button here is a default button
    const Child* child = ChildFor(reinterpret_cast<HWND>(lParam));
    if (!child || HIWORD(wParam) != BN_CLICKED) return;
    const ControlKind kind = child->description.kind;
    if (kind != ControlKind::PushButton && kind != ControlKind::CheckBox) return;
    // The system has ticked or cleared the box by now; a screen reader is told so,
    // which Wine's check boxes don't do themselves.
    if (kind == ControlKind::CheckBox)
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, child->hwnd, OBJID_CLIENT, CHILDID_SELF);
    const std::string name = child->description.name;
    if (session_) session_->Clicked(name);
}

void DescribedWindow::OnClose() {
    if (session_ && !session_->CloseRequested()) return;
    DestroyWindow(hwnd_);
}

LRESULT DescribedWindow::ControlColours(HDC dc, HWND control) {
    const Child* child = ChildFor(control);
    if (child && child->description.kind == ControlKind::EditBox) {
        const ThemeColours shown = EditBoxColours({child->description.backColor, child->description.textColor},
                                                  {SystemColour(COLOR_WINDOW), SystemColour(COLOR_WINDOWTEXT)});
        SetTextColor(dc, ToColorRef(shown.windowText));
        SetBkColor(dc, ToColorRef(shown.window));
        return reinterpret_cast<LRESULT>(BrushFor(shown.window));
    }
    const Color back = child ? child->description.backColor : description_.window.backColor;
    // A check box's caption is drawn in the colour given here: the theme's button
    // text, as the push buttons have, and the theme's text where that would not
    // read on the face behind it.
    if (child && child->description.kind == ControlKind::CheckBox)
        SetTextColor(dc, ToColorRef(LabelTextColour(SystemColour(COLOR_BTNTEXT), ThemeOver(back))));
    else if (child)
        SetTextColor(dc, ToColorRef(child->description.textColor));
    SetBkColor(dc, ToColorRef(back));
    return reinterpret_cast<LRESULT>(BrushFor(back));
}

LRESULT CALLBACK DescribedWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<DescribedWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<DescribedWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->focus_ = nullptr;
        self->posted_.clear();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT DescribedWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(wParam, lParam);
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case kRunPostedMessage:
            RunPosted();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focused = GetFocus();
                if (focused && IsChild(hwnd_, focused)) focus_ = focused;
            } else if (!HIWORD(wParam) && focus_ && IsWindowEnabled(focus_)) {
                SetFocus(focus_);
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (focus_ && IsWindowEnabled(focus_)) SetFocus(focus_);
            return 0;
        case WM_ERASEBKGND: {
            RECT area;
            GetClientRect(hwnd_, &area);
            FillRect(reinterpret_cast<HDC>(wParam), &area, BrushFor(description_.window.backColor));
            return 1;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:  // a disabled or read-only edit box asks with this one
        case WM_CTLCOLORBTN:
            return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            const Child* child = ChildFor(item->hwndItem);
            if (!child || child->description.kind != ControlKind::Label) break;
            DrawLabel(*item, child->description);
            return TRUE;
        }
        case WM_HELP:
            return TRUE;  // F1: the window has no help
        case WM_DPICHANGED: {
            // Where the system suggests, at the size the layout needs there.
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            LayOut(HIWORD(wParam));
            return 0;
        }
        case WM_SETTINGCHANGE:
            // The user chose another text size: the window grows or shrinks with it.
            if (wParam == SPI_SETNONCLIENTMETRICS) LayOut(dpi_);
            break;
        case WM_DESTROY:
            if (dropsRegistered_) RevokeDragDrop(hwnd_);
            dropsRegistered_ = false;
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace morvane
