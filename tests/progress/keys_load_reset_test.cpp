// Reading the keys back on continue, and the data reset.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/inventory/item_scene.h"

namespace se {
namespace {

using test::ItemScene;

// The 41 load operations and the key each reads; a flag bears its key's name.
const std::vector<std::pair<std::string, std::string>> kLoads = {
    {"LoadChoke", "doesHaveChoke"},       {"LoadRed", "doesHaveRed"},
    {"LoadHandle", "doesHaveHandle"},     {"LoadHandleOn", "doesHaveHandleOn"},
    {"LoadBuhin", "doesHaveBuhin"},       {"LoadBuhinOn", "doesHaveBuhinOn"},
    {"LoadHandleT", "doesHaveHandleT"},   {"LoadHead", "doesHaveHead"},
    {"LoadNankin", "doesHaveNankin"},     {"LoadHammer", "doesHaveHammer"},
    {"LoadHammerOn", "doesHaveHammerOn"}, {"LoadNend", "doesHaveNend"},
    {"LoadNendOn", "doesHaveNendOn"},     {"LoadHandOn", "doesHaveHandOn"},
    {"LoadSouti", "doesHaveSouti"},       {"LoadSoutiB", "doesHaveSoutiB"},
    {"LoadKenban", "doesHaveKenban"},     {"LoadEn", "doesHaveEn"},
    {"LoadKey", "doesHaveKey"},           {"LoadKeyOn", "doesHaveKeyOn"},
    {"LoadHou", "doesHaveHou"},           {"LoadHasami", "doesHaveHasa"},
    {"LoadHasaHimo", "doesHaveHasaHimo"}, {"LoadJyaOn", "doesHaveJyaOn"},
    {"LoadHimo", "doesHaveHimo"},         {"LoadSoul", "doesHaveSoul"},
    {"LoadHasaHuku", "doesHaveHasaHuku"}, {"LoadJya", "doesHaveJya"},
    {"LoadHouH", "doesHaveHouH"},         {"LoadGaku", "doesHaveGaku"},
    {"LoadBuhinB", "doesHaveBuhinB"},     {"LoadBuhinBOn", "doesHaveBuhinBOn"},
    {"LoadSoutiR", "doesHaveSoutiR"},     {"LoadHagasi", "doesHaveHagasi"},
    {"LoadMegane", "doesHaveMegane"},     {"LoadZoukin", "doesHaveZou"},
    {"LoadWZoukin", "doesHaveWZou"},      {"LoadWZoukinOn", "doesHaveWZouOn"},
    {"LoadNomi", "doesHaveNomi"},         {"LoadNomiOn", "doesHaveNomiOn"},
    {"LoadSaisyo", "doesHaveStart"},
};

// Every flag of the game manager, by name, as the dumps see it.
std::vector<std::pair<std::string, bool*>> flags(Item& item) {
    std::vector<std::pair<std::string, bool*>> out;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The pointers lead into the item itself: writing through them sets the real flags, and
    // they must not be used after the item is gone.
    for (const ValueEntry& v : item.registry().values)
        if (v.kind == ValueKind::Bool && v.name.rfind("doesHave", 0) == 0)
            out.emplace_back(v.name, static_cast<bool*>(v.target));
    return out;
}

void loadAll(ItemScene& s) {
    // Only the operation names are used here. They cannot be derived from the keys: LoadHasami
    // reads doesHaveHasa and LoadSaisyo reads doesHaveStart.
    for (const auto& [op, key] : kLoads) s.call(op);
}

TEST(KeyLoads, NothingStoredLeavesEveryFlagFalse) {
    ItemScene s;
    loadAll(s);
    for (const auto& [name, flag] : flags(s.item())) EXPECT_FALSE(*flag) << name;
}

TEST(KeyLoads, EachLoadRaisesOnlyTheFlagOfAStoredKey) {
    ItemScene s;
    for (const auto& [op, key] : kLoads) {
        SCOPED_TRACE(op);
        // One scene serves all turns, so the flag raised for the previous key is cleared by hand.
        for (const auto& [name, flag] : flags(s.item())) *flag = false;
        // Replaces the whole content, leaving this key as the only one stored. All loads then run,
        // so a load that reads a wrong key raises a second flag or misses its own.
        s.f.store().values = {{key, true}};
        loadAll(s);
        for (const auto& [name, flag] : flags(s.item())) EXPECT_EQ(*flag, name == key) << name;
    }
}

TEST(KeyLoads, TheBroomOnTheWebIsWrittenButNeverRead) {
    ItemScene s;
    s.f.store().values = {{"doesHaveHouOn", true}};
    loadAll(s);
    EXPECT_FALSE(s.item().doesHaveHouOn);
}

TEST(KeyLoads, TheStoreOutlivesTheGameManager) {
    // Declared outside both scenes because they hold only a pointer to it; it has to live longer
    // than either.
    test::MemoryStore disk;
    test::FixtureOptions options;
    options.services.store = &disk;
    {
        // The inner block destroys the first game manager before the second is built, so nothing
        // but the store can carry progress across.
        ItemScene first{options};
        first.get("Choke");
        first.get("Red");
        first.call("NankinOn");
    }
    ItemScene second{options};
    // Start-up reads nothing: only the loads bring the milestones back.
    EXPECT_FALSE(second.item().doesHaveRed);
    loadAll(second);
    // Taking the red pen lowered this flag in the first game, but its key stayed stored, so
    // loading raises it again.
    EXPECT_TRUE(second.item().doesHaveChoke);
    EXPECT_TRUE(second.item().doesHaveRed);
    EXPECT_TRUE(second.item().doesHaveNankin);
    EXPECT_FALSE(second.item().doesHaveHandle);
}

TEST(DataReset, ErasesTheFortyMilestonesInOrderAndNothingElse) {
    ItemScene s;
    // With the broom's key below, 42 keys are stored; the reset must erase 40 and leave two.
    for (const auto& [op, key] : kLoads) s.f.store().values[key] = true;
    s.f.store().values["doesHaveHouOn"] = true;
    // Some flags of a game in progress, which the reset must leave as they are.
    s.item().doesHaveRed = true;
    s.item().doesHaveHouOn = true;
    s.item().doesHaveStart = true;
    std::vector<bool> before;
    for (const auto& [name, flag] : flags(s.item())) before.push_back(*flag);
    s.sounds();
    s.call("PushButtonSaku");

    std::vector<std::string> expected;
    // Stops one short of the end: 41 entries give n from 0 to 39, which leaves out doesHaveStart.
    // That entry must therefore stay last in kLoads, and the order of the others is the expected
    // order of erasing.
    for (std::size_t n = 0; n + 1 < kLoads.size(); ++n) expected.push_back(kLoads[n].second);
    EXPECT_EQ(s.f.store().erased, expected);
    EXPECT_EQ(s.f.store().keys(), (std::vector<std::string>{"doesHaveHouOn", "doesHaveStart"}));
    std::vector<bool> after;
    for (const auto& [name, flag] : flags(s.item())) after.push_back(*flag);
    // The flags are compared by position, which works because both lists come from the same
    // registry.
    EXPECT_EQ(after, before);
    EXPECT_TRUE(s.sounds().empty());
}

}  // namespace
}  // namespace se
