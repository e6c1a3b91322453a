/*
 * Reads a line-based text format into sheets and images, turning bad lines into messages and
 * carrying on with the next. Each line is cut into words and checked step by step before its entry
 * is stored. Sheet references and size limits wait for a second pass, which must follow the last
 * parse because it drops entries and rebuilds the name index. Lookups return pointers into the
 * stored vectors, so further parsing or that pass can invalidate them.
 */
#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// Splits a line into words; a double-quoted part (after '=' or standing alone) keeps its spaces.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::string word;
    // any is kept apart from word being empty so that a quoted empty string still counts: ""
    // yields one empty word, while a run of blanks yields none.
    bool inQuotes = false, any = false;
    for (char ch : line) {
        if (inQuotes) {
            if (ch == '"')
                inQuotes = false;
            else
                word += ch;
        } else if (ch == '"') {
            inQuotes = true;
            any = true;
        } else if (ch == '#' && !any) {
            // A comment starts a word; inside one ('color=#FFD36B') it is part of the value.
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += ch;
            any = true;
        }
    }
    if (inQuotes) {
        error = "unclosed quote";
        return false;
    }
    if (any) words.push_back(word);
    return true;
}

// Leaves w and h untouched on failure. For 64x32 the first number must stop exactly at the x,
// index 2, and the second at the end of the string, so 64ax32 and 64x32px are refused.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    char* end = nullptr;
    // Base 10 makes 0x10 read as a zero width, which the range check refuses, rather than as a
    // hexadecimal number.
    long a = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) return false;
    long b = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    // Compared as long, before the casts: strtol clamps an overflowing number to the limits of
    // long, so it fails here too.
    if (a < 1 || b < 1 || a > 4096 || b > 4096) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool ImageEntry::has(const std::string& key) const {
    return std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.first == key; });
}

// Parameters stay in line order with repeats kept, so the first value of a repeated key wins. A
// key present with an empty value returns that empty value, not the fallback.
std::string ImageEntry::text(const std::string& key, const std::string& fallback) const {
    for (const auto& p : params)
        if (p.first == key) return p.second;
    return fallback;
}

double ImageEntry::number(const std::string& key, double fallback) const {
    std::string v = text(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // The whole value must be a number: 1.5 is taken, 12px gives the fallback.
    return (end && *end == '\0') ? d : fallback;
}

int ImageEntry::integer(const std::string& key, int fallback) const {
    // The fraction is cut off towards zero, so 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(number(key, fallback));
}

Manifest Manifest::read(const std::string& dir, std::vector<std::string>& problems) {
    Manifest m;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        problems.push_back(dir + ": no manifest folder");
        return m;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".manifest") files.push_back(entry.path());
    // Directory order is the file system's; name order keeps the pack the same everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // Binary mode keeps any carriage returns; splitWords treats them as blanks, so both kinds
        // of line ending parse alike.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        m.parse(text.str(), path.filename().string(), problems);
    }
    m.resolveSheets(problems);
    return m;
}

void Manifest::parse(const std::string& text, const std::string& source, std::vector<std::string>& problems) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        auto fail = [&](const std::string& what) {
            problems.push_back(source + ":" + std::to_string(number) + ": " + what);
        };
        std::vector<std::string> words;
        std::string error;
        if (!splitWords(line, words, error)) {
            fail(error);
            continue;
        }
        if (words.empty()) continue;
        if (words[0] == "sheet") {
            SheetDecl decl;
            decl.name = words.size() > 1 ? words[1] : "";
            if (words.size() != 3 || decl.name.empty() || decl.name == "file") {
                fail("a sheet line is: sheet <name> <largest side>");
                continue;
            }
            decl.maxSide = std::atoi(words[2].c_str());
            // atoi gives 0 for a word that does not start with a number, which falls below 64.
            if (decl.maxSide < 64 || decl.maxSide > 4096) {
                fail("sheet " + decl.name + ": the largest side must lie between 64 and 4096");
                continue;
            }
            if (sheet(decl.name)) {
                fail("sheet " + decl.name + " is declared twice");
                continue;
            }
            sheets_.push_back(decl);
            continue;
        }
        if (words.size() < 4) {
            fail("an image line is: <name> <sheet|file> <width>x<height> <look> [key=value ...]");
            continue;
        }
        ImageEntry e;
        e.name = words[0];
        e.sheet = words[1];
        e.look = words[3];
        e.source = source;
        e.line = number;
        if (!endsWith(e.name, ".png") || e.name.find('/') != std::string::npos) {
            fail("'" + e.name + "' is not an image name (plain characters ending in .png)");
            continue;
        }
        if (!parseSize(words[2], e.width, e.height)) {
            fail(e.name + ": '" + words[2] + "' is not a size WxH between 1x1 and 4096x4096");
            continue;
        }
        bool good = true;
        for (size_t i = 4; i < words.size(); ++i) {
            // Only the first = splits, so text=a=b has the value a=b, and key= has an empty one.
            size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail(e.name + ": parameter '" + words[i] + "' is not key=value");
                good = false;
                break;
            }
            e.params.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
        }
        if (!good) continue;
        if (byName_.count(e.name)) {
            const ImageEntry& first = images_[byName_[e.name]];
            fail(e.name + " is already listed at " + first.source + ":" + std::to_string(first.line));
            continue;
        }
        // The index holds positions, not pointers, since the vector may move its elements as it
        // grows. The name is read here before the entry is moved from.
        byName_[e.name] = images_.size();
        images_.push_back(std::move(e));
    }
}

// Sheet references are checked once every file is read, since sheets may be declared in any file.
void Manifest::resolveSheets(std::vector<std::string>& problems) {
    std::vector<ImageEntry> kept;
    // Positions shift when an entry is dropped: if the second of three goes, the third moves from
    // 2 to 1. The index is therefore rebuilt against kept.
    byName_.clear();
    for (auto& e : images_) {
        if (!e.isFile() && !sheet(e.sheet)) {
            problems.push_back(e.source + ":" + std::to_string(e.line) + ": " + e.name + ": no sheet '" +
                               e.sheet + "' is declared");
            continue;
        }
        // Null for an image with its own file, because parse refuses a sheet called file; no sheet
        // limit applies then. A side equal to maxSide still fits.
        const SheetDecl* s = sheet(e.sheet);
        if (s && (e.width > s->maxSide || e.height > s->maxSide)) {
            problems.push_back(e.source + ":" + std::to_string(e.line) + ": " + e.name +
                               " does not fit in sheet " + e.sheet);
            continue;
        }
        byName_[e.name] = kept.size();
        kept.push_back(std::move(e));
    }
    images_ = std::move(kept);
}

const ImageEntry* Manifest::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &images_[it->second];
}

const SheetDecl* Manifest::sheet(const std::string& name) const {
    for (const auto& s : sheets_)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<const ImageEntry*> Manifest::inSheet(const std::string& sheetName) const {
    std::vector<const ImageEntry*> out;
    for (const auto& e : images_)
        if (e.sheet == sheetName) out.push_back(&e);
    return out;
}

}  // namespace assetgen
