#pragma once
// What a choice in the window stands for: the files it names, a folder's files as
// the open dialog's document types would list them, in the command line's order;
// and how the path box sums the choice up.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/input_list.h"
#include "app/text.h"

namespace morvane {

// The name patterns of an open dialog's Filter text (CommonDialog::Filter), in lower
// case: every type's but those that show every file ("*.*", "*"), so a folder yields
// the documents the dialog offers, never whatever else lies in it.
std::vector<std::string> DocumentPatterns(const std::string& filter);

// The chosen files in order, each folder replaced by the files under it that match
// `patterns` (of any case), walked like `morvane-extract -r`.
std::vector<Input> ListChosenInputs(const std::vector<Text>& chosen, const std::vector<std::string>& patterns);

// The files of a listing that can be read at all (the others are a walk's failures).
std::size_t FileCount(const std::vector<Input>& listed);

// The path box's text. One file: its path. One folder: its path and the number of
// files found in it. Several: "3 个文件：a.txt、b.txt、c.txt", as many names as
// `fits` allows, the rest cut off with "……".
Text ChoiceSummary(const std::vector<Text>& chosen, const std::vector<Input>& listed,
                   const std::function<bool(const Text&)>& fits);

// The path box's tooltip for a summary: the files' paths one per line, the first
// few dozen of a long list and how many there are in all.
Text ChoiceToolTip(const std::vector<Input>& listed);

}  // namespace morvane
