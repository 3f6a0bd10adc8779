/*
 * Tests HyperlinkLabel's shown text, colours and presses, with ScriptedOpener standing in for the
 * desktop and the browser and recording each address it is handed. A press builds its target from
 * the link type and the addresses, tries the desktop first and the browser only when that fails,
 * and sets Visited from the outcome. The hover colour takes precedence over the visited one.
 */
#include "app/hyperlink_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_desktop.h"

namespace morvane {
namespace {

using test_support::ScriptedOpener;

// The normal and the hover text colour that TextColor is expected to return.
const Color kBlue = Color::Rgb(0, 0, 255);
const Color kRed = Color::Rgb(255, 0, 0);

TEST(HyperlinkLabelTest, ShowsTheMakersAddressInBlueOnTheFaceColour) {
    HyperlinkLabel label;
    EXPECT_EQ(label.ShownText(), kMakerWebAddress);
    EXPECT_EQ(label.TextColor(), kBlue);
    EXPECT_EQ(label.BackColor, Color::Face());
    EXPECT_EQ(label.Border, HyperlinkLabel::BorderStyle::None);
    EXPECT_FALSE(label.Hovered());
    EXPECT_FALSE(label.Visited());

    label.Caption = "主页 & 更新";
    EXPECT_EQ(label.ShownText(), "主页 & 更新");
}

TEST(HyperlinkLabelTest, ADescribedLabelTakesTheDescribedAddressAndBackground) {
    ControlDescription control;
    control.backColor = Color::Rgb(255, 255, 224);
    EXPECT_EQ(HyperlinkLabel::Described(control).ShownText(), kMakerWebAddress);  // no text: the maker's
    control.text = "www.example.org";
    const HyperlinkLabel label = HyperlinkLabel::Described(control);
    EXPECT_EQ(label.ShownText(), "www.example.org");
    EXPECT_EQ(label.Target(), "https://www.example.org");
    EXPECT_EQ(label.BackColor, Color::Rgb(255, 255, 224));
    EXPECT_EQ(label.TextColor(), kBlue);
}

TEST(HyperlinkLabelTest, HoverColourWinsOverVisited) {
    HyperlinkLabel label;
    label.VisitedColor = Color::Rgb(128, 0, 128);  // set apart from the normal colour to see which applies
    ScriptedOpener opener;

    // SetHovered reports whether the state changed, so a second true returns false.
    EXPECT_TRUE(label.SetHovered(true));
    EXPECT_FALSE(label.SetHovered(true));
    EXPECT_EQ(label.TextColor(), kRed);
    // A successful press marks the label visited, yet the hover colour stays until the pointer
    // leaves.
    label.Press(opener);
    EXPECT_EQ(label.TextColor(), kRed);
    EXPECT_TRUE(label.SetHovered(false));
    EXPECT_EQ(label.TextColor(), Color::Rgb(128, 0, 128));
}

TEST(HyperlinkLabelTest, PressHandsTheAddressToTheDesktopOnce) {
    HyperlinkLabel label;
    label.WebAddress = "https://morvane.example/下载?a=1&b=2";
    ScriptedOpener opener;
    label.Press(opener);
    // The address reaches the desktop once and unchanged, non-ASCII path and query included, and
    // the browser is not asked.
    EXPECT_EQ(opener.desktopCalls, std::vector<std::string>{"https://morvane.example/下载?a=1&b=2"});
    EXPECT_TRUE(opener.browserCalls.empty());
    EXPECT_TRUE(label.Visited());
}

TEST(HyperlinkLabelTest, TargetOfEachLinkType) {
    struct Case {
        HyperlinkLabel::LinkType type;
        std::string web, email, target;
    };
    using enum HyperlinkLabel::LinkType;
    const Case cases[] = {
        {WebAddress, kMakerWebAddress, "", "https://morvane.example"},
        {WebAddress, "http://morvane.example/", "", "http://morvane.example/"},
        {EmailAddress, kMakerWebAddress, "maker@morvane.example", "mailto:maker@morvane.example"},
        {EmailAddress, kMakerWebAddress, "mailto:maker@morvane.example", "mailto:maker@morvane.example"},
    };
    for (const Case& c : cases) {
        HyperlinkLabel label;
        label.Link = c.type;
        label.WebAddress = c.web;
        label.EmailAddress = c.email;
        ScriptedOpener opener;
        label.Press(opener);
        EXPECT_EQ(opener.desktopCalls, std::vector<std::string>{c.target}) << c.web << " / " << c.email;
    }
}

TEST(HyperlinkLabelTest, BrowserIsTriedOnlyWhenTheDesktopFails) {
    struct Case {
        bool desktopOpens, browserOpens;
        std::size_t browserCalls;
        bool visited;
    };
    // The rows are: the desktop opens, so the browser is never asked; the desktop fails and the
    // browser opens; both fail, leaving the label unvisited.
    const Case cases[] = {{true, false, 0, true}, {false, true, 1, true}, {false, false, 1, false}};
    for (const Case& c : cases) {
        HyperlinkLabel label;
        ScriptedOpener opener;
        opener.desktopOpens = c.desktopOpens;
        opener.browserOpens = c.browserOpens;
        label.Press(opener);
        EXPECT_EQ(opener.desktopCalls.size(), 1u);
        EXPECT_EQ(opener.browserCalls.size(), c.browserCalls) << c.desktopOpens << c.browserOpens;
        if (c.browserCalls) {
            EXPECT_EQ(opener.browserCalls[0], opener.desktopCalls[0]);
        }
        EXPECT_EQ(label.Visited(), c.visited) << c.desktopOpens << c.browserOpens;
    }
}

// With nothing to open it, the user is told, and given the address to copy.
TEST(HyperlinkLabelTest, PressThatNoBrowserTakesSaysSoWithTheAddress) {
    for (bool opens : {true, false}) {
        HyperlinkLabel label;
        ScriptedOpener opener;
        // Both openers succeed or both fail, so a box is expected only when nothing could open the
        // address.
        opener.desktopOpens = opener.browserOpens = opens;
        test_support::RecordingMessageBox boxes;
        label.Press(opener, boxes);
        if (opens) {
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The address must follow a line break in the message so the user can copy it, and the box
        // must be a warning with the fixed caption.
        EXPECT_NE(boxes.shown[0].first.find("\nhttps://morvane.example"), std::string::npos) << boxes.shown[0].first;
        EXPECT_EQ(boxes.shown[0].second, "无法打开网址");
        EXPECT_EQ(boxes.warning, std::vector<bool>{true});
    }
}

TEST(HyperlinkLabelTest, VisitedFollowsTheLastPress) {
    HyperlinkLabel label;
    ScriptedOpener opener;
    label.Press(opener);
    EXPECT_TRUE(label.Visited());

    // Visited is recomputed on each press: a failed press clears it, and a browser success sets it
    // again.
    opener.desktopOpens = opener.browserOpens = false;
    label.Press(opener);
    EXPECT_FALSE(label.Visited());

    opener.browserOpens = true;
    label.Press(opener);
    EXPECT_TRUE(label.Visited());
}

TEST(HyperlinkLabelTest, EmptyTargetDoesNothing) {
    for (bool visitedBefore : {false, true}) {
        HyperlinkLabel label;
        ScriptedOpener opener;
        if (visitedBefore) label.Press(opener);
        // Forgetting the first press leaves only the calls made with an empty target to be
        // counted.
        opener.desktopCalls.clear();

        label.WebAddress.clear();
        label.Press(opener);
        label.Link = HyperlinkLabel::LinkType::EmailAddress;  // EmailAddress is empty too
        label.Press(opener);
        EXPECT_TRUE(opener.desktopCalls.empty());
        EXPECT_TRUE(opener.browserCalls.empty());
        // An empty target makes no call and leaves Visited as it was, whether set or not.
        EXPECT_EQ(label.Visited(), visitedBefore);
    }
}

}  // namespace
}  // namespace morvane
