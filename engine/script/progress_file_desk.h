#pragma once
// What the settings panel's export and import buttons do, on every device: the progress written
// out as a progress file (engine/store/progress_transfer.h), or replaced by one. The device only
// carries the file's text: the desktop to and from a fixed file in the save folder, the browser
// as a download and a file the player picks. A damaged or foreign file is refused with a line for
// the player and the progress is left as it was; a good one replaces the progress and takes the
// game back to its title, where Continue plays on from what it holds.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/runtime/runtime.h"

namespace se {

class ProgressFileDesk;

struct ProgressFileDevice {
    // Puts the exported text where the player can take it; false, with the reason, when it
    // could not.
    std::function<bool(const std::string& text, std::string* error)> save;
    // Asks for the file to import. Its text reaches the desk's `imported` at once or later (a
    // browser's file picker answers after the tap), or never when the player picks none.
    std::function<void(ProgressFileDesk& desk)> pick;
};

class ProgressFileDesk final : public RuntimeListener {
  public:
    ProgressFileDesk(Runtime& rt, ProgressStore& store, ProgressFileDevice device)
        : rt_(rt), store_(store), device_(std::move(device)) {}
    void onProgressFile(ProgressFileAction action) override;
    // The text of the file to import, checked before anything of the progress changes.
    void imported(std::string_view text);
    // The file to import could not be read (`why` is for the log).
    void unreadable(const std::string& why);

  private:
    Runtime& rt_;
    ProgressStore& store_;
    ProgressFileDevice device_;
};

// The desktop's file: one fixed name in the save folder, never a path from outside.
inline constexpr const char* kProgressFileName = "school-escape-progress.txt";
// The device that writes the export to `saveDir`/kProgressFileName (whole or not at all) and
// reads the import from there.
ProgressFileDevice saveFolderProgressFiles(std::filesystem::path saveDir);

}  // namespace se
