// MainWindow put together from a desktop's parts, and events routed by stored name.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/bound_window.h"
#include "tests/support/scripted_desktop.h"

namespace morvane {
namespace {

using namespace test_support;

class ScriptedParts : public WindowParts {
public:
    std::map<std::string, FakeEditBox> editBoxes;
    ScriptedFileDialog dialog;
    RecordingMessageBox messageBox;
    ScriptedProgress progress;

    EditBox* FindEditBox(const std::string& name) override {
        auto found = editBoxes.find(name);
        return found == editBoxes.end() ? nullptr : &found->second;
    }
    FileDialog& Dialogs() override { return dialog; }
    MessageBoxDisplay& MessageBoxes() override { return messageBox; }
    ProgressDisplay& Progress() override { return progress; }
};

std::string handled;
void NoteCreated(MainWindow& w) { handled += "created:" + w.编辑框1.Content() + ";"; }
void NoteFirst(MainWindow& w) { handled += "first:" + w.编辑框1.Content() + ";"; }
void NoteSecond(MainWindow& w) {
    handled += "second;";
    w.messageBox.Show("shown", "提示");
}

WindowDescription TwoButtons() {
    WindowDescription d;
    d.window.onCreated = NoteCreated;
    ControlDescription first, second, label;
    first.name = "按钮1";
    first.onClick = NoteFirst;
    second.name = "按钮2";
    second.onClick = NoteSecond;
    label.name = "标签1";
    d.controls = {first, second, label};
    return d;
}

TEST(BoundWindowTest, HandlersSeeThePathBoxFoundByItsStoredNameAndTheDesktopsBoxes) {
    ScriptedParts parts;
    parts.editBoxes["编辑框2"].content = "wrong box";
    parts.editBoxes["编辑框1"].content = "/路径/a.txt";
    auto bound = BoundWindow::Bind(TwoButtons(), parts);
    ASSERT_NE(bound, nullptr);
    handled.clear();
    bound->Created();
    bound->Clicked("按钮1");
    bound->Clicked("按钮2");
    bound->Clicked("标签1");    // no handler: nothing happens
    bound->Clicked("不存在的");  // no such control: nothing happens
    EXPECT_EQ(handled, "created:/路径/a.txt;first:/路径/a.txt;second;");
    EXPECT_EQ(parts.messageBox.shown, (RecordingMessageBox::Shown{{"shown", "提示"}}));
}

TEST(BoundWindowTest, AWindowWithoutThePathBoxIsNotBound) {
    ScriptedParts parts;
    parts.editBoxes["编辑框2"];
    EXPECT_EQ(BoundWindow::Bind(TwoButtons(), parts), nullptr);
}

}  // namespace
}  // namespace morvane
