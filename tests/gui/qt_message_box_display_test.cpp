// The program's message box and Qt's own texts in the user's language.
#include "qt/qt_message_box_display.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "app/message_box_width.h"
#include "qt/qt_translations.h"
#include "tests/gui/when_modal_appears.h"

namespace morvane {
namespace {

TEST(QtMessageBoxDisplayTest, ShowsTheMessageAsPlainTextWithOneButtonAndNoIcon) {
    bool seen = false;
    // The callback runs while the box is open and ends by closing it. `seen` shows that it ran, so
    // a box that never appeared fails the test.
    WhenModalAppears<QMessageBox>([&seen](QMessageBox* box) {
        seen = true;
        EXPECT_EQ(box->windowTitle(), "提示");
        // A file name with markup in it must show as typed.
        EXPECT_EQ(box->text(), "无法读取文件：/tmp/<b>粗</b>.txt");
        // Plain text keeps "<b>" as literal characters instead of making the next word bold.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        // With no parent and application modality, the box blocks every window, not one.
        EXPECT_EQ(box->parentWidget(), nullptr);
        ASSERT_EQ(box->buttons().size(), 1);
        // Enter closes it, and the message is not shown selected.
        EXPECT_EQ(box->focusWidget(), box->buttons().front());
        // This is Qt's own object name for the message label. If no such label is found, the
        // selection check is skipped rather than failed.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            EXPECT_FALSE(label->hasSelectedText());
        }
        box->buttons().front()->click();
    });
    QtMessageBoxDisplay().Show("无法读取文件：/tmp/<b>粗</b>.txt", "提示");
    EXPECT_TRUE(seen);
}

TEST(QtMessageBoxDisplayTest, WarningCarriesTheWarningIcon) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    WhenModalAppears<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        caption = box->windowTitle();
        // A warning's only button is OK, and it must hold the focus as the plain box's button
        // does.
        EXPECT_EQ(box->focusWidget(), box->button(QMessageBox::Ok));
        box->accept();
    });
    QtMessageBoxDisplay().ShowWarning("无法写入文件：/tmp/a.txt", "保存失败");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(caption, "保存失败");
}

// A question: 是 and 否, 否 preselected, and anything but 是 answers 否.
TEST(QtMessageBoxDisplayTest, QuestionAnswersOnlyTheButtonPressedAndDefaultsToNo) {
    using Answer = MessageBoxDisplay::Answer;
    // Each case pairs a way of closing the question with the answer Ask must return.
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> act;
        Answer answer;
    };
    const Case cases[] = {
        {"是", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, Answer::Yes},
        {"否", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, Answer::No},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, Answer::No},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Answer::No},
        {"close button", [](QMessageBox* box) { box->close(); }, Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhenModalAppears<QMessageBox>([&c](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "提示");
            EXPECT_EQ(box->text(), "正在提取QQ号码，要停止提取并退出吗？");
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            // defaultButton returns a QPushButton pointer and button a QAbstractButton pointer, so
            // one is cast before comparing.
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
            c.act(box);
        });
        // The same question is asked once per case, each time with 否 preselected.
        EXPECT_EQ(QtMessageBoxDisplay().Ask("正在提取QQ号码，要停止提取并退出吗？", "提示", Answer::No), c.answer);
    }
}

// Wide enough for a window manager to show the caption beside its title-bar buttons.
TEST(QtMessageBoxDisplayTest, WideEnoughForItsCaption) {
    // Both messages are short, so the caption rather than the text could decide the width.
    for (const char* message : {"完成！", "请选择文件！"}) {
        int width = 0;
        int captionWidth = 0;
        WhenModalAppears<QMessageBox>([&](QMessageBox* box) {
            width = box->width();
            captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
            box->accept();
        });
        QtMessageBoxDisplay().Show(message, "提示");
        EXPECT_GT(width, 200) << message;
        // MessageBoxMinimumWidth turns the caption's width in pixels into the least box width.
        EXPECT_GE(width, MessageBoxMinimumWidth(captionWidth)) << message;
    }
}

TEST(QtTranslationsTest, ChineseDesktopGetsChineseStandardButtons) {
    // A null translator means Qt's Chinese translation is not installed, and the test stops here
    // with the package named.
    auto translator = LoadQtTranslation(QLocale(QLocale::Chinese, QLocale::China));
    ASSERT_NE(translator, nullptr) << "Qt's Chinese translation is missing (qt6-translations-l10n)";
    QApplication::installTranslator(translator.get());
    QMessageBox box(QMessageBox::NoIcon, "提示", "完成！", QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No);
    // Removing '&' drops the mnemonic marker, so only the visible label is compared.
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove('&'), "确定");
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "是(Y)");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "否(N)");
    // The translator is uninstalled so that later tests in the same run see Qt's untranslated
    // texts.
    QApplication::removeTranslator(translator.get());
}

}  // namespace
}  // namespace morvane
