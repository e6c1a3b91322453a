#pragma once
// printf-style diagnostics. Lines go to stderr and to an in-memory history that tests read.

#include <string>
#include <vector>

namespace vorn {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The most recent lines (a bounded history), oldest first.
std::vector<std::string> logHistory();
void clearLogHistory();
// True when some line of the history contains `needle`.
bool logContains(const std::string& needle);
// Silences stderr (the history is still kept); tests of failure paths use it to stay quiet.
void setLogEcho(bool echo);

}  // namespace vorn
