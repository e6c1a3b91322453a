#pragma once
// TrueType fonts of the asset pack opened once per name and size. A font is found by its name as
// given, then with ".ttf" appended ("Grudblitter" → "Grudblitter.ttf").

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace vorn {

class FontCache {
  public:
    static FontCache& get();

    // Null with a log line (once per name) when the font is missing or unreadable.
    TTF_Font* font(const std::string& name, int pointSize);
    void removeAllFonts();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

  private:
    FontCache() = default;
    ~FontCache();
    bool ensureStarted();

    bool started_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reported_;
};

}  // namespace vorn
