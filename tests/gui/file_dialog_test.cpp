// Drives Qt's real file dialog through QtFileDialog, the way a user would.
#include "qt/qt_file_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/main_window.h"
#include "qt/utf8_text.h"
#include "tests/gui/when_modal_appears.h"
#include "tests/support/scripted_desktop.h"

namespace morvane {
namespace {

// Fills the name field as typing would and clicks the Open or Save button. An ASSERT failing here
// returns from this helper only, so the caller goes on with the dialog still open.
void TypeAndAccept(QFileDialog* dialog, const QString& name) {
    auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameField, nullptr);
    // The dialog drops its earlier guesses only while the name field has the focus,
    // as it has when a user types.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    nameField->setFocus();
    ASSERT_TRUE(nameField->hasFocus());
    // Clearing first makes the typed text replace, not extend, any name already shown, such as a
    // save request's proposed name.
    nameField->clear();
    // One key event per character: QTest::keyClicks knows only ASCII keys.
    for (const QChar c : name)
        QTest::sendKeyEvent(QTest::Click, nameField, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // The name field's completer may have a list open; the button is what a user
    // would press to be sure.
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    // The button's role follows the dialog's mode: Open for AcceptOpen, Save otherwise. The
    // enabled check stops the helper before a click that would do nothing.
    QPushButton* accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                          : QDialogButtonBox::Save);
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(accept->isEnabled());
    accept->click();
}

// Creates any missing folders, then the file. The 12 bytes written (two five-digit numbers, a
// space and a newline) are what the size column is later checked against.
void MakeFile(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("10001 12345\n");
}

// A path box backed by a real QLineEdit, so the text MainWindow puts there can be read back as a
// user would see it.
class LineEditBox : public EditBox {
public:
    QLineEdit edit;
    std::string Content() const override { return ToText(edit.text()); }
    void SetContent(const std::string& text) override { edit.setText(ToQString(text)); }
};

// The scripted desktop with Qt's real file dialog.
class RealDialogParts : public test_support::ScriptedParts {
public:
    QtFileDialog realDialog;
    // Everything else stays scripted (settings, folders, message boxes), but MainWindow gets Qt's
    // real dialog from here.
    FileDialog& Dialogs() override { return realDialog; }
};

class FileDialogTest : public ::testing::Test {
protected:
    // Must be set before any dialog is made, since every findChild lookup by object name below
    // (fileNameEdit, buttonBox, fileTypeCombo, treeView) needs Qt's own widgets.
    static void SetUpTestSuite() {
        // Tests need Qt's own widgets to drive; the real program prefers the desktop's dialog.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    // A fresh folder for each test, removed with its contents when the fixture ends.
    QTemporaryDir temp;
};

// A path longer than 300 bytes, typed into the real dialog, must arrive whole in both the path box
// and the common dialog's FileName. No message box may be shown along the way.
TEST_F(FileDialogTest, ChosenFileReachesThePathBoxWhole) {
    ASSERT_TRUE(temp.isValid());
    // Longer than the 260 bytes some desktops' dialogs stop at, with spaces and Chinese.
    QString folder = temp.path() + "/输入 文件夹";
    while (folder.toUtf8().size() < 300) folder += "/很长的文件夹名字 long folder name";
    const QString input = folder + "/号码 列表.txt";
    MakeFile(input);
    MakeFile(folder + "/其他.log");

    LineEditBox pathBox;
    RealDialogParts parts;
    // The remembered folder is both stored in the settings and listed as existing. The later
    // folder check compares canonical paths, so a temporary path reached through a link still
    // matches.
    parts.settings.values["LastFolder"] = ToText(folder);
    parts.folders.existing.insert(ToText(folder));
    MainWindow window(pathBox, parts);

    // The callback is set up before OnChooseFileClicked, because that call blocks in the dialog's
    // modal loop until TypeAndAccept closes it.
    WhenModalAppears<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);  // Ctrl- and Shift-click pick several
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->windowTitle(), QString("打开"));
        // Starts in the folder remembered from the last choice.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // The second type is checked only by its start, so further extensions may follow in its
        // list.
        ASSERT_EQ(types->count(), 3);
        EXPECT_EQ(types->itemText(0), QString("文本文件（*.txt）"));
        EXPECT_TRUE(types->itemText(1).startsWith("文档和表格（*.docx;*.xlsx;"));
        EXPECT_EQ(types->itemText(2), QString("所有文件（*.*）"));
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The model holds the first type's filter until another type is selected.
        EXPECT_EQ(model->nameFilters(), QStringList{"*.txt"});
        // "*.*" lists every file, those without an extension too.
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        EXPECT_TRUE(model->nameFilters().contains("*.docx"));
        dialog->selectNameFilter(dialog->nameFilters().at(2));
        EXPECT_EQ(model->nameFilters(), QStringList{"*"});
        // An open dialog starts with an empty name field, unlike the save test below with its
        // proposed name.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString());
        // The full absolute path is typed, so the result does not depend on which filter or folder
        // the dialog is showing.
        TypeAndAccept(dialog, input);
    });
    OnChooseFileClicked(window);

    EXPECT_EQ(pathBox.edit.text(), input);
    EXPECT_EQ(window.通用对话框1.FileName, ToText(input));
    // An empty list means the long, non-ASCII name raised no error box.
    EXPECT_THAT(parts.messageBox.shown, ::testing::IsEmpty());
}

// Several names typed the way the dialog lists a multiple selection ("a" "b") come
// back as several files, in the order the dialog gives them.
TEST_F(FileDialogTest, SeveralFilesPickedAtOnceAreAllChosen) {
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.path() + "/群 记录";
    MakeFile(folder + "/群聊1.txt");
    MakeFile(folder + "/群聊2.txt");

    LineEditBox pathBox;
    RealDialogParts parts;
    parts.settings.values["LastFolder"] = ToText(folder);
    parts.folders.existing.insert(ToText(folder));
    MainWindow window(pathBox, parts);
    WhenModalAppears<QFileDialog>([&](QFileDialog* dialog) { TypeAndAccept(dialog, "\"群聊1.txt\" \"群聊2.txt\""); });
    OnChooseFileClicked(window);

    // chosen holds full paths in the dialog's order, while the path box shows only a count and the
    // bare names.
    EXPECT_EQ(window.chosen, (std::vector<std::string>{ToText(folder + "/群聊1.txt"), ToText(folder + "/群聊2.txt")}));
    EXPECT_EQ(pathBox.edit.text(), QString("2 个文件：群聊1.txt、群聊2.txt"));
}

TEST_F(FileDialogTest, SaveDialogTakesTheRequestedSettings) {
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.path() + "/输出 目录";
    ASSERT_TRUE(QDir().mkpath(folder));

    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = "保存号码";
    request.initialDirectory = ToText(folder);
    request.defaultExtension = "txt";
    request.fileTypes = {{"文本文件（*.txt）", "*.txt"}, {"日志 (*.log)", "*.log;*.txt"}};
    // selectedType counts from zero, so 1 picks the second type. Its two patterns, split at the
    // semicolon, become two model filters.
    request.selectedType = 1;
    request.proposedName = "QQ号码.txt";
    // fileMustExist is set, yet a new, nonexistent name is accepted below, so the flag does not
    // block a save.
    request.fileMustExist = true;
    request.overwritePrompt = true;

    WhenModalAppears<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->windowTitle(), QString("保存号码"));
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
        EXPECT_EQ(dialog->defaultSuffix(), QString("txt"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString("QQ号码.txt"));
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->currentText(), QString("日志 (*.log)"));
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->nameFilters(), (QStringList{"*.log", "*.txt"}));
        // Typed without an extension: the default one is added.
        TypeAndAccept(dialog, "结果");
    });
    // No MainWindow here: the request goes straight to QtFileDialog, and the path it returns is
    // absolute.
    const std::optional<std::string> chosen = QtFileDialog().Show(request);

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(ToQString(*chosen), QDir(folder).absoluteFilePath("结果.txt"));
}

// At a 16 pt font the dialog grows with it, and its list shows each column whole and
// in Chinese, whatever the system's language.
TEST_F(FileDialogTest, GrowsWithTheFontAndListsInChinese) {
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkdir("子文件夹"));
    MakeFile(temp.path() + "/成员名单.txt");
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(16);
    // The font changes for the whole application. A failing ASSERT inside the callback only leaves
    // the callback, so the restore at the end still runs.
    QApplication::setFont(large);

    FileDialogRequest request;
    request.initialDirectory = ToText(temp.path());
    bool seen = false;
    WhenModalAppears<QFileDialog>([&](QFileDialog* dialog) {
        seen = true;
        // A 640×480 dialog at 9 pt, as far as the screen has room for it.
        const QSize room = dialog->screen()->availableGeometry().size();
        // Integer steps: 640*16/9 = 1137, then *9/10 = 1023 for the width; 480*16/9 = 853, then
        // *9/10 = 767 for the height. Each is capped by the screen's free room.
        EXPECT_GE(dialog->width(), std::min(640 * 16 / 9 * 9 / 10, room.width()));
        EXPECT_GE(dialog->height(), std::min(480 * 16 / 9 * 9 / 10, room.height()));
        // 800*9/10 = 720. Exceeding it shows the larger font widened the dialog beyond what 9 pt
        // gives.
        EXPECT_GT(dialog->width(), 800 * 9 / 10) << "larger than at 9 pt";
        auto* list = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        QAbstractItemModel* model = list->model();
        const QModelIndex folder = list->rootIndex();
        // Rows can arrive after the dialog shows, so the test waits up to ten seconds for the
        // folder and the file.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) == 2; }, 10000));
        // Lets pending events be handled once before the columns are read.
        QTest::qWait(0);
        for (int row = 0; row < 2; ++row) {
            const QString name = model->index(row, 0, folder).data().toString();
            const QString type = model->index(row, 2, folder).data().toString();
            // Columns: 0 name, 1 size, 2 type, 3 date. The folder and the file each expect their
            // own type text.
            EXPECT_EQ(type, name == "子文件夹" ? QString("文件夹") : QString("TXT 文件")) << name.toStdString();
            const QString date = model->index(row, 3, folder).data().toString();
            // Year, month and day separated by slashes (month and day one or two digits), then
            // hours and minutes.
            EXPECT_TRUE(QRegularExpression(R"(^\d{4}/\d{1,2}/\d{1,2} \d{1,2}:\d{2}$)").match(date).hasMatch())
                << date.toStdString();
            if (name != "子文件夹") {
                // The size the file shows: the 12 bytes MakeFile wrote.
                EXPECT_EQ(model->index(row, 1, folder).data().toString(), QString("12 字节"));
            }
        }
        // Each size, type and date whole: its column at least as wide as its text.
        const QFontMetrics metrics(list->font());
        auto widest = [&](int column) {
            int width = 0;
            for (int row = 0; row < 2; ++row)
                width = std::max(width, metrics.horizontalAdvance(model->index(row, column, folder).data().toString()));
            return width;
        };
        // Each section must be strictly wider than its widest text. This is polled for up to ten
        // seconds rather than checked once.
        for (int column : {1, 2, 3}) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return list->header()->sectionSize(column) > widest(column); }, 10000))
                << "column " << column << ": " << list->header()->sectionSize(column) << " for " << widest(column);
        }
        // Rejecting ends the modal loop so Show returns; its result is not checked here.
        dialog->reject();
    });
    QtFileDialog().Show(request);
    // Restores the font for the tests that follow.
    QApplication::setFont(normal);
    EXPECT_TRUE(seen);
}

TEST_F(FileDialogTest, NoOverwritePromptWhenNotAsked) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    bool confirmsOverwrite = true;
    WhenModalAppears<QFileDialog>([&](QFileDialog* dialog) {
        // The option is the negation of the prompt; confirmsOverwrite starts true, so only the
        // dialog can clear it.
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });
    // A default request leaves overwritePrompt off, and a rejected dialog yields nullopt.
    EXPECT_EQ(QtFileDialog().Show(request), std::nullopt);
    EXPECT_FALSE(confirmsOverwrite);
}

TEST_F(FileDialogTest, NameInAMissingFolderIsRefusedAndTheDialogStaysOpen) {
    ASSERT_TRUE(temp.isValid());
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.pathMustExist = true;

    bool warned = false;
    bool stayedOpen = false;
    WhenModalAppears<QFileDialog>([&](QFileDialog* dialog) {
        // Nested: the inner callback waits for the warning box that TypeAndAccept's click brings
        // up and accepts it, so the click returns.
        WhenModalAppears<QMessageBox>([&](QMessageBox* box) {
            warned = true;
            box->accept();
        });
        // This folder is never created, so pathMustExist refuses the name.
        TypeAndAccept(dialog, temp.path() + "/不存在/out.txt");
        // Read after the warning closed: the refusal must leave the file dialog on screen.
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    EXPECT_EQ(QtFileDialog().Show(request), std::nullopt);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(FileDialogTest, OwnedByTheActiveWindowAndFocusReturns) {
    QWidget mainWindow;
    // Parented to mainWindow, which deletes it.
    auto* button = new QPushButton("选择文件", &mainWindow);
    mainWindow.show();
    // The window must be active, since the dialog is checked to take the active window as owner.
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    button->setFocus();

    QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    WhenModalAppears<QFileDialog>([&](QFileDialog* dialog) {
        owner = dialog->parentWidget();
        modality = dialog->windowModality();
        dialog->reject();
    });
    // An empty request names no owner, so only the active window can supply one.
    EXPECT_EQ(QtFileDialog().Show(FileDialogRequest{}), std::nullopt);
    EXPECT_EQ(owner, &mainWindow);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    // Once the dialog closes, focus must be back on the button that had it.
    EXPECT_EQ(mainWindow.focusWidget(), button);
}

}  // namespace
}  // namespace morvane
