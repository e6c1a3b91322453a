#pragma once
// One line of a recipe manifest (sounds, music, particles, fonts): positional words followed by
// key=value settings. Values are read through typed accessors that note every problem with the line's
// place, so a malformed entry is reported precisely and the generator can skip it and go on.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class RecipeLine {
  public:
    RecipeLine(std::string where, bool indented, std::vector<std::string> words,
               std::map<std::string, std::string> values);

    const std::string& where() const { return where_; }  // "file:line"
    bool indented() const { return indented_; }
    size_t wordCount() const { return words_.size(); }
    // The i-th positional word, or "" past the end.
    const std::string& word(size_t i) const;

    bool has(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    // "a:b" gives (a, b); a single "a" gives (a, a).
    std::pair<double, double> range(const std::string& key, std::pair<double, double> fallback) const;
    // "a,b,c".
    std::vector<double> list(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    // Fails the line when the value is not one of `choices`.
    std::string choice(const std::string& key, const std::vector<std::string>& choices) const;

    // Notes a problem of the caller's own (a value out of range, a missing word).
    void fail(const std::string& message) const;
    // Every problem found so far, plus keys that no accessor asked for (usually typos).
    std::vector<std::string> problems() const;
    bool ok() const { return problems().empty(); }

  private:
    const std::string* raw(const std::string& key) const;

    std::string where_;
    bool indented_;
    std::vector<std::string> words_;
    std::map<std::string, std::string> values_;
    mutable std::set<std::string> used_;
    mutable std::vector<std::string> problems_;
};

// Reads a manifest: blank lines and lines starting with '#' are skipped, a '#' after white space
// starts a comment. Returns false with `error` set when the file cannot be read; malformed tokens
// become problems of their line.
bool readRecipeFile(const std::string& path, std::vector<RecipeLine>& lines, std::string& error);

// A group of lines: a head line (not indented) and the indented lines under it.
struct RecipeBlock {
    const RecipeLine* head;
    std::vector<const RecipeLine*> body;
};
// The blocks whose head's first word is `kind`; indented lines before any head are reported on
// stderr and skipped.
std::vector<RecipeBlock> recipeBlocks(const std::vector<RecipeLine>& lines, const std::string& kind);

// Prints the problems of every line of the block to stderr; returns true when there were none.
bool reportProblems(const RecipeBlock& block);

}  // namespace assetgen
