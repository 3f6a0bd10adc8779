#include "win32/control_factory.h"

#include <oleacc.h>

#include <memory>
#include <string>

#include "app/hyperlink_label.h"
#include "io/utf16_text.h"
#include "win32/accessible_object.h"
#include "win32/display_only_edit.h"
#include "win32/hyperlink_control.h"
#include "win32/win32_url_opener.h"

namespace morvane {

namespace {

DWORD CommonStyle(const ControlDescription& control) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (control.visible) style |= WS_VISIBLE;
    if (control.disabled) style |= WS_DISABLED;
    if (control.tabStop) style |= WS_TABSTOP;
    return style;
}

DWORD ButtonAlignment(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Left:
            return BS_LEFT;
        case HorizontalAlignment::Right:
            return BS_RIGHT;
        case HorizontalAlignment::Centre:
            break;
    }
    return BS_CENTER;
}

DWORD EditAlignment(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Centre:
            return ES_CENTER;
        case HorizontalAlignment::Right:
            return ES_RIGHT;
        case HorizontalAlignment::Left:
            break;
    }
    return ES_LEFT;
}

HWND CreateChild(HWND parent, DWORD exStyle, const wchar_t* className, const std::string& text, DWORD style, int id,
                 const RECT& place) {
    return CreateWindowExW(exStyle, className, Utf16FromUtf8(text).c_str(), style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

HWND CreateControlWindow(HWND parent, const ControlDescription& control, int id, const RECT& place) {
    const DWORD style = CommonStyle(control);
    switch (control.kind) {
        case ControlKind::EditBox: {
            // The edit box takes any length of text set from the program (a long path);
            // its limit applies only to typing.
            const DWORD editStyle = style | ES_AUTOHSCROLL | EditAlignment(control.horizontalAlignment);
            HWND edit = nullptr;
            if (!control.disabled) {
                edit = CreateChild(parent, WS_EX_CLIENTEDGE, L"Edit", control.text, editStyle, id, place);
            } else {
                // Disabled as far as the user goes, yet legible in every colour scheme.
                edit = CreateChild(parent, WS_EX_CLIENTEDGE, L"Edit", control.text, DisplayOnlyEditStyle(editStyle), id,
                                   place);
                if (edit) MakeDisplayOnly(edit);
            }
            // Its text is the path, not its name; the system would look for a name in
            // a label just before it, which the window has not.
            if (edit && !control.accessibleName.empty()) DescribeSystemControl(edit, control.accessibleName);
            return edit;
        }
        case ControlKind::PushButton: {
            // A plain push button: Enter never presses it, only a click or Space.
            HWND button = CreateChild(parent, 0, L"Button", control.text,
                                      style | BS_PUSHBUTTON | BS_VCENTER | ButtonAlignment(control.horizontalAlignment),
                                      id, place);
            // What Windows says of a button anyway; said here too for systems that
            // know buttons only as client areas (Wine).
            DescribeSystemControl(button, control.text, ROLE_SYSTEM_PUSHBUTTON);
            return button;
        }
        case ControlKind::CheckBox: {
            // The system ticks it on a click or Space; the window hears of each change.
            HWND box = CreateChild(parent, 0, L"Button", control.text, style | BS_AUTOCHECKBOX | BS_VCENTER, id, place);
            if (box && control.checked) SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
            DescribeCheckBox(box, control.text);
            return box;
        }
        case ControlKind::Label: {
            HWND label = CreateChild(parent, 0, L"Static", control.text, style | SS_OWNERDRAW, id, place);
            // Drawn by the program, the system would take it for a picture.
            DescribeSystemControl(label, control.text, ROLE_SYSTEM_STATICTEXT);
            return label;
        }
        case ControlKind::HyperlinkLabel:
            return CreateHyperlinkControl(parent, id, place, style, HyperlinkLabel::Described(control),
                                          std::make_unique<Win32UrlOpener>());
        case ControlKind::Window:
        case ControlKind::CommonDialog:
            break;
    }
    return nullptr;
}

}  // namespace morvane
