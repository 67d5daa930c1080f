/*
 * Loads the content first and the settings second, so a settings problem is reported only once the
 * content has loaded, and fills session configurations from the settings it read.
 */
#include "engine/device/web/game_files.h"

#include <ostream>

#include "engine/content/loader.h"

namespace se {

SessionConfig GameFiles::sessionConfig() const {
    SessionConfig config;
    config.settings = settings.values;
    config.simulatedAds = settings.simulatedAds;
    return config;
}

std::optional<GameFiles> loadGameFiles(const std::filesystem::path& root, std::ostream& err) {
    content::Diagnostics diag;
    auto def = content::loadScene(root, diag);
    if (!def) {
        err << diag.text() << "school-escape: the content in " << root.parent_path().string()
            << " has " << diag.list().size() << " problem(s)\n";
        return std::nullopt;
    }
    std::string error;
    // The first parent_path drops the file name, the second its folder:
    // content/school/school.jsonc leads to content/settings.jsonc.
    auto settings = readSettingsFile(root.parent_path().parent_path() / "settings.jsonc", &error);
    if (!settings) {
        err << "school-escape: " << error << "\n";
        return std::nullopt;
    }
    GameFiles files;
    files.def = std::make_unique<content::SceneDef>(std::move(*def));
    files.settings = std::move(*settings);
    return files;
}

}  // namespace se
