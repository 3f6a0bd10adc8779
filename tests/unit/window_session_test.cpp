// One window's life as both desktops live it, driven through a scripted window.
#include "app/window_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "tests/support/scripted_desktop.h"

namespace morvane {
namespace {

using namespace test_support;

// Records what the session asks of the window; tasks posted to the loop wait until
// the test runs them.
class ScriptedWindow : public SessionWindow {
public:
    // Close clears this flag, so a test can tell whether the session closed the window.
    bool alive = true;
    // Each call appends its tag in order, so a test can check the exact sequence of show and close
    // calls, or that neither happened.
    std::string log;
    // Tasks stay queued here until RunPosted, so a test can check state both before and after the
    // loop would have run them.
    std::vector<std::function<void()>> posted;

    bool Alive() const override { return alive; }
    void ShowCentred() override { log += "shown;"; }
    void Close() override {
        log += "closed;";
        alive = false;
    }
    void PostToLoop(std::function<void()> task) override { posted.push_back(std::move(task)); }

    // Moves the queue out before running it, so a task that posts another leaves it for the next
    // RunPosted instead of growing the vector under the loop.
    void RunPosted() {
        auto tasks = std::move(posted);
        // A moved-from vector is valid but not guaranteed empty; clearing it keeps earlier tasks
        // from running twice.
        posted.clear();
        for (auto& task : tasks) task();
    }
};

// Every other field keeps its default, so a case only spells out what it tests.
ControlDescription Control(const char* name, ControlKind kind, int tabOrder, bool tabStop = true) {
    ControlDescription c;
    c.name = name;
    c.kind = kind;
    c.tabOrder = tabOrder;
    c.tabStop = tabStop;
    return c;
}

TEST(TabChainTest, StopsByOrderThenControlOrderAndTheFirstFocusAmongTheUsableOnes) {
    using K = ControlKind;
    // All three share tab order 0, so the case that uses them also checks that equal orders keep
    // control order.
    const ControlDescription button = Control("b", K::PushButton, 0);
    ControlDescription disabled = Control("d", K::PushButton, 0), hidden = Control("h", K::PushButton, 0);
    disabled.disabled = true;
    hidden.visible = false;
    struct Case {
        const char* name;
        std::vector<ControlDescription> controls;
        std::vector<std::size_t> chain;
        std::optional<std::size_t> first;
    };
    const Case cases[] = {
        {"by order",
         {Control("a", K::PushButton, 2), Control("b", K::CheckBox, 0), Control("c", K::PushButton, 1)},
         {1, 2, 0},
         1},
        {"equal orders keep control order; the last of them has the focus first",
         {Control("a", K::PushButton, 1), Control("b", K::PushButton, 1), Control("c", K::PushButton, 2)},
         {0, 1, 2},
         1},
        {"a disabled or hidden stop stays in the chain but never has the first focus",
         {button, disabled, hidden, Control("c", K::PushButton, 1)},
         {0, 1, 2, 3},
         0},
        {"only unusable stops: no first focus", {disabled, hidden}, {0, 1}, std::nullopt},
        {"not a stop, and a common dialog never is one",
         {Control("a", K::PushButton, 0, false), Control("d", K::CommonDialog, 0), Control("l", K::Label, 1, false)},
         {},
         std::nullopt},
        {"no controls", {}, {}, std::nullopt},
    };
    // Each case gets a fresh description holding only its controls, so TabChain and FirstFocus see
    // nothing else.
    for (const Case& c : cases) {
        WindowDescription d;
        d.controls = c.controls;
        EXPECT_EQ(TabChain(d), c.chain) << c.name;
        EXPECT_EQ(FirstFocus(d), c.first) << c.name;
    }
}

// Every text takes its length times `perCharacter`.
class ScriptedMeasure : public TextMeasure {
public:
    // Width multiplies the string's byte count by this. The measured texts are ASCII, so bytes and
    // characters agree.
    int perCharacter = 8;
    // Set against LayoutFontHeight's 17, so 34 doubles every size in the "a larger font" case.
    double fontHeight = 17;
    // Records every text Width is asked about, in order. The layout test expects only the button's
    // and the check box's texts.
    std::vector<std::string> measured;

    int Width(const std::string& text) override {
        measured.push_back(text);
        return static_cast<int>(text.size()) * perCharacter;
    }
    int ButtonPadding() override { return 10; }
    int CheckBoxPadding() override { return 20; }
    double FontHeight() override { return fontHeight; }
    double LayoutFontHeight() override { return 17; }
};

// The 368 by 241 window holds a button and an edit box side by side, a label that is not a tab
// stop, and a check box below them, whose width each case picks.
WindowDescription ButtonBoxAndCheckBox(int checkBoxWidth) {
    WindowDescription d;
    d.window.width = 368;
    d.window.height = 241;
    ControlDescription button = Control("按钮1", ControlKind::PushButton, 0),
                       box = Control("编辑框1", ControlKind::EditBox, 1),
                       empty = Control("标签1", ControlKind::Label, 2, false),
                       check = Control("选择框1", ControlKind::CheckBox, 3);
    button.text = "abcdefghij";  // 80 + 10 pixels
    button.left = 8, button.top = 16, button.width = 100, button.height = 24;
    box.text = std::string(100, 'x');  // the user's: never makes room for itself
    box.left = 108, box.top = 16, box.width = 200, box.height = 24;
    check.text = "abc";  // 24 + 20 pixels
    check.left = 8, check.top = 48, check.width = checkBoxWidth, check.height = 24;
    d.controls = {button, box, empty, check};
    return d;
}

TEST(LayOutWindowTest, TheTextThatNeedsMoreRoomGrowsEverythingTogether) {
    struct Case {
        const char* name;
        int perCharacter;
        double fontHeight;
        int dpi;
        int checkBoxWidth;
        double scale;
        Rect button, box, outer;
    };
    // Scale is the largest need over room, and every rectangle is multiplied by it and rounded to
    // nearest. With 12 per character the button needs 12*10+10 = 130 of 100, giving 1.3: left
    // 8*1.3 = 10.4 becomes 10 and width 368*1.3 = 478.4 becomes 478. With width 40 the check box
    // needs 44, giving 1.1, and its left 8.8 rounds up to 9.
    const Case cases[] = {
        {"fits at the layout font", 8, 17, 96, 60, 1.0, {8, 16, 100, 24}, {108, 16, 200, 24}, {0, 0, 368, 241}},
        {"the button's text needs 130 of 100",
         12,
         17,
         96,
         60,
         1.3,
         {10, 21, 130, 31},
         {140, 21, 260, 31},
         {0, 0, 478, 313}},
        {"the check box's text and box need 44 of 40",
         8,
         17,
         96,
         40,
         1.1,
         {9, 18, 110, 26},
         {119, 18, 220, 26},
         {0, 0, 405, 265}},
        {"a larger font", 8, 34, 96, 60, 2.0, {16, 32, 200, 48}, {216, 32, 400, 48}, {0, 0, 736, 482}},
        // 150 pixels of 125 at 120 DPI: the room is measured in the screen's pixels too.
        {"at 120 DPI", 14, 17, 120, 60, 1.2, {12, 24, 150, 36}, {162, 24, 300, 36}, {0, 0, 552, 362}},
    };
    for (const Case& c : cases) {
        ScriptedMeasure measure;
        measure.perCharacter = c.perCharacter;
        measure.fontHeight = c.fontHeight;
        // At 120 DPI the 100-pixel button is 125 screen pixels, and 14*10+10 = 150 gives 1.2. The
        // rectangles also take the 120/96 factor: 100*1.25*1.2 = 150.
        const WindowLayout layout = LayOutWindow(ButtonBoxAndCheckBox(c.checkBoxWidth), measure, c.dpi);
        EXPECT_DOUBLE_EQ(layout.scale, c.scale) << c.name;
        ASSERT_EQ(layout.controls.size(), 4u) << c.name;
        EXPECT_EQ(layout.controls[0], c.button) << c.name;
        EXPECT_EQ(layout.controls[1], c.box) << c.name;
        EXPECT_EQ(layout.outer, c.outer) << c.name;
        EXPECT_EQ(measure.measured, (std::vector<std::string>{"abcdefghij", "abc"})) << c.name;
    }
}

// Both are shared with the free handler functions below. SetUp clears them before each test, so
// one test's record or click action cannot carry into the next.
std::string events;
std::function<void(MainWindow&)> duringClick;
// Leaves a problem for the shown handler to tell, as a file on the command line would.
void Created(MainWindow& w) {
    events += "created;";
    w.startupProblem = "无法读取文件";
}
void Clicked(MainWindow& w) {
    events += "clicked;";
    // Runs a click action only if a test has set one.
    if (duringClick) duringClick(w);
}

class WindowSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        duringClick = nullptr;
        // Creating the scripted edit box 编辑框1 through the map's operator[] makes it present in
        // every test that loads the window.
        parts.editBoxes["编辑框1"];
        description.window.onCreated = Created;
        ControlDescription button = Control("按钮1", ControlKind::PushButton, 0);
        button.onClick = Clicked;
        description.controls = {button};
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
    // returning void. A failed load therefore returns null to the caller.
    std::unique_ptr<WindowSession> Load() {
        auto session = WindowSession::Load(description, parts, window);
        EXPECT_NE(session, nullptr);
        return session;
    }

    WindowDescription description;
    ScriptedParts parts;
    ScriptedWindow window;
};

TEST_F(WindowSessionTest, CreatedWhileHiddenThenShownThenTheShownHandlerFromTheLoop) {
    auto session = Load();
    // Start runs the created handler before showing the window. The shown handler is only posted,
    // so the startup problem's message box waits for the loop.
    session->Start();
    EXPECT_EQ(events, "created;");
    EXPECT_EQ(window.log, "shown;");
    EXPECT_TRUE(parts.messageBox.shown.empty());
    window.RunPosted();
    EXPECT_EQ(parts.messageBox.shown.size(), 1u);
}

// Lets the capture-less created handler below reach the session. It is set after Load and before
// Start.
WindowSession* loading = nullptr;

TEST_F(WindowSessionTest, AWindowClosedByItsCreatedHandlerOrNotToBeSeenIsNeverShown) {
    // While the created handler runs, the close is held back and reported as not done. It takes
    // effect when the handler returns: the window closes unshown and nothing is posted.
    description.window.onCreated = [](MainWindow&) { EXPECT_FALSE(loading->CloseRequested()); };
    auto session = Load();
    loading = session.get();
    session->Start();
    EXPECT_EQ(window.log, "closed;");
    EXPECT_TRUE(window.posted.empty());

    // A fresh window and a reloaded session, so the log shows only what the invisible description
    // leads to.
    window = ScriptedWindow{};
    description.window.onCreated = Created;
    description.window.visible = false;
    session = Load();
    session->Start();
    EXPECT_EQ(events, "created;");
    EXPECT_EQ(window.log, "");
}

TEST_F(WindowSessionTest, ACloseAskedForDuringAHandlerHappensOnceTheLastHandlerIsBack) {
    auto session = Load();
    EXPECT_TRUE(session->CloseRequested());  // no handler runs: at once
    struct Case {
        const char* name;
        bool busy;
        MessageBoxDisplay::Answer answer;
        bool nested;
        bool closes;
    };
    using A = MessageBoxDisplay::Answer;
    const Case cases[] = {
        {"during a handler's box", false, A::No, false, true},
        {"during a nested handler (a click while a dialog is open)", false, A::No, true, true},
        {"during a job, 是", true, A::Yes, false, true},
        {"during a job, 是, from a nested handler", true, A::Yes, true, true},
        {"during a job, 否: refused", true, A::No, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh window, so the log holds only what that case caused.
        window = ScriptedWindow{};
        auto s = Load();
        parts.messageBox.answer = c.answer;
        std::string seen;
        // Marks a job as running only for the length of the request, so the session asks its
        // question. Reading the log right after shows the close has not happened yet, whatever the
        // answer.
        auto closeNow = [&](MainWindow& w) {
            w.busy = c.busy;
            EXPECT_FALSE(s->CloseRequested()) << c.name;
            seen += window.log;
            w.busy = false;
        };
        // In nested cases the first click sets this false and clicks again from inside itself, so
        // closeNow runs in the inner handler while the outer one is still on the stack.
        bool outer = c.nested;
        duringClick = [&](MainWindow& w) {
            if (!outer) return closeNow(w);
            outer = false;
            s->Clicked("按钮1");
            seen += window.log;  // the inner one is back, the outer one still runs
        };
        s->Clicked("按钮1");
        EXPECT_EQ(seen, "") << c.name;
        // Only once the outermost handler has returned is the window closed, and only if the
        // request was not refused with 否 during a job.
        EXPECT_EQ(window.log, c.closes ? "closed;" : "") << c.name;
    }
}

TEST(WindowSessionDeathTest, AnExceptionFromAHandlerEndsTheProgramAsAFatalError) {
    ScriptedParts parts;
    parts.editBoxes["编辑框1"];
    ScriptedWindow window;
    WindowDescription d;
    // A default description is enough, since RunHandler is given its own code to run.
    auto session = WindowSession::Load(d, parts, window);
    ASSERT_NE(session, nullptr);
    // -1 as the process ends it; a POSIX parent sees its low byte.
    const auto fatal = [](int status) {
        return ::testing::ExitedWithCode(kFatalExitCode)(status) ||
               ::testing::ExitedWithCode(kFatalExitCode & 0xFF)(status);
    };
    // EXPECT_EXIT runs this in a child process and also requires the exception's message on
    // standard error.
    EXPECT_EXIT(session->RunHandler([] { throw std::runtime_error("disk on fire"); }), fatal, "disk on fire");
}

}  // namespace
}  // namespace morvane
