#pragma once
// The desktop runner of the build run as a program, the way its users start it.

#include <string>

struct RunnerOutcome {
    int status = -1;
    std::string out;  // stdout, or stdout and stderr together
};

// `arguments` after the runner, in a shell with `environment` before it; stderr joins stdout unless
// `stdoutOnly`.
RunnerOutcome runVorn(const std::string& arguments, const std::string& environment = "",
                      bool stdoutOnly = false);
