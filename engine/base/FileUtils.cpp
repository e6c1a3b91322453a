/*
 * Turns resource names into file paths by trying the search folders in order, and reads whole
 * files through that lookup. A name is first checked as safe, then looked up in a cache of earlier
 * hits, and only then searched for on disk. Hits alone are cached, so a name that was not found is
 * searched for afresh on the next call.
 */
#include "engine/base/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace vorn {

FileUtils& FileUtils::get() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    // Remembered paths may come from folders that are no longer listed, so they go with the old
    // list.
    searchPaths_ = std::move(paths);
    found_.clear();
}

void FileUtils::addSearchPath(std::string path) {
    searchPaths_.push_back(std::move(path));
    found_.clear();
}

bool FileUtils::isSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    // A drive letter ("C:...") is as absolute as a leading slash.
    if (name.size() >= 2 && name[1] == ':') return false;
    size_t start = 0;
    // Compares whole components, so "a/../b" is refused at its second part while "a..b" passes.
    // The bound includes size(), where a name ending in a slash has one last, empty component.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::directoryOf(const std::string& name) {
    size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string FileUtils::fullPathFor(const std::string& name) {
    if (!isSafeName(name)) {
        log("files: refused the resource name \"%s\" (absolute or leaving the asset folders)", name.c_str());
        return {};
    }
    if (auto it = found_.find(name); it != found_.end()) return it->second;
    for (const auto& dir : searchPaths_) {
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        // The error_code overload reports failure as false instead of throwing, so a missing file
        // or a directory just moves the search to the next folder.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            std::string path = candidate.string();
            found_.emplace(name, path);
            return path;
        }
    }
    return {};
}

bool FileUtils::exists(const std::string& name) {
    return !fullPathFor(name).empty();
}

std::optional<std::string> FileUtils::readText(const std::string& name) {
    // Two tries: a path remembered from an earlier lookup may have gone since, and the name may now
    // be found in another folder.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool remembered = found_.count(name) > 0;
        std::string path = fullPathFor(name);
        if (path.empty()) break;
        std::ifstream in(path, std::ios::binary);
        if (in.is_open()) {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.bad()) return text;
        }
        // Without this the second try would get the same stale path back from the cache. A path
        // found just now has no such excuse, so its failure ends the read at once.
        found_.erase(name);
        if (!remembered) {
            log("files: cannot read %s", path.c_str());
            return std::nullopt;
        }
    }
    // fullPathFor has already logged a refused name.
    if (isSafeName(name)) log("files: \"%s\" is in none of the asset folders", name.c_str());
    return std::nullopt;
}

}  // namespace vorn
