#include "qt/qt_settings_store.h"

#include <QSettings>

#include <memory>

#include "qt/utf8_text.h"

namespace morvane {

namespace {

// Created per use: QSettings is cheap, and nothing then holds the file between uses.
std::unique_ptr<QSettings> UserSettings() {
    return std::make_unique<QSettings>(QStringLiteral("Morvane"), QStringLiteral("Morvane"));
}

}  // namespace

std::optional<Text> QtSettingsStore::Read(const std::string& key) const {
    const QVariant value = UserSettings()->value(ToQString(key));
    if (!value.isValid()) return std::nullopt;
    return ToText(value.toString());
}

void QtSettingsStore::Write(const std::string& key, const Text& value) {
    // Written at once: a later crash or a second copy of the program still sees it.
    const auto settings = UserSettings();
    settings->setValue(ToQString(key), ToQString(value));
    settings->sync();
}

}  // namespace morvane
