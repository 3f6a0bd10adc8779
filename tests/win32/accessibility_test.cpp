// The window as a screen reader reads it through the system's accessibility (MSAA,
// oleacc): each control's role and name, the path as the path box's value, and the
// link followed through its default action.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "io/utf16_text.h"
#include "tests/support/scripted_desktop.h"
#include "tests/win32/win32_test_support.h"
#include "win32/described_window.h"
#include "win32/hyperlink_control.h"
#include "win32/win32_runtime.h"

namespace morvane {
namespace {

// Fields keep their zero or empty defaults when a query fails or answers with a VARIANT of another
// type.
struct Read {
    long role = 0;
    long state = 0;
    std::wstring name, value, defaultAction;
};

// What a screen reader asks of the window's object `objectId`.
Read ReadAccessible(HWND hwnd, LONG objectId = OBJID_CLIENT) {
    Read read;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(objectId), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        ADD_FAILURE() << "no accessible object for the window";
        return read;
    }
    // CHILDID_SELF makes every query ask about the object itself rather than one of its child
    // elements.
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    // Only a numeric role is taken; MSAA also lets a role come back as a string, which leaves role
    // at 0.
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) read.role = role.lVal;
    VARIANT state;
    VariantInit(&state);
    if (SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4) read.state = state.lVal;
    // Takes any of IAccessible's string getters that share this signature. SysStringLen gives the
    // BSTR's exact length, and SysFreeString on null does nothing.
    auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), std::wstring& into) {
        BSTR value = nullptr;
        if (SUCCEEDED((object->*get)(self, &value)) && value) into.assign(value, SysStringLen(value));
        SysFreeString(value);
    };
    text(&IAccessible::get_accName, read.name);
    text(&IAccessible::get_accValue, read.value);
    text(&IAccessible::get_accDefaultAction, read.defaultAction);
    object->Release();
    return read;
}

TEST(AccessibilityTest, EveryControlHasARoleAndAName) {
    Win32Runtime runtime;
    ASSERT_TRUE(runtime.LoadWindow(MainWindowDescription()));
    runtime.HandleWaitingMessages();
    DescribedWindow& window = *runtime.Window();
    // The space and the Chinese characters check that the path reaches the accessible value intact
    // as UTF-16.
    const std::string path = "C:\\聊天 记录\\群.txt";
    runtime.LoadedMainWindow()->编辑框1.SetContent(path);

    // The frame (OBJID_WINDOW) is the system's alone, and Wine has none to read;
    // the window's client area carries its title as well.
    EXPECT_EQ(ReadAccessible(window.Handle()).name, L"Morvane");

    struct Case {
        const char* name;
        ControlKind kind;
        long role;
        std::wstring readName;
    };
    const Case cases[] = {
        {"编辑框1", ControlKind::EditBox, ROLE_SYSTEM_TEXT, L"文件路径"},
        {"标签1", ControlKind::Label, ROLE_SYSTEM_STATICTEXT, L"提取出文本中的QQ号码"},
        {"超级链接框1", ControlKind::HyperlinkLabel, ROLE_SYSTEM_LINK, Utf16FromUtf8(kMakerWebAddress)},
        {"按钮1", ControlKind::PushButton, ROLE_SYSTEM_PUSHBUTTON, L"选择文件"},
        {"按钮2", ControlKind::PushButton, ROLE_SYSTEM_PUSHBUTTON, L"提取QQ"},
        {"选择框1", ControlKind::CheckBox, ROLE_SYSTEM_CHECKBUTTON, L"去除重复号码"},
    };
    for (const Case& c : cases) {
        HWND control = window.Control(c.name, c.kind);
        ASSERT_NE(control, nullptr) << c.name;
        const Read read = ReadAccessible(control);
        EXPECT_EQ(read.role, c.role) << c.name;
        EXPECT_EQ(read.name, c.readName) << c.name;
        if (c.kind == ControlKind::EditBox) {
            EXPECT_EQ(read.value, Utf16FromUtf8(path));
        }
        if (c.kind == ControlKind::HyperlinkLabel) {
            EXPECT_FALSE(read.defaultAction.empty());
        }
        if (c.kind == ControlKind::CheckBox) {
            // The check box starts unticked, and ticking is what its default action offers.
            EXPECT_FALSE(read.state & STATE_SYSTEM_CHECKED);
            EXPECT_FALSE(read.defaultAction.empty());
        }
    }
}

// A screen reader ticks 去除重复号码 through its default action, as a click would,
// and reads the tick afresh each time it asks.
TEST(AccessibilityTest, CheckBoxIsTickedByItsDefaultActionAndSaysSo) {
    Win32Runtime runtime;
    ASSERT_TRUE(runtime.LoadWindow(MainWindowDescription()));
    runtime.HandleWaitingMessages();
    HWND box = runtime.Window()->Control("选择框1", ControlKind::CheckBox);
    ASSERT_NE(box, nullptr);
    // The first default action ticks the box and the second clears it, so both states are checked
    // through both reads.
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        IAccessible* object = nullptr;
        ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                         reinterpret_cast<void**>(&object))));
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        EXPECT_TRUE(SUCCEEDED(object->accDoDefaultAction(self)));
        object->Release();
        // Lets the program handle the messages the action left waiting before the tick and the
        // setting are read.
        runtime.HandleWaitingMessages();
        // Both the control's own check state and the MSAA state must agree with the expected tick.
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED, ticked);
        EXPECT_EQ((ReadAccessible(box).state & STATE_SYSTEM_CHECKED) != 0, ticked);
        // As a click, it reaches the program, which remembers it.
        EXPECT_EQ(runtime.LoadedMainWindow()->settings.Read(kRemoveRepeatsKey), ticked ? "1" : "0");
    }
}

// A bare popup parent is enough for the link. Destroying it at the end also destroys the link as
// its child.
TEST(AccessibilityTest, LinkIsFollowedByItsDefaultAction) {
    HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    auto scripted = std::make_unique<test_support::ScriptedOpener>();
    // Keeps a raw pointer to the opener, which the link takes over, to inspect its calls after the
    // action.
    test_support::ScriptedOpener* opener = scripted.get();
    HWND link =
        CreateHyperlinkControl(parent, 7, RECT{10, 10, 130, 42}, WS_VISIBLE, HyperlinkLabel{}, std::move(scripted));
    ASSERT_NE(link, nullptr);
    IAccessible* object = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(link, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object))));
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    EXPECT_TRUE(SUCCEEDED(object->accDoDefaultAction(self)));
    object->Release();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_EQ(opener->desktopCalls, std::vector<std::string>{"https://morvane.example"});
    DestroyWindow(parent);
}

}  // namespace
}  // namespace morvane
