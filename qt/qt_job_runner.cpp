#include "qt/qt_job_runner.h"

#include <QEventLoop>
#include <QTimer>

namespace morvane {

namespace {

// How often a wait looks whether the job has ended; short enough that the end of
// a quick job is not noticeably delayed.
constexpr int kPollMs = 10;

}  // namespace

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
