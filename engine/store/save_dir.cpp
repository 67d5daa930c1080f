#include "engine/store/save_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace se {

namespace {

// An environment variable counts only when it holds an absolute path: the XDG rules say a
// relative value is invalid and must be ignored, and a relative save directory would move with
// the current directory from one launch to the next.
std::filesystem::path absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path homeDir() {
    if (auto home = absoluteFromEnv("HOME"); !home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr) {
        std::filesystem::path path(entry->pw_dir);
        if (path.is_absolute()) return path;
    }
    return {};
}

}  // namespace

std::filesystem::path defaultSaveDir(std::string_view game) {
    if (auto dataHome = absoluteFromEnv("XDG_DATA_HOME"); !dataHome.empty()) {
        return dataHome / game;
    }
    auto home = homeDir();
    if (home.empty()) return {};
    return home / ".local" / "share" / game;
}

}  // namespace se
