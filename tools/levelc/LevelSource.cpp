/*
 * Text is cut at newlines and handed, line by line with numbers from 1, to a Reader that has two
 * modes. Outside a grid the first word picks the method for the line; after "grid" the lines are
 * taken as rows until "end". Those methods write straight into the LevelSource being built and
 * keep the line numbers they saw, which later serve to spot repeats and to point at the earlier
 * place. A bad line throws SourceError out of parse(), so a half-filled source is not returned.
 * finish() has to follow the last line, since a grid left open shows only there.
 */
#include "tools/levelc/LevelSource.h"

#include <sstream>

#include "tools/levelc/SourceError.h"
#include "tools/levelc/Text.h"

namespace levelc {

namespace {

// Leading blanks are kept, so an indented grid row still reaches the check for blanks and is
// refused.
std::string trimEnd(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.pop_back();
    return line;
}

class Reader {
  public:
    explicit Reader(LevelSource& out) : out_(out) {}

    void line(int number, const std::string& text) {
        // Set before anything can throw or return, so blank lines and comments count too; it stays
        // 0 for an empty text.
        out_.lastLine = number;
        // Tested before the words are looked at: inside a grid '#' is a cell symbol and not a
        // comment, and a directive word would be read as a row.
        if (inGrid_) return gridLine(number, text);
        std::vector<std::string> words = splitWords(text);
        // splitWords yields no empty words, so words[0] has a first character. A '#' later in a
        // line is ordinary text.
        if (words.empty() || words[0][0] == '#') return;
        const std::string& directive = words[0];
        if (directive == "level") return level(number, words);
        if (directive == "name") return name(number, words);
        if (directive == "legend") return legend(number, words);
        if (directive == "grid") return grid(number, words);
        if (directive == "object") return object(number, words);
        throw SourceError(
            number, "unknown directive '" + directive + "' (expected level, name, legend, grid or object)");
    }

    void finish() const {
        if (inGrid_) throw SourceError(out_.gridLine, "the grid has no closing 'end' line");
    }

  private:
    // "level" and "name" share this one record, so a source may hold either of them once, but not
    // both. Lines count from 1, which leaves 0 free to mean "not named yet".
    void header(int number) {
        if (out_.headerLine != 0)
            throw SourceError(number,
                              "the level is already named at line " + std::to_string(out_.headerLine));
        out_.headerLine = number;
    }

    void level(int number, const std::vector<std::string>& words) {
        header(number);
        // The word count is tested before words[1] and words[2] are touched; a wrong count ends in
        // the same error as a bad number.
        std::optional<int> world = words.size() == 3 ? toInt(words[1]) : std::nullopt;
        std::optional<int> level = words.size() == 3 ? toInt(words[2]) : std::nullopt;
        if (!world || !level)
            throw SourceError(number, "expected 'level WORLD LEVEL' with two whole numbers");
        out_.world = world;
        out_.level = level;
    }

    void name(int number, const std::vector<std::string>& words) {
        header(number);
        if (words.size() != 2 || !isPlainName(words[1]))
            throw SourceError(number, "expected 'name NAME' (letters, digits and '_')");
        out_.name = words[1];
    }

    void legend(int number, const std::vector<std::string>& words) {
        // size() counts bytes, so a symbol that takes several bytes in UTF-8 is refused.
        if (words.size() != 3 || words[1].size() != 1)
            throw SourceError(number, "expected 'legend SYMBOL FRAME' with a one-character symbol");
        char symbol = words[1][0];
        if (symbol == '.') throw SourceError(number, "'.' is the empty cell and cannot be given a frame");
        // Braces are not frame name characters, so the name is tested with a sample mask:
        // "gr_1_{edges}.png" is checked as "gr_1_0.png". The entry stored below keeps the
        // placeholder.
        if (!isFrameName(fillEdges(words[2], 0)))
            throw SourceError(number,
                              "'" + words[2] +
                                  "' is not a frame name (plain characters ending in .png, {edges} for "
                                  "the edge mask)");
        // emplace leaves an existing entry alone, so on a repeat `at` is the first definition and
        // gives its line for the message.
        auto [at, added] = out_.legend.emplace(symbol, LegendEntry{words[2], number});
        if (!added)
            throw SourceError(number, std::string("symbol '") + symbol + "' is already defined at line " +
                                          std::to_string(at->second.line));
    }

    void grid(int number, const std::vector<std::string>& words) {
        if (words.size() != 1) throw SourceError(number, "'grid' stands alone on its line; rows follow it");
        // gridLine stays set after "end", unlike inGrid_, which is how a second grid is noticed
        // once the first is closed.
        if (out_.gridLine != 0)
            throw SourceError(
                number, "a level has one grid; the first starts at line " + std::to_string(out_.gridLine));
        out_.gridLine = number;
        inGrid_ = true;
    }

    void gridLine(int number, const std::string& text) {
        std::string row = trimEnd(text);
        // Comes before the width check, so "end" closes the grid whatever its width, and a row of
        // just those three cells cannot be written.
        if (row == "end") {
            if (out_.grid.empty()) throw SourceError(number, "the grid has no rows");
            inGrid_ = false;
            return;
        }
        if (row.empty()) throw SourceError(number, "empty grid row (use '.' for empty cells)");
        size_t blank = row.find_first_of(" \t");
        if (blank != std::string::npos)
            throw SourceError(number, "grid rows hold no spaces (column " + std::to_string(blank) +
                                          "); use '.' for empty cells");
        // Measured against the first row, which keeps the grid a rectangle: a column that exists
        // in one row exists in all.
        if (!out_.grid.empty() && row.size() != out_.grid.front().cells.size())
            throw SourceError(number, "grid row is " + std::to_string(row.size()) +
                                          " cells wide, the first row " +
                                          std::to_string(out_.grid.front().cells.size()));
        out_.grid.push_back({row, number});
    }

    void object(int number, const std::vector<std::string>& words) {
        if (words.size() < 3) throw SourceError(number, "expected 'object NAME FRAME key=value ...'");
        ObjectLine object{words[1], words[2], {}, number};
        if (object.name != "-" && !isPlainName(object.name))
            throw SourceError(number,
                              "object name '" + object.name + "' is not a plain name (letters, digits, '_')");
        if (!isFrameName(object.frameName))
            throw SourceError(
                number, "'" + object.frameName + "' is not a frame name (plain characters ending in .png)");
        for (size_t i = 3; i < words.size(); ++i) {
            size_t eq = words[i].find('=');
            // The first '=' splits the pair, so "a=b=c" is key "a" with value "b=c". An empty key
            // ("=5") or an empty value ("a=") is refused; whether the key means anything to the
            // object is not asked here.
            if (eq == std::string::npos || eq == 0 || eq + 1 == words[i].size())
                throw SourceError(number, "expected key=value, found '" + words[i] + "'");
            std::string key = words[i].substr(0, eq);
            if (!object.settings.emplace(key, words[i].substr(eq + 1)).second)
                throw SourceError(number, "'" + key + "' is given twice");
        }
        out_.objects.push_back(std::move(object));
    }

    // Not owned: the source must outlive the Reader, as it does in parse().
    LevelSource& out_;
    bool inGrid_ = false;
};

}  // namespace

LevelSource LevelSource::parse(const std::string& text) {
    LevelSource source;
    Reader reader(source);
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) reader.line(number, line);
    reader.finish();
    return source;
}

}  // namespace levelc
