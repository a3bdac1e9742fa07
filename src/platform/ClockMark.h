#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Where the trusted clock keeps its high-water mark between runs: the latest moment any
// run has seen, as UtcText.
class ClockMark {
public:
    virtual ~ClockMark() = default;
    // The stored text; nullopt when nothing is stored or it cannot be read.
    virtual std::optional<std::string> Read() = 0;
    // False when the text could not be kept.
    virtual bool Write(std::string_view text) = 0;
};

// A mark that lives as long as its owner: tests, and runs that keep nothing on disk.
class MemoryClockMark : public ClockMark {
public:
    std::optional<std::string> Read() override { return text_; }
    bool Write(std::string_view text) override {
        if (!text_) text_.emplace();
        text_->assign(text);  // into the buffer it has
        return true;
    }

private:
    std::optional<std::string> text_;
};

}  // namespace eng
