#pragma once
// The fonts the game names, copied into the pack from free fonts installed by Debian packages, with
// a README naming each source and its licence and the packages' licence texts beside them.

#include <string>
#include <vector>

#include "tools/assetgen/RecipeLine.h"

namespace assetgen {

struct FontAlias {
    std::string name;     // the file name the game asks for
    std::string source;   // the installed font file
    std::string package;  // the Debian package that installs it
    std::string licence;  // its licence, as the package's copyright file names it
};

class FontFiles {
  public:
    // Reads "font <name> source=<path> package=<debian package> licence=<id>".
    static bool parse(const RecipeBlock& block, FontAlias& font);
    // Copies the font; a missing or unreadable source, or one that is not a TrueType/OpenType font,
    // fails with a message that names the package to install.
    static bool copy(const FontAlias& font, const std::string& outDir);
    // FONTS-README.txt and one LICENSE-<package>.txt per package.
    static bool writeLicences(const std::vector<FontAlias>& fonts, const std::string& outDir);
};

}  // namespace assetgen
