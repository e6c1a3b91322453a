#pragma once
// Finds resource files by name in the asset pack's folders (the search paths, first match wins) and
// reads them. Names are relative to a search path: since many come from data (level files, atlas
// metadata), an absolute name or one with a ".." component is refused with a log line, never opened.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vorn {

class FileUtils {
  public:
    static FileUtils& get();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The path of `name` in the first search path that holds it; empty when it is nowhere or refused.
    std::string fullPathFor(const std::string& name);
    bool exists(const std::string& name);
    // The whole file; empty with a log line when missing, refused or unreadable.
    std::optional<std::string> readText(const std::string& name);

    // True for a relative name without "..", empty or NUL parts (either slash counts as a separator).
    static bool isSafeName(const std::string& name);
    // The folder part of a name ("sheets/a.plist" → "sheets/"), empty when there is none.
    static std::string directoryOf(const std::string& name);

    // Forgets where names were found (files may have been added or removed since).
    void purgeCachedData() { found_.clear(); }

  private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> found_;
};

}  // namespace vorn
