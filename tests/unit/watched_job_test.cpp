// The window watching its job: the progress display's switch to saving, and what
// cancel and closing the window do at each stage of the job. The job here is
// scripted, one stage per wait, so every stage is seen for certain.
#include "app/watched_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bound_window.h"
#include "tests/support/scripted_desktop.h"

namespace morvane {
namespace {

using test_support::RecordingMessageBox;
using Answer = MessageBoxDisplay::Answer;

// Moves on one stage at every wait: 'R' reading, 'S' saving (committing), 'D' done.
class ScriptedJob final : public WatchedJob {
public:
    explicit ScriptedJob(std::string stages) : stages_(std::move(stages)) {}
    void Advance() {
        if (at_ + 1 < stages_.size()) ++at_;
    }
    bool Finished() const override { return Stage() == 'D'; }
    bool Committing() const override { return Stage() != 'R'; }
    std::uint64_t BytesRead() const override { return at_; }
    std::uint64_t InputSize() const override { return stages_.size(); }
    bool GiveUp() override {
        if (Committing()) return false;
        givenUp = true;
        return true;
    }
    bool givenUp = false;

private:
    char Stage() const { return stages_[at_]; }
    std::string stages_;
    std::size_t at_ = 0;
};

constexpr const char* kQuestion = "正在提取QQ号码，要停止提取并退出吗？";

TEST(WatchedJobTest, SavingIsShownCancelAndCloseWorkUntilTheJobCommitsAndCloseAsksFirst) {
    struct Case {
        const char* name;
        const char* stages;
        int closeAt = -1;   // the wait during which the user closes the window
        int cancelAt = -1;  // the wait during which the user presses 取消
        Answer answer = Answer::No;
        bool movesOnWhileAsked = false;  // the job reaches its next stage while the question is open
        // What comes of it:
        std::vector<std::string> labels;
        bool asked = false;
        bool givenUp = false;
        bool closes = false;
    };
    const Case cases[] = {
        {"a long save says so", "RRSSD", -1, -1, Answer::No, false, {"reading", "saving"}},
        {"a job that ends between two looks never says saving", "RD", -1, -1, Answer::No, false, {"reading"}},
        {"cancel while saving is too late", "RSSD", -1, 1, Answer::No, false, {"reading", "saving"}},
        {"cancel while reading gives up", "RRSD", -1, 0, Answer::No, false, {"reading"}, false, true},
        {"close while reading, 否 carries on", "RRSD", 0, -1, Answer::No, false, {"reading", "saving"}, true},
        {"close while reading, 是 gives up", "RRSD", 0, -1, Answer::Yes, false, {"reading"}, true, true, true},
        {"close while saving", "RSSD", 1, -1, Answer::No, false, {"reading", "saving"}, false, false, true},
        // The job began saving while the question was open: saved whole, then closed.
        {"是 too late", "RSSD", 0, -1, Answer::Yes, true, {"reading", "saving"}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScriptedParts parts;
        parts.editBoxes["编辑框1"];
        auto bound = BoundWindow::Bind(MainWindowDescription(), parts);
        ASSERT_NE(bound, nullptr);
        ScriptedJob job(c.stages);
        parts.messageBox.answer = c.answer;
        parts.messageBox.whileAsking = [&] {
            // Asked once: a second close meanwhile neither asks again nor closes.
            EXPECT_FALSE(bound->CloseRequested());
            if (c.movesOnWhileAsked) job.Advance();
        };
        int waits = 0;
        parts.jobs.eachWait = [&] {
            if (waits == c.closeAt) {
                EXPECT_FALSE(bound->CloseRequested());
            }
            if (waits == c.cancelAt) parts.progress.cancel = true;
            ++waits;
            job.Advance();
        };

        const bool givenUp = WatchUntilEndOrGivenUp(bound->Main(), job, "reading", "saving");

        EXPECT_EQ(givenUp, c.givenUp);
        EXPECT_EQ(job.givenUp, c.givenUp);
        EXPECT_EQ(parts.progress.labels, c.labels);
        EXPECT_EQ(parts.progress.open, 0);
        const RecordingMessageBox::Shown question{{kQuestion, "提示"}};
        EXPECT_EQ(parts.messageBox.shown, c.asked ? question : RecordingMessageBox::Shown{});
        if (c.asked) {
            EXPECT_EQ(parts.messageBox.preselected, std::vector<Answer>{Answer::No});
        }
        EXPECT_FALSE(bound->Main().busy);
        EXPECT_FALSE(bound->Main().saving);
        EXPECT_EQ(bound->ClosePending(), c.closes);
    }
}

}  // namespace
}  // namespace morvane
