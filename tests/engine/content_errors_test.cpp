// Broken content is reported with file, line and both ends named; nothing crashes.

#include <gtest/gtest.h>

#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "game/behaviours.h"

namespace se {
namespace {

// Faulty content is fed to the loader and, if it gets through, to a runtime, and the tests check
// that the diagnostics name the right place. Each ContentErrorCase holds a name, the whole text of
// one file, the line to be reported and a part of the message. The name also becomes the test's
// name, so it must be unique. One Diagnostics object passes through both stages, so a case need
// not say which of them finds its fault. The last two tests cover several files at once and a
// fault that shows only in binding.
struct ContentErrorCase {
    const char* what;
    const char* text;
    int line;
    const char* message;
};

// Holds no state; it exists so that TEST_P can hand each case to the test body through GetParam.
class ContentErrors : public ::testing::TestWithParam<ContentErrorCase> {};

// Each case is one small file with one fault; the message must name the place and the thing.
const ContentErrorCase kContentErrorCases[] = {
    {"syntax", "{\n \"scene\": \"School\",\n \"objects\": [\n  {\"name\": \"A\",}\n ]\n}", 4,
     "syntax error"},
    {"misspelt key",
     "{\"scene\": \"School\",\n\"objects\": [\n {\"name\": \"A\", \"hiden\": true}\n]}", 3,
     "unknown key \"hiden\" in object \"A\""},
    {"duplicate object",
     "{\"scene\": \"School\", \"objects\": [\n{\"name\": \"A\"},\n{\"name\": \"A\"}]}", 3,
     "duplicate object \"A\""},
    {"unknown behaviour",
     "{\"scene\": \"School\", \"objects\": [\n{\"name\": \"A\",\n \"behaviours\": [{\"type\": "
     "\"Nope\"}]}]}",
     3, "unknown behaviour \"Nope\" on object \"A\""},
    {"unknown operation",
     "{\"scene\": \"School\", \"objects\": [\n{\"name\": \"cam\"},\n{\"name\": \"M\", "
     "\"behaviours\": [{\"type\": \"move\"}]},\n{\"name\": \"B\", \"collider\": true,\n \"onTap\": "
     "\"move.PushButtonNowhere\"}]}",
     5, "unknown operation \"PushButtonNowhere\" of move"},
    {"wrong type",
     "{\"scene\": \"School\", \"objects\": [\n{\"name\": \"A\", \"position\": [1, 2]}]}", 2,
     "\"position\" of object \"A\" must be [x, y, z]"},
    {"unknown material",
     "{\"scene\": \"School\", \"objects\": [\n{\"name\": \"A\", \"material\": \"gold\"}]}", 2,
     "material \"gold\" not found, used by object \"A\""},
    {"include outside", "{\"scene\": \"School\",\n \"include\": [\"../etc/passwd\"]}", 2,
     "must be a name inside the content folder"},
    {"mood of a missing object",
     "{\"scene\": \"School\", \"sounds\": {\"m\": {}},\n \"moods\": [\n{\"while\": "
     "[\"Ghost\"], \"music\": \"m\"}]}",
     3, "object \"Ghost\" not found, named by a mood"},
    {"mood of a missing sound", "{\"scene\": \"School\",\n \"moods\": [{\"music\": \"m\"}]}", 2,
     "sound \"m\" not found, named as the music of a mood"},
    {"mood box without a corner",
     "{\"scene\": \"School\", \"sounds\": {\"m\": {}},\n \"moods\": [{\"music\": \"m\", "
     "\"near\": [\n{\"min\": [0, 0, 0]}]}]}",
     3, "a box of a mood must be {\"min\": [x, y, z], \"max\": [x, y, z]}"},
    {"recipe seed not a number",
     "{\"scene\": \"School\", \"sounds\": {\"m\":\n {\"recipe\": \"door\", \"seed\": \"x\"}}}", 2,
     "\"seed\" of sound \"m\" must be a number"},
};

TEST_P(ContentErrors, AreReportedWithFileAndLine) {
    const ContentErrorCase& c = GetParam();
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("scene.jsonc", {{"scene.jsonc", c.text}}, diag);
    if (def) {
        // Faults of binding show when the scene is built.
        BehaviourTypes types;
        // Without the game's types, move itself would be unknown, and the case about its missing
        // operation would fail for the wrong reason.
        registerGameBehaviours(types);
        Runtime rt(*def, types, Services{});
        // Content that loads must then be refused here; a fault that passes both stages fails the
        // test.
        EXPECT_FALSE(rt.start(diag));
    }
    ASSERT_FALSE(diag.empty()) << c.what;
    // File, line and text must all match in one and the same entry. Further entries are allowed,
    // and the message need only contain the expected part.
    bool found = false;
    for (const auto& d : diag.list())
        if (d.file == "scene.jsonc" && d.line == c.line &&
            d.message.find(c.message) != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << c.what << ": got\n" << diag.text();
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentErrors, ::testing::ValuesIn(kContentErrorCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so each
                             // other character is replaced: "misspelt key" becomes misspelt_key.
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(ContentErrorsAll, EveryProblemIsReportedAtOnce) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText(
        "root.jsonc",
        {{"root.jsonc", "{\"scene\": \"School\", \"include\": [\"a.jsonc\", \"missing.jsonc\"]}"},
         {"a.jsonc",
          "{\"objects\": [{\"name\": \"X\", \"mesh\": \"cube\"}, {\"name\": \"Y\", \"colour\": "
          "1}]}"}},
        diag);
    EXPECT_FALSE(def);
    // The three are the include that is not there, the mesh "cube" and the key "colour". The last
    // two are in a.jsonc, so the missing include must not stop the loader from reading the file
    // beside it.
    EXPECT_EQ(diag.list().size(), 3u) << diag.text();
}

TEST(ContentErrorsAll, AFieldBoundToAMissingObjectNamesBothEnds) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText(
        "s.jsonc",
        {{"s.jsonc",
          "{\"scene\": \"School\", \"objects\": [\n{\"name\": \"M\",\n \"behaviours\": [{\"type\": "
          "\"move\", \"fields\": {\"cam\": \"Nowhere\"}}]}]}"}},
        diag);
    // Loading succeeds because the text is well formed; the name "Nowhere" is looked up only when
    // the runtime binds the fields, so the refusal is expected from start.
    ASSERT_TRUE(def);
    BehaviourTypes types;
    registerGameBehaviours(types);
    Runtime rt(*def, types, Services{});
    EXPECT_FALSE(rt.start(diag));
    EXPECT_NE(
        diag.text().find(
            "s.jsonc:3: object \"Nowhere\" not found, bound by field \"cam\" of move on \"M\""),
        std::string::npos)
        << diag.text();
}

}  // namespace
}  // namespace se
