/*
 * Turns recipe entries into font files and their licence notes in an output folder. An entry is
 * first parsed into a FontAlias, which then drives both the copying of its font and the text
 * written about it. Files pass whole through memory, so a font's first bytes are checked before
 * anything is written. Nothing is kept between calls; failures come back as false, with a message
 * on stderr from the copying and licence steps.
 */
#include "tools/assetgen/FontFiles.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace assetgen {
namespace {

// An empty file still counts as read and gives empty data; earlier contents of data are replaced.
bool readAll(const std::string& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// TrueType outlines, OpenType (CFF) outlines or the old Apple tag: what FreeType opens as a font.
bool looksLikeFont(const std::string& data) {
    // This also keeps the four-byte comparisons below inside the data.
    if (data.size() < 12) return false;
    static const char* const kMagic[] = {"\x00\x01\x00\x00", "OTTO", "true"};
    // memcmp with a fixed length is needed because the first tag contains zero bytes, where a
    // string comparison would stop.
    for (const char* m : kMagic)
        if (std::memcmp(data.data(), m, 4) == 0) return true;
    return false;
}

}  // namespace

bool FontFiles::parse(const RecipeBlock& block, FontAlias& font) {
    const RecipeLine& line = *block.head;
    font.name = line.word(1);
    font.source = line.text("source", "");
    font.package = line.text("package", "");
    font.licence = line.text("licence", "");
    if (font.name.empty() || font.name.find('/') != std::string::npos)
        line.fail("a font entry is \"font <file name>\" without folders");
    if (font.source.empty() || font.package.empty() || font.licence.empty())
        line.fail("source=, package= and licence= are required");
    // None of the checks returns early, so one entry can gather several problems before the result
    // is decided.
    for (const auto* body : block.body) body->fail("font entries take no indented lines");
    return reportProblems(block);
}

bool FontFiles::copy(const FontAlias& font, const std::string& outDir) {
    std::string data;
    if (!readAll(font.source, data)) {
        std::fprintf(stderr,
                     "assetgen: fonts: %s: source font %s is missing (install the Debian package %s)\n",
                     font.name.c_str(), font.source.c_str(), font.package.c_str());
        return false;
    }
    if (!looksLikeFont(data)) {
        std::fprintf(stderr, "assetgen: fonts: %s: %s is not a TrueType or OpenType font\n",
                     font.name.c_str(), font.source.c_str());
        return false;
    }
    if (!writeAll(outDir + "/" + font.name, data)) {
        std::fprintf(stderr, "assetgen: fonts: cannot write %s/%s\n", outDir.c_str(), font.name.c_str());
        return false;
    }
    return true;
}

bool FontFiles::writeLicences(const std::vector<FontAlias>& fonts, const std::string& outDir) {
    std::string readme =
        "Fonts of the default asset pack\n"
        "\n"
        "Each font the game names is a copy of a free font installed by a Debian package, under the\n"
        "name the game uses. The fonts keep their own licences; the full texts are in the\n"
        "LICENSE-<package>.txt files beside this one (the packages' copyright files).\n"
        "\n";
    bool ok = true;
    std::set<std::string> packages;
    for (const auto& f : fonts) {
        readme += f.name + "\n    copy of " + f.source + "\n    from the Debian package " + f.package +
                  ", licence " + f.licence + "\n";
        // Two fonts from one package each get their README paragraph, but the licence text is
        // copied, or reported missing, once.
        if (!packages.insert(f.package).second) continue;
        std::string copyright;
        const std::string from = "/usr/share/doc/" + f.package + "/copyright";
        if (!readAll(from, copyright)) {
            std::fprintf(stderr, "assetgen: fonts: the licence text %s is missing\n", from.c_str());
            ok = false;
            continue;
        }
        // The write stands left of && so that it still runs after an earlier package has failed.
        ok = writeAll(outDir + "/LICENSE-" + f.package + ".txt", copyright) && ok;
    }
    // The README is written even when a licence text was missing; the result is then still false.
    return writeAll(outDir + "/FONTS-README.txt", readme) && ok;
}

}  // namespace assetgen
