#pragma once
// Content problems, each with the file and line it was found on. Loading collects every problem
// before giving up, so an author sees them all at once.

#include <string>
#include <vector>

namespace se::content {

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const { return file + ":" + std::to_string(line) + ": " + message; }
};

class Diagnostics {
  public:
    void error(std::string file, int line, std::string message) {
        list_.push_back({std::move(file), line, std::move(message)});
    }
    bool empty() const { return list_.empty(); }
    const std::vector<Diagnostic>& list() const { return list_; }
    std::string text() const {
        std::string out;
        for (const auto& d : list_) out += d.text() + "\n";
        return out;
    }

  private:
    std::vector<Diagnostic> list_;
};

}  // namespace se::content
