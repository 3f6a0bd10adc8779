// MainWindow's stored description: the one place its places, sizes, texts and
// control order are checked. The desktops' tests check that they build what it says.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/hyperlink_label.h"
#include "app/main_window.h"

namespace morvane {
namespace {

TEST(MainWindowDescriptionTest, WindowIsTitledMorvaneAtItsOuterSize) {
    const ControlDescription& window = MainWindowDescription().window;
    EXPECT_EQ(window.text, "Morvane");
    EXPECT_EQ(window.width, 368);
    EXPECT_EQ(window.height, 241);
    EXPECT_NE(window.onCreated, nullptr);
    const WindowSettings& s = MainWindowDescription().settings;
    EXPECT_TRUE(s.fixedBorder && s.minButton && s.escCloses);
    EXPECT_FALSE(s.maxButton);
}

TEST(MainWindowDescriptionTest, ControlsInControlOrderWithTheirPlacesTextsAndHandlers) {
    struct Expected {
        const char* name;
        ControlKind kind;
        int left, top, width, height;
        std::string text;
        bool disabled, tabStop;
        Handler onClick;
    } expected[] = {
        {"标签1", ControlKind::Label, 105, 184, 136, 16, "提取出文本中的QQ号码", false, false, nullptr},
        {"超级链接框1", ControlKind::HyperlinkLabel, 112, 152, 120, 32, kMakerWebAddress, false, false, nullptr},
        {"通用对话框1", ControlKind::CommonDialog, 296, 88, 48, 56, "", false, false, nullptr},
        {"按钮2", ControlKind::PushButton, 104, 56, 152, 80, "提取QQ", false, true, OnExtractClicked},
        {"按钮1", ControlKind::PushButton, 264, 16, 80, 24, "选择文件", false, true, OnChooseFileClicked},
        {"编辑框1", ControlKind::EditBox, 8, 16, 248, 24, "", true, true, nullptr},
        {"选择框1", ControlKind::CheckBox, 8, 86, 92, 20, "去除重复号码", false, true, OnRemoveRepeatsClicked},
    };
    const auto& controls = MainWindowDescription().controls;
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlDescription& c = controls[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c.name, e.name);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ((std::array{c.left, c.top, c.width, c.height}), (std::array{e.left, e.top, e.width, e.height}));
        EXPECT_EQ(c.text, e.text);
        EXPECT_EQ(c.disabled, e.disabled);
        EXPECT_EQ(c.tabStop, e.tabStop);
        EXPECT_EQ(c.onClick, e.onClick);
    }
    EXPECT_FALSE(controls[2].visible);  // the common dialog is a component, never drawn
    EXPECT_EQ(controls[1].textColor, Color::Rgb(0, 0, 255));
    EXPECT_EQ(controls[5].backColor, Color::Rgb(255, 255, 255));
    // Unchecked, as the program has always kept every repeat; after the two buttons
    // in the Tab chain, which a tab order of its own gives it.
    EXPECT_FALSE(controls[6].checked);
    EXPECT_GT(controls[6].tabOrder, controls[3].tabOrder);
    EXPECT_EQ(controls[3].tabOrder, controls[4].tabOrder);
}

}  // namespace
}  // namespace morvane
