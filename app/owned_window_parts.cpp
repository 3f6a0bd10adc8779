/*
 * Asks the desktop's finder for a control only on its first request by stored name, then keeps the
 * wrapper in a map, so every later call returns the same pointer.
 */
#include "app/owned_window_parts.h"

#include <utility>

namespace morvane {

template <typename Control>
Control* OwnedWindowParts::Found<Control>::Get(const std::string& storedName) {
    if (auto known = kept.find(storedName); known != kept.end()) return known->second.get();
    std::unique_ptr<Control> control = find(storedName);
    // Nothing is kept for a miss, so the finder is asked again next time.
    if (!control) return nullptr;
    return kept.emplace(storedName, std::move(control)).first->second.get();
}

OwnedWindowParts::OwnedWindowParts(Services services, Finder<EditBox> findEditBox, Finder<CheckBox> findCheckBox)
    : services_(std::move(services)),
      editBoxes_{std::move(findEditBox), {}},
      checkBoxes_{std::move(findCheckBox), {}} {}

EditBox* OwnedWindowParts::FindEditBox(const std::string& storedName) { return editBoxes_.Get(storedName); }

CheckBox* OwnedWindowParts::FindCheckBox(const std::string& storedName) { return checkBoxes_.Get(storedName); }

}  // namespace morvane
