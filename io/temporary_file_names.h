#pragma once
// The hidden names a replacement gives its new file until the commit: on Linux
// where a folder has no unnamed files, and always on Windows. One left behind by a
// run that was killed is ours and holds no one's data, so a walk passes it over
// rather than reading a half-written list back in.

#include <string_view>

namespace morvane {

// ".morvane-" and six letters or digits (Linux), or sixteen hexadecimal digits and
// ".tmp" (Windows): both forms on both systems, as a folder may be shared.
bool IsTemporaryFileName(std::string_view name);

}  // namespace morvane
