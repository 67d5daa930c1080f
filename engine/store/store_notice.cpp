/*
 * Turns a notice from the store into one line of text for the player. noticeText() finds the row
 * for the notice's kind in a constant table, picks the Japanese or the English text and passes it
 * through replace() once for each placeholder. A new kind needs its own row here, because a kind
 * without one yields an empty string.
 */
#include "engine/store/store_notice.h"

#include <array>

namespace se {

namespace {

// {kept} stands for the name the save was kept under, {count} for a number of milestones.
struct NoticeRow {
    // The texts point at string literals, which live for the whole program, so the table can be
    // constexpr and only the chosen line is copied.
    StoreNoticeKind kind;
    const char* en;
    const char* ja;
};

using K = StoreNoticeKind;

// Rows are found by kind, so their order is free. The size must equal the number of rows: an extra
// row does not compile, while a missing one leaves a zeroed row of kind None with null texts,
// which noticeText() would match for None. Both languages of a row must carry the same
// placeholders, or one of them loses the name or the number.
constexpr std::array<NoticeRow, 15> kNotices{{
    {K::CannotSave,
     "Your progress cannot be saved on this device, so it will be kept only until the game is "
     "closed.",
     "この端末には進行状況を保存できません。ゲームを閉じるまでのあいだだけ保持されます。"},
    {K::ReadOnly,
     "Your progress cannot be saved on this device right now; what was saved before is loaded, "
     "and new progress will be kept only until the game is closed.",
     "いまはこの端末に進行状況を保存できません。前回までのセーブを読み込みました。新しい進行状況"
     "はゲームを閉じるまでのあいだだけ保持されます。"},
    {K::AlreadyOpen,
     "The game is already open on this save in another window; this copy shows what was saved, "
     "and new progress made here will be kept only until it is closed.",
     "このセーブはすでに別のウィンドウのゲームで開かれています。ここには保存済みの進行状況を表示"
     "し、ここでの新しい進行状況は閉じるまでのあいだだけ保持されます。"},
    {K::InUse,
     "Your saved progress is in use by another copy of the game and was left as it is; new "
     "progress will be kept only until the game is closed.",
     "セーブデータは別のゲームで使用中のため、そのままにしました。新しい進行状況はゲームを閉じる"
     "までのあいだだけ保持されます。"},
    {K::Unreadable,
     "Your saved progress could not be read; it was kept as {kept} and a new save was started.",
     "セーブデータを読み込めませんでした。{kept} として残し、新しいセーブを始めました。"},
    {K::UnreadableLeft,
     "Your saved progress could not be read and was left as it is; new progress will be kept "
     "only until the game is closed.",
     "セーブデータを読み込めなかったため、そのままにしました。新しい進行状況はゲームを閉じるまで"
     "のあいだだけ保持されます。"},
    {K::UnreadableKeptNoNew,
     "Your saved progress could not be read; it was kept as {kept}, and new progress will be "
     "kept only until the game is closed.",
     "セーブデータを読み込めませんでした。{kept} として残しました。新しい進行状況はゲームを閉じ"
     "るまでのあいだだけ保持されます。"},
    {K::Newer,
     "Your saved progress comes from a newer version of the game; it was kept as {kept} and a "
     "new save was started.",
     "セーブデータは新しいバージョンのゲームのものです。{kept} として残し、新しいセーブを始めま"
     "した。"},
    {K::NewerLeft,
     "Your saved progress comes from a newer version of the game and was left as it is; new "
     "progress will be kept only until the game is closed.",
     "セーブデータは新しいバージョンのゲームのものなので、そのままにしました。新しい進行状況は"
     "ゲームを閉じるまでのあいだだけ保持されます。"},
    {K::NewerKeptNoNew,
     "Your saved progress comes from a newer version of the game; it was kept as {kept}, and new "
     "progress will be kept only until the game is closed.",
     "セーブデータは新しいバージョンのゲームのものです。{kept} として残しました。新しい進行状況"
     "はゲームを閉じるまでのあいだだけ保持されます。"},
    {K::PartlyUnreadable,
     "Part of your saved progress could not be read; the save was kept as {kept}, and the rest "
     "of it was loaded.",
     "セーブデータの一部を読み込めませんでした。セーブを {kept} として残し、読み込めた分を読み"
     "込みました。"},
    {K::PartlyUnreadableLeft,
     "Part of your saved progress could not be read; the rest of it is loaded, and new progress "
     "will be kept only until the game is closed.",
     "セーブデータの一部を読み込めませんでした。読み込めた分を読み込みました。新しい進行状況は"
     "ゲームを閉じるまでのあいだだけ保持されます。"},
    {K::NotSaving,
     "Your progress is not being saved right now (the device is full or cannot be written); the "
     "game keeps it and keeps trying.",
     "いま進行状況を保存できません（端末の空きがないか、書き込めません）。進行状況は保持したまま"
     "保存を試み続けます。"},
    {K::SavingAgain, "Your progress is being saved again.",
     "進行状況をふたたび保存できるようになりました。"},
    {K::LostAtClose,
     "{count} step(s) of your progress could not be saved and are lost now that the game closes.",
     "進行状況のうち {count} 件を保存できなかったため、ゲームを閉じると失われます。"},
}};

// Only the first occurrence is replaced, so a text may use each placeholder once. A text without
// the field is left unchanged, which lets the caller try both placeholders on every row.
void replace(std::string& text, std::string_view field, const std::string& value) {
    if (auto at = text.find(field); at != std::string::npos) text.replace(at, field.size(), value);
}

}  // namespace

std::string noticeText(const StoreNotice& notice, std::string_view language) {
    for (const NoticeRow& row : kNotices) {
        if (row.kind != notice.kind) continue;
        // The match is exact: "ja" selects Japanese, while a tag such as "ja-JP" falls back to
        // English.
        std::string text = language == "ja" ? row.ja : row.en;
        // Rows that mention {kept} rely on keptAs being set; an empty name would leave a gap in
        // the sentence.
        replace(text, "{kept}", notice.keptAs);
        // For LostAtClose with a count of 3, "{count} step(s)" becomes "3 step(s)".
        replace(text, "{count}", std::to_string(notice.count));
        return text;
    }
    // None has no row in the table, so it ends here with an empty line, meaning that there is
    // nothing to show.
    return {};
}

}  // namespace se
