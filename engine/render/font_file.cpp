/*
 * Provides a font file's bytes as one read-only block: a private mapping on the desktop, a heap
 * copy under Emscripten. Opening closes whatever was held before, so an object can be reused, but
 * a pointer taken from data() ends with the next open, close or destruction.
 */
#include "engine/render/font_file.h"

#include <fstream>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace se {

FontFile::~FontFile() {
    close();
}

void FontFile::close() {
#if !defined(__EMSCRIPTEN__)
    if (map_) munmap(const_cast<unsigned char*>(map_), size_);
#endif
    map_ = nullptr;
    size_ = 0;
    bytes_.clear();
    bytes_.shrink_to_fit();
}

bool FontFile::open(const std::filesystem::path& path) {
    close();
#if !defined(__EMSCRIPTEN__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A directory can also be opened read-only, and mmap refuses a length of zero, so only a
    // non-empty regular file goes on.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* m =
            mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (m != MAP_FAILED) {
            // A mapping stays valid after its descriptor is closed, so the descriptor need not be
            // kept.
            map_ = static_cast<const unsigned char*>(m);
            size_ = static_cast<std::size_t>(st.st_size);
        }
    }
    ::close(fd);
    return map_ != nullptr;
#else
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The stream was opened at its end, so this position is the file's size.
    const auto end = in.tellg();
    if (end <= 0) return false;
    bytes_.resize(static_cast<std::size_t>(end));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes_.data()), end)) {
        bytes_.clear();
        return false;
    }
    size_ = bytes_.size();
    return true;
#endif
}

}  // namespace se
