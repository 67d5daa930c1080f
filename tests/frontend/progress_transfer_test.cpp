// Saved progress exported and imported: the keys come back as the store held them, and a damaged
// or foreign file is refused with one line while the progress already saved stays as it was.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/store/progress_transfer.h"
#include "engine/store/save_format.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

test::MemoryStore withProgress(std::initializer_list<const char*> keys) {
    test::MemoryStore s;
    for (const char* k : keys) s.write(k, true);
    return s;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ProgressTransfer, AnExportImportedElsewhereHoldsTheSameKeysAndNoOthers) {
    const test::MemoryStore from =
        withProgress({"doesHaveStart", "doesHaveChoke", "doesHaveHammer"});
    const std::string file = exportProgress(from, "School");
    test::MemoryStore to = withProgress({"doesHaveStart", "doesHaveSoul"});
    std::string why;
    const auto rows = readProgressFile(file, "School", &why);
    ASSERT_TRUE(rows) << why;
    ASSERT_TRUE(importProgress(to, *rows, &why)) << why;
    EXPECT_EQ(to.values, from.values);
    EXPECT_EQ(to.erased, std::vector<std::string>{"doesHaveSoul"});
}

TEST(ProgressTransfer, ADamagedOrForeignFileIsRefusedWithOneLine) {
    const std::string good =
        exportProgress(withProgress({"doesHaveStart", "doesHaveChoke"}), "School");
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "not a progress file"},
        {"another kind of file", "{\"language\": \"ja\"}\n", "not a progress file"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"a flipped letter in a key", replaced(good, "doesHaveChoke", "doesHaveChoko"), "checksum"},
        {"a newer version", replaced(good, "progress 1", "progress 9"), "checksum"},
        {"another game", replaced(good, "game School", "game Annex"), "checksum"},
        {"a closing line damaged", replaced(good, "\nend ", "\nend x"), "closing line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(readProgressFile(c.text, "School", &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
    }
}

TEST(ProgressTransfer, AWellMadeFileOfAnotherGameOrVersionIsNamedAsSuch) {
    // Checksums right, contents foreign: what the file is, not that it is damaged.
    std::string why;
    const std::string annex = exportProgress(withProgress({"annexDoorOpen"}), "Annex");
    EXPECT_FALSE(readProgressFile(annex, "School", &why));
    EXPECT_NE(why.find("another game (Annex)"), std::string::npos) << why;

    const std::string body = "school-escape progress 2\ngame School\n";
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", save_format::crc32(body));
    EXPECT_FALSE(readProgressFile(body + "end " + sum + "\n", "School", &why));
    EXPECT_NE(why.find("version this game does not read (2)"), std::string::npos) << why;
}

}  // namespace
}  // namespace se
