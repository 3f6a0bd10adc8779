#pragma once
// Progress of a long job on the Windows desktop: a dialog with the job's label, a
// progress bar, the percentage and 取消, which appears only once the job has run for
// about half a second. From Begin to End the controls of the window it belongs to
// are disabled, so the system itself refuses them every click and key (a second
// click on 提取QQ would start a second job inside this one). The window itself stays
// enabled, unlike the owner of a modal dialog: its title bar still moves, minimises
// and closes it, and closing it gives the job up. Painting goes on while the
// window's thread waits for the job (Win32JobRunner::Wait).

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/progress_display.h"
#include "app/progress_policy.h"

namespace morvane {

class Win32ProgressDisplay : public ProgressDisplay {
public:
    static constexpr std::chrono::milliseconds kShowAfter = ProgressPolicy::kShowAfter;

    // The window the dialog belongs to and whose controls take no input meanwhile;
    // none, or one that is gone, leaves the dialog on its own.
    explicit Win32ProgressDisplay(HWND owner, std::chrono::milliseconds showAfter = kShowAfter);
    ~Win32ProgressDisplay() override;
    Win32ProgressDisplay(const Win32ProgressDisplay&) = delete;
    Win32ProgressDisplay& operator=(const Win32ProgressDisplay&) = delete;

    void Begin(const std::string& label) override;
    bool Update(std::uint64_t done, std::uint64_t total) override;
    void SetLabel(const std::string& label) override;
    // 取消 greyed out, and so is the dialog's close button; Esc does nothing.
    void Saving(const std::string& label) override;
    void End() override;

    // The dialog while it is up, otherwise null.
    HWND Dialog() const { return dialog_; }

private:
    static LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowDialog();
    void ShowStep(int steps);
    void ShowLabel();
    void ShowSaving();

    HWND owner_;
    ProgressPolicy policy_;
    std::string label_;
    bool running_ = false;
    bool cancelled_ = false;
    std::chrono::steady_clock::time_point started_;
    // The owner's controls that Begin disabled, and the one that had the focus.
    std::vector<HWND> disabled_;
    HWND focus_ = nullptr;
    HWND dialog_ = nullptr;
    HWND labelLine_ = nullptr;
    HWND nameLine_ = nullptr;
    HWND countLine_ = nullptr;
    HWND bar_ = nullptr;
    HWND percentage_ = nullptr;
    HWND cancel_ = nullptr;
    // The policy's step the bar shows, or nothing yet.
    static constexpr int kNothingShown = -2;
    int shownSteps_ = kNothingShown;
};

}  // namespace morvane
