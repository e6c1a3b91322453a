/*
 * Turns a level name or a disk path into a checked JSON tree. Both loaders turn down what they can
 * before reading, then pass the text to parse, which checks its size, its JSON and the records
 * under "pieces". Each refusal goes through fail, which logs one line and returns null, so a
 * failing step is a single return.
 */
#include "game/level/LevelFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "game/level/Piece.h"
#include "game/util/Utilities.h"

// World 2 and level 14 give "2_14.vornlevel", the form LevelSelection::parse takes apart again.
std::string LevelFile::fileName(int world, int level) {
    return Utilities::append(Utilities::append("", world, "_"), level, ".vornlevel");
}

vorn::RefPtr<vorn::Value> LevelFile::fail(const std::string& name, const std::string& problem,
                                          std::string* error) {
    const std::string line = "level file " + name + ": " + problem;
    vorn::log("%s", line.c_str());
    if (error) *error = line;
    return nullptr;
}

std::string LevelFile::sizeText(uintmax_t bytes) {
    return "too large (" + std::to_string(bytes) + " bytes, at most " + std::to_string(kMaxBytes) + ")";
}

// The error-code overload does not throw. A file that cannot be measured passes here, and the open
// or read that follows reports it. Exactly kMaxBytes is still accepted.
std::string LevelFile::sizeProblem(const std::string& path) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(path, ec);
    return !ec && bytes > kMaxBytes ? sizeText(bytes) : std::string();
}

vorn::RefPtr<vorn::Value> LevelFile::load(const std::string& name, std::string* error) {
    if (!vorn::FileUtils::isSafeName(name)) return fail(name, "not a name inside the asset pack", error);
    vorn::FileUtils& files = vorn::FileUtils::get();
    // Checked first so that a missing level gives this one line rather than the file lookup's too.
    if (!files.exists(name)) return fail(name, "missing from the asset pack", error);
    if (std::string tooLarge = sizeProblem(files.fullPathFor(name)); !tooLarge.empty())
        return fail(name, tooLarge, error);
    std::optional<std::string> text = files.readText(name);
    if (!text) return fail(name, "unreadable", error);
    return parse(*text, name, error);
}

vorn::RefPtr<vorn::Value> LevelFile::loadFromPath(const std::string& path, std::string* error) {
    std::error_code ec;
    // A folder opens as a stream and reads as empty text, which would be reported as bad JSON.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return fail(path, "not a file", error);
    if (std::string tooLarge = sizeProblem(path); !tooLarge.empty()) return fail(path, tooLarge, error);
    // Binary mode leaves line ends untranslated, so the text has as many bytes as the file and the
    // limit means the same in parse.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path, "missing or unreadable", error);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return fail(path, "unreadable", error);
    return parse(text.str(), path, error);
}

vorn::RefPtr<vorn::Value> LevelFile::parse(const std::string& text, const std::string& name,
                                           std::string* error) {
    // Callers can pass text directly, and sizeProblem lets unmeasured files through, so the limit
    // is applied here too.
    if (text.size() > kMaxBytes) return fail(name, sizeText(text.size()), error);
    std::string problem;
    vorn::RefPtr<vorn::Value> root = vorn::Json::parse(text, &problem);
    if (!root) return fail(name, "not JSON (" + problem + ")", error);
    if (!root->isDictionary()) return fail(name, "not a JSON object", error);
    const vorn::Value& pieces = root->get("pieces");
    if (!pieces.isArray()) return fail(name, "no \"pieces\" array", error);
    // One Piece serves for every record and its values are dropped; only the verdict counts, and
    // the caller gets the tree itself. The index starts at 0, so a fault in the third record is
    // reported as "piece 2". An empty array passes.
    Piece piece;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!Piece::read(pieces.at(i), piece, problem)) {
            return fail(name, "piece " + std::to_string(i) + " " + problem, error);
        }
    }
    return root;
}
