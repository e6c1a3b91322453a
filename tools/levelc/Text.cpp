/*
 * Plain string functions without shared state; they test bytes against ASCII ranges, so the locale
 * has no influence on what counts as a letter or digit.
 */
#include "tools/levelc/Text.h"

#include <charconv>

namespace levelc {

std::optional<int> toInt(std::string_view text) {
    // from_chars accepts a leading '-' but not a '+'.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end refuses "12x"; a number too large for an int comes back as an
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of a line leave nothing after them, and this keeps that from becoming
        // an empty word.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

namespace {
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

bool isPlainName(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!isWordChar(c)) return false;
    return true;
}

std::string joined(const std::vector<const char*>& words) {
    std::string out;
    for (const char* word : words) out.append(out.empty() ? "" : ", ").append(word);
    return out;
}

std::string fillEdges(std::string_view frame, int mask) {
    std::string out;
    // `frame` shrinks past each placeholder, and what remains is appended at the end. With mask 5
    // (bottom 1 + right 4) "gr_1_{edges}.png" gives "gr_1_5.png".
    for (size_t at; (at = frame.find(kEdgesPlaceholder)) != std::string_view::npos;) {
        out.append(frame.substr(0, at)).append(std::to_string(mask));
        frame.remove_prefix(at + kEdgesPlaceholder.size());
    }
    return out.append(frame);
}

bool isFrameName(std::string_view text) {
    constexpr std::string_view suffix = ".png";
    // The name must be longer than the suffix, so ".png" alone is refused.
    if (text.size() <= suffix.size() || text.substr(text.size() - suffix.size()) != suffix) return false;
    for (char c : text)
        if (!isWordChar(c) && c != '-' && c != '.') return false;
    return text.front() != '.' && text.find("..") == std::string_view::npos;
}

}  // namespace levelc
