#include "qt/qt_job_runner.h"

#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace morvane {

namespace {

// How often a wait looks whether the job has ended; short enough that the end of
// a quick job is not noticeably delayed.
constexpr int kPollMs = 10;

}  // namespace

std::atomic<int> QtJobRunner::running_{0};

void QtJobRunner::Start(std::function<void()> job) {
    ++running_;
    std::thread([job = std::move(job)] {
        job();
        --running_;
    }).detach();
}

void QtJobRunner::Wait(const std::function<bool()>& finished, int milliseconds) {
    if (finished()) return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished()) loop.quit();
    });
    poll.start(kPollMs);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace morvane
