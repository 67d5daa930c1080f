#pragma once
// Reads what the content says of the School's look (look_def.h): the surface keys of a material
// and the "shapes", "prefabs", "dressing" and "areas" sections of any file. Like the loader, it
// marks every key it reads and reports each problem with file and line.

#include <string>

#include "engine/content/diagnostics.h"
#include "engine/content/jsonc.h"
#include "engine/content/scene_def.h"

namespace se::content {

// The look keys of material `what` ("pattern", "roughness", ...), read into `out`.
void readMaterialLook(const std::string& file, Diagnostics& diag, const Node& material,
                      const std::string& what, MaterialLook& out);

// The look sections of one content file: "surfaces" (looks of materials defined anywhere),
// "shapes", "prefabs", "dressing" and "areas".
void readLookSections(const std::string& file, Diagnostics& diag, const Node& root, SceneDef& def);

// Gives the materials the looks of the "surfaces" sections, and reports the names the look
// sections use that the scene does not define (materials, shapes, prefabs, the objects the
// dressing is attached to).
void finishLooks(SceneDef& def, Diagnostics& diag);

}  // namespace se::content
