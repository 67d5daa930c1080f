#include "apps/school-escape/explore_puzzles.h"

#include <algorithm>
#include <array>

#include "game/puzzles/lamp_lock_members.h"

namespace se {

const char* entryName(PuzzleEntry entry) {
    switch (entry) {
        case PuzzleEntry::Right:
            return "right";
        case PuzzleEntry::Other:
            return "other right";
        case PuzzleEntry::Wrong:
            return "wrong";
        case PuzzleEntry::HalfDone:
            return "half done";
    }
    return "";
}

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Drops the moves that tap nothing; a half-done entry is the first half of the right one.
std::vector<PuzzleMove> withHalf(std::vector<PuzzleMove> moves, std::vector<std::string> half) {
    moves.push_back({PuzzleEntry::HalfDone, std::move(half)});
    std::erase_if(moves, [](const PuzzleMove& m) { return m.ops.empty(); });
    return moves;
}

// The cycling-lamp locks. A lamp's state is read from its material, which each state has its own
// of; an inert twin ("KanQF") shares its working lock's row.
const LampLockMember* lampRow(const Behaviour& b) {
    const std::string_view type = b.typeName();
    for (const auto& row : kLampLocks) {
        const std::string_view name = row.name;
        if (type == name ||
            (type.size() == name.size() + 1 && startsWith(type, name) && type.back() == 'F'))
            return &row;
    }
    return nullptr;
}

}  // namespace

bool isInertTwin(const Behaviour& b) {
    const LampLockMember* row = lampRow(b);
    return row != nullptr && dynamic_cast<const LampLock*>(&b) != nullptr &&
           std::string_view(b.typeName()) != row->name;
}

namespace {

bool coversLampLock(const Behaviour& b) {
    return dynamic_cast<const LampLock*>(&b) != nullptr && lampRow(b) != nullptr;
}

bool isLamp(const Behaviour&, std::string_view op) {
    return startsWith(op, "PushButtonLamp");
}

std::vector<PuzzleMove> lampLockMoves(const Runtime& rt, const Behaviour& b) {
    const auto& lock = dynamic_cast<const LampLock&>(b);
    const LampLockMember& row = *lampRow(b);
    const auto lamps = static_cast<std::size_t>(row.lamps);
    if (lock.buttonLamp.size() < lamps || isInertTwin(b)) return {};
    const auto next = [&](int s) { return s + 1 > row.states - 1 ? row.afterLast : s + 1; };
    std::vector<int> state(lamps, -1);
    for (std::size_t k = 0; k < lamps; ++k) {
        const MaterialId shown = rt.material(lock.buttonLamp[k].id());
        for (std::size_t m = 0; m < lock._material.size(); ++m)
            if (lock._material[m].id == shown) state[k] = static_cast<int>(m);
        if (state[k] < 0) return {};  // a lamp in no state of the lock: left alone
    }
    // The taps that bring lamps [0, upTo) to their solution; the wrong entry puts the first lamp
    // one past its own, and goes first, so that the lock never shows its solution on the way.
    const auto entry = [&](std::size_t upTo, bool wrong) {
        std::vector<std::string> ops;
        for (std::size_t k = 0; k < upTo; ++k) {
            int want = row.solution[k];
            if (wrong && k == 0) want = next(want);
            for (int s = state[k], taps = 0; s != want && taps <= row.states; ++taps) {
                ops.push_back("PushButtonLamp" + std::to_string(k + 1));
                s = next(s);
            }
        }
        return ops;
    };
    return withHalf(
        {{PuzzleEntry::Right, entry(lamps, false)}, {PuzzleEntry::Wrong, entry(lamps, true)}},
        entry((lamps + 1) / 2, false));
}

// The puzzles that follow a sequence of presses, where a press out of turn starts the sequence
// again: the entries are the same from any state. Each row is one group of inputs that a player
// enters in one close-up.
struct PressRow {
    const char* type;
    std::vector<std::string> inputs, right, wrong;
};
const std::vector<PressRow>& pressRows() {
    // clang-format off
    static const std::vector<PressRow> rows = {
        // type        inputs                                               right                                  wrong
        {"NigaoeQ",   {"PushButtonLeft", "PushButtonCenter", "PushButtonRight"},
                      {"PushButtonRight", "PushButtonCenter", "PushButtonCenter", "PushButtonLeft", "PushButtonLeft"},
                      {"PushButtonRight", "PushButtonCenter", "PushButtonLeft"}},
        {"KinkoQ",    {"PushButtonZero", "PushButtonOne", "PushButtonTwo", "PushButtonThree"},
                      {"PushButtonTwo", "PushButtonThree", "PushButtonZero", "PushButtonOne", "PushButtonTwo"},
                      {"PushButtonTwo", "PushButtonThree", "PushButtonZero", "PushButtonOne", "PushButtonOne"}},
        {"DoremiQ",   {"PushButtonDo", "PushButtonRe", "PushButtonMi", "PushButtonFa", "PushButtonSo", "PushButtonRa", "PushButtonSi"},
                      {"PushButtonSi", "PushButtonMi", "PushButtonSo", "PushButtonRa"},
                      {"PushButtonSi", "PushButtonMi", "PushButtonSo", "PushButtonDo"}},
        // A finger button puts its hand's ring on that finger, so each hand is a group of its own.
        {"RingQ",     {"PushButtonRHito", "PushButtonRNaka", "PushButtonRKusu", "PushButtonRKoyu"}, {"PushButtonRNaka"}, {"PushButtonRHito"}},
        {"RingQ",     {"PushButtonCHito", "PushButtonCNaka", "PushButtonCKusu", "PushButtonCKoyu"}, {"PushButtonCHito"}, {"PushButtonCNaka"}},
        {"RingQ",     {"PushButtonLHito", "PushButtonLNaka", "PushButtonLKusu", "PushButtonLKoyu"}, {"PushButtonLKoyu"}, {"PushButtonLKusu"}},
        {"RingQ",     {"PushButtonRHitoF", "PushButtonRNakaF", "PushButtonRKusuF", "PushButtonRKoyuF"}, {"PushButtonRNakaF"}, {"PushButtonRHitoF"}},
        {"RingQ",     {"PushButtonCHitoF", "PushButtonCNakaF", "PushButtonCKusuF", "PushButtonCKoyuF"}, {"PushButtonCHitoF"}, {"PushButtonCNakaF"}},
        {"RingQ",     {"PushButtonLHitoF", "PushButtonLNakaF", "PushButtonLKusuF", "PushButtonLKoyuF"}, {"PushButtonLKoyuF"}, {"PushButtonLKusuF"}},
        // The stand takes a tube and then a place; no arrangement is wrong, so two are tried.
        {"SikenkanB", {"PushButtonRed", "PushButtonGreen", "PushButtonBlue", "PushButtonUp", "PushButtonCenter", "PushButtonDown"},
                      {"PushButtonRed", "PushButtonUp", "PushButtonGreen", "PushButtonCenter", "PushButtonBlue", "PushButtonDown"},
                      {"PushButtonBlue", "PushButtonUp", "PushButtonGreen", "PushButtonCenter", "PushButtonRed", "PushButtonDown"}},
    };
    // clang-format on
    return rows;
}

bool coversPress(const Behaviour& b) {
    const auto& rows = pressRows();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const PressRow& r) { return std::string_view(r.type) == b.typeName(); });
}

bool isPressInput(const Behaviour& b, std::string_view op) {
    for (const auto& r : pressRows())
        if (std::string_view(r.type) == b.typeName() &&
            std::find(r.inputs.begin(), r.inputs.end(), op) != r.inputs.end())
            return true;
    return false;
}

std::vector<PuzzleMove> pressMoves(const Runtime&, const Behaviour& b) {
    std::vector<PuzzleMove> out;
    for (const auto& r : pressRows()) {
        if (std::string_view(r.type) != b.typeName()) continue;
        const auto half = std::vector<std::string>(
            r.right.begin(), r.right.begin() + static_cast<std::ptrdiff_t>(r.right.size() / 2));
        for (auto& m :
             withHalf({{PuzzleEntry::Right, r.right}, {PuzzleEntry::Wrong, r.wrong}}, half))
            out.push_back(std::move(m));
    }
    return out;
}

// The ghost-banishing device's five switches, each up or down; two rows of them each banish a
// ghost. The switches' positions are the device's values "One" to "Five".
constexpr std::array<const char*, 5> kSwitchValues = {"One", "Two", "Three", "Four", "Five"};
constexpr std::array<int, 5> kBlueSetting = {0, 1, 1, 0, 1}, kRedSetting = {1, 1, 0, 0, 1};

bool coversSwitches(const Behaviour& b) {
    return std::string_view(b.typeName()) == "SoutiQ";
}

std::vector<PuzzleMove> switchMoves(const Runtime&, const Behaviour& b) {
    std::array<int, 5> now{};
    for (std::size_t k = 0; k < now.size(); ++k) {
        const ValueEntry* v = b.registry().findValue(kSwitchValues[k]);
        if (!v || v->kind != ValueKind::Int) return {};
        now[k] = *static_cast<const int*>(v->target);
    }
    const auto set = [&](std::array<int, 5> want, std::size_t upTo) {
        std::vector<std::string> ops;
        for (std::size_t k = 0; k < upTo; ++k)
            if (now[k] != want[k]) ops.push_back("PushButtonLamp" + std::to_string(k + 1));
        return ops;
    };
    std::array<int, 5> wrong = kBlueSetting;
    wrong[4] = 1 - wrong[4];
    return withHalf({{PuzzleEntry::Right, set(kBlueSetting, 5)},
                     {PuzzleEntry::Other, set(kRedSetting, 5)},
                     {PuzzleEntry::Wrong, set(wrong, 5)}},
                    set(kBlueSetting, 3));
}

}  // namespace

const std::vector<PuzzleKind>& puzzleKinds() {
    static const std::vector<PuzzleKind> kinds = {
        // kind                 covers          its inputs    its entries now
        {"lamp lock", coversLampLock, isLamp, lampLockMoves},
        {"press sequence", coversPress, isPressInput, pressMoves},
        {"switch row", coversSwitches, isLamp, switchMoves},
    };
    return kinds;
}

const PuzzleKind* puzzleKindOf(const Behaviour& b) {
    for (const auto& kind : puzzleKinds())
        if (kind.covers(b)) return &kind;
    return nullptr;
}

}  // namespace se
