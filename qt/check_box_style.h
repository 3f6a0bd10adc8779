#pragma once
// A tick box drawn as the desktop's style draws it, with an edge that stands out
// from the window whatever the theme: the styles draw it a shade off the window's
// colour, and an empty box on a dark theme then shows only its caption.

#include <QProxyStyle>

namespace morvane {

class CheckBoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the application's style. Owned by `box`, whose style it becomes.
    static void ApplyTo(QWidget* box);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

}  // namespace morvane
