#include "qt/qt_runtime.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "app/window_session.h"
#include "qt/described_window.h"
#include "qt/qt_translations.h"
#include "qt/qt_window_parts.h"
#include "qt/utf8_text.h"

namespace morvane {

// The live window with the desktop services its handlers use; they live exactly
// as long as the runtime, so a handler never outlives what it was given.
struct QtRuntime::LoadedWindow : SessionWindow {
    LoadedWindow(DescribedWindow* window, CommandLine commandLine)
        : widget(window), parts(MakeQtWindowParts(window, std::move(commandLine))) {}

    bool Alive() const override { return widget && !widget->Closed(); }
    void ShowCentred() override { widget->ShowCentred(); }
    void Close() override { widget->CloseNow(); }
    void PostToLoop(std::function<void()> task) override {
        QMetaObject::invokeMethod(widget.data(), std::move(task), Qt::QueuedConnection);
    }

    QPointer<DescribedWindow> widget;
    std::unique_ptr<WindowParts> parts;
    std::unique_ptr<WindowSession> session;
};

QtRuntime::QtRuntime(int argc, char** argv) : programPath_(argc > 0 && argv[0] ? argv[0] : "morvane") {
    qtArgv_[0] = programPath_.data();
    if (!QApplication::instance()) ownApplication_ = std::make_unique<QApplication>(qtArgc_, qtArgv_);
    // Taken before Initialize moves the working directory: a relative file name on
    // the command line means one where the program was started.
    for (int i = 1; i < argc; ++i) commandLine_.arguments.push_back(ToText(QFile::decodeName(argv[i])));
    commandLine_.startFolder = ToText(QDir::currentPath());
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    // Lets the desktop tie the window to its applications-menu entry (Wayland docks need it).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.morvane.Morvane"));
    // From the program's resources; without them the desktop's default icon shows.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/morvane.png")));
    // The program speaks Chinese whatever the system's language, and so do Qt's own
    // dialogs and buttons, so no window mixes two languages.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    qtTranslation_ = LoadQtTranslation(chinese);
    if (qtTranslation_) QApplication::installTranslator(qtTranslation_.get());
}

QtRuntime::~QtRuntime() {
    for (const auto& window : loaded_) delete window->widget.data();
}

void QtRuntime::Initialize() {
    // Relative paths then mean the same wherever the program was started from.
    QDir::setCurrent(QApplication::applicationDirPath());
}

bool QtRuntime::LoadWindow(const WindowDescription& description) {
    auto* window = new DescribedWindow(description);
    LoadedWindow& loaded = *loaded_.emplace_back(std::make_unique<LoadedWindow>(window, commandLine_));
    loaded.session = WindowSession::Load(description, *loaded.parts, loaded);
    if (!loaded.session) {
        delete window;
        return false;
    }
    window->Attach(*loaded.session);
    loaded.session->Start();
    return true;
}

void QtRuntime::RunMessageLoop() {
    // With no window alive nothing could ever end the loop.
    const bool anyAlive =
        std::any_of(loaded_.begin(), loaded_.end(), [](const auto& w) { return !w->widget.isNull(); });
    if (!anyAlive) return;
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::exec();
}

QWidget* QtRuntime::Window() const { return loaded_.empty() ? nullptr : loaded_.back()->widget.data(); }

MainWindow* QtRuntime::LoadedMainWindow() const {
    return loaded_.empty() || !loaded_.back()->session ? nullptr : &loaded_.back()->session->Main();
}

}  // namespace morvane
