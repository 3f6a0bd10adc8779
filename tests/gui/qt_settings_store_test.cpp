#include "qt/qt_settings_store.h"

#include <gtest/gtest.h>
#include <QSettings>

namespace morvane {
namespace {

// Remembered values in ~/.config/Morvane/Morvane.conf (under the tests' own folder).
TEST(QtSettingsStoreTest, RemembersAcrossInstances) {
    QtSettingsStore().Write("LastFolder", "/数据/聊天 记录");
    EXPECT_EQ(QtSettingsStore().Read("LastFolder"), "/数据/聊天 记录");
    EXPECT_EQ(QtSettingsStore().Read("NeverWritten"), std::nullopt);
    const QString file = QSettings("Morvane", "Morvane").fileName();
    EXPECT_TRUE(file.endsWith("/Morvane/Morvane.conf")) << file.toStdString();
}

}  // namespace
}  // namespace morvane
