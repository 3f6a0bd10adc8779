// The extraction as a job given up from another thread while a FIFO has nothing to
// hand out: its writer not there yet, or silent. The job must end by itself, commit
// nothing and leave every later byte to the next job on the same FIFO.
#include "app/extraction_job.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/poll_until.h"
#include "tests/support/temp_folder.h"

namespace morvane {
namespace {

using test_support::TempFolder;

using test_support::PollUntil;

bool WriteAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The job's thread, detached as the window's job runner does it: a job that never
// ends fails the test instead of hanging it in a join.
void StartDetached(const std::shared_ptr<ExtractionJob>& job) {
    std::thread([job] { job->Run(); }).detach();
}

TEST(ExtractionJobTest, GivenUpOnASilentFifoEndsAndLeavesTheNextJobEveryNumber) {
    struct Case {
        const char* name;
        bool writerOpen;
        std::string written;  // before the writer falls silent
    };
    // More than the first block's bytes: the job is on its threads, blocked in a read for
    // the next chunk, when it is given up.
    std::string manyLines;
    while (manyLines.size() < 5000) manyLines += "群成员 1234567 ";
    const Case cases[] = {
        {"given up before any writer came", false, ""},
        {"given up in a read, the writer silent", true, "12345 67890 "},
        {"given up while the threads wait for the next chunk", true, manyLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool writerOpen = c.writerOpen;
        TempFolder folder;
        const std::string fifo = folder.PathOf("管道");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string first = folder.WriteFile("first.txt", "an older list");
        auto givenUp = std::make_shared<ExtractionJob>(fifo, first, 16);
        StartDetached(givenUp);

        int writer = -1;
        if (writerOpen) {
            writer = open(fifo.c_str(), O_WRONLY);
            ASSERT_GE(writer, 0);
            ASSERT_TRUE(WriteAll(writer, c.written));
            // The job has taken all there was and waits for more.
            ASSERT_TRUE(PollUntil([&] {
                int pending = -1;
                return ioctl(writer, FIONREAD, &pending) == 0 && pending == 0;
            }));
        }
        EXPECT_TRUE(givenUp->GiveUp());
        ASSERT_TRUE(PollUntil([&] { return givenUp->Finished(); })) << "the given-up job still waits on the FIFO";
        EXPECT_EQ(givenUp->Outcome().kind, JobOutcome::Kind::GivenUp);
        EXPECT_EQ(TempFolder::ReadFile(first), "an older list");
        if (writer >= 0) close(writer);

        // The next job on the same FIFO, its writer coming only after the job started.
        const std::string second = folder.PathOf("second.txt");
        auto next = std::make_shared<ExtractionJob>(fifo, second);
        StartDetached(next);
        writer = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        std::string lines, expected;
        for (int line = 0; line < 20000; ++line) {
            const std::string number = std::to_string(100000 + line);
            lines += "群成员 " + number + " 说：你好\n";
            expected += number + "\r\n";
        }
        ASSERT_TRUE(WriteAll(writer, lines));
        close(writer);
        ASSERT_TRUE(PollUntil([&] { return next->Finished(); }));
        EXPECT_EQ(next->Outcome().kind, JobOutcome::Kind::Done);
        EXPECT_EQ(TempFolder::ReadFile(second), expected);
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"first.txt", "second.txt", "管道"}));
    }
}

}  // namespace
}  // namespace morvane
