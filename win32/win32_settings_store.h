#pragma once
// Values the program remembers between runs, in the user's part of the registry
// (HKEY_CURRENT_USER\Software\Morvane\Morvane), as strings.

#include "app/settings_store.h"

namespace morvane {

class Win32SettingsStore : public SettingsStore {
public:
    std::optional<Text> Read(const std::string& key) const override;
    void Write(const std::string& key, const Text& value) override;
};

}  // namespace morvane
