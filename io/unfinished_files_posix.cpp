#include "io/unfinished_files.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "io/files.h"

namespace morvane {

namespace {

// A signal handler may neither allocate nor lock, so the table is fixed and each
// slot's state is a lock-free atomic: the handler sees a slot as live only once its
// folder and name are in place. A run writes one file at a time; a few spare slots
// cover a window that writes while another is being committed.
constexpr int kSlots = 8;
constexpr std::size_t kNameSize = 64;

enum SlotState : int { kFree, kFilling, kLive };

struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    char name[kNameSize] = {};
};
static_assert(std::atomic<int>::is_always_lock_free);

Slot slots[kSlots];

// Every signal whose default action ends the process, with or without a core dump,
// but SIGKILL, which no handler sees. The real-time ones end it too, and are added
// when the set is built: their numbers are known only at run time.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                                  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                                  SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS};

sigset_t EndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&ending, signal);
    return ending;
}

// The width of a line standing on the terminal (standard error) that must not
// outlive the process: a progress line after Ctrl-C.
std::atomic<std::size_t> lineToErase{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free);

void EraseLine() noexcept {
    std::size_t width = lineToErase.exchange(0);
    if (width == 0) return;
    static const char spaces[] = "                                                                ";
    if (write(STDERR_FILENO, "\r", 1) != 1) return;
    while (width > 0) {
        const std::size_t chunk = width < sizeof spaces - 1 ? width : sizeof spaces - 1;
        const ssize_t written = write(STDERR_FILENO, spaces, chunk);
        if (written <= 0) return;
        width -= static_cast<std::size_t>(written);
    }
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, "\r", 1);
}

extern "C" void OnEndingSignal(int signal) {
    RemoveUnfinishedFiles();
    const int saved = errno;
    EraseLine();
    errno = saved;
    // Dies the way the signal would have killed it, so a shell still sees 128 + signal.
    // The signal is held back inside this handler, so it lands as soon as we return.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void TakeOverEndingSignals() {
    const sigset_t ending = EndingSignals();
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&ending, signal) != 1) continue;
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0) continue;
        // Ignored (nohup) stays ignored; someone else's handler is theirs to keep.
        const bool hasDefaultAction = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (!hasDefaultAction) continue;
        struct sigaction handler {};
        handler.sa_handler = OnEndingSignal;
        handler.sa_mask = ending;
        handler.sa_flags = SA_RESTART;
        sigaction(signal, &handler, nullptr);
    }
    std::atexit([] { RemoveUnfinishedFiles(); });
}

}  // namespace

void RemoveUnfinishedFiles() noexcept {
    const int saved = errno;
    for (Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kLive) unlinkat(slot.folder, slot.name, 0);
    }
    errno = saved;
}

namespace {

std::once_flag takenOver;

}  // namespace

int WatchUnfinishedFile(int folder, const char* name) noexcept {
    std::call_once(takenOver, TakeOverEndingSignals);
    if (std::strlen(name) >= kNameSize) return -1;
    for (int index = 0; index < kSlots; ++index) {
        Slot& slot = slots[index];
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) continue;
        slot.folder = folder;
        std::strcpy(slot.name, name);
        slot.state.store(kLive, std::memory_order_release);
        return index;
    }
    return -1;
}

void ForgetUnfinishedFile(int slot) noexcept {
    if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree, std::memory_order_release);
}

void EraseLineOnEndingSignal(std::size_t width) noexcept {
    std::call_once(takenOver, TakeOverEndingSignals);
    lineToErase.store(width);
}

EndingSignalsHeld::EndingSignalsHeld() noexcept {
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace morvane
