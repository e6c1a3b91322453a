/*
 * Runs the built desktop program through the shell and gathers its output and exit code.
 */
#include "game/support/RunnerProgram.h"

#include <sys/wait.h>

#include <cstdio>

RunnerOutcome runVorn(const std::string& arguments, const std::string& environment, bool stdoutOnly) {
    const std::string command = environment + " '" VORN_TEST_BINARY_DIR "/apps/desktop/vorn' " + arguments +
                                (stdoutOnly ? " 2>/dev/null" : " 2>&1");
    RunnerOutcome run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    // Output is read to its end before this wait, so the program cannot block on a full pipe.
    const int status = pclose(pipe);
    // -1 stands for an abnormal end as well as a failed popen.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
