#pragma once
// The only conversion between the program's texts (UTF-8, see app/text.h) and Qt's
// strings on this desktop.

#include <QString>

#include <string>

namespace morvane {

// A text ends at its first zero byte, as everywhere in the program.
inline QString ToQString(const std::string& text) { return QString::fromUtf8(text.c_str()); }
inline std::string ToText(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace morvane
