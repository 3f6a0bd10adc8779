#pragma once
// Reading windows back through the system, for the Windows desktop's window tests
// (inside the program's process) and for the end-to-end probe (from outside it).

#include <windows.h>

#include <string>
#include <vector>

namespace morvane::test_support {

// A window's or control's text, also across processes, where GetWindowText reads
// only captions; empty when the window doesn't answer within two seconds.
std::wstring TextOf(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
std::vector<HWND> ChildrenOf(HWND parent);
// The visible top-level windows of the desktop, and those of this thread.
std::vector<HWND> VisibleTopLevelWindows();
std::vector<HWND> VisibleWindowsOfThisThread();
// "打开(&O)" and "&Open" both match "打开" and "Open".
std::wstring WithoutAccessKeys(std::wstring text);

}  // namespace morvane::test_support
