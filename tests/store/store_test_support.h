#pragma once
// Helpers shared by the store tests: a private temporary directory per test, raw file access, a
// plain SQLite connection for looking at or crafting save files, and a way to make a directory
// read-only even for root.

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/sqlite_progress_store.h"

namespace se::test {

namespace fs = std::filesystem;

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "se-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The contents of every regular file directly in dir, by file name.
inline std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files.emplace(entry.path().filename().string(), readBytes(entry.path()));
        }
    }
    return files;
}

inline unsigned modeOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// A plain connection, independent of the store, for checking what is on disk.
class RawDb {
  public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + file.string());
        }
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Returns SQLite's result code, so that a test can expect a failure.
    int exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The first column of every row, as text.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out.emplace_back(text == nullptr ? "" : text);
        }
        sqlite3_finalize(stmt);
        return out;
    }
    std::string scalar(const std::string& sql) {
        auto rows = column(sql);
        return rows.empty() ? std::string() : rows.front();
    }

  private:
    sqlite3* db_ = nullptr;
};

// Runs body in a child process and returns the child's exit status. The body ends with _exit(),
// so that its store dies without any destructor, the way the game dies when the phone kills it.
inline int runAndDie(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes a directory refuse new entries. chmod is enough for an ordinary user; tests also run as
// root, who ignores the mode, so the guard then sets the immutable attribute. engaged() is false
// when neither works, and the test should skip.
class ReadOnlyDir {
  public:
    explicit ReadOnlyDir(fs::path dir) : dir_(std::move(dir)) {
        ::chmod(dir_.c_str(), 0555);
        if (refusesNewFiles()) {
            engaged_ = true;
            return;
        }
        immutable_ = setImmutable(true);
        engaged_ = immutable_ && refusesNewFiles();
    }
    ~ReadOnlyDir() {
        if (immutable_) setImmutable(false);
        ::chmod(dir_.c_str(), 0700);
    }
    ReadOnlyDir(const ReadOnlyDir&) = delete;
    ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

    bool engaged() const { return engaged_; }

  private:
    bool refusesNewFiles() const {
        fs::path probe = dir_ / ".probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }
    bool setImmutable(bool on) const {
        int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    fs::path dir_;
    bool engaged_ = false;
    bool immutable_ = false;
};

// Opens the store on `dir` and closes it again: it must take what it finds there for a fresh save,
// without a word to the player, no keys and a first write that succeeds.
inline void expectFreshSave(const fs::path& dir) {
    std::string notice = "stale";
    auto store = SqliteProgressStore::open(dir, &notice);
    EXPECT_EQ(notice, "");
    ASSERT_FALSE(store->inMemoryOnly());
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(store->write("doesHaveStart", true));
}

// A table of broken saves, each case on a save directory of its own: the store is opened on it
// the way the game opens it, with the notice for the player and the log's warnings kept.
template <class Case>
class SaveCaseTest : public ::testing::TestWithParam<Case> {
  protected:
    std::unique_ptr<SqliteProgressStore> openStore() {
        return SqliteProgressStore::open(
            dir_.path(), &notice_, [this](std::string_view line) { warnings_.emplace_back(line); });
    }
    // Closes `store` and opens the save again: it opens without a word and holds just `keys`.
    void expectReopensHolding(std::unique_ptr<SqliteProgressStore>& store,
                              const std::vector<std::string>& keys) {
        store.reset();
        std::string notice;
        auto reopened = SqliteProgressStore::open(dir_.path(), &notice);
        EXPECT_EQ(notice, "");
        EXPECT_EQ(reopened->keys(), keys);
    }

    TempDir dir_;
    std::string notice_;
    std::vector<std::string> warnings_;
};

}  // namespace se::test
