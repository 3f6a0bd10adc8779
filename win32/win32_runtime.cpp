#include "win32/win32_runtime.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "app/window_session.h"
#include "io/utf16_text.h"
#include "win32/described_window.h"
#include "win32/message_dispatch.h"
#include "win32/win32_window_parts.h"

namespace morvane {

// The live window with the desktop services its handlers use; they live exactly as
// long as the runtime, so a handler never outlives what it was given.
struct Win32Runtime::LoadedWindow : SessionWindow {
    bool Alive() const override { return window->Handle() != nullptr; }
    void ShowCentred() override { window->ShowCentred(); }
    void Close() override { window->CloseNow(); }
    void PostToLoop(std::function<void()> task) override { window->PostToLoop(std::move(task)); }

    std::unique_ptr<DescribedWindow> window;
    std::unique_ptr<WindowParts> parts;
    std::unique_ptr<WindowSession> session;
};

namespace {

std::wstring CurrentFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        if (length < folder.size()) {
            folder.resize(length);
            return folder;
        }
        folder.resize(length);  // the room it needs, terminating zero included
    }
}

}  // namespace

Win32Runtime::Win32Runtime() {
    oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
    // Taken before Initialize moves the working directory: a relative file name on
    // the command line means one where the program was started.
    int count = 0;
    if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) commandLine_.arguments.push_back(Utf8FromUtf16(arguments[i]));
        LocalFree(arguments);
    }
    commandLine_.startFolder = Utf8FromUtf16(CurrentFolder());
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
    loaded->window = std::make_unique<DescribedWindow>(description);
    if (!loaded->window->Handle()) return false;
    loaded->parts = MakeWin32WindowParts(*loaded->window, commandLine_);
    loaded->session = WindowSession::Load(description, *loaded->parts, *loaded);
    if (!loaded->session) return false;
    loaded->window->Attach(*loaded->session);
    WindowSession& session = *loaded_.emplace_back(std::move(loaded))->session;
    session.Start();
    return true;
}

void Win32Runtime::RunMessageLoop() {
    // With no window alive nothing could ever end the loop.
    MSG message;
    while (AnyWindowAlive()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) return;  // WM_QUIT, or a failure the loop can't get past
        HandleMessage(message);
    }
}

void Win32Runtime::HandleWaitingMessages() { morvane::HandleWaitingMessages(); }

bool Win32Runtime::AnyWindowAlive() const {
    return std::any_of(loaded_.begin(), loaded_.end(), [](const auto& w) { return w->window->Handle() != nullptr; });
}

DescribedWindow* Win32Runtime::Window() const { return loaded_.empty() ? nullptr : loaded_.back()->window.get(); }

MainWindow* Win32Runtime::LoadedMainWindow() const {
    return loaded_.empty() || !loaded_.back()->session ? nullptr : &loaded_.back()->session->Main();
}

}  // namespace morvane
