/*
 * These tests cover CommonDialog's reading of its "description|pattern|…" filter into FileType
 * pairs, its stored defaults, how its kind is clamped, and what Open sends to a
 * ScriptedFileDialog. ScriptedFileDialog records each request and returns its scripted answer.
 * Open copies the answer into FileName only when it is a non-empty path. The fixture tests then
 * drive OnChooseFileClicked on a MainWindow built from fake parts. They check the request's title,
 * proposed name and start folder, the path box, and the LastFolder setting, which is written only
 * after a confirmed choice whose folder the dialog can start in.
 */
#include "app/common_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "tests/support/scripted_desktop.h"

namespace morvane {

// Found by GoogleTest through the type's namespace, so failures show the texts.
void PrintTo(const FileType& type, std::ostream* out) {
    *out << '{' << type.description << ", " << type.pattern << '}';
}

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using test_support::FakeEditBox;
using test_support::RecordingMessageBox;
using test_support::ScriptedFileDialog;
using test_support::ScriptedParts;

// The name becomes the instantiated test's name; filter is the raw text and types the pairs
// expected, in order.
struct FilterCase {
    const char* name;
    std::string filter;
    std::vector<FileType> types;
};

const FileType kText{"文本文件（*.txt）", "*.txt"};
const FileType kAll{"所有文件（*.*）", "*.*"};
// Several globs joined by semicolons stay one pattern of one type, as in the "SeveralPatterns"
// case.
const FileType kDocuments{
    "文档和表格（*.docx;*.xlsx;*.xls;*.pptx;*.odt;*.ods;*.odp;*.mht;*.mhtml;*.eml;*.zip;*.gz;*.tgz;*.7z;*.tar）",
    "*.docx;*.xlsx;*.xls;*.pptx;*.odt;*.ods;*.odp;*.mht;*.mhtml;*.eml;*.zip;*.gz;*.tgz;*.7z;*.tar"};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, GivesTheFileTypes) {
    // ElementsAreArray checks the count and the order, so a dropped or extra type fails.
    EXPECT_THAT(CommonDialog::ParseFilter(GetParam().filter), ElementsAreArray(GetParam().types));
}

// Trailing white space and one or two closing bars change nothing. A lone description without a
// pattern is dropped. An empty part ends the list, so "日志|*.log" after "||" is lost. The lambda
// turns each case's name into the test name, so names must stay letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTest,
    ::testing::Values(FilterCase{"Stored", "文本文件（*.txt）|*.txt", {kText}},
                      FilterCase{"TrailingWhiteSpace", "文本文件（*.txt）|*.txt \t\r\n", {kText}},
                      FilterCase{"AlreadyClosed", "文本文件（*.txt）|*.txt||", {kText}},
                      FilterCase{"SingleClosingBar", "文本文件（*.txt）|*.txt|", {kText}},
                      FilterCase{
                          "TwoTypes", "文本文件（*.txt）|*.txt|所有文件 (*.*)|*.*", {kText, {"所有文件 (*.*)", "*.*"}}},
                      FilterCase{"SeveralPatterns", "日志|*.log;*.txt", {{"日志", "*.log;*.txt"}}},
                      FilterCase{"Empty", "", {}}, FilterCase{"OnlyWhiteSpace", "   ", {}},
                      FilterCase{"DescriptionWithoutPattern", "文本文件|*.txt|孤立", {{"文本文件", "*.txt"}}},
                      FilterCase{"EmptyPartEndsTheList", "文本文件|*.txt||日志|*.log", {{"文本文件", "*.txt"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The default Filter parses into text, documents and all files, in that order, which the Open
// request below repeats.
TEST(CommonDialogTest, StartsAtItsStoredSettings) {
    ScriptedFileDialog files;
    CommonDialog dialog(files);
    EXPECT_EQ(dialog.Kind(), CommonDialog::OpenKind);
    EXPECT_THAT(CommonDialog::ParseFilter(dialog.Filter), ElementsAre(kText, kDocuments, kAll));
    EXPECT_EQ(dialog.FileName, "");
    EXPECT_TRUE(dialog.FileMustExist);
    EXPECT_TRUE(dialog.OverwritePrompt);
    EXPECT_TRUE(dialog.PathMustExist);
    EXPECT_FALSE(dialog.CreatePrompt);
    EXPECT_FALSE(dialog.KeepCurrentDirectory);
}

TEST(CommonDialogTest, KindIsClampedToItsRange) {
    ScriptedFileDialog files;
    CommonDialog dialog(files);
    // Stored kinds stay within 0 to 3: -5 becomes 0, while 4 and 1000 become 3.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {1, 1}, {3, 3}, {4, 3}, {1000, 3}};
    for (auto [written, stored] : cases) {
        dialog.SetKind(written);
        EXPECT_EQ(dialog.Kind(), stored) << "written " << written;
    }
}

// Unset title, folder and extension reach the request as nullopt rather than empty strings.
TEST(CommonDialogTest, OpenAsksForTheOpenDialogWithTheStoredSettings) {
    ScriptedFileDialog files;
    CommonDialog dialog(files);
    dialog.Open();

    ASSERT_EQ(files.requests.size(), 1u);
    const FileDialogRequest& request = files.requests[0];
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(request.title, std::nullopt);
    EXPECT_EQ(request.initialDirectory, std::nullopt);
    EXPECT_EQ(request.defaultExtension, std::nullopt);
    EXPECT_THAT(request.fileTypes, ElementsAre(kText, kDocuments, kAll));
    EXPECT_EQ(request.selectedType, 0);
    EXPECT_EQ(request.proposedName, "");
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_TRUE(request.pathMustExist);
    EXPECT_FALSE(request.createPrompt);
    EXPECT_FALSE(request.keepCurrentDirectory);
}

// The Save mode comes from the kind alone; fileMustExist is sent false although the stored default
// is true.
TEST(CommonDialogTest, SaveKindPassesWhatIsSet) {
    ScriptedFileDialog files;
    CommonDialog dialog(files);
    dialog.SetKind(CommonDialog::SaveKind);
    dialog.FileName = "QQ号码.txt";
    dialog.Title = "保存";
    dialog.InitialDirectory = "/tmp/目录 带空格";
    dialog.DefaultExtension = "txt";
    dialog.Filter = "文本文件|*.txt|所有文件|*";
    dialog.InitialFilter = 1;
    dialog.Open();

    ASSERT_EQ(files.requests.size(), 1u);
    const FileDialogRequest& request = files.requests[0];
    EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(request.title, "保存");
    EXPECT_EQ(request.initialDirectory, "/tmp/目录 带空格");
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(request.fileTypes.size(), 2u);
    EXPECT_EQ(request.selectedType, 1);
    EXPECT_EQ(request.proposedName, "QQ号码.txt");
    // Meaningless for a save dialog, and a system dialog may then refuse every new name.
    EXPECT_FALSE(request.fileMustExist);
}

TEST(CommonDialogTest, SelectedTypeFallsBackToTheFirstOrNone) {
    struct Case {
        std::string filter;
        int initialFilter;
        int selected;
    };
    // InitialFilter outside the types (-1, or 2 with two types) selects 0; an empty filter selects
    // -1 whatever InitialFilter is.
    for (const Case& c : {Case{"a|*.a|b|*.b", -1, 0}, Case{"a|*.a|b|*.b", 2, 0}, Case{"", 0, -1}, Case{"", -3, -1}}) {
        ScriptedFileDialog files;
        CommonDialog dialog(files);
        dialog.Filter = c.filter;
        dialog.InitialFilter = c.initialFilter;
        dialog.Open();
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].selectedType, c.selected) << c.filter << " / " << c.initialFilter;
    }
}

TEST(CommonDialogTest, ConfirmationStoresTheWholePath) {
    // Far beyond the 260-byte limit of some desktops' dialogs, with multi-byte characters
    // straddling where such a limit would cut.
    std::string path = "/tmp/带 空格";
    while (path.size() < 600) path += "/很长的目录名";
    path += "/输入.txt";

    ScriptedFileDialog files;
    files.answer = path;
    CommonDialog dialog(files);
    dialog.FileName = std::string(400, 'x');
    EXPECT_TRUE(dialog.Open());
    EXPECT_EQ(files.requests[0].proposedName, std::string(400, 'x'));
    EXPECT_EQ(dialog.FileName, path);
}

TEST(CommonDialogTest, CancelOrFailureChangesNothing) {
    // An empty path counts as a failure: there is nothing to put into the path box.
    for (const std::optional<std::string>& answer : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        ScriptedFileDialog files;
        files.answer = answer;
        CommonDialog dialog(files);
        dialog.SetKind(CommonDialog::SaveKind);
        dialog.FileName = "QQ号码.txt";
        EXPECT_FALSE(dialog.Open());
        EXPECT_EQ(dialog.FileName, "QQ号码.txt");
        EXPECT_EQ(dialog.Kind(), CommonDialog::SaveKind);
    }
}

// Font and Help return false without a request, even with an answer scripted.
TEST(CommonDialogTest, FontAndHelpKindsShowNoFileDialog) {
    ScriptedFileDialog files;
    files.answer = "/tmp/a.txt";
    CommonDialog dialog(files);
    for (int kind : {CommonDialog::FontKind, CommonDialog::HelpKind}) {
        dialog.SetKind(kind);
        EXPECT_FALSE(dialog.Open());
    }
    EXPECT_THAT(files.requests, IsEmpty());
    EXPECT_EQ(dialog.FileName, "");
}

// Members initialise in declaration order, so parts and pathBox exist before window takes them.
// files and messages are references into parts, so the window and the tests see the same fakes.
struct ChooseFileFixture : ::testing::Test {
    ScriptedParts parts;
    ScriptedFileDialog& files = parts.dialog;
    FakeEditBox pathBox;
    RecordingMessageBox& messages = parts.messageBox;
    MainWindow window{pathBox, parts};

    // Choosing a file is silent, whatever the outcome.
    void TearDown() override { EXPECT_THAT(messages.shown, IsEmpty()); }
};

// OnChooseFileClicked asks for an Open dialog titled "打开" even when the dialog was left in Save
// kind. It proposes the base name of window.chosen's last entry, here "one.txt". On confirmation
// it stores the answer's folder as LastFolder.
TEST_F(ChooseFileFixture, ConfirmedChoiceReplacesTheWholeContent) {
    pathBox.content = "/old/path/that/is/longer/than/the/new/one.txt";
    window.chosen = {pathBox.content};
    window.通用对话框1.SetKind(CommonDialog::SaveKind);
    window.通用对话框1.FileName = "/out/QQ号码.txt";
    files.answer = "/新 目录/in.txt";

    OnChooseFileClicked(window);

    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(files.requests[0].title, "打开");
    // The last input's name, not the output's; without its folder, which would take
    // the dialog elsewhere.
    EXPECT_EQ(files.requests[0].proposedName, "one.txt");
    EXPECT_EQ(pathBox.content, "/新 目录/in.txt");
    EXPECT_EQ(parts.settings.values["LastFolder"], "/新 目录");
    EXPECT_EQ(window.通用对话框1.Kind(), CommonDialog::OpenKind);
    EXPECT_EQ(window.通用对话框1.FileName, "/新 目录/in.txt");
}

TEST_F(ChooseFileFixture, CancelLeavesTheContent) {
    pathBox.content = "/chosen/before.txt";
    window.chosen = {pathBox.content};
    window.通用对话框1.FileName = "QQ号码.txt";

    // A cancel must not write the box at all (writes stays 0), and LastFolder stays unset.
    OnChooseFileClicked(window);

    EXPECT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(pathBox.content, "/chosen/before.txt");
    EXPECT_EQ(pathBox.writes, 0);
    EXPECT_EQ(files.requests[0].proposedName, "before.txt");
    EXPECT_THAT(parts.settings.values, IsEmpty());
}

// Where the open dialog starts: never the program's folder (the working directory).
TEST_F(ChooseFileFixture, OpenDialogStartsInTheRememberedFolderElseDocumentsElseHome) {
    struct Case {
        const char* name;
        std::optional<std::string> remembered;
        std::set<std::string> existing;
        std::string documents;
        std::string startsIn;
        // npos leaves folder length unchecked; the last case limits it to 19 bytes, the length of
        // "/home/用户/文档". The remembered "/数据/聊天 记录" is 21 bytes, so it is passed over for the
        // documents folder, which just fits.
        std::size_t longestFolder = std::string::npos;
    };
    // The order tried is the remembered folder if it exists, then the documents folder if named
    // and existing, then home.
    const Case cases[] = {
        {"first run", std::nullopt, {"/home/用户/文档", "/home/用户"}, "/home/用户/文档", "/home/用户/文档"},
        {"remembered", "/数据/聊天 记录", {"/数据/聊天 记录", "/home/用户/文档"}, "/home/用户/文档", "/数据/聊天 记录"},
        {"remembered folder gone",
         "/media/u盘",
         {"/home/用户/文档", "/home/用户"},
         "/home/用户/文档",
         "/home/用户/文档"},
        {"no documents folder", std::nullopt, {"/home/用户"}, "/home/用户/文档", "/home/用户"},
        {"documents unnamed", std::nullopt, {"/home/用户"}, "", "/home/用户"},
        {"remembered folder too long for the dialog",
         "/数据/聊天 记录",
         {"/数据/聊天 记录", "/home/用户/文档"},
         "/home/用户/文档",
         "/home/用户/文档",
         std::string("/home/用户/文档").size()},
    };
    for (const Case& c : cases) {
        files.longestFolder = c.longestFolder;
        // The fixture's fakes persist across cases, so settings and requests are reset each time.
        parts.settings.values.clear();
        if (c.remembered) parts.settings.values["LastFolder"] = *c.remembered;
        parts.folders.existing = c.existing;
        parts.folders.documents = c.documents;
        files.requests.clear();
        OnChooseFileClicked(window);
        ASSERT_EQ(files.requests.size(), 1u) << c.name;
        EXPECT_EQ(files.requests[0].initialDirectory, c.startsIn) << c.name;
    }
}

// A folder the dialog can't start in would make every later open dialog fail.
TEST_F(ChooseFileFixture, FolderTooLongForTheDialogIsNotRemembered) {
    const std::string longFolder = "/" + std::string(300, 'x');
    // The answer's folder is 301 bytes against a limit of 259. The box still takes the path, but
    // LastFolder is not written.
    files.longestFolder = 259;
    files.answer = longFolder + "/in.txt";
    OnChooseFileClicked(window);
    EXPECT_EQ(pathBox.content, longFolder + "/in.txt");
    EXPECT_THAT(parts.settings.values, IsEmpty());
}

}  // namespace
}  // namespace morvane
