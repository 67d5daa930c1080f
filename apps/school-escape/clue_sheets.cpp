/*
 * Builds one picture sheet per lock from pictures the caller has already taken. A fixed table ties
 * each lock's two names and file name to a list of view names, which are matched exactly against
 * the captions of those pictures. clueSheet gathers the matches for one row, lays them in a grid
 * and puts the lock's name on it; writeClueSheets does this for each row and saves the results. A
 * view without a picture is reported and counted, but does not stop its sheet or the later ones.
 */
#include "apps/school-escape/clue_sheets.h"

#include <ostream>

#include "apps/school-escape/tour_close_ups.h"

namespace se {

namespace {

constexpr int kColumns = 3;
constexpr int kTitleSize = 64;
constexpr int kNumberSize = 96;

// A still of a moment stands under its number, the order the game shows it in.
Image numbered(const std::string& shot, const Image& image, Font& font) {
    // The first moment with this shot gives the number; a picture that belongs to no moment goes
    // on the sheet as it is.
    for (const Moment& m : kMoments)
        if (shot == m.shot) return titledSheet(m.number, image, kNumberSize, font);
    return image;
}

}  // namespace

// One row per lock: where the player enters its answer, then where the drawings tell it.
const std::vector<ClueSheetRow>& clueSheetRows() {
    // Built on the first call and shared by reference afterwards. The order of the views is their
    // order on the sheet, and one view may serve several locks: BijyutuPureto stands in three
    // rows.
    static const std::vector<ClueSheetRow> rows = {
        {"01-safe",
         "The safe's four buttons",
         "金庫の四つのボタン",
         {"Kinko", "FiveClass", "Syokuinsitu", "BijyutuPureto", "OngakuPureto", "StepTreeFall1",
          "StepTreeFall2", "StepTreeFall3", "StepTreeFall4", "StepTreeFall5"}},
        {"02-name-lamps",
         "The names on the 5-1 blackboard",
         "5-1の黒板の名前",
         {"RightTallShort", "RightKoku", "RightAnimal", "RightPen", "RightNiwatori", "RightCat",
          "RightBear", "RightRabit", "Test"}},
        {"03-document-case", "The document case", "書類ケース", {"CaseQ", "Test"}},
        {"04-drawer-eyes",
         "The eyes on the lower drawer",
         "下の引き出しの目",
         {"StepDownTan", "RightNigaoe"}},
        {"05-drawer-letters",
         "The letter dials of the upper drawer",
         "上の引き出しの文字ダイヤル",
         {"StepUpTan", "WoodCas", "Cas", "Soda", "Cola", "Milk"}},
        {"06-bin-padlock", "The padlock on the bin", "ゴミ箱の南京錠", {"Nankin", "SikenBika"}},
        {"07-test-tubes", "The test tubes", "試験管", {"SikenBika"}},
        {"08-device-switches",
         "The device's five switches",
         "装置の五つのスイッチ",
         {"Device", "OngakuPureto", "OngakuIn", "GhostKoku", "BijyutuPureto", "BijyutuIn"}},
        {"09-mask-glasses",
         "The glasses for the Noh mask",
         "能面のめがね",
         {"ManekiT", "BijyutuPureto", "GhostKoku", "Otosimono", "Glasses"}},
        {"10-stone-hand", "The giant stone hand", "巨大な石の手", {"StepHand", "StepHandSign"}},
        {"11-toilet-padlock",
         "The keyboard padlock on the toilet door",
         "トイレのドアの鍵盤の南京錠",
         {"ToiletNan", "PianoKen"}},
        {"12-piano", "The piano", "ピアノ", {"PianoKen", "Doremi", "SheetMusic", "StepTree"}},
        {"13-pencil-lock",
         "The holes in the box lid",
         "箱のふたの穴",
         {"EnBox", "ToiletPura", "Pencil"}},
        {"14-finger-rings",
         "The rings on the stalls' hands",
         "個室の手の指輪",
         {"TRightHand", "TCenterHand", "TLeftHand", "ToiletDR", "ToiletDC", "ToiletDL", "Kaiga",
          "KaigaPeel1", "KaigaPeel2"}},
    };
    return rows;
}

// `missing` may be null when the caller does not want the names; they are appended, so what it
// already holds stays.
Image clueSheet(const ClueSheetRow& row, const std::vector<SheetEntry>& pictures,
                const std::string& language, Font& font, std::vector<std::string>* missing) {
    std::vector<SheetEntry> views;
    int width = 0;
    for (const char* view : row.views) {
        const SheetEntry* found = nullptr;
        // The search runs to the end, so of two pictures with the same caption the later one is
        // used.
        for (const auto& p : pictures)
            if (p.caption == view) found = &p;
        // A picture of zero width counts as missing, just like one that was not found.
        if (!found || found->image.width == 0) {
            if (missing) missing->emplace_back(view);
            continue;
        }
        // No captions: the lock's name is the only word a newcomer is given.
        views.push_back({"", numbered(view, found->image, font)});
        // Measured on the picture before its number is added; the widest one sets the cell width
        // for the whole grid.
        width = std::max(width, found->image.width);
    }
    // Ten views give 3 columns and two give 2; with no view found, min gives 0 and max lifts it to
    // 1.
    const int columns = std::max(1, std::min(kColumns, static_cast<int>(views.size())));
    // The floor of 90 keeps the cell width positive when no picture was found.
    const Image grid = contactSheet(views, columns, std::max(width, 90), font);
    // Any language other than "ja" gets the English name.
    return titledSheet(language == "ja" ? row.ja : row.en, grid, kTitleSize, font);
}

int writeClueSheets(const std::filesystem::path& dir, const std::vector<SheetEntry>& pictures,
                    const std::string& language, Font& font, std::ostream& err) {
    // With the error code the call does not throw on a failed folder, and a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err << "school-escape: cannot make " << dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    int problems = 0;
    for (const auto& row : clueSheetRows()) {
        std::vector<std::string> missing;
        const Image sheet = clueSheet(row, pictures, language, font, &missing);
        for (const auto& view : missing)
            err << "school-escape: the sheet " << row.file << " has no picture of " << view << "\n";
        // Each missing view is one problem, and a failed save adds one more: a row lacking two
        // pictures whose file cannot be written adds 3.
        problems += static_cast<int>(missing.size());
        std::string why;
        if (!savePng(dir / (std::string(row.file) + ".png"), sheet, &why)) {
            err << "school-escape: " << why << "\n";
            ++problems;
        }
    }
    return problems;
}

}  // namespace se
