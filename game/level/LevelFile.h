#pragma once
// Reading a level file: its name for a world and level, the whole text through the asset pack (or a
// developer's own file), JSON into a value tree, and a check of everything the level builder relies
// on. A file that fails gives one log line naming it and the problem, and no level.

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class LevelFile {
  public:
    // Larger files are refused before they are read: the largest level made is a few hundred
    // kilobytes, and a file of gigabytes would take the memory of the whole machine to parse.
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

    // "<w>_<l>.vornlevel".
    static std::string fileName(int world, int level);

    // The level `name` of the asset pack. Null when it is missing or malformed; `error` (if given)
    // then holds the line that was logged.
    static vorn::RefPtr<vorn::Value> load(const std::string& name, std::string* error = nullptr);
    // A level file at a path of the developer's choosing (the command line), outside the pack.
    static vorn::RefPtr<vorn::Value> loadFromPath(const std::string& path, std::string* error = nullptr);
    // The text of a level file called `name` (for the log line).
    static vorn::RefPtr<vorn::Value> parse(const std::string& text, const std::string& name,
                                           std::string* error = nullptr);

  private:
    static std::string sizeText(uintmax_t bytes);
    // A refusal for a file at `path` that is too large; empty when it is not (or cannot be measured).
    static std::string sizeProblem(const std::string& path);
    static vorn::RefPtr<vorn::Value> fail(const std::string& name, const std::string& problem,
                                          std::string* error);
};
