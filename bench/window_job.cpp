// make bench: the window's job on a file, with no display: the path a click on 提取QQ
// takes, from opening the input to committing the output, timed beside the command
// line's.
//
// Usage: window_job INPUT OUTPUT
#include <cstdio>

#include "app/extraction_job.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_job INPUT OUTPUT\n");
        return 2;
    }
    morvane::ExtractionJob job(argv[1], argv[2]);
    job.Run();
    const morvane::JobOutcome outcome = job.Outcome();
    if (outcome.kind != morvane::JobOutcome::Kind::Done) {
        std::fprintf(stderr, "window_job: the job failed (%d): %s\n", static_cast<int>(outcome.kind),
                     outcome.reason.c_str());
        return 1;
    }
    return 0;
}
