#pragma once

#include <string>
#include <string_view>

namespace eng {

// Opens a web page in the desktop's browser. Headless runs only record what was asked
// for; the desktop front end puts in the one that launches the opener.
class WebPageOpener {
public:
    virtual ~WebPageOpener() = default;

    // An empty address opens nothing. The outcome is not reported: the page is the
    // browser's business once asked for.
    void Open(std::string_view address) {
        if (address.empty()) return;
        ++opened;
        lastAddress = std::string(address);
        Launch(lastAddress);
    }

    int opened = 0;
    std::string lastAddress;

protected:
    virtual void Launch(const std::string& /*address*/) {}
};

// Hands the address to xdg-open as one argument of its own: no shell ever reads it, so
// nothing in an address can run a command.
class XdgWebPageOpener : public WebPageOpener {
protected:
    void Launch(const std::string& address) override;
};

}  // namespace eng
