/*
 * compileFiles works in three passes: compile the sources in memory, stage each result as a
 * temporary file, then rename the temporary files to their final names. The first pass goes on
 * after a fault, so one run reports the first fault of each bad file; the later passes stop at
 * their first failure. Files already in the output directory are not replaced before the rename
 * pass begins.
 */
#include "tools/levelc/LevelWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/levelc/SourceError.h"

namespace levelc {

namespace fs = std::filesystem;

std::string toJson(const CompiledLevel& level) {
    std::ostringstream out;
    out << "{\"pieces\": [";
    // Written before a piece rather than after it, so no comma trails the last one and a level
    // without pieces is still valid JSON.
    const char* separator = "\n";
    for (const Piece& p : level.pieces) {
        // Frame names are plain characters (checked when read), so they need no escaping.
        out << separator << '[' << p.tag << ", " << p.param1 << ", " << p.param2 << ", " << p.param3 << ", \""
            << p.frameName << "\", " << p.x << ", " << p.y << ", " << int(p.solidBottom) << ", "
            << int(p.solidLeft) << ", " << int(p.solidRight) << ", " << int(p.solidTop) << ", [";
        for (size_t i = 0; i < p.links.size(); ++i) out << (i ? ", " : "") << p.links[i];
        out << "]]";
        separator = ",\n";
    }
    out << "\n]}\n";
    return out.str();
}

namespace {

// `text` is left untouched when the file cannot be opened. Binary mode passes the bytes on
// unchanged.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

struct Staged {
    std::string temp;
    std::string final;
};

// Writes `text` to a fresh temporary file beside `finalPath`; empty on failure.
std::string stage(const std::string& finalPath, const std::string& text) {
    // In the same directory as the target, because rename() cannot move a file across file
    // systems. mkstemp overwrites the X's in place, so `pattern` then holds the real name.
    std::string pattern = finalPath + ".tmp.XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) return {};
    // mkstemp makes the file for its owner alone; a level of the pack is for every user's game to read,
    // as far as the umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can be read only by setting it, hence the two calls above. With a umask of 022 the
    // mode becomes 0644.
    const bool readable = ::fchmod(fd, 0666 & ~mask) == 0;
    const char* data = text.data();
    size_t left = text.size();
    // write() may take fewer bytes than asked, so the loop continues from where it stopped. An
    // error other than an interruption leaves `left` above 0, which counts as failure below.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Flushed to disk before the caller renames it, so that a crash is less likely to leave the
    // final name on an incomplete file.
    bool ok = readable && left == 0 && ::fsync(fd) == 0;
    // close() stands first so that it runs even when an earlier step has failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        std::remove(pattern.c_str());
        return {};
    }
    return pattern;
}

void discard(const std::vector<Staged>& staged) {
    for (const Staged& s : staged) std::remove(s.temp.c_str());
}

}  // namespace

bool compileFiles(const std::vector<std::string>& sourcePaths, const std::string& outDir,
                  std::ostream& errors) {
    std::vector<CompiledLevel> levels;
    std::map<std::string, std::string> writers;  // output name -> source path
    bool ok = true;
    for (const std::string& path : sourcePaths) {
        std::string text;
        if (!readFile(path, text)) {
            errors << path << ": cannot read the file\n";
            ok = false;
            continue;
        }
        try {
            CompiledLevel level = compileLevel(text, fs::path(path).stem().string());
            auto [at, added] = writers.emplace(level.outputName, path);
            if (!added)
                throw SourceError(1, "writes " + level.outputName + ".vornlevel, as " + at->second + " does");
            levels.push_back(std::move(level));
        } catch (const SourceError& e) {
            errors << path << ':' << e.line() << ": " << e.what() << '\n';
            ok = false;
        }
    }
    if (!ok) return false;

    std::error_code ec;
    // The error_code overload does not throw for file system errors. If the directory is missing
    // afterwards, stage() fails for the first level and that is what gets reported.
    fs::create_directories(outDir, ec);
    std::vector<Staged> staged;
    for (const CompiledLevel& level : levels) {
        std::string final = (fs::path(outDir) / (level.outputName + ".vornlevel")).string();
        std::string temp = stage(final, toJson(level));
        if (temp.empty()) {
            errors << final << ": cannot write (" << std::strerror(errno) << ")\n";
            // Removes the files staged for earlier levels; stage() has already removed its own.
            discard(staged);
            return false;
        }
        staged.push_back({temp, final});
    }
    for (size_t i = 0; i < staged.size(); ++i) {
        if (std::rename(staged[i].temp.c_str(), staged[i].final.c_str()) != 0) {
            errors << staged[i].final << ": cannot rename into place (" << std::strerror(errno) << ")\n";
            // Entries before i have been renamed, so their temporary names are gone and their
            // final files stay; those from i on still need removing.
            discard(std::vector<Staged>(staged.begin() + static_cast<long>(i), staged.end()));
            return false;
        }
    }
    return true;
}

}  // namespace levelc
