/*
 * Draws a check box's indicator as the style would, then outlines it in a colour chosen for
 * contrast with the palette's window colours, unless a keyboard focus ring already marks it.
 */
#include "qt/check_box_style.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "app/colour_contrast.h"

namespace morvane {

namespace {

Color ToColor(const QColor& c) {
    return Color::Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                      static_cast<std::uint8_t>(c.blue()));
}

}  // namespace

void CheckBoxStyle::ApplyTo(QWidget* box) {
    auto* style = new CheckBoxStyle;
    // setStyle does not take ownership; as the box's child the style is deleted with it.
    style->setParent(box);
    box->setStyle(style);
}

void CheckBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox) return;
    // The style's own focus ring says more than the edge would.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) return;
    const ThemeColours theme{ToColor(option->palette.color(QPalette::Window)),
                             ToColor(option->palette.color(QPalette::WindowText))};
    const Color edge = ControlEdgeColour(theme);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QColor(edge.red, edge.green, edge.blue), 1));
    painter->setBrush(Qt::NoBrush);
    // Without antialiasing a 1-pixel pen covers one pixel more than the rectangle's width, so
    // shrinking it by one keeps a 16-pixel box's edge on pixels 0 to 15.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

}  // namespace morvane
