#pragma once
// Where an image the content names is read from: the content folder itself (an installed game,
// where the built drawings sit beside the files that name them), else the build's folder of
// drawings rasterised from content/school/art (a developer build running from the source tree).

#include <filesystem>
#include <string>

namespace se {

std::filesystem::path imagePath(const std::filesystem::path& contentRoot, const std::string& file);

}  // namespace se
