#pragma once
// What every wasm entry point loads before it plays: the content and the settings of the build
// beside it. Problems are printed, every one, and the result is empty.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "engine/content/scene_def.h"
#include "engine/script/session.h"
#include "engine/settings/settings.h"

namespace se {

struct GameFiles {
    std::unique_ptr<content::SceneDef> def;
    Settings settings;
    // A session configuration for these files; the caller adds the store and the seed.
    SessionConfig sessionConfig() const;
};

// `root` is the scene's root file (content/school/school.jsonc); the settings are
// content/settings.jsonc beside its folder.
std::optional<GameFiles> loadGameFiles(const std::filesystem::path& root, std::ostream& err);

}  // namespace se
