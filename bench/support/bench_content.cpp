#include "bench/support/bench_content.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/content/loader.h"
#include "game/behaviours.h"
#include "game/navigation/move.h"
#include "game/navigation/navigation_tree.h"
#include "game/navigation/walls.h"
#include "tests/support/fixture.h"

namespace se::bench {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Buttons of the fixture stand on a grid of the reference screen, one cell each, so no button
// covers another and every tap lands on the button it names.
class ButtonGrid {
  public:
    json next() {
        constexpr int kCell = 60, kColumns = 1080 / kCell;
        const int x = (n_ % kColumns) * kCell, y = (n_ / kColumns) * kCell;
        ++n_;
        return json::array({x + 5, y + 5, kCell - 10, kCell - 10});
    }

  private:
    int n_ = 0;
};

json button(const std::string& name, const std::string& onTap, ButtonGrid& grid) {
    return {{"name", name}, {"ui", {{"kind", "button"}, {"rect", grid.next()}}}, {"onTap", onTap}};
}

json group(const std::string& name) {
    return {{"name", name}, {"ui", {{"kind", "canvas"}}}, {"children", json::array()}};
}

std::string hostOf(const std::string& type) {
    if (type == "Item") return "GameManager";
    if (type == "move") return "Nav";
    return type + "Host";
}

// Every behaviour type but the game manager and `move`, each on an object of its own. A type with
// list fields (the lamp locks, whose lists the content sizes) or bound to such a type is left out:
// no stand-in can stand for a list.
std::map<std::string, std::string> otherBehaviours(const BehaviourTypes& types) {
    std::map<std::string, std::string> hosts;
    for (const auto& [type, factory] : types.all()) {
        if (type == "Item" || type == "move") continue;
        bool plain = true;
        for (const auto& f : factory()->registry().fields)
            plain = plain && f.kind != FieldKind::ObjectList && f.kind != FieldKind::MaterialList &&
                    f.kind != FieldKind::SpriteList;
        if (plain) hosts[type] = hostOf(type);
    }
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = hosts.begin(); it != hosts.end();) {
            bool bound = true;
            for (const auto& f : types.create(it->first)->registry().fields)
                if (f.kind == FieldKind::Behaviour && f.behaviourType != "Item" &&
                    f.behaviourType != "move")
                    bound = bound && hosts.count(f.behaviourType);
            if (bound) {
                ++it;
            } else {
                it = hosts.erase(it);
                dropped = true;
            }
        }
    }
    return hosts;
}

// The objects that carry behaviours and the navigation's controls, before any stand-in.
json baseObjects(const BehaviourTypes& types) {
    ButtonGrid grid;
    json objects = json::array();
    objects.push_back(
        {{"name", "cam"}, {"children", {{{"name", "Cam"}, {"camera", {{"fov", 60}}}}}}});
    objects.push_back({{"name", "GameManager"}, {"behaviours", {{{"type", "Item"}}}}});
    objects.push_back({{"name", "Nav"}, {"behaviours", {{{"type", "move"}}}}});
    for (const auto& [type, host] : otherBehaviours(types)) {
        json fields = json::object();
        for (const auto& f : types.create(type)->registry().fields)
            if (f.kind == FieldKind::Behaviour) fields[f.name] = hostOf(f.behaviourType);
        objects.push_back({{"name", host}, {"behaviours", {{{"type", type}, {"fields", fields}}}}});
    }

    objects.push_back(button("Right", std::string("move.") + kTurnRightOp, grid));
    objects.push_back(button("Left", std::string("move.") + kTurnLeftOp, grid));
    // Every other operation of `move` (each close-up and prop) has a button in the front wall's
    // group, so the navigation tree found in the fixture hangs them all from the first wall and
    // the tours walk each of them; no view of the fixture has a back button of its own.
    const NavigationTree walls({});
    std::size_t box = 0;
    while (!kWalls[0].shown[box]) ++box;
    json front = group(kWallObjectNames[box]);
    for (const OpEntry& op : types.create(move::kType)->registry().ops) {
        const bool turn = op.name == kTurnRightOp || op.name == kTurnLeftOp;
        if (turn || walls.wallOfReturn(op.name)) continue;
        front["children"].push_back(button("Go" + op.name, "move." + op.name, grid));
    }
    objects.push_back(std::move(front));
    return objects;
}

}  // namespace

fs::path writeFixture(const fs::path& dir, const BehaviourTypes& types) {
    json root = {{"scene", "School"}, {"objects", baseObjects(types)}};
    // The stand-ins come from the same helper the unit tests use; here they are written out as
    // content, so the fixture is read, parsed and checked like the School.
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("school.jsonc", {{"school.jsonc", root.dump()}}, diag);
    if (!def) {
        std::cerr << "bench: the fixture does not load:\n" << diag.text();
        std::exit(2);
    }
    test::addStandIns(*def, types);
    auto standIn = [](const content::SourceRef& where) { return where.file == "(stand-in)"; };
    for (const auto& o : def->objects)
        if (standIn(o.where)) root["objects"].push_back({{"name", o.name}});
    for (const auto& m : def->materials)
        if (standIn(m.where)) root["materials"][m.name] = json::object();
    for (const auto& s : def->sprites)
        if (standIn(s.where)) root["sprites"][s.name] = json::object();
    for (const auto& c : def->clips)
        if (c.where.file.empty() || standIn(c.where))
            root["clips"][c.name] = {{"length", c.length}};
    for (const auto& s : def->sounds)
        if (s.where.file.empty() || standIn(s.where)) root["sounds"][s.name] = json::object();
    fs::create_directories(dir);
    const fs::path file = dir / "school.jsonc";
    std::ofstream(file)
        << "// The benchmark fixture, generated; the School stands here once it loads.\n"
        << root.dump(1) << "\n";
    return file;
}

fs::path walkthroughScript(const Content& c) {
    if (!c.school) return {};
    const fs::path script = fs::path(SE_SOURCE_DIR) / "tests/scripts/walkthrough.txt";
    return fs::exists(script) ? script : fs::path();
}

const Content& content() {
    static const std::unique_ptr<Content> loaded = [] {
        auto c = std::make_unique<Content>();
        registerGameBehaviours(c->types);
        // SE_BENCH_CONTENT names another root file (a snapshot of the School, say) to measure.
        const char* other = std::getenv("SE_BENCH_CONTENT");
        const fs::path school = other && *other
                                    ? fs::path(other)
                                    : fs::path(SE_SOURCE_DIR) / "content/school/school.jsonc";
        content::Diagnostics diag;
        if (fs::exists(school)) {
            if (auto def = content::loadScene(school, diag)) {
                c->root = school;
                c->school = true;
                c->def = std::make_unique<content::SceneDef>(std::move(*def));
                return c;
            }
            c->why = "the School does not load yet (" +
                     diag.text().substr(0, diag.text().find('\n')) + ")";
        } else {
            c->why = school.string() + " does not exist yet";
        }
        c->fixtureDir =
            fs::temp_directory_path() / ("se-bench-fixture-" + std::to_string(::getpid()));
        c->root = writeFixture(c->fixtureDir, c->types);
        content::Diagnostics fixtureDiag;
        auto def = content::loadScene(c->root, fixtureDiag);
        if (!def) {
            std::cerr << "bench: the fixture does not load:\n" << fixtureDiag.text();
            std::exit(2);
        }
        c->def = std::make_unique<content::SceneDef>(std::move(*def));
        return c;
    }();
    return *loaded;
}

}  // namespace se::bench
