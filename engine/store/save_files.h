#pragma once
// The files of a save on disk: the save itself, the companions SQLite keeps beside it, moving
// them aside under a free name, the lock that keeps a second copy of the game off a save, and
// the checks that keep the store from following a link out of the save directory.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace se::save_files {

namespace fs = std::filesystem;

// Files SQLite keeps beside a save. A save moved aside takes them along, since the journal may
// hold the most recent part of the progress.
inline constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path companion(const fs::path& file, const char* suffix);
// The save file of a game: its id with ".db", any character that does not belong in a file
// name (anything but letters, digits, '_', '-' and an inner '.') written as '_'.
std::string fileNameForGame(std::string_view gameId);

// Anything at path, a dangling link included.
bool present(const fs::path& path);
bool isLink(const fs::path& path);
// A regular file (not a link) with at least one byte.
bool hasContent(const fs::path& path);

// Moves the given files (the save and/or its companions, named from `file`) to the first free
// name file.<tag>-N (companions to file.<tag>-N-wal and so on). Returns the name the first of
// them took, or an empty path and *error when nothing could be moved; a failed move undoes the
// ones already made.
fs::path moveAside(const fs::path& file, const std::vector<fs::path>& sources, const char* tag,
                   std::string* error);
// The save and every companion present.
std::vector<fs::path> saveAndCompanions(const fs::path& file);

// Sets the mode to 0600 unless the path is a link; the first failure goes to *warning.
void restrictToOwner(const fs::path& path, std::string* warning);
void syncDirectory(const fs::path& dir);

// An exclusive lock on file.lock, held as long as the object lives and released by the system
// when the process dies, so a killed game never leaves its save locked.
class SaveLock {
  public:
    enum class State { Held, HeldElsewhere, Unavailable };
    SaveLock() = default;
    // Never waits: another holder gives HeldElsewhere at once.
    static SaveLock take(const fs::path& file, std::string* detail);
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace se::save_files
