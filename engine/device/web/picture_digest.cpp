/*
 * Folds the drawn state into one running 64-bit hash in a fixed order: surface and settings,
 * camera, objects, then overlays. The page's frame loop skips rendering while the result equals
 * that of the last drawn picture. So whatever newly affects the picture must be folded in here
 * too, or the canvas keeps the old one.
 */
#include "engine/device/web/picture_digest.h"

#include <cstring>
#include <string_view>

namespace se {

namespace {

// FNV-1a over the bytes of what is drawn.
class Digest {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        // Hashes raw bytes, so T must have no padding or pointers, or equal values could hash
        // differently.
        bytes(&v, sizeof v);
    }
    void text(std::string_view s) {
        // Length first keeps neighbouring texts apart: "ab", "c" and "a", "bc" differ.
        value(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t result() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t pictureDigest(const Runtime& rt, const Overlays& overlays, const Letterbox& box) {
    Digest d;
    d.value(box.targetWidth);
    d.value(box.targetHeight);
    d.text(rt.language());
    d.value(rt.largeText());
    d.value(rt.ambientIntensity());
    const ViewCamera cam = rt.viewCamera();
    d.value(cam.position);
    d.value(cam.rotation);
    d.value(cam.fovDegrees);
    for (ObjectId id : rt.objects()) {
        const bool live = rt.live(id);
        // Hashed before the skip, so an object's death alone changes the result.
        d.value(live);
        if (!live) continue;
        d.value(rt.worldMatrix(id));
        d.value(rt.material(id).index);
        d.value(rt.sprite(id).index);
        d.value(rt.imageColor(id));
        d.text(rt.text(id));
        if (const content::ObjectDef* def = rt.defOf(id);
            def && def->ui.kind == content::UiKind::Slider)
            d.value(rt.sliderValue(id));
    }
    for (const BannerState& b : overlays.ads.banners) {
        // Loaded but not shown counts the same as not loaded.
        d.value(b.loaded && b.shown);
        d.text(b.adUnitId);
    }
    d.value(overlays.ads.fullScreen.has_value());
    if (overlays.ads.fullScreen) d.text(adCountdown(*overlays.ads.fullScreen));
    for (const OutlineBox& o : overlays.outlines) d.text(o.label);
    d.text(overlays.toast);
    d.text(overlays.skip);
    d.text(overlays.saved);
    d.value(overlays.pressed.index);
    return d.result();
}

}  // namespace se
