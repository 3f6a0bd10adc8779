#pragma once
// Opening a web address on the Windows desktop, through the shell.

#include "app/url_opener.h"

namespace morvane {

class Win32UrlOpener : public UrlOpener {
public:
    // The shell's open action for the address (its handler for http, https, mailto).
    bool OpenWithDesktop(const std::string& url) override;
    // The program registered for web addresses, started with the address.
    bool OpenWithBrowser(const std::string& url) override;
};

}  // namespace morvane
