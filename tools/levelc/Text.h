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

// A sprite-frame name the asset pack can hold: plain characters (letters, digits, '_', '-', '.')
// ending in ".png". Names from level files are looked up, never opened as paths.
bool isFrameName(std::string_view text);

}  // namespace levelc
