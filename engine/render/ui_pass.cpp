/*
 * Draws the live canvases' elements as quads and text, walking them in draw order so that a later
 * one covers an earlier one. For each element the pass reads colour, sprite, words and slider
 * value from the runtime, then either draws it directly or hands it to the button or slider
 * helper. The free functions only decide looks: one turns a fill into a button's panel colours and
 * press offsets, another picks ink that stays readable on a fill. The runtime is only read, and
 * the held button comes in as an argument.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>

namespace se {

namespace {

Color clamped(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Large text, the player's choice: every line a third larger, shrunk again only where it would
// not fit its rectangle.
constexpr float kLargeText = 1.33f;

}  // namespace

// A grey of 0.8 has no spread between channels and a luma of 0.8, so it counts as plain and its
// fill rises to (0.9, 0.92, 0.98). Pressed, that becomes about (0.56, 0.57, 0.61) with a luma near
// 0.57, so its ink stays dark.
ButtonLook buttonLook(Color c, bool pressed) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Light greys are the content's "a button here": they take the moonlit panel. A hue or a
    // dark fill is the content's choice and stays.
    const bool plain = hi - lo < 0.15f && luma(c) >= 0.5f;
    ButtonLook look;
    // A pale, cool panel a little lighter than the content's grey: its rounded corners show the
    // scene where the square showed the grey, and the lighter fill gives that light back, so a
    // dark view reads no darker for its buttons.
    look.fill =
        plain ? Color{std::max(c.r, 0.9f), std::max(c.g, 0.92f), std::max(c.b, 0.98f), c.a} : c;
    look.border = {1, 1, 1, 0.9f * c.a};
    look.ink = plain ? Color{0.07f, 0.09f, 0.2f, 1} : inkOn(c);
    if (pressed) {
        // Darker and set in, as if pushed into the glass.
        look.fill = {look.fill.r * 0.62f, look.fill.g * 0.62f, look.fill.b * 0.62f,
                     std::min(1.0f, look.fill.a + 0.1f * c.a)};
        look.border.a *= 0.5f;
        // The ink is chosen again because the darkened fill may have dropped below the luma at
        // which dark text reads well.
        look.ink = inkOn(look.fill);
        look.inset = 6;
        look.sink = 4;
    }
    return look;
}

float luma(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

Color inkOn(Color fill) {
    // Below 0.35 alpha the scene behind shows more than the fill does, so the fill's own lightness
    // no longer decides.
    if (fill.a < 0.35f || luma(fill) < 0.5f) return {1, 1, 1, 1};
    return {0.08f, 0.08f, 0.1f, 1};
}

// Any other name, the empty one included, centres the text.
TextAlign alignNamed(const std::string& align) {
    if (align == "left") return TextAlign::Left;
    if (align == "right") return TextAlign::Right;
    return TextAlign::Center;
}

void UiPass::draw(const Runtime& rt, TextureCache& tex, QuadPainter& quads, TextPainter& text,
                  ObjectId pressed) {
    // Depth testing is off so that the loop's order alone decides what covers what; blending lets
    // fading elements show the scene behind.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const auto& def = rt.def();
    const float grow = rt.largeText() ? kLargeText : 1.0f;
    for (ObjectId id : rt.uiInDrawOrder()) {
        if (!rt.live(id)) continue;
        const content::ObjectDef* d = rt.defOf(id);
        if (!d) continue;
        const auto& ui = d->ui;
        const Rect r{ui.x, ui.y, ui.w, ui.h};
        const Color color = clamped(rt.imageColor(id));
        const std::string words = rt.text(id).empty() ? std::string{} : rt.resolveText(rt.text(id));
        switch (ui.kind) {
            case content::UiKind::None:
            case content::UiKind::Canvas:
                break;
            case content::UiKind::Text:
                text.drawInRect(words, r, ui.fontSize * grow, color, alignNamed(ui.align));
                break;
            case content::UiKind::Slider:
                drawSlider(rt, id, r, color, tex, quads);
                break;
            case content::UiKind::Panel:
            case content::UiKind::Image:
            case content::UiKind::Button: {
                Color fill = color;
                // An index past the sprite table means no sprite: the element is then drawn in its
                // plain colour on the white texture.
                const SpriteId sid = rt.sprite(id);
                const content::SpriteDef* sprite =
                    sid.index < def.sprites.size() ? &def.sprites[sid.index] : nullptr;
                Texture surface = tex.white();
                if (sprite) {
                    // The sprite's own colour tints the element's, so a half-transparent element
                    // with a half-transparent sprite is drawn at 0.25 alpha.
                    fill = clamped(times(color, sprite->color));
                    if (!sprite->file.empty()) {
                        const Texture img = tex.sprite(*sprite);
                        // A picture that is not valid leaves the white texture in place, so the
                        // element still shows as a coloured rectangle.
                        if (img.valid()) surface = img;
                    }
                }
                if (ui.kind == content::UiKind::Button) {
                    drawButton(rt, id, r, fill, surface, id == pressed, sprite, words, grow, tex,
                               quads, text);
                    break;
                }
                quads.draw(r, surface, fill);
                if (sprite && !sprite->label.empty() && fill.a > 0.02f) {
                    // The label takes the element's font size, held between 0.4 and 0.55 of the
                    // height: on a height of 100, size 20 becomes 40 and size 80 becomes 55. Large
                    // text does not enlarge it.
                    const float size = std::min(r.h * 0.55f, std::max(ui.fontSize, r.h * 0.4f));
                    Color ink = inkOn(fill);
                    ink.a = fill.a;
                    text.drawInRect(sprite->label, {r.x + 4, r.y + 4, r.w - 8, r.h - 8}, size, ink,
                                    TextAlign::Center);
                }
                if (!words.empty()) {
                    Color ink = inkOn(fill);
                    // A fading image takes its words with it; panels and buttons always show
                    // theirs.
                    if (ui.kind == content::UiKind::Image) ink.a = fill.a;
                    const float pad = std::min(r.w, r.h) * 0.06f;
                    text.drawInRect(words, {r.x + pad, r.y + pad, r.w - 2 * pad, r.h - 2 * pad},
                                    ui.fontSize * grow, ink, alignNamed(ui.align));
                }
                break;
            }
        }
    }
}

// Draws a button as its picture or as a rounded panel, then puts label and words on top.
// Everything after the branch uses `at`, `sink` and `ink`, so the text follows the pressed shape
// whichever way it was drawn. The caller has already checked that the object has a definition.
void UiPass::drawButton(const Runtime& rt, ObjectId id, const Rect& r, Color fill,
                        const Texture& surface, bool pressed, const content::SpriteDef* sprite,
                        const std::string& words, float grow, TextureCache& tex, QuadPainter& quads,
                        TextPainter& text) {
    const auto& ui = rt.defOf(id)->ui;
    Rect at = r;
    float sink = 0;
    Color ink = inkOn(fill);
    // The white texture stands for "no picture", so comparing ids also sends a button whose
    // picture was not valid to the panel look.
    if (surface.id != tex.white().id) {
        // A picture (an item, a close cross) stays itself; held down it darkens and sets in.
        if (pressed) {
            fill = {fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a};
            at = {r.x + 6, r.y + 6, r.w - 12, r.h - 12};
        }
        quads.draw(at, surface, fill);
        if (fill.a > 0.05f) quads.outline(at, 3, {0, 0, 0, 0.35f * fill.a}, tex);
    } else {
        const ButtonLook look = buttonLook(fill, pressed);
        at = {r.x + look.inset, r.y + look.inset, r.w - 2 * look.inset, r.h - 2 * look.inset};
        sink = look.sink;
        ink = look.ink;
        // A quarter of the shorter side, at most 28: a 200 x 80 button gets 20, and pressed, inset
        // to 188 x 68, it gets 17.
        const float radius = std::min(28.0f, std::min(at.w, at.h) * 0.25f);
        if (fill.a > 0.02f) quads.roundedPanel(at, radius, look.fill, 3, look.border);
    }
    if (sprite && !sprite->label.empty() && fill.a > 0.02f) {
        const float size = std::min(r.h * 0.55f, std::max(ui.fontSize, r.h * 0.4f));
        Color labelInk = ink;
        labelInk.a = fill.a;
        text.drawInRect(sprite->label, {at.x + 4, at.y + 4 + sink, at.w - 8, at.h - 8}, size,
                        labelInk, TextAlign::Center);
    }
    if (!words.empty()) {
        // The padding comes from the unpressed rectangle, so it stays the same while the button is
        // held.
        const float pad = std::min(r.w, r.h) * 0.06f;
        text.drawInRect(words, {at.x + pad, at.y + pad + sink, at.w - 2 * pad, at.h - 2 * pad},
                        ui.fontSize * grow, ink, alignNamed(ui.align));
    }
}

void UiPass::drawSlider(const Runtime& rt, ObjectId id, const Rect& r, Color c, TextureCache& tex,
                        QuadPainter& quads) {
    const auto& ui = rt.defOf(id)->ui;
    const float span = ui.max - ui.min;
    // A range of zero width puts the knob at the left end instead of dividing by zero; values
    // outside the range stop at the ends.
    const float f = span != 0 ? std::clamp((rt.sliderValue(id) - ui.min) / span, 0.0f, 1.0f) : 0.0f;
    const float trackH = std::max(8.0f, r.h * 0.18f);
    const Rect track{r.x, r.y + (r.h - trackH) / 2, r.w, trackH};
    quads.fill(track, {0.15f, 0.15f, 0.18f, 0.9f * c.a}, tex);
    quads.fill({track.x, track.y, track.w * f, track.h}, {c.r * 0.8f, c.g * 0.8f, c.b, c.a}, tex);
    // The knob is centred on the value, so at either end half of it hangs over the track. In a 300
    // x 40 slider at a quarter, it is 28 wide and starts 61 from the left.
    const float knob = std::max(24.0f, r.h * 0.7f);
    const Rect k{r.x + r.w * f - knob / 2, r.y + (r.h - knob) / 2, knob, knob};
    quads.fill(k, c, tex);
    quads.outline(k, 3, {0, 0, 0, 0.5f * c.a}, tex);
}

}  // namespace se
