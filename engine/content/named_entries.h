#pragma once
// The content's sections of named entries, {"name": {...}, ...} (materials, sounds, clips,
// shapes, areas...), walked the same way by every reader of the content files.

#include <string>

#include "engine/content/diagnostics.h"
#include "engine/content/jsonc.h"

namespace se::content {

// Hands each entry of `section` that is an object to `fn(name, entry)`, in the file's order; a
// section that is not an object, or an entry that is not, is an error of `file` at its line. The
// section's members count as read: `fn` reads each entry's own keys.
template <class Fn>
void forEachNamed(const Node& section, const char* name, const std::string& file, Diagnostics& diag,
                  Fn&& fn) {
    if (!section.isObject()) {
        diag.error(file, section.line, std::string("\"") + name + "\" must be {\"name\": {...}}");
        return;
    }
    section.markAllRead();
    for (const auto& [entryName, entry] : section.members) {
        if (!entry.isObject())
            diag.error(file, entry.line,
                       std::string(name) + " entry \"" + entryName + "\" must be {...}");
        else
            fn(entryName, entry);
    }
}

}  // namespace se::content
