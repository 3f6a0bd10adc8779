#include "qt/qt_progress_display.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace morvane {
namespace {

QProgressDialog* OpenProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget)) return dialog;
    }
    return nullptr;
}

TEST(QtProgressDisplay, StaysHiddenForShortJobsAndLeavesNothingBehind) {
    QtProgressDisplay progress;
    progress.Begin("正在提取QQ号码……");
    EXPECT_TRUE(progress.Update(1, 2));
    ASSERT_NE(OpenProgressDialog(), nullptr);
    EXPECT_FALSE(OpenProgressDialog()->isVisible());
    EXPECT_TRUE(progress.Update(2, 2));
    progress.End();
    EXPECT_EQ(OpenProgressDialog(), nullptr);
}

TEST(QtProgressDisplay, AppearsForLongJobsAndCancelStopsThem) {
    QtProgressDisplay progress;
    progress.Begin("正在提取QQ号码……\n名单.txt");
    std::uint64_t done = 0;
    // A slow job: the dialog comes up after about half a second even though its
    // percentage hardly moves.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return progress.Update(++done, 1'000'000) && OpenProgressDialog()->isVisible(); }, 5000));
    QProgressDialog* dialog = OpenProgressDialog();
    EXPECT_EQ(dialog->labelText(), QString::fromUtf8("正在提取QQ号码……\n名单.txt"));
    EXPECT_EQ(dialog->maximum(), 1000);
    // An input of unknown size (a FIFO): a moving bar instead of a percentage.
    EXPECT_TRUE(progress.Update(++done, 0));
    EXPECT_EQ(dialog->maximum(), 0);
    QPushButton* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString::fromUtf8("取消"));

    cancel->click();
    EXPECT_FALSE(progress.Update(++done, 1'000'000));
    progress.End();
    EXPECT_EQ(OpenProgressDialog(), nullptr);
}

// Once the job is saving it can't be stopped: the dialog says so, and 取消, Esc and
// its own close button cancel nothing, nor hide it.
TEST(QtProgressDisplay, SavingSaysSoWithABusyBarAndNothingCancels) {
    for (bool cancelledJustBefore : {false, true}) {
        SCOPED_TRACE(cancelledJustBefore);
        QtProgressDisplay progress;
        progress.Begin("正在提取QQ号码……\n名单.txt");
        std::uint64_t done = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return progress.Update(++done, 1'000'000) && OpenProgressDialog()->isVisible(); }, 5000));
        QProgressDialog* dialog = OpenProgressDialog();
        QPushButton* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        // Too late: the job was committing already when the cancel came.
        if (cancelledJustBefore) cancel->click();

        progress.Saving("正在保存……\nQQ号码.txt");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(progress.Update(1'000'000, 1'000'000));
        EXPECT_EQ(dialog->labelText(), QString::fromUtf8("正在保存……\nQQ号码.txt"));
        EXPECT_EQ(dialog->maximum(), 0);  // a busy bar, not 100 %
        EXPECT_FALSE(cancel->isEnabled());

        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        cancel->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(progress.Update(1'000'000, 1'000'000));
        EXPECT_EQ(dialog->maximum(), 0);
        progress.End();
        EXPECT_EQ(OpenProgressDialog(), nullptr);
    }
}

}  // namespace
}  // namespace morvane
