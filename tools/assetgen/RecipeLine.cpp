/*
 * Breaks a text manifest into lines of words and key=value settings, converts values when a caller
 * asks for them, and groups lines into blocks. Control runs from readRecipeFile to recipeBlocks,
 * then to the caller's typed reads, and last to reportProblems. The accessors are const yet record
 * the keys asked for and the values that failed, so problems are complete only after the caller
 * has read its settings. Blocks hold pointers into the vector of lines, which must outlive them
 * and must not grow meanwhile.
 */
#include "tools/assetgen/RecipeLine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// The whole string has to be consumed, so "1e3" passes and "3x" fails. On that failure `out`
// already holds 3, so callers parse into a local.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// A '#' inside a token is kept, so color=#FFD36B survives while "wind # soft" loses its tail.
std::string stripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

}  // namespace

RecipeLine::RecipeLine(std::string where, bool indented, std::vector<std::string> words,
                       std::map<std::string, std::string> values)
    : where_(std::move(where)), indented_(indented), words_(std::move(words)), values_(std::move(values)) {}

const std::string& RecipeLine::word(size_t i) const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    return i < words_.size() ? words_[i] : none;
}

// Asking here does not mark the key as used; a key that is only tested with has() still ends up as
// an unknown setting.
bool RecipeLine::has(const std::string& key) const {
    return values_.count(key) != 0;
}

const std::string* RecipeLine::raw(const std::string& key) const {
    // The key is marked even when the line lacks it. The typed accessors all come through here,
    // which is what lets problems() find the leftovers.
    used_.insert(key);
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

double RecipeLine::number(const std::string& key, double fallback) const {
    const std::string* v = raw(key);
    if (!v) return fallback;
    double d = 0;
    if (!parseDouble(*v, d)) {
        fail(key + "=" + *v + " is not a number");
        return fallback;
    }
    return d;
}

std::pair<double, double> RecipeLine::range(const std::string& key,
                                            std::pair<double, double> fallback) const {
    const std::string* v = raw(key);
    if (!v) return fallback;
    size_t colon = v->find(':');
    double a = 0, b = 0;
    // Without a colon the same text is parsed into both ends. "1:2:3" splits at the first colon
    // and fails on "2:3"; "5:2" is returned as it stands, since order is not checked.
    bool good = colon == std::string::npos
                    ? parseDouble(*v, a) && parseDouble(*v, b)
                    : parseDouble(v->substr(0, colon), a) && parseDouble(v->substr(colon + 1), b);
    if (!good) {
        fail(key + "=" + *v + " is not a number or a range a:b");
        return fallback;
    }
    return {a, b};
}

std::vector<double> RecipeLine::list(const std::string& key) const {
    std::vector<double> out;
    const std::string* v = raw(key);
    if (!v) return out;
    std::stringstream in(*v);
    std::string item;
    // A trailing comma adds no item, so "1,2," gives two numbers, but "1,,2" has an empty item and
    // fails. One bad item discards the whole list.
    while (std::getline(in, item, ',')) {
        double d = 0;
        if (!parseDouble(item, d)) {
            fail(key + "=" + *v + " is not a list of numbers a,b,c");
            return {};
        }
        out.push_back(d);
    }
    return out;
}

std::string RecipeLine::text(const std::string& key, const std::string& fallback) const {
    const std::string* v = raw(key);
    return v ? *v : fallback;
}

std::string RecipeLine::choice(const std::string& key, const std::vector<std::string>& choices) const {
    // The first choice doubles as the default, so `choices` must not be empty.
    std::string v = text(key, choices.front());
    for (const auto& c : choices)
        if (c == v) return v;
    std::string all;
    for (const auto& c : choices) all += (all.empty() ? "" : ", ") + c;
    fail(key + "=" + v + " is not one of " + all);
    return choices.front();
}

void RecipeLine::fail(const std::string& message) const {
    problems_.push_back(where_ + ": " + message);
}

std::vector<std::string> RecipeLine::problems() const {
    // Unknown keys are added to a copy, so calling this repeatedly, or through ok(), does not pile
    // up messages.
    std::vector<std::string> all = problems_;
    for (const auto& [key, value] : values_)
        if (!used_.count(key)) all.push_back(where_ + ": unknown setting " + key + "=" + value);
    return all;
}

bool readRecipeFile(const std::string& path, std::vector<RecipeLine>& lines, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::string body = stripComment(text);
        std::stringstream words(body);
        std::string token;
        std::vector<std::string> positional;
        std::map<std::string, std::string> values;
        std::vector<std::string> bad;
        while (words >> token) {
            size_t eq = token.find('=');
            // The first '=' splits the token: a=b=c gives key "a" and value "b=c".
            if (eq == std::string::npos) {
                positional.push_back(token);
            } else if (eq == 0 || eq + 1 == token.size()) {
                bad.push_back("malformed setting \"" + token + "\" (want key=value)");
            } else if (!values.emplace(token.substr(0, eq), token.substr(eq + 1)).second) {
                // emplace leaves the existing entry alone, so the first value stays in force.
                bad.push_back("setting " + token.substr(0, eq) + " given twice");
            }
        }
        // A line holding nothing but malformed tokens is kept, so that its problems have a line to
        // hang on.
        if (positional.empty() && values.empty() && bad.empty()) continue;
        // The raw text is tested because reading words from the stream drops leading white space.
        bool indented = !text.empty() && (text[0] == ' ' || text[0] == '\t');
        lines.emplace_back(path + ":" + std::to_string(number), indented, std::move(positional),
                           std::move(values));
        if (lines.back().wordCount() == 0) bad.push_back("line has settings but no leading word");
        for (const auto& b : bad) lines.back().fail(b);
    }
    return true;
}

std::vector<RecipeBlock> recipeBlocks(const std::vector<RecipeLine>& lines, const std::string& kind) {
    std::vector<RecipeBlock> blocks;
    bool inKind = false, seenHead = false;
    for (const auto& line : lines) {
        if (!line.indented()) {
            seenHead = true;
            // Each unindented line opens or closes a block, so indented lines under a head of
            // another kind are passed over silently.
            inKind = line.word(0) == kind;
            if (inKind) blocks.push_back({&line, {}});
        } else if (inKind) {
            blocks.back().body.push_back(&line);
        } else if (!seenHead) {
            std::fprintf(stderr, "assetgen: %s: indented line before any entry, skipped\n",
                         line.where().c_str());
        }
    }
    return blocks;
}

bool reportProblems(const RecipeBlock& block) {
    bool clean = true;
    auto report = [&](const RecipeLine* line) {
        for (const auto& p : line->problems()) {
            std::fprintf(stderr, "assetgen: %s\n", p.c_str());
            clean = false;
        }
    };
    // Both head and body are printed in full instead of stopping at the first problem.
    report(block.head);
    for (const auto* line : block.body) report(line);
    return clean;
}

}  // namespace assetgen
