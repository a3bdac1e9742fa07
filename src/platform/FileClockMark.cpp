#include "platform/FileClockMark.h"

#include <fstream>
#include <system_error>

#include "platform/Log.h"

namespace eng {

std::optional<std::string> FileClockMark::Read() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

bool FileClockMark::Write(std::string_view text) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path side = file_;
    side += ".new";
    bool ok = false;
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        if (out) {
            out << text << '\n';
            out.flush();
            ok = static_cast<bool>(out);
        }
    }
    if (ok) {
        std::filesystem::rename(side, file_, ec);
        ok = !ec;
    }
    if (!ok && !failureLogged_) {
        failureLogged_ = true;
        Log::Warning("the clock mark " + file_.string() + " could not be written");
    }
    if (ok) failureLogged_ = false;
    return ok;
}

}  // namespace eng
