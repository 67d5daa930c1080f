#pragma once
// The debug log: single lines, information or warning.

#include <string_view>

namespace se {

class DebugLog {
  public:
    virtual ~DebugLog() = default;
    virtual void info(std::string_view line) = 0;
    virtual void warning(std::string_view line) = 0;
};

}  // namespace se
