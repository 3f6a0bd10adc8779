#pragma once
// Which addresses the program hands to the Windows shell. The shell opens whatever
// it is given, programs and documents included, so only web and mail addresses
// ever reach it.

#include <string>

namespace morvane {

// True for an http:// or https:// address with a host, or a mailto: address, that
// holds no space, control character or double quote (which would end the quoted
// argument a browser is started with).
bool IsAddressForTheShell(const std::string& address);

}  // namespace morvane
