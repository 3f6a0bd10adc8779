#pragma once
// Paths as the program's texts: UTF-8, with either kind of separator, since the
// same rules serve a desktop that writes "/" and one that writes "\". No byte of a
// multi-byte UTF-8 character is a separator, so byte searches never split one.

#include "app/text.h"

namespace morvane {

// "/a/b.txt" → "/a"; "/b.txt" → "/"; "C:\b.txt" → "C:\"; "b.txt" → "".
Text ParentFolder(const Text& path);
// "/a/b.txt" → "b.txt"; a path without a separator is its own name.
Text NameInFolder(const Text& path);
// From the root ("/…", "\…", "C:…"), not from the current folder.
bool IsAbsolutePath(const Text& path);
// `name` inside `folder`, joined with the separator the folder already uses.
Text JoinPath(const Text& folder, const Text& name);

}  // namespace morvane
