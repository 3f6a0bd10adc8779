// The start routine's use of the runtime, and what the stored window binds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/desktop_program.h"
#include "app/main_window.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_folder.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace morvane {
namespace {

using ::testing::InSequence;
using ::testing::Return;

// Records the three Runtime calls, so a test can require their order and choose what LoadWindow
// returns.
class MockRuntime : public Runtime {
public:
    MOCK_METHOD(void, Initialize, (), (override));
    MOCK_METHOD(bool, LoadWindow, (const WindowDescription&), (override));
    MOCK_METHOD(void, RunMessageLoop, (), (override));
};

TEST(StartProgramTest, PreparesLoadsTheMainWindowThenRunsTheLoopAndReturnsZero) {
    for (bool loaded : {true, false}) {  // a failed load still ends normally
        MockRuntime runtime;
        // InSequence orders the expectations: Initialize, then LoadWindow, then RunMessageLoop.
        // Ref requires the very object MainWindowDescription returns, not merely an equal one.
        InSequence order;
        EXPECT_CALL(runtime, Initialize());
        EXPECT_CALL(runtime, LoadWindow(::testing::Ref(MainWindowDescription()))).WillOnce(Return(loaded));
        EXPECT_CALL(runtime, RunMessageLoop());
        EXPECT_EQ(StartProgram(runtime), 0);
    }
}

// A question at the terminal is answered without a desktop; anything else runs
// the program on the runtime made for it, after the fatal-error box is in place.
TEST(StartProgramTest, TheDesktopProgramAnswersAtTheTerminalOrRunsOnItsRuntime) {
    struct Case {
        std::vector<Text> arguments;
        bool answered;
    };
    // "--version" and "--help a.txt" are answered at the terminal. After "--", "--version" is
    // taken as a plain argument, so the runtime is made and run. An answered run's exit code is
    // whatever the answer callback returned, 7 here; otherwise it is 0.
    for (const Case& c : std::vector<Case>{{{"--version"}, true},
                                           {{"--help", "a.txt"}, true},
                                           {{}, false},
                                           {{"a.txt"}, false},
                                           {{"--", "--version"}, false}}) {
        std::vector<Text> answers;
        int runtimesMade = 0;
        DesktopHooks desktop;
        desktop.answer = [&answers](const Text& answer) {
            answers.push_back(answer);
            return 7;  // whatever the desktop's output channel made of it
        };
        desktop.fatalErrorBox = [](const std::string&) {};
        desktop.makeRuntime = [&runtimesMade]() -> std::unique_ptr<Runtime> {
            ++runtimesMade;
            EXPECT_NE(std::get_new_handler(), nullptr) << "the fatal-error box comes before the runtime";
            auto runtime = std::make_unique<MockRuntime>();
            InSequence order;
            EXPECT_CALL(*runtime, Initialize());
            EXPECT_CALL(*runtime, LoadWindow(::testing::_)).WillOnce(Return(true));
            EXPECT_CALL(*runtime, RunMessageLoop());
            return runtime;
        };
        // Clearing the new handler before the run means the check inside makeRuntime sees only a
        // handler installed by RunDesktopProgram. Clearing it after keeps that handler out of
        // later tests.
        std::set_new_handler(nullptr);
        const int exitCode = RunDesktopProgram(c.arguments, desktop);
        std::set_new_handler(nullptr);
        EXPECT_EQ(exitCode, c.answered ? 7 : 0) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(answers.size(), c.answered ? 1u : 0u) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(runtimesMade, c.answered ? 0 : 1) << ::testing::PrintToString(c.arguments);
    }
}

TEST(MainWindowDescriptionTest, ControlOrderAndEventsAreBoundAsStored) {
    const WindowDescription& d = MainWindowDescription();
    EXPECT_EQ(d.window.onCreated, &OnMainWindowCreated);
    struct Expected {
        std::string name;
        Handler onClick;
    };
    // This fixes both the stored order of the seven controls and which of them carry a click
    // handler: three do, the rest hold nullptr.
    const std::vector<Expected> expected = {
        {"标签1", nullptr},
        {"超级链接框1", nullptr},
        {"通用对话框1", nullptr},
        {"按钮2", &OnExtractClicked},
        {"按钮1", &OnChooseFileClicked},
        {"编辑框1", nullptr},
        {"选择框1", &OnRemoveRepeatsClicked},
    };
    ASSERT_EQ(d.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(d.controls[i].name, expected[i].name) << "control " << i;
        EXPECT_EQ(d.controls[i].onClick, expected[i].onClick) << expected[i].name;
    }
}

// `morvane ARGUMENTS`: what is answered at the terminal, what the window starts with,
// and what it says once it is on the screen.
TEST(StartProgramTest, ArgumentsOfTheDesktopProgram) {
    test_support::TempFolder folder;
    const std::string file = folder.WriteFile("聊天 记录.txt", "12345");
    std::filesystem::create_directory(test_support::TempFolder::PathFrom(folder.PathOf("文件夹")));
    const std::string missing = folder.PathOf("不存在.txt");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* terminalStart;  // what the terminal answer starts with; none opens the window
        std::string pathBox;
        bool warned;
    };
    // After "--", "--help" becomes a file name that does not exist, so it warns. With a missing
    // file listed before a readable one, the box shows the readable file and one warning appears.
    // A folder shows its path followed by a file count, zero here.
    std::vector<Case> cases = {
        {"help", {"--help"}, "用法：morvane", "", false},
        {"short help", {"-h"}, "用法：morvane", "", false},
        {"version", {"--version"}, "morvane 1.", "", false},
        {"help before a file", {"--help", file}, "用法：morvane", "", false},
        {"after -- a name, not an option", {"--", "--help"}, nullptr, "", true},
        {"nothing", {}, nullptr, "", false},
        {"a file", {file}, nullptr, file, false},
        {"a missing file", {missing}, nullptr, "", true},
        {"a folder, with the files found in it",
         {folder.PathOf("文件夹")},
         nullptr,
         folder.PathOf("文件夹") + "（0 个文件）",
         false},
        {"a missing file among others", {missing, file}, nullptr, file, true},
    };
#if !defined(_WIN32)
    // Opened without a writer a FIFO would block the window before it shows.
    const std::string fifo = folder.PathOf("fifo");
    // The FIFO row expects its path in the box and no warning, so showing the window must not wait
    // for a writer.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"a FIFO", {fifo}, nullptr, fifo, false});
#endif
    for (const Case& c : cases) {
        // A value here means the arguments were answered at the terminal. Such an answer must
        // start with the row's text and end with a newline, and no window is built for it.
        const std::optional<Text> answer = TerminalAnswer(c.arguments);
        ASSERT_EQ(answer.has_value(), c.terminalStart != nullptr) << c.name;
        if (answer) {
            EXPECT_TRUE(answer->starts_with(c.terminalStart)) << c.name << ": " << *answer;
            EXPECT_TRUE(answer->ends_with("\n")) << c.name;
            continue;
        }
        test_support::ScriptedParts parts;
        parts.editBoxes["编辑框1"];
        parts.commandLine = {c.arguments, folder.PathOf("")};
        MainWindow window(parts.editBoxes["编辑框1"], parts);
        OnMainWindowCreated(window);
        // OnMainWindowCreated must not show any box. Warnings about unreadable files wait until
        // OnMainWindowShown.
        EXPECT_TRUE(parts.messageBox.shown.empty()) << c.name << ": a box before the window shows";
        OnMainWindowShown(window);
        EXPECT_EQ(window.编辑框1.Content(), c.pathBox) << c.name;
        ASSERT_EQ(parts.messageBox.shown.size(), c.warned ? 1u : 0u) << c.name;
        if (c.warned) {
            EXPECT_TRUE(parts.messageBox.shown[0].first.starts_with("无法读取文件："))
                << parts.messageBox.shown[0].first;
            EXPECT_EQ(parts.messageBox.shown[0].second, "无法打开文件");
            // The one box shown was flagged as a warning.
            EXPECT_EQ(parts.messageBox.warning, std::vector<bool>{true});
        }
        OnMainWindowShown(window);  // said once only
        EXPECT_EQ(parts.messageBox.shown.size(), c.warned ? 1u : 0u) << c.name;
    }
}

}  // namespace
}  // namespace morvane
