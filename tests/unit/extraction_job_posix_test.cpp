// The extraction as a job given up from another thread while a FIFO keeps its open
// or its read blocked: whenever that returns, it commits nothing.
#include "app/extraction_job.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace morvane {
namespace {

using test_support::TempFolder;

bool PollUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(ExtractionJobTest, GivenUpWhileBlockedCommitsNothing) {
    // A FIFO blocks the job's open until a writer comes, then each read until the
    // writer sends more or closes its end.
    for (const bool blockedInRead : {false, true}) {
        TempFolder folder;
        const std::string fifo = folder.PathOf("管道");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string output = folder.WriteFile("out.txt", "an older list");
        auto job = std::make_shared<ExtractionJob>(fifo, output, 16);
        std::thread worker([job] { job->Run(); });

        int writer = -1;
        if (blockedInRead) {
            writer = open(fifo.c_str(), O_WRONLY);
            ASSERT_GE(writer, 0);
            // More than the first block, which is gathered whole to tell the encoding;
            // the job then waits in a read for the rest.
            std::string first;
            while (first.size() < 600) first += "12345 67890 ";
            ASSERT_EQ(write(writer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
            ASSERT_TRUE(PollUntil([&] { return job->BytesRead() > 0; }));
        }
        EXPECT_TRUE(job->GiveUp());
        EXPECT_FALSE(job->Finished());

        if (!blockedInRead) writer = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        const std::string rest = " 33333 44444 55555 66666 77777\n";
        ASSERT_EQ(write(writer, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
        close(writer);
        worker.join();

        EXPECT_TRUE(job->Finished());
        EXPECT_EQ(job->Outcome().kind, JobOutcome::Kind::GivenUp) << blockedInRead;
        EXPECT_EQ(TempFolder::ReadFile(output), "an older list") << blockedInRead;
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"out.txt", "管道"})) << blockedInRead;
    }
}

}  // namespace
}  // namespace morvane
