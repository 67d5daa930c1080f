#include "engine/render/deflate_bytes.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The stream is made in node and kept there until it is copied into the vector sized for it.
EM_JS(int, se_deflate_in_node, (const std::uint8_t* bytes, int n, int level), {
    Module.seDeflated =
        require('zlib').deflateSync(HEAPU8.subarray(bytes, bytes + n), {level : level});
    return Module.seDeflated.length;
});
EM_JS(void, se_take_deflated, (std::uint8_t * out), {
    HEAPU8.set(Module.seDeflated, out);
    Module.seDeflated = null;
});
#else
#include <zlib.h>
#endif

namespace se {

std::vector<std::uint8_t> deflateBytes(const std::uint8_t* bytes, std::size_t n, int level) {
#if defined(__EMSCRIPTEN__)
    std::vector<std::uint8_t> out(
        static_cast<std::size_t>(se_deflate_in_node(bytes, static_cast<int>(n), level)));
    se_take_deflated(out.data());
#else
    uLongf size = compressBound(static_cast<uLong>(n));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, bytes, static_cast<uLong>(n), level) != Z_OK) return {};
    out.resize(size);
#endif
    return out;
}

}  // namespace se
