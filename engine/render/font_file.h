#pragma once
// The bytes of the font file. The Noto CJK collection is some 19 MB, of which the game touches the
// tables and the few hundred glyphs it draws: on the desktop the file is mapped, so only those
// pages are ever read in; the browser, which has no mapping of its files, reads it whole.

#include <cstddef>
#include <filesystem>
#include <vector>

namespace se {

class FontFile {
  public:
    FontFile() = default;
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // False, and empty, when the file cannot be read.
    bool open(const std::filesystem::path& path);
    void close();
    const unsigned char* data() const { return map_ ? map_ : bytes_.data(); }
    std::size_t size() const { return size_; }

  private:
    const unsigned char* map_ = nullptr;
    std::size_t size_ = 0;
    std::vector<unsigned char> bytes_;
};

}  // namespace se
