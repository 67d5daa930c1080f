#pragma once
// Reads the content files of a scene into a SceneDef, checking their shape: unknown keys, wrong
// types, duplicate or missing names. Bindings to behaviours are checked when the runtime builds
// the scene (see engine/runtime/binder.h).

#include <filesystem>
#include <optional>
#include <string>

#include "engine/content/diagnostics.h"
#include "engine/content/scene_def.h"

namespace se::content {

// Loads `rootFile` and every file it includes. Returns nothing when any problem was found; every
// problem is in `diag`.
std::optional<SceneDef> loadScene(const std::filesystem::path& rootFile, Diagnostics& diag);

// The same from text, for tests and fuzzing: `files` maps a file name to its text; the first
// entry named `rootName` is the root.
std::optional<SceneDef> loadSceneFromText(const std::string& rootName,
                                          const std::map<std::string, std::string>& files,
                                          Diagnostics& diag);

}  // namespace se::content
