// The extraction as a job: a give-up that comes after the commit began is too late
// and changes nothing; extraction_job_posix_test.cpp gives one up while it is blocked.
#include "app/extraction_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace morvane {
namespace {

using test_support::TempFolder;

// Run ends with the job committing, so a later GiveUp returns false and the Done outcome stands.
TEST(ExtractionJobTest, GiveUpAfterTheCommitIsTooLate) {
    TempFolder folder;
    const std::string input = folder.WriteFile("in.txt", "12345 0067890");
    const std::string output = folder.PathOf("out.txt");
    ExtractionJob job(input, output);
    // The input size is 0 before Run and 13, the bytes of "12345 0067890", after it.
    EXPECT_EQ(job.InputSize(), 0u);
    EXPECT_FALSE(job.Committing());
    job.Run();
    EXPECT_TRUE(job.Committing());
    EXPECT_FALSE(job.GiveUp());
    EXPECT_EQ(job.Outcome().kind, JobOutcome::Kind::Done);
    EXPECT_EQ(job.InputSize(), 13u);
    EXPECT_EQ(job.BytesRead(), 13u);
    // Each number is written on its own CRLF line, without the leading zeros it was typed with.
    EXPECT_EQ(TempFolder::ReadFile(output), "12345\r\n67890\r\n");
}

TEST(ExtractionJobTest, FailuresNameWhichFile) {
    TempFolder folder;
    const std::string input = folder.WriteFile("in.txt", "12345");
    struct Case {
        std::string input, output;
        JobOutcome::Kind kind;
    };
    const Case cases[] = {
        {folder.PathOf("gone.txt"), folder.PathOf("out.txt"), JobOutcome::Kind::CannotRead},
        {input, folder.PathOf("no folder/out.txt"), JobOutcome::Kind::CannotWrite},
    };
    for (const Case& c : cases) {
        ExtractionJob job(c.input, c.output);
        job.Run();
        EXPECT_EQ(job.Outcome().kind, c.kind) << c.input << " → " << c.output;
        // Each failure carries a reason besides its kind.
        EXPECT_FALSE(job.Outcome().reason.empty());
    }
    // Neither failed job leaves a file behind.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"in.txt"});
}

}  // namespace
}  // namespace morvane
