#pragma once
// A string hash that takes string views too, so that maps keyed by std::string are searched with a
// std::string_view without building a string for each look-up.

#include <functional>
#include <string_view>

namespace vorn {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace vorn
