// The path box as the handlers read and write it.
#include "qt/qt_edit_box.h"
#include "qt/utf8_text.h"

#include <gtest/gtest.h>
#include <QLineEdit>

#include <memory>
#include <string>

namespace morvane {
namespace {

// The long path is 40006 bytes: a slash, 40000 'a' and ".txt". QLineEdit's default maximum length
// is 32767 characters, so a box left at that limit would cut the path short.
TEST(QtEditBoxTest, ContentReadsBackWhatWasWritten) {
    const std::string longPath = "/" + std::string(40000, 'a') + ".txt";  // beyond QLineEdit's default limit
    struct Case {
        const char* what;
        std::string written;
        // This is what Content returns and the widget shows. It differs from `written` only in the
        // zero-byte case, where everything from the zero on is lost.
        std::string read;
    } cases[] = {
        {"empty", "", ""},
        {"Chinese and spaces", "/tmp/我的 文件/QQ号码.txt", "/tmp/我的 文件/QQ号码.txt"},
        {"long path", longPath, longPath},
        {"a text ends at its first zero byte", std::string("/tmp/a\0b", 8), "/tmp/a"},
    };
    QLineEdit widget;
    QtEditBox box(&widget);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.SetContent(c.written);
        EXPECT_EQ(box.Content(), c.read);
        // The widget itself must hold the same text as Content, converted through ToQString.
        EXPECT_EQ(widget.text(), ToQString(c.read));
    }
}

TEST(QtEditBoxTest, OutlivingItsWidgetReadsEmptyAndIgnoresWrites) {
    auto widget = std::make_unique<QLineEdit>("/tmp/a.txt");
    QtEditBox box(widget.get());
    // The box keeps its pointer after the widget is destroyed.
    widget.reset();
    EXPECT_EQ(box.Content(), "");
    box.SetContent("/tmp/b.txt");  // must not touch freed memory
    EXPECT_EQ(box.Content(), "");
}

}  // namespace
}  // namespace morvane
