/*
 * Builds a hyperlink widget from a control description; the widget owns its Qt URL opener and its
 * parent owns the widget.
 */
#include "qt/hyperlink_factory.h"

#include <memory>

#include "app/hyperlink_label.h"
#include "qt/hyperlink_widget.h"
#include "qt/qt_url_opener.h"

namespace morvane {

QWidget* CreateHyperlinkLabel(const ControlDescription& description, QWidget* parent) {
    return new HyperlinkWidget(HyperlinkLabel::Described(description), std::make_unique<QtUrlOpener>(), parent);
}

}  // namespace morvane
