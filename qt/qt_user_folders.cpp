/*
 * Answers questions about the user's folders by converting Qt's standard-location, home-path and
 * file-info results into the program's UTF-8 text.
 */
#include "qt/qt_user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "qt/utf8_text.h"

namespace morvane {

Text QtUserFolders::Documents() const {
    return ToText(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

Text QtUserFolders::Home() const { return ToText(QDir::homePath()); }

bool QtUserFolders::IsFolder(const Text& path) const { return QFileInfo(ToQString(path)).isDir(); }

}  // namespace morvane
