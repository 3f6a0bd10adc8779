#include "win32/window_placement.h"

#include <windows.h>

namespace morvane {

Rect PrimaryScreen() {
    // The primary screen is the one holding the origin.
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
        const RECT& area = info.rcMonitor;
        return {area.left, area.top, area.right - area.left, area.bottom - area.top};
    }
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace morvane
