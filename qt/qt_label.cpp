/*
 * Paints a label by hand. The constructor converts the description's text once and folds its
 * alignment and wrapping into one set of drawing flags. Each paint fills the whole widget with the
 * background and then draws the text with those flags. Colours are resolved against the widget's
 * palette at paint time. The text colour goes through LabelTextColour, which checks it against the
 * background and the palette's window-text colour.
 */
#include "qt/qt_label.h"

#include <QPainter>

#include "qt/utf8_text.h"

namespace morvane {
namespace {

// One flag per axis comes from the enums: Right with Bottom gives AlignRight|AlignBottom.
// TextSingleLine is added unless wrapping is on.
int AlignmentFlags(const ControlDescription& d) {
    int flags = 0;
    switch (d.horizontalAlignment) {
        case HorizontalAlignment::Left:
            flags |= Qt::AlignLeft;
            break;
        case HorizontalAlignment::Centre:
            flags |= Qt::AlignHCenter;
            break;
        case HorizontalAlignment::Right:
            flags |= Qt::AlignRight;
            break;
    }
    switch (d.verticalAlignment) {
        case VerticalAlignment::Top:
            flags |= Qt::AlignTop;
            break;
        case VerticalAlignment::Centre:
            flags |= Qt::AlignVCenter;
            break;
        case VerticalAlignment::Bottom:
            flags |= Qt::AlignBottom;
            break;
    }
    // Without Qt::TextShowMnemonic the painter draws "&" as itself.
    return flags | (d.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

}  // namespace

// Only the systemFace flag consults the palette; otherwise the stored red, green and blue are used
// as they are.
QColor ToQColor(const Color& color, const QPalette& palette) {
    return color.systemFace ? palette.color(QPalette::Button) : QColor(color.red, color.green, color.blue);
}

// Qt's channel ints run 0 to 255, so narrowing them to bytes loses nothing.
ThemeColours ThemeOver(const QColor& background, const QPalette& palette) {
    auto rgb = [](const QColor& c) {
        return Color::Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                          static_cast<std::uint8_t>(c.blue()));
    };
    return {rgb(background), rgb(palette.color(QPalette::WindowText))};
}

QtLabel::QtLabel(const ControlDescription& description, QWidget* parent)
    : QWidget(parent),
      text_(ToQString(description.text)),
      textColor_(description.textColor),
      backColor_(description.backColor),
      flags_(AlignmentFlags(description)) {}

void QtLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The face colour is looked up on every paint so a desktop theme change shows.
    const QColor background = ToQColor(backColor_, palette());
    // The fill covers the whole widget before any text is drawn, so the label never shows its
    // parent through it.
    painter.fillRect(rect(), background);
    // Its own colour on a light theme; on a dark one black would vanish.
    const Color text = LabelTextColour(textColor_, ThemeOver(background, palette()));
    painter.setPen(ToQColor(text, palette()));
    painter.drawText(rect(), flags_, text_);
}

}  // namespace morvane
