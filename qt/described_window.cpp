#include "qt/described_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QUrl>
#include <QWindow>

#include <cmath>
#include <vector>

#include "app/layout_scale.h"
#include "app/window_placement.h"
#include "app/window_session.h"
#include "qt/accessible_controls.h"
#include "qt/check_box_style.h"
#include "qt/hyperlink_factory.h"
#include "qt/qt_label.h"
#include "qt/utf8_text.h"

namespace morvane {
namespace {

Qt::WindowFlags FlagsFor(const WindowSettings& s) {
    // A tool window is the one kind the desktop leaves out of its task bar.
    Qt::WindowFlags flags = (s.showInTaskbar ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (s.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (s.minButton) flags |= Qt::WindowMinimizeButtonHint;
    if (s.maxButton) flags |= Qt::WindowMaximizeButtonHint;
    if (s.alwaysOnTop) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

std::vector<DroppedItem> ItemsOf(const QMimeData* data) {
    std::vector<DroppedItem> items;
    if (!data) return items;
    for (const QUrl& url : data->urls()) {
        DroppedItem item;
        if (url.isLocalFile()) {
            const QString path = url.toLocalFile();
            item.localPath = ToText(path);
            item.folder = QFileInfo(path).isDir();
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The widths the texts take in the window's font, with the room the style keeps
// beside a button's or a check box's text.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QWidget& window) : metrics_(window.font()) {
        QFont layoutFont = window.font();
        layoutFont.setPointSizeF(kLayoutFontPoints);
        layoutHeight_ = QFontMetricsF(layoutFont).height();
        const QStyle* style = window.style();
        buttonPadding_ =
            style->pixelMetric(QStyle::PM_ButtonMargin) + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // The box itself and the gap before its text.
        checkPadding_ =
            style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    }

    int Width(const std::string& text) override {
        return static_cast<int>(std::ceil(metrics_.horizontalAdvance(ToQString(text))));
    }
    int ButtonPadding() override { return buttonPadding_; }
    int CheckBoxPadding() override { return checkPadding_; }
    double FontHeight() override { return metrics_.height(); }
    double LayoutFontHeight() override { return layoutHeight_; }

private:
    QFontMetricsF metrics_;
    double layoutHeight_ = 0;
    int buttonPadding_ = 0;
    int checkPadding_ = 0;
};

}  // namespace

DescribedWindow::DescribedWindow(const WindowDescription& description)
    : QWidget(nullptr, FlagsFor(description.settings)),
      description_(description),
      outerSize_(description.window.width, description.window.height) {
    InstallAccessibleControls();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQString(description.window.text));
    setAutoFillBackground(true);
    if (description.window.backColor.systemFace) {
        setBackgroundRole(QPalette::Button);
    } else {
        QPalette p = palette();
        p.setColor(QPalette::Window, ToQColor(description.window.backColor, p));
        setPalette(p);
    }
    // Until a frame is known the outer size is the client size; KeepOuterSize
    // corrects it once the window manager has framed the window. LayOut sets the
    // size, grown with the font when it needs to.
    for (const ControlDescription& control : description.controls) CreateControl(control);
    ArrangeFocus(description);
    setAcceptDrops(true);
    built_ = true;
    LayOut();

    if (description.settings.escCloses) {
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        esc->setContext(Qt::WindowShortcut);
        connect(esc, &QShortcut::activated, this, &QWidget::close);
    }
    // Enter and F1 need nothing: no button here is a default button, and a plain
    // widget has no help action.
}

void DescribedWindow::CreateControl(const ControlDescription& control) {
    if (control.kind == ControlKind::CommonDialog) {
        // Never drawn: the dialogs it opens are the desktop's own. A named object
        // keeps it findable like every other control.
        auto* component = new QObject(this);
        component->setObjectName(ToQString(control.name));
        return;
    }

    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::EditBox: {
            auto* edit = new QLineEdit(ToQString(control.text), this);
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Its own colours in every state: a disabled box keeps black on white
            // rather than the theme's faint grey on grey.
            QPalette colours = edit->palette();
            colours.setColor(QPalette::Base, ToQColor(control.backColor, colours));
            colours.setColor(QPalette::Text, ToQColor(control.textColor, colours));
            edit->setPalette(colours);
            // A long path shows only its start; the whole of it is one hover away.
            edit->setToolTip(edit->text());
            connect(edit, &QLineEdit::textChanged, edit, &QWidget::setToolTip);
            // A dropped file is the window's to take, not text for the box.
            edit->setAcceptDrops(false);
            widget = edit;
            break;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(ToQString(control.text), this);
            button->setAutoDefault(false);
            button->setDefault(false);
            ReportClicks(button, control.name);
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            // The theme's own colours, like the buttons': it reads on a dark palette too.
            auto* box = new QCheckBox(ToQString(control.text), this);
            box->setChecked(control.checked);
            CheckBoxStyle::ApplyTo(box);
            ReportClicks(box, control.name);
            widget = box;
            break;
        }
        case ControlKind::Label:
            widget = new QtLabel(control, this);
            break;
        case ControlKind::HyperlinkLabel:
            widget = CreateHyperlinkLabel(control, this);
            break;
        case ControlKind::Window:
        case ControlKind::CommonDialog:
            return;
    }
    widget->setObjectName(ToQString(control.name));
    if (!control.accessibleName.empty()) widget->setAccessibleName(ToQString(control.accessibleName));
    widget->setGeometry(control.left, control.top, control.width, control.height);
    widget->setEnabled(!control.disabled);
    // A control without a tab stop may still take focus from a click if its
    // kind takes focus at all, as buttons do.
    if (control.tabStop)
        widget->setFocusPolicy(Qt::StrongFocus);
    else if (widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
    widget->setVisible(control.visible);
}

void DescribedWindow::ReportClicks(QAbstractButton* button, const std::string& storedName) {
    // `clicked` comes from the user only, never from a state the program sets.
    connect(button, &QAbstractButton::clicked, this, [this, storedName] {
        if (session_) session_->Clicked(storedName);
    });
}

void DescribedWindow::ArrangeFocus(const WindowDescription& description) {
    auto widgetFor = [this, &description](std::size_t i) {
        return findChild<QWidget*>(ToQString(description.controls[i].name), Qt::FindDirectChildrenOnly);
    };
    const std::vector<std::size_t> chain = TabChain(description);
    for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(widgetFor(chain[i - 1]), widgetFor(chain[i]));
    if (const auto first = FirstFocus(description)) widgetFor(*first)->setFocus(Qt::OtherFocusReason);
}

void DescribedWindow::ShowCentred() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        const Rect frame =
            CentredFrame({area.x(), area.y(), area.width(), area.height()}, outerSize_.width(), outerSize_.height());
        move(frame.left, frame.top);
    }
    showNormal();
    activateWindow();
}

void DescribedWindow::LayOut() {
    if (!built_) return;
    QtTextMeasure measure(*this);
    const WindowLayout layout = LayOutWindow(description_, measure);
    scale_ = layout.scale;
    for (std::size_t i = 0; i < description_.controls.size(); ++i) {
        QWidget* widget = findChild<QWidget*>(ToQString(description_.controls[i].name), Qt::FindDirectChildrenOnly);
        if (!widget) continue;
        const Rect& r = layout.controls[i];
        widget->setGeometry(r.left, r.top, r.width, r.height);
    }
    outerSize_ = QSize(layout.outer.width, layout.outer.height);
    if (description_.settings.fixedBorder) {
        setFixedSize(outerSize_);
        KeepOuterSize();
    } else {
        resize(outerSize_);
    }
}

void DescribedWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) LayOut();
}

void DescribedWindow::CloseNow() {
    closeDecided_ = true;
    close();
}

void DescribedWindow::closeEvent(QCloseEvent* event) {
    if (!closeDecided_ && session_ && !session_->CloseRequested()) {
        event->ignore();
        return;
    }
    closed_ = true;
    QWidget::closeEvent(event);
}

// A disabled edit box takes no mouse input, so its context menu comes here: it
// offers the whole text for copying, and nothing that could change it.
void DescribedWindow::contextMenuEvent(QContextMenuEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(childAt(event->pos()));
    if (!edit) return QWidget::contextMenuEvent(event);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("编辑框菜单"));
    QAction* copy = menu.addAction(QStringLiteral("复制(&C)"));
    copy->setEnabled(!edit->text().isEmpty());
    // The tooltip holds the whole of what the box stands for: the path, or every file
    // behind a summary of several.
    connect(copy, &QAction::triggered, edit, [edit] {
        QGuiApplication::clipboard()->setText(edit->toolTip().isEmpty() ? edit->text() : edit->toolTip());
    });
    menu.exec(event->globalPos());
}

void DescribedWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (session_ && WindowSession::WouldTakeDrop(ItemsOf(event->mimeData()))) event->acceptProposedAction();
}

void DescribedWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (session_ && WindowSession::WouldTakeDrop(ItemsOf(event->mimeData()))) event->acceptProposedAction();
}

void DescribedWindow::dropEvent(QDropEvent* event) {
    if (session_ && session_->Dropped(ItemsOf(event->mimeData()))) event->acceptProposedAction();
}

bool DescribedWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            KeepOuterSize();
            break;
        default:
            break;
    }
    return handled;
}

void DescribedWindow::KeepOuterSize() {
    if (!windowHandle() || isMinimized() || minimumSize() != maximumSize()) return;
    const QMargins frame = windowHandle()->frameMargins();
    const QSize client = outerSize_.shrunkBy(frame);
    if (size() != client && client.isValid()) setFixedSize(client);
}

}  // namespace morvane
