#pragma once
// Splits a fuzzer's input into the files of a content folder: a line "//@file NAME" starts the
// file NAME; whatever comes before the first such line is the root file "root.jsonc". A fuzzer
// can so reach the includes, with any number of files, from one flat input.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace se::fuzz {

inline constexpr const char* kRootFile = "root.jsonc";

inline std::map<std::string, std::string> splitFiles(const std::uint8_t* data, std::size_t size) {
    static constexpr std::string_view kMarker = "//@file ";
    std::map<std::string, std::string> files;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string name = kRootFile;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t next = text.find(kMarker, pos);
        while (next != std::string::npos && next != 0 && text[next - 1] != '\n') {
            next = text.find(kMarker, next + 1);
        }
        const std::size_t end = next == std::string::npos ? text.size() : next;
        files[name] += text.substr(pos, end - pos);
        if (next == std::string::npos) break;
        const std::size_t eol = text.find('\n', next);
        name = text.substr(next + kMarker.size(),
                           (eol == std::string::npos ? text.size() : eol) - next - kMarker.size());
        pos = eol == std::string::npos ? text.size() + 1 : eol + 1;
    }
    return files;
}

}  // namespace se::fuzz
