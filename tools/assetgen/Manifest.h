#pragma once
// The image manifest: every image of the default pack, the sheet it lives in (or its own file), its
// content size and the drawing routine ("look") with its parameters. Tests and tools read sizes here.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct ImageEntry {
    std::string name;   // "Korv_Idle_001.png"
    std::string sheet;  // a declared sheet, or "file"
    int width = 0;
    int height = 0;
    std::string look;
    std::vector<std::pair<std::string, std::string>> params;
    std::string source;  // manifest file and line, for messages
    int line = 0;

    bool isFile() const { return sheet == "file"; }
    bool has(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback = 0) const;
    int integer(const std::string& key, int fallback = 0) const;
};

struct SheetDecl {
    std::string name;  // written as <name>.png and <name>.plist
    int maxSide = 4096;
};

class Manifest {
  public:
    // Reads every "*.manifest" file of `dir` in name order. Malformed lines are skipped; each gives a
    // message "file:line: what" in `problems`. A missing folder gives one problem and an empty manifest.
    static Manifest read(const std::string& dir, std::vector<std::string>& problems);
    // Parses one file's text; `resolveSheets` then drops images whose sheet is not declared. `read`
    // does both; tests use them on small texts.
    void parse(const std::string& text, const std::string& source, std::vector<std::string>& problems);
    void resolveSheets(std::vector<std::string>& problems);

    const std::vector<ImageEntry>& images() const { return images_; }
    const std::vector<SheetDecl>& sheets() const { return sheets_; }
    const ImageEntry* find(const std::string& name) const;
    const SheetDecl* sheet(const std::string& name) const;
    // The images of one sheet in manifest order.
    std::vector<const ImageEntry*> inSheet(const std::string& sheet) const;

  private:
    std::vector<ImageEntry> images_;
    std::vector<SheetDecl> sheets_;
    std::map<std::string, size_t> byName_;
};

}  // namespace assetgen
