#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// Opening a web page in the device's browser. The request's outcome is not reported:
// the caller goes on whether a page opened or not. Headless runs only record what was
// asked for; a front end with a browser replaces Launch.
class WebPages {
public:
    virtual ~WebPages() = default;

    // Asks for the page at `address`; an empty address asks for nothing.
    void Open(std::string_view address) {
        if (address.empty()) return;
        opened.emplace_back(address);
        Launch(opened.back());
    }

    // Every address asked for, oldest first.
    std::vector<std::string> opened;

protected:
    virtual void Launch(const std::string& /*address*/) {}
};

// Hands the address to a desktop opener program (xdg-open) as its one argument, started
// directly with no shell between, so nothing in the address is ever run as a command.
// The program runs on its own; a worker thread collects it when it ends.
class SpawnWebPages : public WebPages {
public:
    explicit SpawnWebPages(std::string program = "xdg-open") : program_(std::move(program)) {}

protected:
    void Launch(const std::string& address) override;

private:
    std::string program_;
};

}  // namespace eng
