#include "engine/script/progress_file_desk.h"

#include <fstream>

#include "engine/content/jsonc.h"
#include "engine/store/progress_transfer.h"

namespace se {

void ProgressFileDesk::onProgressFile(ProgressFileAction action) {
    if (action == ProgressFileAction::Import) {
        if (device_.pick) device_.pick(*this);
        return;
    }
    std::string why;
    if (!device_.save || !device_.save(exportProgress(store_, rt_.def().name), &why)) {
        rt_.log().warning("progress file: not exported: " + why);
        rt_.tell("ui.progressNotExported");
        return;
    }
    rt_.log().info("progress file: exported (" + std::to_string(store_.keys().size()) + " keys)");
    rt_.tell("ui.progressExported");
}

void ProgressFileDesk::imported(std::string_view text) {
    std::string why;
    const auto rows = readProgressFile(text, rt_.def().name, &why);
    if (!rows) {
        unreadable(why);
        return;
    }
    const bool durable = importProgress(store_, *rows, &why);
    rt_.log().info("progress file: imported (" + std::to_string(rows->size()) + " keys)");
    if (!durable) rt_.log().warning("progress file: imported, but " + why);
    // The game in play still holds the old progress: from the title, Continue reads the new.
    rt_.loadScene(rt_.def().name);
    rt_.tell("ui.progressImported");
}

void ProgressFileDesk::unreadable(const std::string& why) {
    rt_.log().warning("progress file: not imported: " + why);
    rt_.tell("ui.progressRefused");
}

ProgressFileDevice saveFolderProgressFiles(std::filesystem::path saveDir) {
    const std::filesystem::path file = saveDir / kProgressFileName;
    ProgressFileDevice d;
    d.save = [file](const std::string& text, std::string* error) {
        auto temp = file;
        temp += ".new";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            out.flush();
            if (!out) {
                *error = "cannot write " + temp.string();
                return false;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, file, ec);
        if (ec) *error = "cannot write " + file.string() + ": " + ec.message();
        return !ec;
    };
    d.pick = [file](ProgressFileDesk& desk) {
        const content::FileText in = content::readRegularFile(file.string(), kMaxProgressFileBytes);
        if (!in.error.empty())
            desk.unreadable(file.string() + ": it " + in.error);
        else
            desk.imported(in.text);
    };
    return d;
}

}  // namespace se
