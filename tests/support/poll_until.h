// Waits for something another thread or process does, with a deadline that a busy
// machine never reaches, instead of a fixed sleep.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace morvane::test_support {

inline bool PollUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace morvane::test_support
