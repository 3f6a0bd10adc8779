/*
 * Rules of the link label: which text and colour it shows, what a press opens, and whether it
 * counts as visited. Described builds a label from a window description, SetHovered reports when a
 * redraw is needed, and Press tries the desktop before the browser, with the two-argument Press
 * warning and showing the address when both refuse.
 */
#include "app/hyperlink_label.h"

namespace morvane {

HyperlinkLabel HyperlinkLabel::Described(const ControlDescription& control) {
    HyperlinkLabel label;
    // An empty description text keeps the default address.
    if (!control.text.empty()) label.WebAddress = control.text;
    label.BackColor = control.backColor;
    return label;
}

bool HyperlinkLabel::SetHovered(bool hovered) {
    if (hovered == hovered_) return false;
    hovered_ = hovered;
    return true;
}

std::string HyperlinkLabel::ShownText() const { return Caption.empty() ? WebAddress : Caption; }

Color HyperlinkLabel::TextColor() const {
    if (hovered_) return HoverColor;
    return visited_ ? VisitedColor : NormalColor;
}

std::string HyperlinkLabel::Target() const {
    if (Link == LinkType::EmailAddress) {
        if (EmailAddress.empty() || EmailAddress.starts_with("mailto:")) return EmailAddress;
        return "mailto:" + EmailAddress;
    }
    // A bare host name would reach the desktop as a file name; with a scheme it is
    // unmistakably a web address.
    if (WebAddress.empty() || WebAddress.find("://") != std::string::npos) return WebAddress;
    return "https://" + WebAddress;
}

void HyperlinkLabel::Press(UrlOpener& opener) {
    const std::string target = Target();
    if (target.empty()) return;
    // OpenWithBrowser runs only when OpenWithDesktop returns false; a press that fails both clears
    // a visited state an earlier press set.
    visited_ = opener.OpenWithDesktop(target) || opener.OpenWithBrowser(target);
}

void HyperlinkLabel::Press(UrlOpener& opener, MessageBoxDisplay& boxes) {
    Press(opener);
    const std::string target = Target();
    if (visited_ || target.empty()) return;
    boxes.ShowWarning("找不到可以打开网址的浏览器。请复制下面的网址，在浏览器中打开：\n" + target, "无法打开网址");
}

}  // namespace morvane
