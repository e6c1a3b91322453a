/*
 * Formats each message once, then sends it to stderr, if echo is on, and to a bounded history that
 * is kept either way.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

namespace vorn {
namespace {
constexpr size_t kHistoryLines = 256;
// Built on first use, so logging also works during the static initialization of other files.
std::deque<std::string>& history() {
    static std::deque<std::string> lines;
    return lines;
}
bool echo = true;
}  // namespace

void log(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Cuts a longer message to 2047 characters plus the terminator.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (echo) fprintf(stderr, "[vorn] %s\n", buffer);
    auto& lines = history();
    lines.emplace_back(buffer);
    if (lines.size() > kHistoryLines) lines.pop_front();
}

std::vector<std::string> logHistory() {
    return {history().begin(), history().end()};
}
void clearLogHistory() {
    history().clear();
}
bool logContains(const std::string& needle) {
    for (const auto& line : history())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}
void setLogEcho(bool on) {
    echo = on;
}

}  // namespace vorn
