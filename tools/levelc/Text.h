#pragma once
// Small text helpers shared by the source reader and the compiler.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelc {

// A decimal integer with an optional sign that fits an int, the whole of `text`, or nothing.
std::optional<int> toInt(std::string_view text);

// The words of a line, split at spaces and tabs.
std::vector<std::string> splitWords(std::string_view line);

// Letters, digits and underscores only, at least one: safe as an object name and as a file name.
bool isPlainName(std::string_view text);

// Written in a legend frame, stands for the tile's edge mask, so that one symbol picks the tile art
// that matches each cell's exposed edges: 1 bottom, 2 left, 4 right, 8 top (the asset pack draws
// "gr_<w>_<k>_<n>.png" for every n from 0 to 15).
inline constexpr std::string_view kEdgesPlaceholder = "{edges}";

// `frame` with every placeholder replaced by `mask`.
std::string fillEdges(std::string_view frame, int mask);

// "a, b, c".
std::string joined(const std::vector<const char*>& words);

// A sprite-frame name the asset pack can hold: plain characters (letters, digits, '_', '-', '.')
// ending in ".png". Names from level files are looked up, never opened as paths.
bool isFrameName(std::string_view text);

}  // namespace levelc
