#pragma once
// The scene as the content declares it, after parsing and checking. The runtime builds its live
// scene from this every time the scene is (re)loaded.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/look_def.h"
#include "platform/types.h"

namespace se::content {

struct SourceRef {
    std::string file;
    int line = 0;
};

enum class Mesh { None, Box, Plane, Cylinder, Sphere, Quad, Shape };
enum class UiKind { None, Canvas, Panel, Image, Button, Text, Slider };
enum class LightKind { Point, Spot, Directional };
enum class TrackProperty { Position, Euler, Scale, Shown };

struct Label {
    std::string en, ja;
};

struct ColliderDef {
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool enabled = true;
    bool trigger = false;
};

struct CameraDef {
    float fov = 60;  // vertical, degrees
    float nearPlane = 0.05f;
    float farPlane = 500;
    int depth = 0;  // the live camera of highest depth is the one the player looks through
};

struct LightDef {
    LightKind kind = LightKind::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 45;
};

// A reference from the content to a public operation: "Behaviour.Operation" or
// "Object/Behaviour.Operation" where the behaviour sits on several objects.
struct OpName {
    std::string object;  // empty: the only object that carries the behaviour
    std::string behaviour;
    std::string operation;
    SourceRef where;
    std::string text() const {
        return (object.empty() ? "" : object + "/") + behaviour + "." + operation;
    }
};

struct UiDef {
    UiKind kind = UiKind::None;
    float x = 0, y = 0, w = 0, h = 0;  // reference-screen pixels, top-left origin, absolute
    Color color{1, 1, 1, 1};
    std::string sprite;
    std::string text;  // a text key or literal
    float fontSize = 48;
    std::string align = "center";
    bool blocks = false;  // swallows taps within its rect even without an operation
    int order = 0;        // drawing and tap order among UI elements: higher is on top
    // Sliders.
    float min = 0, max = 1, value = 0;
    std::optional<OpName> onChange;
};

struct BehaviourDef {
    std::string type;
    // Field name -> object, material or sound names; a list for list fields.
    std::map<std::string, std::vector<std::string>> fields;
    std::map<std::string, bool> fieldIsList;
    std::map<std::string, double> numbers;       // initial values of Value<int/float>
    std::map<std::string, bool> bools;           // initial values of Value<bool>
    std::map<std::string, std::string> strings;  // initial values of Value<string>
    SourceRef where;
};

struct ObjectDef {
    std::string name;
    int parent = -1;  // index into SceneDef::objects
    bool shown = true;
    Vec3 position{0, 0, 0}, euler{0, 0, 0}, scale{1, 1, 1};
    Mesh mesh = Mesh::None;
    std::string shape;  // Mesh::Shape: a shape of the content ("shapes"), in metres
    std::string material;
    std::optional<ColliderDef> collider;
    Label label;        // the player's short name for it (outline key, text front-end, readers)
    Label description;  // what its drawing shows, for players without the picture
    std::string tag;
    std::optional<CameraDef> camera;
    std::optional<LightDef> light;
    UiDef ui;
    std::vector<OpName> onTap;
    std::vector<std::string> clips;  // clips its animation component can play
    std::string animator;            // looping clip of its animator, if it has one
    bool animatorEnabled = false;
    bool surviveLoads = false;
    std::vector<BehaviourDef> behaviours;
    SourceRef where;
};

struct Key {
    float t;
    Vec3 v;
};

struct TrackDef {
    std::string target;  // object name; empty for the object that plays the clip
    TrackProperty property = TrackProperty::Position;
    std::vector<Key> keys;
};

struct ClipDef {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<TrackDef> tracks;
    SourceRef where;
};

struct MaterialDef {
    std::string name;
    Color color{1, 1, 1, 1};
    Color emissive{0, 0, 0, 1};
    std::string texture;  // optional sprite name drawn on it
    std::string label;    // text drawn on surfaces using it (digits, letters on lamps)
    SourceRef where;
    MaterialLook look;  // last, so brace-initialised materials need not name it
};

// Words written on a drawing, drawn into its picture when the scene loads in the player's
// language: a key of `texts`, anchored on its baseline at a point of the picture in pixels.
enum class WordFace { Print, Bold, Chalk };
enum class WordAlign { Left, Center, Right };

struct DrawingWord {
    std::string text;  // a key of SceneDef::texts
    float x = 0, y = 0;
    int size = 48;  // pixels tall
    int width = 0;  // when above 0, a longer text is set smaller until it fits
    WordFace face = WordFace::Print;
    WordAlign align = WordAlign::Left;
    Color color{0, 0, 0, 1};
    SourceRef where;
};

struct SpriteDef {
    std::string name;
    std::string file;  // PNG relative to the content root; empty: a flat colour
    Color color{1, 1, 1, 1};
    std::string label;
    SourceRef where;
    std::vector<DrawingWord> words;
};

struct SoundDef {
    std::string name;
    std::string file;  // 16-bit PCM WAV relative to the content root; empty: made in code
    // A recipe of the sound engine ("door", "chalk", "piano", "music.halls", ...) made from its
    // seed, pitch and length; without one, a plain tone of `wave`.
    std::string recipe;
    int seed = 0;
    float frequency = 440;
    float seconds = 0.2f;
    std::string wave = "sine";
    SourceRef where;
};

// A box of world space, as the content gives it: its two opposite corners.
struct BoxDef {
    Vec3 min, max;
};

// The music of a mood: it plays while any of its objects is live (when it names any) and the
// camera stands in one of its boxes (when it names any); the first row that holds wins, and with
// none the scene's own music plays.
struct MoodDef {
    std::vector<std::string> whileLive;
    std::vector<BoxDef> near;
    std::string music;
    SourceRef where;
};

struct MixerParamDef {
    std::string name;
    float min = -80, max = 0, value = 0;
};

struct SceneDef {
    std::string name;
    std::string root;  // folder of the content files
    std::vector<std::string> files;
    std::vector<ObjectDef> objects;  // parents before children
    std::vector<MaterialDef> materials;
    std::vector<ClipDef> clips;
    std::vector<SpriteDef> sprites;
    std::vector<SoundDef> sounds;
    std::map<std::string, Label> texts;
    std::vector<MixerParamDef> mixer;
    std::string music;  // the music track's sound name, played on the "BGMVol" bus
    std::vector<MoodDef> moods;
    std::vector<std::string> dialogue;  // the music ducks while any of these objects is live
    SourceRef dialogueWhere;
    // What only the renderer reads (look_def.h).
    std::vector<SurfaceDef> surfaces;
    std::vector<ShapeDef> shapes;
    std::vector<PrefabDef> prefabs;
    std::vector<PlacementDef> dressing;
    std::vector<AreaLookDef> areas;
    float ambient = 1;
    Color background{0.02f, 0.02f, 0.05f, 1};
};

}  // namespace se::content
