/*
 * Chooses a path by which file exists; when neither does, the content path comes back, so callers
 * must still expect a missing file.
 */
#include "engine/render/art_files.h"

namespace se {

std::filesystem::path imagePath(const std::filesystem::path& contentRoot, const std::string& file) {
    std::error_code ec;
    const std::filesystem::path inContent = contentRoot / file;
#ifdef SE_BUILT_ART_DIR
    // With an error_code, a path that cannot be checked counts as absent instead of throwing.
    if (!std::filesystem::exists(inContent, ec)) {
        const std::filesystem::path built = std::filesystem::path(SE_BUILT_ART_DIR) / file;
        if (std::filesystem::exists(built, ec)) return built;
    }
#endif
    return inContent;
}

}  // namespace se
