/*
 * Writes the saved progress to a file or replaces it from one. `addProgressCommands` binds both
 * subcommands to one static `ProgressChoices`, the parse fills it, and `runProgressCommand` acts
 * on it, so they have to run in that order. Either way the store is opened directly, without a
 * game session, and a notice from the opening ends the command before any progress is copied.
 */
#include "apps/school-escape/progress_command.h"

#include <fstream>
#include <iostream>

#include "engine/content/jsonc.h"
#include "engine/store/progress_transfer.h"
#include "engine/store/save_format.h"
#include "engine/store/store_notice.h"

namespace se {

namespace {

struct ProgressChoices {
    // Both stay null until `addProgressCommands` has run, which is why they are tested before
    // being dereferenced.
    CLI::App* exportCommand = nullptr;
    CLI::App* importCommand = nullptr;
    std::filesystem::path file;
};

// Static because CLI11 keeps a reference to `file` from the time the option is added until the
// parse writes to it.
ProgressChoices& choices() {
    static ProgressChoices c;
    return c;
}

// Returns the status along with printing, so that a caller can write `return fail(...)`.
int fail(const std::string& line) {
    std::cerr << "school-escape: " << line << "\n";
    return 2;
}

}  // namespace

void addProgressCommands(CLI::App& cli) {
    ProgressChoices& c = choices();
    c.exportCommand = cli.add_subcommand("export", "Write the saved progress to FILE");
    c.exportCommand->add_option("FILE", c.file, "The file to write")->required();
    c.importCommand =
        cli.add_subcommand("import", "Replace the saved progress by the one exported to FILE");
    c.importCommand->add_option("FILE", c.file, "The exported file")->required();
}

int runProgressCommand(AppContext& app) {
    ProgressChoices& c = choices();
    const bool exporting = c.exportCommand && *c.exportCommand;
    const bool importing = c.importCommand && *c.importCommand;
    if (!exporting && !importing) return -1;

    // The file is read and checked before the save is opened: a refused file touches nothing.
    std::vector<ProgressRow> rows;
    if (importing) {
        const content::FileText in =
            content::readRegularFile(c.file.string(), kMaxProgressFileBytes);
        if (!in.error.empty()) return fail("cannot import " + c.file.string() + ": it " + in.error);
        std::string why;
        auto read = readProgressFile(in.text, app.def->name, &why);
        if (!read) return fail("not imported: " + c.file.string() + ": " + why);
        rows = std::move(*read);
    }

    const SessionConfig config = app.sessionConfig();
    // A configuration that names no store file falls back to the name derived from the game's.
    const std::string name =
        config.storeFile.empty() ? save_format::fileNameForGame(app.def->name) : config.storeFile;
    // Left empty: this command asks for no callbacks from the store.
    StoreSinks sinks;
    StoreNotice found;
    auto store = platformStoreOpener(config.saveDir.string(), name)(std::move(sinks), &found);
    // A save kept aside, or one another copy of the game is playing, is no place to read from
    // or write to.
    if (found) return fail(noticeText(found, app.options.language));

    if (exporting) {
        // An export to `p.txt` is written to `p.txt.new` and then renamed, so an earlier export
        // under that name stays until the new one has been written.
        auto temp = c.file;
        temp += ".new";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << exportProgress(*store, app.def->name);
            if (!out) return fail("cannot write " + temp.string());
        }
        std::error_code ec;
        std::filesystem::rename(temp, c.file, ec);
        if (ec) return fail("cannot write " + c.file.string() + ": " + ec.message());
        std::cout << "school-escape: progress exported to " << c.file.string() << " ("
                  << store->keys().size() << " keys)\n";
        return 0;
    }
    std::string why;
    // A false result is reported as an import that took place with a problem, and still ends with
    // status 2. That status therefore does not mean that the save is unchanged.
    const bool durable = importProgress(*store, rows, &why);
    store->flush();
    if (!durable) return fail("imported, but " + why);
    std::cout << "school-escape: progress imported from " << c.file.string() << " (" << rows.size()
              << " keys)\n";
    return 0;
}

}  // namespace se
