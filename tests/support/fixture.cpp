/*
 * Loads scene text, fills in missing bindings and starts a runtime on the result, through which a
 * test then acts and looks at what happened. Both constructors go through init(), which registers
 * the behaviour types before addStandIns() runs, because that function creates each behaviour to
 * read what it binds. Problems are reported as non-fatal GoogleTest failures, so the test carries
 * on after them.
 */
#include "tests/support/fixture.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game/behaviours.h"

namespace se::test {

std::string sceneText(const std::string& objects, const std::string& extra) {
    // `extra` goes in unchanged right before "objects", so non-empty text must bring its own
    // trailing comma. The comma after the camera is written only when `objects` has text.
    return "{ \"scene\": \"School\", " + extra +
           " \"objects\": [ {\"name\": \"cam\", \"camera\": {\"fov\": 60}}" +
           (objects.empty() ? "" : ", ") + objects + "] }";
}

void addStandIns(content::SceneDef& def, const BehaviourTypes& types) {
    // One set per kind, seeded with what the content defines, so a sound and an object may share a
    // name without hiding each other.
    std::set<std::string> objects, materials, sounds, sprites, clips;
    for (const auto& o : def.objects) objects.insert(o.name);
    for (const auto& m : def.materials) materials.insert(m.name);
    for (const auto& s : def.sounds) sounds.insert(s.name);
    for (const auto& s : def.sprites) sprites.insert(s.name);
    for (const auto& c : def.clips) clips.insert(c.name);
    auto addObject = [&](const std::string& name) {
        // insert() doubles as the test: a name already defined or already added is left alone.
        if (!objects.insert(name).second) return;
        content::ObjectDef o;
        o.name = name;
        o.where = {"(stand-in)", 0};
        // A stand-in can play any clip and run an animator, like the real object would.
        o.animator = "";
        def.objects.push_back(o);
    };
    // The behaviours are copied out first because addObject() grows def.objects, which could
    // invalidate references into it during the loop below.
    std::vector<content::BehaviourDef> defs;
    for (const auto& o : def.objects)
        for (const auto& b : o.behaviours) defs.push_back(b);
    for (const auto& bd : defs) {
        auto b = types.create(bd.type);
        if (!b) continue;
        for (const auto& f : b->registry().fields) {
            // A field the content does not mention binds by its own name: field "door" without an
            // entry asks for "door". An entry with an empty list asks for nothing.
            auto it = bd.fields.find(f.name);
            std::vector<std::string> names =
                it != bd.fields.end() ? it->second : std::vector<std::string>{f.name};
            for (const auto& n : names) {
                switch (f.kind) {
                    case FieldKind::Object:
                    case FieldKind::ObjectList:
                    case FieldKind::Behaviour:
                        addObject(n);
                        break;
                    case FieldKind::Material:
                    case FieldKind::MaterialList:
                        if (materials.insert(n).second)
                            def.materials.push_back({n, {}, {}, "", "", {"(stand-in)", 0}, {}});
                        break;
                    case FieldKind::Sprite:
                    case FieldKind::SpriteList:
                        if (sprites.insert(n).second)
                            def.sprites.push_back({n, "", {}, "", {"(stand-in)", 0}, {}});
                        break;
                    case FieldKind::Sound:
                        if (sounds.insert(n).second) {
                            content::SoundDef s;
                            s.name = n;
                            def.sounds.push_back(s);
                        }
                        break;
                }
            }
        }
        for (const auto& c : b->registry().clips)
            if (clips.insert(c.name).second) {
                content::ClipDef cd;
                cd.name = c.name;
                cd.length = 1;
                def.clips.push_back(cd);
            }
    }
}

Fixture::Fixture(const std::string& scene, FixtureOptions options) {
    init({{"scene.jsonc", scene}}, "scene.jsonc", std::move(options));
}

Fixture::Fixture(const std::map<std::string, std::string>& files, const std::string& root,
                 FixtureOptions options) {
    init(files, root, std::move(options));
}

void Fixture::init(const std::map<std::string, std::string>& files, const std::string& root,
                   FixtureOptions options) {
    registerGameBehaviours(types_);
    if (options.extraTypes) options.extraTypes(types_);
    auto def = content::loadSceneFromText(root, files, diag_);
    if (!def) {
        // The failure does not end the test, so an empty scene takes the place of the content and
        // runtime_ is still set for the accessors.
        ADD_FAILURE() << "fixture content does not load:\n" << diag_.text();
        def = content::SceneDef{};
        def->name = "School";
    }
    if (options.standIns) addStandIns(*def, types_);
    def_ = std::make_unique<content::SceneDef>(std::move(*def));
    Services services = options.services;
    // A store passed in the options wins. The test must then look at that one, since store() still
    // returns the fixture's own.
    if (!services.store) services.store = &store_;
    // def_ and store_ are declared before runtime_, so they are destroyed after it.
    runtime_ = std::make_unique<Runtime>(*def_, types_, services);
    ok_ = runtime_->start(diag_);
    if (!ok_) ADD_FAILURE() << "fixture scene does not build:\n" << diag_.text();
}

SceneObject Fixture::obj(const std::string& name) {
    ObjectId id = runtime_->find(name);
    if (!id.valid()) ADD_FAILURE() << "no object \"" << name << "\" in the fixture";
    return SceneObject(runtime_.get(), id);
}

void Fixture::tap(const std::string& name) {
    std::string why;
    runtime_->prepare();
    ObjectId id = runtime_->find(name);
    auto point = id.valid() ? runtime_->tapPointOf(id, &why) : std::nullopt;
    if (!point) {
        // `why` is filled only by tapPointOf(), so an unknown name needs a message of its own.
        ADD_FAILURE() << "cannot tap \"" << name << "\": " << (id.valid() ? why : "no such object");
        return;
    }
    runtime_->tapAt(point->x, point->y);
}

void Fixture::call(const std::string& op) {
    std::string why;
    if (!runtime_->call(op, &why)) ADD_FAILURE() << "cannot call " << op << ": " << why;
}

std::vector<std::string> Fixture::takeSounds() {
    std::vector<std::string> out;
    const auto& s = runtime_->sounds();
    // soundsSeen_ is an index into the whole sound log, and entries below first() are skipped.
    // With soundsSeen_ 3, first() 5 and size() 8, this returns entries 5, 6 and 7 and leaves
    // soundsSeen_ at 8.
    for (soundsSeen_ = std::max(soundsSeen_, s.first()); soundsSeen_ < s.size(); ++soundsSeen_)
        out.push_back(s[soundsSeen_].behaviour + "." + s[soundsSeen_].slot);
    return out;
}

std::vector<std::string> Fixture::logLines() const {
    std::vector<std::string> out;
    for (const auto& l : runtime_->logs()) out.push_back(l.text);
    return out;
}

Vec3 Fixture::cameraPosition() {
    // Needs an object named "cam", which sceneText() supplies; content written by hand has to
    // define it.
    return obj("cam").position();
}
Vec3 Fixture::cameraEuler() {
    return obj("cam").euler();
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

content::SceneDef loadContentOrFail(const std::filesystem::path& root) {
    content::Diagnostics diag;
    auto loaded = content::loadScene(root, diag);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(loaded) << diag.text();
    return loaded ? std::move(*loaded) : content::SceneDef{};
}

}  // namespace se::test
