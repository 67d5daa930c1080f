#include "engine/render/house_ads.h"

#include <algorithm>

namespace se {

namespace {

// The drawing of the ads (content/school/art/ad_school_night.svg), among the content's pictures.
constexpr const char* kPicture = "art/ad_school_night.png";
constexpr const char* kTitle = "The School After Dark";
constexpr const char* kLine = "Find the way out before morning";
constexpr const char* kCall = "Play free";

constexpr Color kNight{0.04f, 0.05f, 0.12f, 1};
// A banner sits under the game all the time: printed on a pale paper so that it reads as an ad
// and not as a hole in the picture, and lets the view above it keep its light.
constexpr Color kPaper{0.95f, 0.93f, 0.86f, 1};
constexpr Color kPaperInk{0.1f, 0.12f, 0.26f, 1};
constexpr Color kPaperLine{0.32f, 0.34f, 0.46f, 1};
constexpr Color kPaperRim{0.62f, 0.58f, 0.48f, 1};
constexpr Color kRim{0.32f, 0.38f, 0.58f, 1};
constexpr Color kTitleInk{0.98f, 0.9f, 0.68f, 1};
constexpr Color kLineInk{0.72f, 0.78f, 0.94f, 1};
constexpr Color kLamp{1, 0.78f, 0.34f, 1};
constexpr Color kDarkInk{0.1f, 0.08f, 0.06f, 1};
constexpr Color kTagInk{0.82f, 0.84f, 0.9f, 1};
constexpr float kPictureAspect = 1.5f;  // the drawing's width over its height

const char* kindName(AdKind k) {
    switch (k) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded video";
        case AdKind::Video:
            return "Video ad";
    }
    return "Ad";
}

// The picture, or where it is missing (a content folder without the built drawings) a plain
// night sky with the lit window, so the ad never shows a hole.
void picture(const Rect& r, TextureCache& tex, QuadPainter& quads) {
    const Texture t = tex.image(kPicture);
    if (t.valid()) return quads.draw(r, t, {1, 1, 1, 1});
    quads.fill(r, {0.08f, 0.12f, 0.26f, 1}, tex);
    quads.fill({r.x + r.w * 0.2f, r.y + r.h * 0.62f, r.w * 0.06f, r.h * 0.1f}, kLamp, tex);
}

// The small grey tag that says an ad is an ad.
void adTag(float x, float y, const std::string& what, QuadPainter& quads, TextPainter& text) {
    const float w = 15.0f * static_cast<float>(what.size()) + 28;
    quads.roundedPanel({x, y, w, 40}, 10, {0.05f, 0.06f, 0.1f, 0.8f}, 2, {0.6f, 0.64f, 0.75f, 1});
    text.drawInRect(what, {x, y, w, 40}, 26, kTagInk, TextAlign::Center);
}

void callButton(const Rect& r, float fontSize, QuadPainter& quads, TextPainter& text) {
    quads.roundedPanel(r, r.h / 2, kLamp, 3, {1, 0.92f, 0.7f, 1});
    text.drawInRect(kCall, r, fontSize, kDarkInk, TextAlign::Center);
}

}  // namespace

void drawHouseBanner(const BannerState& b, TextureCache& tex, QuadPainter& quads,
                     TextPainter& text) {
    const Rect r{b.x, b.y, b.width, b.height};
    quads.fill(r, kPaper, tex);
    if (b.size == BannerSize::MediumRectangle) {
        // The picture across the top, the title and the call under it.
        const float ph = std::min(r.h * 0.78f, r.w / kPictureAspect);
        picture({r.x, r.y, r.w, ph}, tex, quads);
        const float rest = r.h - ph;
        text.drawInRect(kTitle, {r.x + 24, r.y + ph, r.w * 0.62f, rest}, 46, kPaperInk,
                        TextAlign::Left);
        callButton({r.x + r.w * 0.68f, r.y + ph + rest * 0.2f, r.w * 0.29f, rest * 0.6f}, 40, quads,
                   text);
        adTag(r.x + 12, r.y + 12, "Ad", quads, text);
    } else {
        // The picture at the left, the title and its line beside it, the call at the right.
        const float pw = r.h * kPictureAspect;
        picture({r.x, r.y, pw, r.h}, tex, quads);
        const float callW = std::min(220.0f, r.w * 0.2f);
        const Rect words{r.x + pw + 24, r.y + 10, r.w - pw - callW - 64, r.h - 20};
        text.drawInRect(kTitle, {words.x, words.y, words.w, words.h * 0.58f}, 46, kPaperInk,
                        TextAlign::Left);
        text.drawInRect(kLine, {words.x, words.y + words.h * 0.56f, words.w, words.h * 0.4f}, 28,
                        kPaperLine, TextAlign::Left);
        callButton({r.x + r.w - callW - 24, r.y + r.h * 0.24f, callW, r.h * 0.52f}, 36, quads,
                   text);
        adTag(r.x + 8, r.y + 8, "Ad", quads, text);
    }
    quads.outline(r, 2, kPaperRim, tex);
}

void drawHouseFullScreen(const FullScreenState& ad, const Rect& close, const std::string& countdown,
                         TextureCache& tex, QuadPainter& quads, TextPainter& text) {
    quads.fill({0, 0, 1080, 1920}, kNight, tex);
    adTag(60, 100, std::string("Ad: ") + kindName(ad.kind), quads, text);
    // The card: the picture framed by a thin moonlit rim, the title and its line under it.
    const Rect pic{60, 400, 960, 640};
    quads.roundedPanel({pic.x - 8, pic.y - 8, pic.w + 16, pic.h + 16}, 18, kRim, 0, kRim);
    picture(pic, tex, quads);
    text.drawInRect(kTitle, {60, 1080, 960, 130}, 84, kTitleInk, TextAlign::Center);
    text.drawInRect(kLine, {60, 1210, 960, 70}, 44, kLineInk, TextAlign::Center);
    callButton({340, 1330, 400, 110}, 48, quads, text);
    text.drawInRect(countdown, {90, 1530, 900, 90}, 56, kLamp, TextAlign::Center);
    // The ad's progress along the bottom.
    const float done = ad.length > 0 ? static_cast<float>(1 - ad.timeLeft / ad.length) : 1.0f;
    const Rect bar{130, 1640, 820, 24};
    quads.roundedPanel(bar, 12, {0.1f, 0.12f, 0.22f, 1}, 0, kRim);
    quads.roundedPanel({bar.x, bar.y, bar.w * std::clamp(done, 0.0f, 1.0f), bar.h}, 12, kLamp, 0,
                       kLamp);
    quads.roundedPanel(close, close.w / 2, {1, 1, 1, 0.92f}, 3, {0.7f, 0.74f, 0.85f, 1});
    text.drawInRect("×", close, 96, {0.05f, 0.05f, 0.1f, 1}, TextAlign::Center);
    if (ad.kind == AdKind::Rewarded || ad.kind == AdKind::Video)
        if (ad.timeLeft > 0)
            text.drawInRect("Closing now earns no reward",
                            {close.x - 520, close.y + close.h + 8, 640, 50}, 32, kTagInk,
                            TextAlign::Right);
}

}  // namespace se
