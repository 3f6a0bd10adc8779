#pragma once
// The window speaks Chinese: why a document was not read, in its words.

#include <string>

namespace morvane {

// A document's reason (the command line's English catalog key, after the member it
// concerns) with the problem said in Chinese; the member stays as it is. The
// system's own words pass unchanged: the system gives them in the user's language.
std::string InChinese(const std::string& reason);

}  // namespace morvane
