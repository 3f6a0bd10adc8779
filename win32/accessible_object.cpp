#include "win32/accessible_object.h"

#include <commctrl.h>
#include <oleacc.h>

#include <utility>

#include "io/utf16_text.h"

namespace morvane {
namespace {

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT ReturnText(const std::string& text, BSTR* out) {
    if (!out) return E_POINTER;
    const std::wstring wide = Utf16FromUtf8(text);
    *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's object for the window, with the described answers in front of it.
class DescribedAccessible final : public IAccessible {
public:
    DescribedAccessible(IAccessible* system, std::function<AccessibleDescription()> describe)
        : system_(system), describe_(std::move(describe)) {}
    ~DescribedAccessible() { system_->Release(); }
    DescribedAccessible(const DescribedAccessible&) = delete;
    DescribedAccessible& operator=(const DescribedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers use the interface's methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return system_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return system_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child)) {
            const AccessibleDescription d = describe_();
            if (!d.name.empty()) return ReturnText(d.name, name);
        }
        return system_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return system_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return system_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (IsSelf(child) && role) {
            if (const long own = describe_().role) {
                VariantInit(role);
                role->vt = VT_I4;
                role->lVal = own;
                return S_OK;
            }
        }
        return system_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = system_->get_accState(child, state);
        if (IsSelf(child) && SUCCEEDED(result) && state && state->vt == VT_I4) state->lVal |= describe_().addedStates;
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return system_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return system_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return system_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (IsSelf(child)) {
            const AccessibleDescription d = describe_();
            if (!d.defaultAction.empty()) return ReturnText(d.defaultAction, action);
        }
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return system_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return system_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (IsSelf(child)) {
            const AccessibleDescription d = describe_();
            if (d.doDefaultAction) {
                d.doDefaultAction();
                return S_OK;
            }
        }
        return system_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

private:
    IAccessible* system_;
    std::function<AccessibleDescription()> describe_;
    LONG references_ = 1;
};

constexpr UINT_PTR kNamedControl = 0x4D6E;  // this file's subclass of a system control

struct NamedControl {
    std::string name;
    long role;
    bool checkBox = false;
};

LRESULT CALLBACK NamedControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    auto* named = reinterpret_cast<NamedControl*>(data);
    if (message == WM_GETOBJECT) {
        AccessibleDescription description;
        description.name = named->name;
        description.role = named->role;
        const bool checkBox = named->checkBox;
        // A reader keeps the object it was given: the tick is read at each question.
        auto describe = [description, checkBox, hwnd] {
            AccessibleDescription now = description;
            if (!checkBox) return now;
            const bool ticked = SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
            if (ticked) now.addedStates |= STATE_SYSTEM_CHECKED;
            // What a click would do, done as one: posted, as the reader's call must
            // not wait for the program's handler.
            now.defaultAction = ticked ? "取消勾选" : "勾选";
            now.doDefaultAction = [hwnd] { PostMessageW(hwnd, BM_CLICK, 0, 0); };
            return now;
        };
        if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam, describe)) return answer;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, NamedControlProc, id);
        delete named;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, std::function<AccessibleDescription()> describe) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    IAccessible* system = nullptr;
    if (FAILED(
            CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))) ||
        !system)
        return 0;
    auto* described = new DescribedAccessible(system, std::move(describe));
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, described);
    described->Release();  // the answer holds its own reference while the asker takes it
    return answer > 0 ? answer : 0;
}

namespace {

void Describe(HWND control, NamedControl* named) {
    if (!SetWindowSubclass(control, NamedControlProc, kNamedControl, reinterpret_cast<DWORD_PTR>(named))) delete named;
}

}  // namespace

void DescribeSystemControl(HWND control, const std::string& name, long role) {
    if (control) Describe(control, new NamedControl{name, role});
}

void DescribeCheckBox(HWND box, const std::string& name) {
    if (box) Describe(box, new NamedControl{name, ROLE_SYSTEM_CHECKBUTTON, true});
}

}  // namespace morvane
