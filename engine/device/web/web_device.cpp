#include "engine/device/web/web_device.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/audio/audio_output.h"
#include "engine/device/web/indexeddb_progress_store.h"
#include "engine/device/web/page_progress_files.h"
#include "engine/device/web/picture_digest.h"
#include "engine/render/renderer.h"
#include "engine/script/saved_mark.h"

// The page's side (index.html): the first drawn frame hides the loading line; the count of drawn
// frames is there for the tests; a line for the player is shown over the game; sound starts only
// after a gesture, so every audio context of the page resumes at the first one.
// clang-format off
EM_JS(void, se_page_drawn, (int frames), {
    Module.seFramesDrawn = frames;
    if (frames === 1 && Module.seOnFrame) Module.seOnFrame();
});
EM_JS(void, se_page_tell, (const char* line), {
    if (Module.seTell) Module.seTell(UTF8ToString(line));
});
EM_JS(void, se_page_resume_audio, (), {
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx)
        AL.currentCtx.audioCtx.resume();
});
// A browser test that looks at no picture opens the page as `?hold-drawing`: software WebGL
// spends a second or more of a small machine on the title's first picture, and the tests that
// kill and relaunch the browser open it dozens of times.
EM_JS(int, se_page_starts_holding_drawing, (), {
    return new URLSearchParams(location.search).has('hold-drawing') ? 1 : 0;
});
// clang-format on

namespace se {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kLongestFrame = 0.1;  // a page that stalled is not a jump in the story

// Echoes the debug log to the console, where testers and the browser tests read it (the store's
// acknowledgements among it); the lines the game tells the player are shown over the game.
struct ConsoleLog final : RuntimeListener {
    void onLog(const LogRecord& r) override {
        std::cout << (r.warning ? "warning: " : "info: ") << r.text << std::endl;
    }
    void onTold(const std::string& line) override { tellPlayer(line); }
};

// What each tap landed on, whoever made it (a finger through the page's events, or a tester's
// hook): the browser tests check that every touch hit the target its script names.
struct TapLog final : RuntimeListener {
    void onTap(glm::vec2 at) override {
        ++count;
        const ObjectId hit = rt->hitTest(at.x, at.y);
        const content::ObjectDef* d = hit.valid() ? rt->defOf(hit) : nullptr;
        lastHit = d ? d->name : std::string();
    }
    const Runtime* rt = nullptr;
    int count = 0;
    std::string lastHit;
};

class PageGame {
  public:
    PageGame(const GameFiles& files, const BehaviourTypes& types, KeyTargets keys)
        : audio_(
              *files.def, [](const std::string& line) { std::cout << line << std::endl; },
              [this] { return fullScreenAd(); }),
          session_(*files.def, types, config(files)),
          keys_(std::move(keys)) {}

    bool start() {
        content::Diagnostics diag;
        std::string notice;
        if (!session_.start(diag, &notice)) {
            std::cerr << diag.text();
            tellPlayer("The game cannot start: its files have problems.");
            return false;
        }
        // What the store has to tell the player: once at the start, and whenever it happens.
        if (!notice.empty()) {
            std::cout << "warning: " << notice << std::endl;
            tellPlayer(notice);
        }
        session_.setOnPlayerNotice(tellPlayer);
        session_.setOnSaved([this](std::string_view) { saved_.acknowledged(); });
        session_.rt().addListener(&console_);
        progressFiles_.emplace(session_.rt(), session_.store(), pageProgressFiles());
        session_.rt().addListener(&*progressFiles_);
        taps_.rt = &session_.rt();
        session_.rt().addListener(&taps_);
        input_.emplace(session_.rt(), keys_, session_.simulatedAds());
        if (!openContext()) return false;
        drawingHeld_ = se_page_starts_holding_drawing() != 0;
        listen();
        last_ = emscripten_get_now();
        emscripten_set_main_loop_arg([](void* self) { static_cast<PageGame*>(self)->frame(); },
                                     this, 0, false);
        return true;
    }

  private:
    bool fullScreenAd() {
        SimulatedAds* ads = session_.simulatedAds();
        return ads && ads->fullScreen().has_value();
    }

    // Browsers start sound only after a gesture, so the sound is made at the first touch or
    // click (making every sound takes a while, which neither the title's first frame nor a page
    // that is only looked at should wait for); later gestures resume every audio context of the
    // page that a pause may have stopped.
    void startAudio() {
        if (!audioOpened_) openAudio();
        se_page_resume_audio();
    }
    void openAudio() {
        audioOpened_ = true;
        const double start = emscripten_get_now();
        if (!audio_.open()) return;
        session_.rt().addListener(&audio_);
        audio_.startMusic();
        audio_.setPaused(paused_);
        std::cout << "audio: " << static_cast<int>(emscripten_get_now() - start)
                  << " ms to make the sounds" << std::endl;
    }

    static SessionConfig config(const GameFiles& files) {
        SessionConfig c = files.sessionConfig();
        c.openStore = indexedDbStoreOpener();
        return c;
    }

    bool openContext() {
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 2;
        attrs.minorVersion = 0;
        attrs.alpha = false;
        attrs.antialias = true;
        attrs.depth = true;
        context_ = emscripten_webgl_create_context(kCanvas, &attrs);
        if (context_ <= 0 ||
            emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
            tellPlayer("This browser cannot show the game: it has no WebGL 2.");
            return false;
        }
        return startRenderer();
    }

    // Every GL object is gone with a lost context, so a restored one gets a new renderer.
    bool startRenderer() {
        renderer_ = std::make_unique<Renderer>(session_.rt().def());
        std::string error, notice;
        if (!renderer_->init(&error, &notice)) {
            renderer_.reset();
            tellPlayer("The game cannot draw: " + error);
            return false;
        }
        if (!notice.empty()) std::cout << notice << std::endl;
        // For the start-up figures (docs/performance.md): the tiles are most of the renderer's.
        std::cout << "page: material tiles " << static_cast<int>(renderer_->materialMilliseconds())
                  << " ms" << std::endl;
        drawn_.reset();
        return true;
    }

    void listen() {
        emscripten_set_touchstart_callback(kCanvas, this, true, &PageGame::onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, &PageGame::onTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, &PageGame::onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, &PageGame::onTouch);
        emscripten_set_mousedown_callback(kCanvas, this, true, &PageGame::onMouse);
        emscripten_set_mousemove_callback(kCanvas, this, true, &PageGame::onMouse);
        emscripten_set_mouseup_callback(kCanvas, this, true, &PageGame::onMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                        &PageGame::onKey);
        emscripten_set_visibilitychange_callback(this, true, &PageGame::onVisibility);
        emscripten_set_webglcontextlost_callback(kCanvas, this, true, &PageGame::onContextLost);
        emscripten_set_webglcontextrestored_callback(kCanvas, this, true,
                                                     &PageGame::onContextRestored);
    }

    // CSS pixels of the canvas to pixels of its drawable.
    glm::vec2 toPixels(long x, long y) const {
        return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * pixelRatio_;
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto& g = *static_cast<PageGame*>(self);
        // Before the touch plays: the sound of the first tap is heard (a touch's end is the
        // gesture that lets the page's sound start).
        g.startAudio();
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            // One finger plays; a second one resting on the glass does nothing.
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !g.finger_) {
                g.finger_ = t.identifier;
                g.input_->press(g.toPixels(t.targetX, t.targetY));
            } else if (g.finger_ && *g.finger_ == t.identifier) {
                const glm::vec2 p = g.toPixels(t.targetX, t.targetY);
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    g.input_->drag(p);
                } else {
                    if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                        g.input_->release(p);
                    else
                        g.input_->cancel();
                    g.finger_.reset();
                }
            }
        }
        return true;  // no scrolling, zooming or emulated mouse events
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto& g = *static_cast<PageGame*>(self);
        const glm::vec2 p = g.toPixels(e->targetX, e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
            g.startAudio();
            g.input_->press(p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (e->buttons & 1)) {
            g.input_->drag(p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
            g.input_->release(p);
        }
        return true;
    }

    static EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
        auto& g = *static_cast<PageGame*>(self);
        if (e->repeat) return false;
        const std::string key = e->key;
        if (key == "ArrowLeft" || key == "ArrowRight") {
            g.input_->turn(key == "ArrowRight");
        } else if (key == "Escape" || key == "Backspace") {
            g.input_->back();
        } else if (key == "s" || key == "S") {
            g.input_->skip();
        } else if (key == "f" || key == "F") {
            EmscriptenFullscreenStrategy s{};
            s.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
            s.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
            emscripten_request_fullscreen_strategy(kCanvas, true, &s);
        } else {
            return false;  // the browser's own keys stay the browser's
        }
        return true;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        static_cast<PageGame*>(self)->setPaused(e->hidden);
        return false;
    }

    static EM_BOOL onContextLost(int, const void*, void* self) {
        auto& g = *static_cast<PageGame*>(self);
        g.contextLost_ = true;
        g.renderer_.reset();
        std::cout << "webgl: the context was lost; waiting for it to come back" << std::endl;
        return true;  // lets the browser restore it
    }

    static EM_BOOL onContextRestored(int, const void*, void* self) {
        auto& g = *static_cast<PageGame*>(self);
        g.contextLost_ = false;
        emscripten_webgl_make_context_current(g.context_);
        if (g.startRenderer()) std::cout << "webgl: the context is back" << std::endl;
        return true;
    }

  public:
    // What the tester hooks at the end of this file reach.
    Runtime& rt() { return session_.rt(); }
    ProgressStore& store() { return session_.store(); }
    const TapLog& taps() const { return taps_; }
    void holdClock(bool hold) {
        held_ = hold;
        last_ = emscripten_get_now();
    }
    // A long playthrough under software WebGL spends nearly all its time drawing pictures that
    // no one looks at: a tester may hold the drawing too, and let it go for a picture to check.
    void holdDrawing(bool hold) { drawingHeld_ = hold; }
    bool onBanner(glm::vec2 ref) {
        SimulatedAds* ads = session_.simulatedAds();
        if (!ads) return false;
        for (const BannerState& b : ads->banners())
            if (b.loaded && b.shown && ref.x >= b.x && ref.y >= b.y && ref.x <= b.x + b.width &&
                ref.y <= b.y + b.height)
                return true;
        return false;
    }
    // Where a finger near the reference point `ref` touches: the whole CSS pixel nearest it
    // (the page's touch events carry whole CSS pixels), and the reference point the game makes
    // of that pixel, as a real touch's goes through the pixel ratio and the letterbox.
    struct Finger {
        glm::vec2 css;
        std::optional<glm::vec2> ref;
    };
    Finger fingerAt(glm::vec2 ref) {
        fitCanvas();
        const glm::vec2 css = glm::round(input_->letterbox().toTarget(ref) / pixelRatio_);
        const glm::vec2 px = toPixels(static_cast<long>(css.x), static_cast<long>(css.y));
        return {css, input_->letterbox().toReference(px.x, px.y)};
    }

    // The page hidden (another tab, the phone locked, the page being closed) is the app going to
    // the background: the game pauses, and the ads' rules for coming back apply on resume.
    void setPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        session_.rt().setPaused(paused);
        audio_.setPaused(paused);
        session_.store().flush();
        last_ = emscripten_get_now();
    }

  private:
    void fitCanvas() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double ratio = emscripten_get_device_pixel_ratio();
        const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
        const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
        int cw = 0, ch = 0;
        emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
        if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
        pixelRatio_ = cssW > 0 ? static_cast<float>(w / cssW) : 1.0f;
        input_->setSurface({w, h});
    }

    void frame() {
        const double now = emscripten_get_now();
        const double dt = std::min(kLongestFrame, (now - last_) / 1000.0);
        last_ = now;
        if (held_)
            session_.rt().prepare();
        else if (!paused_)
            session_.rt().frame(dt);
        input_->watch();
        if (audioOpened_) audio_.update(session_.rt());
        if (contextLost_ || !renderer_ || drawingHeld_) return;
        fitCanvas();
        const Letterbox& box = input_->letterbox();
        Overlays o;
        if (SimulatedAds* ads = session_.simulatedAds()) {
            o.ads.banners = ads->banners();
            o.ads.fullScreen = ads->fullScreen();
        }
        o.skip = input_->skipLabel();
        o.pressed = input_->pressedButton();
        if (saved_.showing(session_.rt().time())) o.saved = session_.rt().resolveText("ui.saved");
        const std::uint64_t digest = pictureDigest(session_.rt(), o, box);
        if (drawn_ && *drawn_ == digest) return;  // the picture on the canvas is still right
        renderer_->render(session_.rt(), box, o);
        drawn_ = digest;
        se_page_drawn(++drawnFrames_);
    }

    AudioOutput audio_;  // outlives the session: behaviours may play as the scene is taken down
    // Before the session: the store may still acknowledge a write as it closes.
    SavedMark saved_;
    std::optional<ProgressFileDesk> progressFiles_;  // outlives the runtime that tells it
    Session session_;
    KeyTargets keys_;
    ConsoleLog console_;
    TapLog taps_;
    std::optional<PointerInput> input_;
    std::unique_ptr<Renderer> renderer_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::optional<std::uint64_t> drawn_;  // the picture on the canvas
    int drawnFrames_ = 0;
    std::optional<long> finger_;
    float pixelRatio_ = 1;
    double last_ = 0;
    bool paused_ = false, contextLost_ = false;
    bool audioOpened_ = false;
    bool held_ = false;  // a tester moves the clock (se_test_advance), not the page's frames
    bool drawingHeld_ = false;
};

PageGame* game = nullptr;

}  // namespace

void tellPlayer(const std::string& line) {
    se_page_tell(line.c_str());
}

int startInPage(const GameFiles& files, const BehaviourTypes& types, KeyTargets keys) {
    game = new PageGame(files, types, std::move(keys));  // lives as long as the page
    return game->start() ? 0 : 2;
}

}  // namespace se

// pagehide/pageshow (web_pre.js): the page is being closed or put in the back-forward cache.
extern "C" EMSCRIPTEN_KEEPALIVE void se_page_hidden(int hidden) {
    if (se::game) se::game->setPaused(hidden != 0);
}

// Tester hooks (tests/web, docs/web.md): the browser tests touch the page where a finger would, and
// these tell them where that is and move the game's clock as a script's `wait` does, so that a
// whole playthrough takes seconds. They only read the game or move its clock; every tap still
// comes through the page's touch events.
extern "C" {

EMSCRIPTEN_KEEPALIVE void se_test_hold_clock(int hold) {
    if (se::game) se::game->holdClock(hold != 0);
}

EMSCRIPTEN_KEEPALIVE void se_test_hold_drawing(int hold) {
    if (se::game) se::game->holdDrawing(hold != 0);
}

EMSCRIPTEN_KEEPALIVE void se_test_advance(double seconds) {
    if (se::game) se::game->rt().advance(seconds);
}

// Plays fixed frames until no delayed call is pending, at most `limit` seconds; 1 when settled.
EMSCRIPTEN_KEEPALIVE int se_test_settle(double limit) {
    if (!se::game) return 0;
    se::Runtime& rt = se::game->rt();
    const double end = rt.time() + limit;
    while (!rt.pendingCalls().empty() && rt.time() < end) rt.frame(se::Runtime::kFrame);
    return rt.pendingCalls().empty() ? 1 : 0;
}

namespace {

// The whole CSS pixel nearest `start` whose touch the game takes as a tap on `id`: "x y", or "!"
// and why not. A banner takes the touches that land on it, so a finger finds another part of the
// target, in rings of growing distance 15 reference pixels apart.
const char* fingerPoint(se::ObjectId id, glm::vec2 start) {
    static std::string out;
    se::Runtime& rt = se::game->rt();
    auto touches = [&](glm::vec2 ref) -> std::optional<glm::vec2> {
        const auto f = se::game->fingerAt(ref);
        if (!f.ref || !(rt.hitTest(f.ref->x, f.ref->y) == id) || se::game->onBanner(*f.ref))
            return std::nullopt;
        return f.css;
    };
    std::optional<glm::vec2> css = touches(start);
    for (int ring = 1; ring <= 20 && !css; ++ring)
        for (int i = -ring; i <= ring && !css; ++i)
            for (const glm::vec2 d :
                 {glm::vec2(i, -ring), glm::vec2(i, ring), glm::vec2(-ring, i), glm::vec2(ring, i)})
                if (!css) css = touches(start + d * 15.0f);
    if (!css)
        return (out = se::game->onBanner(start) ? "!it lies under an ad banner"
                                                : "!no whole pixel of it takes a touch")
            .c_str();
    return (out = std::to_string(static_cast<int>(css->x)) + " " +
                  std::to_string(static_cast<int>(css->y)))
        .c_str();
}

}  // namespace

// Where a finger taps the named target, starting from the point a script's `tap` uses (see
// fingerPoint). The string lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* se_test_point(const char* name) {
    static std::string out;
    if (!se::game) return "!no game";
    se::Runtime& rt = se::game->rt();
    rt.prepare();
    const se::ObjectId id = rt.find(name);
    std::string why = "no object";
    const auto centre = id.valid() ? rt.tapPointOf(id, &why) : std::nullopt;
    if (!centre) return (out = "!" + why).c_str();
    return fingerPoint(id, *centre);
}

// Where a finger taps what a tap at the reference point would hit, starting from that point:
// "NAME|x y", "|x y" when it hits nothing, or "!" and why not.
EMSCRIPTEN_KEEPALIVE const char* se_test_point_at(double x, double y) {
    static std::string out;
    if (!se::game) return "!no game";
    se::Runtime& rt = se::game->rt();
    rt.prepare();
    const glm::vec2 start(static_cast<float>(x), static_cast<float>(y));
    const se::ObjectId id = rt.hitTest(start.x, start.y);
    const se::content::ObjectDef* d = rt.defOf(id);
    if (!d) {
        const glm::vec2 css = se::game->fingerAt(start).css;
        return (out = "|" + std::to_string(static_cast<int>(css.x)) + " " +
                      std::to_string(static_cast<int>(css.y)))
            .c_str();
    }
    const std::string where = fingerPoint(id, start);
    return (out = where[0] == '!' ? where : d->name + "|" + where).c_str();
}

// A reference point (tap-at, slider positions) as the whole CSS pixel nearest it: "x y".
EMSCRIPTEN_KEEPALIVE const char* se_test_reference_point(double x, double y) {
    static std::string out;
    if (!se::game) return "!no game";
    se::game->rt().prepare();
    const glm::vec2 css =
        se::game->fingerAt(glm::vec2(static_cast<float>(x), static_cast<float>(y))).css;
    return (out = std::to_string(static_cast<int>(css.x)) + " " +
                  std::to_string(static_cast<int>(css.y)))
        .c_str();
}

// The reference point of a slider's track at `value`: "x y", or "!" when it is no slider.
EMSCRIPTEN_KEEPALIVE const char* se_test_slider_point(const char* name, double value) {
    if (!se::game) return "!no game";
    se::Runtime& rt = se::game->rt();
    const se::content::ObjectDef* d = rt.defOf(rt.find(name));
    if (!d || d->ui.kind != se::content::UiKind::Slider || d->ui.max == d->ui.min)
        return "!no slider";
    const double f = (value - d->ui.min) / (d->ui.max - d->ui.min);
    return se_test_reference_point(d->ui.x + f * d->ui.w, d->ui.y + d->ui.h / 2);
}

// As a script's `tap`: straight into the hit test, for a target no finger can reach (see
// tests/web/player.js).
EMSCRIPTEN_KEEPALIVE int se_test_tap_direct(const char* name) {
    if (!se::game) return 0;
    se::Runtime& rt = se::game->rt();
    std::string why;
    const auto ref = rt.tapPointOf(rt.find(name), &why);
    if (ref) rt.tapAt(ref->x, ref->y);
    return ref ? 1 : 0;
}

// How many taps the game has taken and what the last one hit: "N NAME" (NAME empty when it hit
// nothing).
EMSCRIPTEN_KEEPALIVE const char* se_test_last_tap() {
    static std::string out;
    if (!se::game) return "0 ";
    const se::TapLog& t = se::game->taps();
    return (out = std::to_string(t.count) + " " + t.lastHit).c_str();
}

EMSCRIPTEN_KEEPALIVE void se_test_tap_direct_at(double x, double y) {
    if (se::game) se::game->rt().tapAt(static_cast<float>(x), static_cast<float>(y));
}

EMSCRIPTEN_KEEPALIVE int se_test_live(const char* name) {
    return se::game && se::game->rt().live(se::game->rt().find(name)) ? 1 : 0;
}

// As a script's `store KEY` and `call Behaviour.Operation`: a milestone written, an operation run.
EMSCRIPTEN_KEEPALIVE void se_test_store_write(const char* key) {
    if (se::game) se::game->store().write(key, true);
}
EMSCRIPTEN_KEEPALIVE int se_test_call(const char* operation) {
    std::string why;
    return se::game && se::game->rt().call(operation, &why) ? 1 : 0;
}

// Every stored key, one per line; and the changes not yet acknowledged by IndexedDB.
EMSCRIPTEN_KEEPALIVE const char* se_test_keys() {
    static std::string out;
    out.clear();
    if (se::game)
        for (const std::string& k : se::game->store().keys()) out += k + "\n";
    return out.c_str();
}
EMSCRIPTEN_KEEPALIVE int se_test_unsaved() {
    auto* s = se::game ? dynamic_cast<se::IndexedDbProgressStore*>(&se::game->store()) : nullptr;
    return s ? static_cast<int>(s->inFlight()) : 0;
}

}  // extern "C"
