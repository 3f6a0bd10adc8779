#pragma once
// Values the program remembers between runs, in the user's own configuration
// (a desktop keeps them where its platform keeps such things).

#include <optional>
#include <string>

#include "app/text.h"

namespace morvane {

// The folder of the input file chosen last.
inline constexpr const char* kLastFolderKey = "LastFolder";
// Whether 去除重复号码 was ticked when the user last changed it: "1" or "0".
inline constexpr const char* kRemoveRepeatsKey = "RemoveRepeats";

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Nothing when the value was never stored.
    virtual std::optional<Text> Read(const std::string& key) const = 0;
    virtual void Write(const std::string& key, const Text& value) = 0;
};

}  // namespace morvane
