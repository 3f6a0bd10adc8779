#include "win32/window_placement.h"

namespace morvane {

POINT CentredTopLeft(const RECT& screen, SIZE outerSize) {
    const LONG width = screen.right - screen.left;
    const LONG height = screen.bottom - screen.top;
    return {screen.left + (width - outerSize.cx) / 2, screen.top + (height - outerSize.cy) / 2};
}

RECT PrimaryScreen() {
    // The primary screen is the one holding the origin.
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return info.rcMonitor;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace morvane
