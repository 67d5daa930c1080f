#pragma once
// One sheet per lock of the School: the lock's own view and every view whose drawings tell its
// answer, as the player sees them, under the lock's name alone. Given to someone who has never
// played, the sheets show whether the pictures alone tell each answer.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/render/contact_sheet.h"

namespace se {

struct ClueSheetRow {
    const char* file;  // the sheet's file name, without ".png"
    const char* en;    // the lock as a player names it
    const char* ja;
    std::vector<const char*> views;  // tour pictures: the lock's view first, then its clues
};

const std::vector<ClueSheetRow>& clueSheetRows();

// The sheet of one lock from the tour's pictures (by caption); the views it lacks are added to
// `missing`.
Image clueSheet(const ClueSheetRow& row, const std::vector<SheetEntry>& pictures,
                const std::string& language, Font& font, std::vector<std::string>* missing);

// Every lock's sheet into `dir`; returns the number of problems, each told on `err`.
int writeClueSheets(const std::filesystem::path& dir, const std::vector<SheetEntry>& pictures,
                    const std::string& language, Font& font, std::ostream& err);

}  // namespace se
