/*
 * Gives Qt's accessibility descriptions for the program's own widgets: a factory matches each
 * object's class name and wraps a DescribedWindow, QtLabel or HyperlinkWidget in an interface that
 * reports a role and a name, and for a link its address and a press action. Qt then asks these
 * interfaces in place of its generic widget description.
 */
#include "qt/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "qt/described_window.h"
#include "qt/hyperlink_widget.h"
#include "qt/qt_label.h"
#include "qt/utf8_text.h"

namespace morvane {
namespace {

class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        // A frame is named by its title, which a plain widget interface does not report.
        if (t == QAccessible::Name) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(QtLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QtLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Followed by its one action, as a press would; it takes no focus, so it offers none.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(HyperlinkWidget* link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        const HyperlinkLabel& label = Link()->label();
        if (t == QAccessible::Name) return ToQString(label.ShownText());
        // The shown text is the link's name; the address it leads to is given as its value.
        if (t == QAccessible::Value) return ToQString(label.WebAddress);
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A disabled link does nothing, whatever the screen reader asks.
        if (name == pressAction() && widget()->isEnabled()) Link()->Follow();
    }

private:
    HyperlinkWidget* Link() const { return static_cast<HyperlinkWidget*>(widget()); }
};

// Class names come with their namespace, as the meta-object reports them; any other class gets
// null, leaving it to Qt's own descriptions.
QAccessibleInterface* DescribeControl(const QString& className, QObject* object) {
    if (className == QLatin1String("morvane::DescribedWindow"))
        return new AccessibleWindow(static_cast<QWidget*>(object));
    if (className == QLatin1String("morvane::QtLabel")) return new AccessibleLabel(static_cast<QtLabel*>(object));
    if (className == QLatin1String("morvane::HyperlinkWidget"))
        return new AccessibleLink(static_cast<HyperlinkWidget*>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(DescribeControl);
}

}  // namespace morvane
