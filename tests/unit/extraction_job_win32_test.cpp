// The extraction as a job given up from another thread while a named pipe has
// nothing to hand out: the job must end by itself, commit nothing and leave every
// later byte to the next job on the same pipe.
#include "app/extraction_job.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "io/utf16_text.h"
#include "tests/support/poll_until.h"
#include "tests/support/temp_folder.h"

namespace morvane {
namespace {

using test_support::TempFolder;

using test_support::PollUntil;

// The job's thread, detached as the window's job runner does it: a job that never
// ends fails the test instead of hanging it in a join.
void StartDetached(const std::shared_ptr<ExtractionJob>& job) {
    std::thread([job] { job->Run(); }).detach();
}

TEST(ExtractionJobTest, GivenUpOnASilentPipeEndsAndLeavesTheNextJobEveryNumber) {
    TempFolder folder;
    const std::string pipe = "\\\\.\\pipe\\morvane-job-" + std::to_string(GetCurrentProcessId());
    // A new instance listens from the start, so a job that opens the pipe before
    // ConnectNamedPipe is called still connects; a disconnected one would refuse it
    // until then, and the test would wait for a client that gave up.
    const auto listen = [&pipe] {
        return CreateNamedPipeW(Utf16FromUtf8(pipe).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                PIPE_UNLIMITED_INSTANCES, 65536, 65536, 0, nullptr);
    };
    HANDLE server = listen();
    ASSERT_NE(server, INVALID_HANDLE_VALUE);

    const std::string first = folder.WriteFile("first.txt", "an older list");
    auto givenUp = std::make_shared<ExtractionJob>(pipe, first, 16);
    StartDetached(givenUp);
    // The job has opened the pipe and waits in a read for bytes that never come.
    ASSERT_TRUE(ConnectNamedPipe(server, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED);
    EXPECT_TRUE(givenUp->GiveUp());
    ASSERT_TRUE(PollUntil([&] { return givenUp->Finished(); })) << "the given-up job still waits on the pipe";
    EXPECT_EQ(givenUp->Outcome().kind, JobOutcome::Kind::GivenUp);
    EXPECT_EQ(TempFolder::ReadFile(first), "an older list");
    DisconnectNamedPipe(server);
    CloseHandle(server);
    server = listen();
    ASSERT_NE(server, INVALID_HANDLE_VALUE);

    const std::string second = folder.PathOf("second.txt");
    auto next = std::make_shared<ExtractionJob>(pipe, second);
    StartDetached(next);
    ASSERT_TRUE(ConnectNamedPipe(server, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED);
    std::string lines, expected;
    for (int line = 0; line < 20000; ++line) {
        const std::string number = std::to_string(100000 + line);
        lines += "群成员 " + number + " 说：你好\n";
        expected += number + "\r\n";
    }
    for (std::size_t done = 0; done < lines.size();) {
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(server, lines.data() + done, static_cast<DWORD>(lines.size() - done), &written, nullptr));
        done += written;
    }
    // Once the job has taken every byte, the pipe's end is the input's end.
    FlushFileBuffers(server);
    CloseHandle(server);
    ASSERT_TRUE(PollUntil([&] { return next->Finished(); }));
    EXPECT_EQ(next->Outcome().kind, JobOutcome::Kind::Done);
    EXPECT_EQ(TempFolder::ReadFile(second), expected);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"first.txt", "second.txt"}));
}

}  // namespace
}  // namespace morvane
