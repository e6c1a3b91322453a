#pragma once
// JSON text into a Value tree: objects become dictionaries, arrays arrays, strings strings, numbers
// integers (truncated toward zero), true 1, false 0, null null.

#include <string>

#include "engine/base/Value.h"

namespace vorn {

class Json {
  public:
    // The tree of `text`, or null when it is not one JSON value (trailing text included); `error`
    // (if given) then says where and why. Logs nothing itself: the caller names the file.
    static RefPtr<Value> parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace vorn
