#pragma once
// A level source as written (".vls"), read line by line into its parts but not yet checked against
// the game's rules; LevelCompiler does that. The format is described in content/levels/README.md.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace levelc {

struct LegendEntry {
    std::string frameName;
    int line = 0;
};

struct GridRow {
    std::string cells;
    int line = 0;
};

struct ObjectLine {
    std::string name;  // "-" for an object nothing links to
    std::string frameName;
    std::map<std::string, std::string> settings;  // key=value pairs after the frame name
    int line = 0;
};

struct LevelSource {
    std::optional<int> world;  // from "level W L"
    std::optional<int> level;
    std::string name;  // from "name NAME", else empty
    int headerLine = 0;
    std::map<char, LegendEntry> legend;
    std::vector<GridRow> grid;
    int gridLine = 0;  // the line of "grid"; 0 when there is none
    std::vector<ObjectLine> objects;
    int lastLine = 0;

    // Throws SourceError on a line it cannot read.
    static LevelSource parse(const std::string& text);
};

}  // namespace levelc
