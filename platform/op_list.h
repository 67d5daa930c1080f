#pragma once
// A list of operations written as one text value: "Object/Behaviour.Operation" entries separated by
// commas, spaces around each ignored, empty entries skipped. The binder checks such a list at load
// and the behaviour that holds it reads it again when it runs the operations.

#include <string>
#include <string_view>
#include <vector>

namespace se {

struct OpListEntry {
    std::string text;  // as written, trimmed
    std::string object, behaviour, operation;
    // An object, a slash, a behaviour, a dot and an operation, none of them empty.
    bool wellFormed() const { return !object.empty() && !behaviour.empty() && !operation.empty(); }
};

inline std::vector<OpListEntry> splitOpList(std::string_view all) {
    std::vector<OpListEntry> out;
    std::size_t begin = 0;
    while (begin <= all.size()) {
        std::size_t end = all.find(',', begin);
        if (end == std::string_view::npos) end = all.size();
        std::string_view text = all.substr(begin, end - begin);
        const auto first = text.find_first_not_of(' ');
        text = first == std::string_view::npos
                   ? std::string_view{}
                   : text.substr(first, text.find_last_not_of(' ') - first + 1);
        if (!text.empty()) {
            OpListEntry e{std::string(text), "", "", ""};
            const auto slash = text.find('/');
            const auto dot = slash == std::string_view::npos ? slash : text.find('.', slash);
            if (dot != std::string_view::npos) {
                e.object = std::string(text.substr(0, slash));
                e.behaviour = std::string(text.substr(slash + 1, dot - slash - 1));
                e.operation = std::string(text.substr(dot + 1));
            }
            out.push_back(std::move(e));
        }
        begin = end + 1;
    }
    return out;
}

}  // namespace se
