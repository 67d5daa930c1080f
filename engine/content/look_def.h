#pragma once
// How the School looks, as the content declares it: the surface of each material, the shapes
// beyond the primitives, the prefabs (named groups of parts placed many times), the set dressing
// that only the renderer sees (no names, no hit boxes, no behaviours), and the look of each area
// (exposure, fog, the camera's key light).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace se::content {

// A surface pattern generated at load from its parameters and a fixed seed.
enum class Pattern {
    None,
    Planks,
    Plaster,
    Wainscot,
    Slate,
    CeilingTiles,
    Linoleum,
    CeramicTiles,
    Steel,
    Glass,
    Cloth,
    Paper
};

struct MaterialLook {
    Pattern pattern = Pattern::None;
    Color accent{0, 0, 0, 1};  // the pattern's second colour: seams, grout, chalk dust, stripes
    float tile = 1;            // metres one repeat of the pattern covers
    float roughness = 0.8f;    // 0 mirror-like, 1 matte
    float specular = 0.04f;    // reflectance straight on
    float bump = 0;            // depth of the pattern's relief, 0 flat
    std::uint32_t seed = 1;
    std::string image;        // a PNG of the content drawn instead of a pattern
    bool castsShadow = true;  // room shells let the moon in through their windows
    bool window = false;      // a pane the moon shines in through (the walls let none through)
};

// The look of a material defined in another file (an area's own palette), set from the dressing.
struct SurfaceDef {
    std::string material;
    MaterialLook look;
    std::string where;
};

using Point2 = std::array<float, 2>;

enum class ShapeKind { RoundedBox, Lathe, Extrusion, Sculpt };

// One part of a sculpted figure: an ellipsoid, or a limb running from one point to another whose
// radius changes evenly along it. Parts melt into each other over the shape's `blend`; a carved
// part takes its volume away instead (eye sockets, a mouth, the gap between fingers).
struct SculptPart {
    bool limb = false;
    Vec3 at{0, 0, 0};                        // ellipsoid: centre; limb: start
    Vec3 radii{0.1f, 0.1f, 0.1f};            // ellipsoid
    Vec3 to{0, 0, 0};                        // limb: end
    float radius = 0.05f, radiusTo = 0.05f;  // limb: at the start and at the end
    bool carve = false;
};

struct ShapeDef {
    std::string name;
    ShapeKind kind = ShapeKind::RoundedBox;
    Vec3 size{1, 1, 1};           // rounded box: outer size in metres
    float radius = 0.02f;         // rounded box: the radius of its edges
    std::vector<Point2> profile;  // lathe: (radius, height) from bottom to top
    std::vector<Point2> outline;  // extrusion: (x, y) around the outline, either winding
    float depth = 0.05f;          // extrusion: thickness along z
    int segments = 24;  // lathe: steps around; rounded box: steps per edge (2 unless given)
    std::vector<SculptPart> parts;  // sculpt: the parts melted together
    float blend = 0.04f;            // sculpt: metres over which two parts melt into each other
    int cells = 40;                 // sculpt: grid steps across its longest side
    std::string where;              // "file:line"
};

struct PartDef {
    std::string shape;  // a primitive ("box", "cylinder", ...) or a shape of the content
    std::string material;
    Vec3 position{0, 0, 0}, euler{0, 0, 0}, scale{1, 1, 1};
};

struct PrefabDef {
    std::string name;
    std::vector<PartDef> parts;
    std::string where;
};

// One placement of the set dressing: a prefab, or one shape in a material, repeated on a grid.
struct PlacementDef {
    std::string prefab;  // or
    PartDef part;        // when no prefab is named
    Vec3 position{0, 0, 0}, euler{0, 0, 0}, scale{1, 1, 1};
    std::array<int, 3> count{1, 1, 1};  // copies along x, y, z of the placement's own axes
    Vec3 step{0, 0, 0};                 // metres between copies
    std::string attach;                 // drawn only while this object of the scene is live
    std::string where;
};

struct AreaLookDef {
    std::string name;
    Vec3 min{0, 0, 0}, max{0, 0, 0};  // the box the camera stands in while in the area
    float exposure = 1;
    Color fog{0.02f, 0.025f, 0.05f, 1};
    float fogDistance = 40;  // metres at which the fog hides half of what stands there
    float keyLight = 0;      // a soft light on the camera, 0 none
    std::string where;
};

}  // namespace se::content
