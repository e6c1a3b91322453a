#pragma once
// A fault in a level source, at a line of it; the compiler stops at the first one of a file.

#include <stdexcept>
#include <string>

namespace levelc {

class SourceError : public std::runtime_error {
  public:
    SourceError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

}  // namespace levelc
