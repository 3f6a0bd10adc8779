#pragma once
// Remembered values in the user's Qt configuration:
// ~/.config/Morvane/Morvane.conf on Linux.

#include "app/settings_store.h"

namespace morvane {

class QtSettingsStore : public SettingsStore {
public:
    std::optional<Text> Read(const std::string& key) const override;
    void Write(const std::string& key, const Text& value) override;
};

}  // namespace morvane
