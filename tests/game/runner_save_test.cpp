// The runner as a player starts it: two copies on one save, the signals that end a run, and the
// command lines that would wipe a file. Each case runs the real `vorn` headless on a scratch save.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/support/StoreFiles.h"

namespace {

// The rows a launch writes into a new save: the first-run table, the launch key and the desktop's
// setting for hiding the touch controls.
constexpr int kFirstRunRows = 19447;

struct RunnerProcess {
    pid_t pid = -1;
    std::string stderrPath;
    int stdoutFd = -1;  // when asked for
};

// Starts the runner headless on `save` with `extra` flags; stderr goes to `stderrPath`. With `gate` (a
// pipe), the child waits until every write end of it is closed, so that several start at the same
// moment.
RunnerProcess start(const std::string& save, const std::vector<std::string>& extra,
                    const std::string& stderrPath, const int* gate = nullptr, bool captureStdout = false) {
    std::vector<std::string> args = {VORN_TEST_RUNNER,    "--headless", "--data",
                                     VORN_TEST_ASSET_DIR, "--save",     save};
    args.insert(args.end(), extra.begin(), extra.end());
    int out[2] = {-1, -1};
    if (captureStdout && pipe(out) != 0) return {};
    RunnerProcess run{fork(), stderrPath, -1};
    if (run.pid == 0) {
        if (gate) {
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) > 0) {
            }
        }
        int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        int null = open("/dev/null", O_WRONLY);
        dup2(captureStdout ? out[1] : null, 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (captureStdout) {
        close(out[1]);
        run.stdoutFd = out[0];
    }
    return run;
}

int wait(const RunnerProcess& run) {
    int status = 0;
    waitpid(run.pid, &status, 0);
    if (run.stdoutFd >= 0) close(run.stdoutFd);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string query(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

TEST(Runner, TwoCopiesStartedTogetherOnANewSaveLoseNothingAndTheRefusedOneSaysWhy) {
    constexpr int kTrials = 16;
    int refused = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        vorn::testing::TempDir dir;
        const std::string save = dir.file("save.db");
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        RunnerProcess a = start(save, {"--frames", "90"}, dir.file("a.err"), gate);
        RunnerProcess b = start(save, {"--frames", "90"}, dir.file("b.err"), gate);
        close(gate[0]);
        close(gate[1]);  // both go
        const RunnerProcess* runs[] = {&a, &b};
        int succeeded = 0;
        for (const RunnerProcess* run : runs) {
            const int status = wait(*run);
            const std::string err = readAll(run->stderrPath);
            if (status == 0) {
                ++succeeded;
                continue;
            }
            ++refused;
            EXPECT_EQ(status, 1) << err;
            EXPECT_NE(err.find("is in use by another copy of the game (process "), std::string::npos) << err;
        }
        EXPECT_GE(succeeded, 1) << "neither copy played";
        EXPECT_EQ(query(save, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(query(save, "SELECT count(*) FROM kv"), std::to_string(kFirstRunRows));
        EXPECT_EQ(vorn::testing::valueInFile(save, "settings_0"), 1);
        EXPECT_EQ(vorn::testing::valueInFile(save, "unlocked_level_0_1"), 1);
    }
    EXPECT_GT(refused, 0) << "the copies never overlapped, so the lock was never tried";
}

TEST(Runner, HangUpInterruptAndTerminateEachSaveBeforeQuitting) {
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        vorn::testing::TempDir dir;
        const std::string save = dir.file("save.db");
        RunnerProcess run =
            start(save, {"--level", "0_1", "--frames", "1000000", "--trace"}, dir.file("err"), nullptr, true);
        // The first trace line comes once a level is being played, long after the launch wrote the
        // first-run keys, which only the way out saves.
        char c = 0;
        while (read(run.stdoutFd, &c, 1) == 1 && c != '\n') {
        }
        ASSERT_EQ(c, '\n') << readAll(run.stderrPath);
        ASSERT_EQ(kill(run.pid, signal), 0);
        EXPECT_EQ(wait(run), 0) << readAll(run.stderrPath);
        EXPECT_NE(readAll(run.stderrPath).find("quitting on signal"), std::string::npos);
        EXPECT_EQ(query(save, "SELECT count(*) FROM kv"), std::to_string(kFirstRunRows));
        EXPECT_EQ(vorn::testing::valueInFile(save, "settings_0"), 1);
    }
}

TEST(Runner, RecordingOntoTheReplayedFileIsRefusedAndTheFileKept) {
    vorn::testing::TempDir dir;
    const std::string input = dir.file("input.txt");
    const std::string text = "3 key down 39\n40 key up 39\n";
    std::ofstream(input) << text;
    for (const std::string& sameFile : {input, (dir.path() / "." / "input.txt").string()}) {
        RunnerProcess run = start(
            dir.file("save.db"), {"--frames", "5", "--replay", input, "--record", sameFile}, dir.file("err"));
        EXPECT_EQ(wait(run), 1);
        EXPECT_NE(readAll(run.stderrPath).find("recording would wipe it"), std::string::npos)
            << readAll(run.stderrPath);
        EXPECT_EQ(readAll(input), text);
    }
}

}  // namespace
