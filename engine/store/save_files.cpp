/*
 * Works on a save's paths on disk: builds the file name from a game id, tells links from real
 * files, renames a save together with its journals, narrows permissions and takes the lock. The
 * path tests use symlink_status, so a link is judged as itself and not by its target. Failures are
 * returned as text through the pointer arguments, or dropped where a step is best effort. SaveLock
 * owns the descriptor whose closing frees the lock.
 */
#include "engine/store/save_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace se::save_files {

// An empty id gives "game.db", and ".a/b" gives "_a_b.db": the leading dot and the slash are both
// replaced. With no slash left, the name cannot lead out of the directory it is joined to.
std::string fileNameForGame(std::string_view gameId) {
    std::string name(gameId.empty() ? "game" : gameId);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || (c == '.' && i > 0);
        if (!plain) name[i] = '_';
    }
    return name + ".db";
}

fs::path companion(const fs::path& file, const char* suffix) {
    return fs::path(file.native() + suffix);
}

bool present(const fs::path& path) {
    std::error_code ec;
    // symlink_status, so that even a dangling link counts as taken when choosing a name.
    return fs::exists(fs::symlink_status(path, ec));
}

bool isLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool hasContent(const fs::path& path) {
    std::error_code ec;
    // The type is checked first because file_size follows links and would report the target's
    // size.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return false;
    auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

std::vector<fs::path> saveAndCompanions(const fs::path& file) {
    std::vector<fs::path> sources;
    if (present(file)) sources.push_back(file);
    for (const char* suffix : kCompanions)
        if (present(companion(file, suffix))) sources.push_back(companion(file, suffix));
    return sources;
}

fs::path moveAside(const fs::path& file, const std::vector<fs::path>& sources, const char* tag,
                   std::string* error) {
    constexpr int kMaxKept = 10000;
    for (int n = 1; n <= kMaxKept; ++n) {
        // A number is free only when its companion names are free too. On POSIX, rename silently
        // replaces an existing file, and an old "-wal" beside the new base would be paired with
        // the wrong save.
        fs::path base(file.native() + "." + tag + "-" + std::to_string(n));
        bool taken = present(base);
        for (const char* suffix : kCompanions) taken = taken || present(companion(base, suffix));
        if (taken) continue;

        std::vector<std::pair<fs::path, fs::path>> moved;
        for (const auto& source : sources) {
            // The part after the save's own path is carried over: with file "progress.db", tag
            // "broken" and n = 1, "progress.db-wal" becomes "progress.db.broken-1-wal". Each
            // source must therefore be the file itself or begin with its path.
            fs::path target =
                source == file
                    ? base
                    : fs::path(base.native() + source.native().substr(file.native().size()));
            std::error_code ec;
            fs::rename(source, target, ec);
            if (ec) {
                *error = "cannot rename " + source.string() + " (" + ec.message() + ")";
                // Put back what was already moved: a save whose journal went elsewhere would
                // lose the journal's part of the progress.
                for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
                    std::error_code ignored;
                    fs::rename(it->second, it->first, ignored);
                }
                return {};
            }
            moved.emplace_back(source, target);
        }
        // When only companions were given, this is the first companion's new name, not the base.
        return moved.empty() ? base : moved.front().second;
    }
    *error = "no free name to keep it under";
    return {};
}

void restrictToOwner(const fs::path& path, std::string* warning) {
    // A link is never followed: it could point at any file the player can write.
    if (isLink(path)) return;
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace | fs::perm_options::nofollow, ec);
    if (ec && warning->empty()) {
        *warning = "cannot make " + path.string() + " private to its owner (" + ec.message() + ")";
    }
}

// A rename is sure to survive a power cut only once its directory is flushed. This is best effort:
// a directory that cannot be opened is skipped, and the caller is not told.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

SaveLock SaveLock::take(const fs::path& file, std::string* detail) {
    const fs::path path = companion(file, ".lock");
    SaveLock lock;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A read-only directory cannot hold a new lock file, but an existing one still locks.
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == ENOSPC || errno == EDQUOT))
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *detail = "cannot open the lock " + path.string() + " (" +
                  std::system_category().message(errno) + ")";
        return lock;
    }
    // The object owns the descriptor from here on, so the destructor closes it even when flock
    // fails below.
    lock.fd_ = fd;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock.state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        lock.state_ = State::HeldElsewhere;
        *detail = path.string() + " is held by another copy of the game";
    } else {
        *detail =
            "cannot lock " + path.string() + " (" + std::system_category().message(errno) + ")";
    }
    return lock;
}

// Closing the descriptor releases the flock. The lock file itself stays on disk for the next
// take() to open.
SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock now
// held here.
SaveLock::SaveLock(SaveLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::Unavailable)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    // Without this check, a self-move would close the very descriptor it goes on to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unavailable);
    }
    return *this;
}

}  // namespace se::save_files
