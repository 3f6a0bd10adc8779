#include "win32/win32_runtime.h"

#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <string>

#include "app/bound_window.h"
#include "win32/described_window.h"
#include "win32/win32_window_parts.h"

namespace morvane {

// The live window with the desktop services its handlers use; they live exactly as
// long as the runtime, so a handler never outlives what it was given.
struct Win32Runtime::LoadedWindow {
    std::unique_ptr<DescribedWindow> window;
    std::unique_ptr<Win32WindowParts> parts;
    std::unique_ptr<BoundWindow> bound;
};

Win32Runtime::Win32Runtime() {
    oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);
}

Win32Runtime::~Win32Runtime() {
    loaded_.clear();
    if (oleStarted_) OleUninitialize();
}

void Win32Runtime::Initialize() {
    // A missing disk or a failed file open reports to the program, never in a box
    // of the system's own.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    // Relative paths then mean the same wherever the program was started from.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // cut off: try again with more room
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator != std::wstring::npos) SetCurrentDirectoryW(path.substr(0, separator + 1).c_str());
}

bool Win32Runtime::LoadWindow(const WindowDescription& description) {
    auto loaded = std::make_unique<LoadedWindow>();
    LoadedWindow* raw = loaded.get();
    loaded->window = std::make_unique<DescribedWindow>(description, [raw](const std::string& storedName) {
        if (raw->bound) raw->bound->Clicked(storedName);
    });
    if (!loaded->window->Handle()) return false;
    loaded->parts = std::make_unique<Win32WindowParts>(*loaded->window);
    loaded->bound = BoundWindow::Bind(description, *loaded->parts);
    if (!loaded->bound) return false;

    LoadedWindow& window = *loaded_.emplace_back(std::move(loaded));
    window.window->RunHandler([&window] { window.bound->Created(); });
    // The created handler may have closed the window already.
    if (window.window->Handle() && description.window.visible) window.window->ShowCentred();
    return true;
}

void Win32Runtime::RunMessageLoop() {
    // With no window alive nothing could ever end the loop.
    MSG message;
    while (AnyWindowAlive()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) return;  // WM_QUIT, or a failure the loop can't get past
        Handle(message);
    }
}

void Win32Runtime::HandleWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that is waiting for it
            return;
        }
        Handle(message);
    }
}

void Win32Runtime::Handle(MSG& message) {
    // The keys that move between controls, Esc and Enter, for the program's windows.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root) {
        for (const auto& loaded : loaded_) {
            if (loaded->window->Handle() == root && IsDialogMessageW(root, &message)) return;
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool Win32Runtime::AnyWindowAlive() const {
    return std::any_of(loaded_.begin(), loaded_.end(), [](const auto& w) { return w->window->Handle() != nullptr; });
}

DescribedWindow* Win32Runtime::Window() const { return loaded_.empty() ? nullptr : loaded_.back()->window.get(); }

MainWindow* Win32Runtime::LoadedMainWindow() const {
    return loaded_.empty() || !loaded_.back()->bound ? nullptr : &loaded_.back()->bound->Main();
}

}  // namespace morvane
