// The main window as the Qt runtime builds it from its description, checked
// against what the user must see: controls, places, texts, focus, keys, closing.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <optional>
#include <string>

#include "app/colour_contrast.h"
#include "app/main_window.h"
#include "app/window_placement.h"
#include "qt/described_window.h"
#include "qt/hyperlink_widget.h"
#include "qt/qt_label.h"
#include "qt/qt_runtime.h"
#include "qt/utf8_text.h"

namespace morvane {
namespace {

// Handlers that only count, so no test opens a real file dialog.
int chooseClicks = 0;
int extractClicks = 0;
bool windowHiddenWhenCreated = false;
void CountChoose(MainWindow& window) {
    ++chooseClicks;
    window.编辑框1.SetContent("/tmp/所选 文件.txt");
}
void CountExtract(MainWindow&) { ++extractClicks; }
void NoteVisibility(MainWindow&) {
    windowHiddenWhenCreated = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() == "Morvane" && w->isVisible()) windowHiddenWhenCreated = false;
    }
}

// The stored description with the handlers swapped for counting ones.
WindowDescription CountingDescription() {
    WindowDescription d = MainWindowDescription();
    d.window.onCreated = NoteVisibility;
    for (ControlDescription& c : d.controls) {
        if (c.name == "按钮1") c.onClick = CountChoose;
        if (c.name == "按钮2") c.onClick = CountExtract;
    }
    return d;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        chooseClicks = extractClicks = 0;
        windowHiddenWhenCreated = false;
    }

    QWidget* Load(const WindowDescription& description) {
        EXPECT_TRUE(runtime.LoadWindow(description));
        QWidget* window = runtime.Window();
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    QWidget* Control(const char* name) {
        return runtime.Window() ? runtime.Window()->findChild<QWidget*>(name) : nullptr;
    }

    // Keys as the user types them: to whatever has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : runtime.Window();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    char* argv0 = const_cast<char*>("main_window_test");
    QtRuntime runtime{1, &argv0};
};

std::optional<QString> TextOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QtLabel*>(widget)) return label->text();
    return std::nullopt;
}

// What each kind of control must be built as in Qt, or inherit from.
const char* QtClassFor(ControlKind kind) {
    switch (kind) {
        case ControlKind::EditBox:
            return "QLineEdit";
        case ControlKind::PushButton:
            return "QPushButton";
        case ControlKind::Label:
            return "morvane::QtLabel";
        case ControlKind::CheckBox:
            return "QCheckBox";
        default:
            return "QWidget";
    }
}

TEST_F(MainWindowTest, EveryControlIsBuiltAsDescribed) {
    Load(MainWindowDescription());
    for (const ControlDescription& c : MainWindowDescription().controls) {
        if (c.kind == ControlKind::CommonDialog) continue;
        SCOPED_TRACE(c.name);
        QWidget* control = Control(c.name.c_str());
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(QtClassFor(c.kind))) << control->metaObject()->className();
        EXPECT_EQ(control->geometry(), QRect(c.left, c.top, c.width, c.height));
        if (c.kind != ControlKind::HyperlinkLabel) {
            EXPECT_EQ(TextOf(control), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(control->isEnabled(), !c.disabled);
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(bool(control->focusPolicy() & Qt::TabFocus), c.tabStop);
    }
    // The common dialog is a component: findable by name, never a widget on screen.
    EXPECT_NE(runtime.Window()->findChild<QObject*>("通用对话框1"), nullptr);
    EXPECT_EQ(Control("通用对话框1"), nullptr);
}

TEST_F(MainWindowTest, WindowIsFixedAtItsOuterSizeAndCentred) {
    QWidget* window = Load(MainWindowDescription());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Morvane");
    const QSize outer(MainWindowDescription().window.width, MainWindowDescription().window.height);
    EXPECT_EQ(window->frameGeometry().size(), outer);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const Rect frame =
        CentredFrame({screen.x(), screen.y(), screen.width(), screen.height()}, outer.width(), outer.height());
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(frame.left, frame.top));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// 去除重复号码 comes after the two buttons, and round again.
TEST_F(MainWindowTest, FocusStartsOnChooseFileAndTabGoesRoundTheButtonsThenTheCheckBox) {
    Load(CountingDescription());
    QWidget* choose = Control("按钮1");
    QWidget* extract = Control("按钮2");
    QWidget* removeRepeats = Control("选择框1");
    EXPECT_EQ(QApplication::focusWidget(), choose);
    for (QWidget* next : {removeRepeats, extract, choose}) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    for (QWidget* previous : {extract, removeRepeats, choose}) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), previous);
    }

    // Clicking the disabled path box doesn't take the focus either.
    QTest::mouseClick(Control("编辑框1"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), choose);
}

TEST_F(MainWindowTest, EnterAndF1DoNothingWhicheverButtonHasTheFocus) {
    Load(CountingDescription());
    for (const char* focused : {"按钮1", "按钮2"}) {
        Control(focused)->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F1}) {
            SCOPED_TRACE(std::string(focused) + " key " + std::to_string(key));
            Press(key);
            QApplication::processEvents();
            EXPECT_EQ(chooseClicks + extractClicks, 0);
            ASSERT_NE(runtime.Window(), nullptr);
            EXPECT_TRUE(runtime.Window()->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), Control(focused));
        }
    }
}

TEST_F(MainWindowTest, EscClosesTheWindowWhicheverButtonHasTheFocus) {
    for (const char* focused : {"按钮1", "按钮2"}) {
        SCOPED_TRACE(focused);
        Load(CountingDescription());
        QPointer<QWidget> window = runtime.Window();
        Control(focused)->setFocus();
        Press(Qt::Key_Escape);
        EXPECT_FALSE(window && window->isVisible());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(runtime.Window(), nullptr);
    }
}

TEST_F(MainWindowTest, ButtonsRunTheirHandlersWithTheLiveWindow) {
    Load(CountingDescription());
    QTest::mouseClick(Control("按钮1"), Qt::LeftButton);
    EXPECT_EQ(chooseClicks, 1);
    // The handler's write reaches the path box on the screen, and reads back.
    EXPECT_EQ(qobject_cast<QLineEdit*>(Control("编辑框1"))->text(), "/tmp/所选 文件.txt");
    EXPECT_EQ(runtime.LoadedMainWindow()->编辑框1.Content(), "/tmp/所选 文件.txt");

    Control("按钮2")->setFocus();
    Press(Qt::Key_Space);
    EXPECT_EQ(extractClicks, 1);
    EXPECT_EQ(chooseClicks, 1);
}

QtRuntime* running = nullptr;
bool visibleInsideHandler = false;
void CloseFromInside(MainWindow&) {
    running->Window()->close();
    QCoreApplication::processEvents();  // as a dialog's own loop would
    visibleInsideHandler = running->Window() && running->Window()->isVisible();
}

TEST_F(MainWindowTest, ACloseAskedForWhileAHandlerRunsWaitsUntilItReturns) {
    WindowDescription d = CountingDescription();
    for (ControlDescription& c : d.controls) {
        if (c.name == "按钮1") c.onClick = CloseFromInside;
    }
    running = &runtime;
    const QPointer<QWidget> window = Load(d);
    QTest::mouseClick(Control("按钮1"), Qt::LeftButton);
    EXPECT_TRUE(visibleInsideHandler);
    EXPECT_TRUE(!window || !window->isVisible());
}

TEST_F(MainWindowTest, CreatedHandlerRunsWhileTheWindowIsStillHidden) {
    Load(CountingDescription());
    EXPECT_TRUE(windowHiddenWhenCreated);
}

TEST_F(MainWindowTest, MessageLoopReturnsOnceTheWindowIsClosed) {
    Load(CountingDescription());
    QTimer::singleShot(0, [this] { Press(Qt::Key_Escape); });
    runtime.RunMessageLoop();  // a hang here is the failure
    EXPECT_EQ(runtime.Window(), nullptr);
}

TEST_F(MainWindowTest, MessageLoopReturnsAtOnceWithoutAWindow) {
    runtime.RunMessageLoop();  // a hang here is the failure
    SUCCEED();
}

TEST_F(MainWindowTest, WorkingDirectoryBecomesTheExecutablesFolder) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(QDir::rootPath());
    runtime.Initialize();
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(QApplication::applicationDirPath()).canonicalPath());
    QDir::setCurrent(before);
}

// The bounding box of everything drawn in other than the background colour.
QRect Ink(const QImage& image, QColor background) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(QtLabelTest, DrawsOneLineFromTheLeftCentredVerticallyWithAmpersandsAsText) {
    QWidget parent;
    ControlDescription d;
    d.kind = ControlKind::Label;
    d.width = 136;
    d.height = 48;
    d.text = "&";  // a shortcut mark would draw nothing at all
    QtLabel ampersand(d, &parent);
    ampersand.resize(d.width, d.height);
    const QColor face = ampersand.palette().color(QPalette::Button);
    const QRect ampersandInk = Ink(ampersand.grab().toImage(), face);
    ASSERT_FALSE(ampersandInk.isEmpty());
    EXPECT_LE(ampersandInk.left(), 2);
    EXPECT_NEAR(ampersandInk.center().y(), d.height / 2, 3);

    d.text = "上\n下";  // one line: the break doesn't start a second one
    QtLabel broken(d, &parent);
    broken.resize(d.width, d.height);
    const QRect brokenInk = Ink(broken.grab().toImage(), face);
    EXPECT_LT(brokenInk.height(), broken.fontMetrics().height());
}

// ---- the desktop's font: the window grows, no text is cut

// What a control's text needs in its widget's font; buttons add their margins.
QSize TextNeeds(QWidget* widget, const QString& text) {
    const QFontMetrics metrics(widget->font());
    int padding = 0;
    if (qobject_cast<QPushButton*>(widget)) {
        padding = widget->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                  2 * widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    }
    if (qobject_cast<QCheckBox*>(widget)) {
        padding = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                  widget->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    }
    return {metrics.horizontalAdvance(text) + padding, metrics.tightBoundingRect(text).height()};
}

TEST_F(MainWindowTest, EveryTextFitsItsControlAtCommonFontSizes) {
    const QFont original = QApplication::font();
    QWidget* window = Load(MainWindowDescription());
    ASSERT_NE(window, nullptr);
    const WindowDescription& d = MainWindowDescription();
    for (double points : {9.0, 11.0, 14.0, 16.0}) {
        SCOPED_TRACE(points);
        // Changed while the window is up, as a desktop's settings may be.
        QFont font = original;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        QApplication::processEvents();
        for (const ControlDescription& c : d.controls) {
            if (c.text.empty() || c.kind == ControlKind::EditBox) continue;
            QWidget* control = Control(c.name.c_str());
            ASSERT_NE(control, nullptr);
            const QSize needs = TextNeeds(control, QString::fromUtf8(c.text));
            EXPECT_LE(needs.width(), control->width()) << c.name;
            EXPECT_LE(needs.height(), control->height()) << c.name;
        }
        if (points == 9.0) {
            // The size the layout was made for: nothing moves by a pixel.
            for (const ControlDescription& c : d.controls) {
                if (c.kind == ControlKind::CommonDialog) continue;
                EXPECT_EQ(Control(c.name.c_str())->geometry(), QRect(c.left, c.top, c.width, c.height)) << c.name;
            }
            EXPECT_EQ(window->frameGeometry().size(), QSize(d.window.width, d.window.height));
        } else {
            // One factor for everything: the window keeps its proportions.
            const double scale = static_cast<DescribedWindow*>(window)->Scale();
            EXPECT_GT(scale, 1.0);
            EXPECT_NEAR(window->frameGeometry().width(), d.window.width * scale, 1.0);
            EXPECT_NEAR(Control("按钮2")->x(), 104 * scale, 1.0);
        }
        // Pictures for a person to look at, when asked for.
        if (const QString shots = qEnvironmentVariable("MORVANE_SHOTS"); !shots.isEmpty() && points == 16.0) {
            window->grab().save(shots + "/27-checkbox-16pt.png");
            QPalette dark = QApplication::style()->standardPalette();
            for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
                dark.setColor(role, QColor(0x31, 0x36, 0x3b));
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                dark.setColor(role, QColor(0xfc, 0xfc, 0xfc));
            const QPalette before = window->palette();
            window->setPalette(dark);
            window->grab().save(shots + "/27-checkbox-16pt-dark.png");
            window->setPalette(before);
        }
    }
    QApplication::setFont(original);
}

// ---- light and dark themes

// The colour of the text drawn on a control: its pixel that stands out most from the background.
QColor InkColour(const QImage& image, const QColor& background) {
    auto rgb = [](QColor c) {
        return Color::Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                          static_cast<std::uint8_t>(c.blue()));
    };
    QColor best = background;
    double bestRatio = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double ratio = ContrastRatio(rgb(c), rgb(background));
            if (ratio > bestRatio) {
                best = c;
                bestRatio = ratio;
            }
        }
    }
    return best;
}

QColor InkColour(QWidget* widget, const QColor& background) { return InkColour(widget->grab().toImage(), background); }

double Contrast(const QColor& a, const QColor& b) {
    return ContrastRatio(Color::Rgb(a.red(), a.green(), a.blue()), Color::Rgb(b.red(), b.green(), b.blue()));
}

TEST_F(MainWindowTest, DarkThemeKeepsTextReadableLightThemeShowsTheOwnColours) {
    QPalette dark = QApplication::style()->standardPalette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        dark.setColor(role, QColor(0x31, 0x36, 0x3b));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(0xfc, 0xfc, 0xfc));
    QPalette light = QApplication::style()->standardPalette();

    Load(MainWindowDescription());
    auto* link = qobject_cast<HyperlinkWidget*>(Control("超级链接框1"));
    QWidget* label = Control("标签1");
    QWidget* removeRepeats = Control("选择框1");
    ASSERT_NE(link, nullptr);
    // Strokes wide enough to hold pixels of the pure colour, not only antialiased ones.
    QFont large = link->font();
    large.setPixelSize(30);
    large.setBold(true);
    link->setFont(large);
    label->setFont(large);
    removeRepeats->setFont(large);
    for (const bool isDark : {true, false}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        // As a theme change reaches the window (the application's own palette
        // reaches widgets only while its event loop runs).
        link->window()->setPalette(isDark ? dark : light);
        const QColor face = (isDark ? dark : light).color(QPalette::Button);
        for (const bool hovered : {false, true}) {
            QEvent pointer(hovered ? QEvent::Enter : QEvent::Leave);
            if (hovered) {
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                QApplication::sendEvent(link, &enter);
            } else {
                QApplication::sendEvent(link, &pointer);
            }
            ASSERT_EQ(link->label().Hovered(), hovered);
            const QColor ink = InkColour(link, face);
            if (isDark) {
                EXPECT_GE(Contrast(ink, face), kReadableContrast) << ink.name().toStdString();
                // Still blue at rest and red under the pointer.
                const int leading = hovered ? ink.red() : ink.blue(), other = hovered ? ink.blue() : ink.red();
                EXPECT_GT(leading - other, 60) << ink.name().toStdString();
            } else {
                // The own colours, give or take the text's antialiasing.
                const QColor own = hovered ? QColor(255, 0, 0) : QColor(0, 0, 255);
                EXPECT_LE(std::abs(ink.red() - own.red()) + std::abs(ink.green() - own.green()) +
                              std::abs(ink.blue() - own.blue()),
                          24)
                    << ink.name().toStdString();
            }
        }
        const QColor labelInk = InkColour(label, face);
        if (isDark)
            EXPECT_GE(Contrast(labelInk, face), kReadableContrast) << labelInk.name().toStdString();
        else
            EXPECT_LE(labelInk.red() + labelInk.green() + labelInk.blue(), 24) << labelInk.name().toStdString();
        // The check box draws on the window's face in the theme's text colour, as the
        // buttons do: the contrast a reader needs in either theme.
        const QColor window = (isDark ? dark : light).color(QPalette::Window);
        const QColor boxInk = InkColour(removeRepeats, window);
        EXPECT_GE(Contrast(boxInk, window), kReadableContrast) << boxInk.name().toStdString();
        // Its empty box has an edge a reader sees: the styles' own fades into a dark window.
        QStyleOptionButton option;
        option.initFrom(removeRepeats);
        const QRect tick = removeRepeats->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, removeRepeats);
        const QColor edge = InkColour(removeRepeats->grab(tick).toImage(), window);
        EXPECT_GE(Contrast(edge, window), kVisibleEdgeContrast) << edge.name().toStdString();
    }
}

// ---- the path box: readable, its whole path at hand, changed only by a choice

// What the path box's context menu puts on the clipboard; the menu's entries in `offered`.
QString CopiedThroughMenu(QLineEdit* box, QStringList* offered = nullptr) {
    QGuiApplication::clipboard()->setText("before");
    QTimer::singleShot(0, [offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions())
            if (offered) *offered << action->text();
        if (!menu->actions().isEmpty()) menu->actions().front()->trigger();
        menu->close();
    });
    const QPoint inside(20, box->height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, box->mapToGlobal(inside));
    QApplication::sendEvent(box, &request);
    return QGuiApplication::clipboard()->text();
}

TEST_F(MainWindowTest, PathBoxIsReadableShowsAndCopiesTheWholePath) {
    Load(MainWindowDescription());
    auto* box = qobject_cast<QLineEdit*>(Control("编辑框1"));
    ASSERT_NE(box, nullptr);
    QString path = "/home/用户/很长的 文件夹";
    while (path.size() < 200) path += "/聊天记录 chat logs";
    path += "/群 成员.txt";
    runtime.LoadedMainWindow()->编辑框1.SetContent(ToText(path));

    ASSERT_FALSE(box->isEnabled());
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 255));
    const QImage drawn = box->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(box->width() / 2, 3), QColor(255, 255, 255)) << "the white background";
    EXPECT_EQ(box->toolTip(), path);

    // Typing and pasting reach nothing.
    QTest::keyClicks(box, "typed");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), path);

    QStringList offered;
    EXPECT_EQ(CopiedThroughMenu(box, &offered), path);
    EXPECT_EQ(offered, QStringList{"复制(&C)"});
    EXPECT_EQ(box->text(), path);
}

// ---- ways in: a dropped file, a file on the command line

// Files and folders dropped together are all taken, summed up in the box with the
// whole list in its tooltip; a drop with a web address in it is refused.
TEST_F(MainWindowTest, DroppedFilesAndFoldersAreChosenAWebAddressRefusesTheDrop) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString file = temp.path() + "/聊天 记录.log";
    const QString other = temp.path() + "/群聊.txt";
    QFile(file).open(QIODevice::WriteOnly);
    QFile(other).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        QList<QUrl> urls;
        QString pathBox;  // empty: refused
        QString toolTip;
    };
    const Case cases[] = {
        {"one local file", {QUrl::fromLocalFile(file)}, file, file},
        {"two files",
         {QUrl::fromLocalFile(file), QUrl::fromLocalFile(other)},
         "2 个文件：聊天 记录.log、群聊.txt",
         file + "\n" + other},
        {"a folder: its text files", {QUrl::fromLocalFile(temp.path())}, temp.path() + "（1 个文件）", other},
        {"a web address among files", {QUrl::fromLocalFile(file), QUrl("https://morvane.example/a.txt")}, "", ""},
    };
    QWidget* window = Load(MainWindowDescription());
    auto* box = qobject_cast<QLineEdit*>(Control("编辑框1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->clear();
        const bool taken = !c.pathBox.isEmpty();
        QMimeData data;
        data.setUrls(c.urls);
        const QPoint at(180, 96);  // over 提取QQ, as a user aims at the middle
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        EXPECT_EQ(enter.isAccepted(), taken);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        EXPECT_EQ(drop.isAccepted(), taken);
        EXPECT_EQ(box->text(), c.pathBox);
        EXPECT_EQ(box->toolTip(), c.toolTip);
        // 复制 gives the whole list, not the summary the box has room for.
        if (taken) {
            EXPECT_EQ(CopiedThroughMenu(box), c.toolTip);
        }
    }
}

// A summary too long for the box loses names from its end, never a name's middle.
TEST_F(MainWindowTest, ASummaryIsCutToFitThePathBox) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QList<QUrl> urls;
    for (int i = 1; i <= 12; ++i) {
        const QString path = temp.path() + QString("/第%1周的群聊记录.txt").arg(i);
        QFile(path).open(QIODevice::WriteOnly);
        urls << QUrl::fromLocalFile(path);
    }
    QWidget* window = Load(MainWindowDescription());
    auto* box = qobject_cast<QLineEdit*>(Control("编辑框1"));
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(180, 96), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPoint(180, 96), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    EXPECT_TRUE(box->text().startsWith("12 个文件：第1周的群聊记录.txt")) << box->text().toStdString();
    EXPECT_TRUE(box->text().endsWith("……")) << box->text().toStdString();
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width());
    EXPECT_EQ(box->toolTip().count('\n'), 11);
}

TEST(MainWindowCommandLineTest, FileOnTheCommandLineIsChosenRelativeToWhereItStarted) {
    std::vector<std::string> args = {"morvane", "-style", "fusion", "名单 文件.txt"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const QString before = QDir::currentPath();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("名单 文件.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QDir::setCurrent(folder.path());
    const QString startedIn = QDir::currentPath();
    QtRuntime runtime(static_cast<int>(argv.size()), argv.data());
    runtime.Initialize();  // moves the working directory; the name keeps its meaning
    ASSERT_TRUE(runtime.LoadWindow(MainWindowDescription()));
    auto* box = runtime.Window()->findChild<QLineEdit*>("编辑框1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QDir(startedIn).filePath("名单 文件.txt"));
    QDir::setCurrent(before);
}

// ---- one language

TEST_F(MainWindowTest, QtsOwnButtonsAreChineseWhateverTheSystemLanguage) {
    ASSERT_NE(QLocale::system().language(), QLocale::Chinese) << "the test runs under an English locale";
    QMessageBox box(QMessageBox::NoIcon, "提示", "完成！", QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove('&'), "确定");
}

}  // namespace
}  // namespace morvane
