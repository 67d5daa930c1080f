/*
 * Plays the game through a fixed table of rows and takes a picture wherever a row names one. The
 * runner sets up a session on a throwaway save, a renderer and an offscreen target, then hands
 * them to Tour, which calls operations, lets frames and delayed calls run, and at one row walks
 * the navigation tree wall by wall. Pictures of the scene come from one method, which draws it as
 * it stands. Rows build on the state earlier ones left, so their order matters. Failures during
 * the tour are counted and shape the exit status.
 */
#include "apps/school-escape/screenshot_tour.h"
#include "apps/school-escape/tour_close_ups.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "apps/school-escape/clue_sheets.h"
#include "apps/school-escape/school_navigation.h"
#include "engine/ads/simulated_ads.h"
#include "engine/render/contact_sheet.h"
#include "engine/render/image.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/window/gl_window.h"

namespace se {

namespace {

// Bounds both settle() and playUntil(); a step of the latter is one pending call or one tap.
constexpr int kMostSteps = 2000;     // a stretch that has not ended by then never will
constexpr double kViewSettle = 0.6;  // seconds for doors and fades of a view to come to rest
constexpr double kMomentWait = 30;   // seconds a moment of a viewpoint may take to come round

// One row of the tour: what to do, and the picture to take when it is done.
enum class Act {
    Shot,       // just the picture
    Call,       // run an operation (`arg`)
    Step,       // run a private step of a behaviour ("Item.EIti"), as its delayed call would
    PlayUntil,  // run the pending calls, tapping `arg` whenever nothing is pending, until `until`
                // is live
    Wait,       // let `arg` seconds pass (an ad playing to its end)
    Tree,       // every wall of the hall and every viewpoint of the navigation tree
};

// What `arg` holds depends on `act`: an operation or step, the seconds of a Wait as text, or the
// operation PlayUntil taps, where null means it only runs pending calls. `until` is read by
// PlayUntil alone. A null `shot` takes no picture.
struct TourRow {
    Act act;
    const char* arg;
    const char* shot;
    const char* until;
};

// clang-format off
constexpr TourRow kTour[] = {
    {Act::Shot,      nullptr,                  "title",                  nullptr},
    {Act::Call,      "Item.PushButtonOpning",  nullptr,                  nullptr},
    {Act::PlayUntil, nullptr,                  "opening-dialogue",       "BackChara"},
    {Act::PlayUntil, "Item.PushButtonKaiOne",  "opening-mannequin",      "TFour"},
    {Act::PlayUntil, "Item.PushButtonKaiOne",  "play-begins",            "CanU"},
    {Act::Tree,      nullptr,                  nullptr,                  nullptr},
    {Act::Call,      "Item.PushButtonMenu",    "menu",                   nullptr},
    {Act::Call,      "Item.PushButtonLightM",  "menu-light",             nullptr},
    {Act::Call,      "Item.PushButtonLightMF", nullptr,                  nullptr},
    {Act::Call,      "Item.PushButtonSoundM",  "menu-sound",             nullptr},
    {Act::Call,      "Item.PushButtonSoundMF", nullptr,                  nullptr},
    {Act::Call,      "Item.PushButtonGameBM",  "menu-third-panel",       nullptr},
    {Act::Call,      "Item.PushButtonGameBMF", nullptr,                  nullptr},
    {Act::Call,      "Item.PushButtonHint",    nullptr,                  nullptr},
    {Act::Call,      "Item.PushButtonHintKaku", "menu-hint",             nullptr},
    {Act::Call,      "Item.UserChoseToWatchAd", "rewarded-video",        nullptr},
    {Act::Wait,      "6",                      "hint-after-the-video",   nullptr},
    {Act::Call,      "Item.PushButtonHintF",   nullptr,                  nullptr},
    {Act::Call,      "Item.PushButtonHintAF",  nullptr,                  nullptr},
    {Act::Call,      "Item.PushButtonMenuF",   nullptr,                  nullptr},
    {Act::Call,      "Item.PushButtonGakuDis", "item-close-up",          nullptr},
    {Act::Call,      "Item.PushButtonGakuDisF", nullptr,                 nullptr},
    {Act::Step,      "Item.EIti",              nullptr,                  nullptr},
    {Act::PlayUntil, nullptr,                  "ending-dialogue",        "EFive"},
    {Act::PlayUntil, nullptr,                  "ending-conversation",    "BCBack"},
    {Act::PlayUntil, "Item.PushButtonBCKaiwa", "ending-second-run",      "EFifty"},
    {Act::PlayUntil, nullptr,                  "ending-congratulations", "Omedeto"},
    {Act::PlayUntil, nullptr,                  "ending-last-screen",     "EBack"},
};
// clang-format on

class Tour {
  public:
    // The runtime, renderer, target and options are held by reference and must outlive the tour.
    // `ads` may be null; pictures are then drawn without advertisements.
    Tour(Runtime& rt, const SimulatedAds* ads, Renderer& renderer, OffscreenTarget& target,
         const TourOptions& o)
        : rt_(rt),
          tree_(navigationOf(rt.def())),
          ads_(ads),
          renderer_(renderer),
          target_(target),
          options_(o) {}

    void run() {
        for (const TourRow& row : kTour) {
            switch (row.act) {
                case Act::Shot:
                    break;
                case Act::Call:
                    call(row.arg);
                    break;
                case Act::Step:
                    runStep(row.arg);
                    break;
                case Act::PlayUntil:
                    // `continue` goes on to the next row, past the picture below, so a scene that
                    // never came up is not photographed under its name.
                    if (!playUntil(row.arg, row.until)) continue;
                    break;
                case Act::Tree:
                    tree();
                    break;
                case Act::Wait:
                    // This is game time: "6" becomes 6 / kFrame frames, run one after another
                    // without pausing.
                    frames(static_cast<int>(std::atof(row.arg) / Runtime::kFrame));
                    break;
            }
            if (row.shot) shot(row.shot);
        }
    }

    std::vector<SheetEntry>& pictures() { return pictures_; }
    int problems() const { return problems_; }

  private:
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt_.frame(Runtime::kFrame);
        }
    }

    // Delayed calls go first, as each may queue another or start a fade; the plain frames after
    // them cover movement that no pending call announces.
    void settle() {
        for (int i = 0; i < kMostSteps && !rt_.pendingCalls().empty(); ++i) next();
        frames(static_cast<int>(kViewSettle / Runtime::kFrame));
    }

    void next() {
        rt_.runToNextCall();
        frames(2);
    }

    // Reports and counts, but lets the tour go on.
    void problem(const std::string& line) {
        std::cerr << "school-escape: screenshots: " << line << "\n";
        ++problems_;
    }

    // A refusal is counted as a problem and returned as false, so callers that depend on the new
    // view can skip its pictures.
    bool call(const std::string& op) {
        std::string why;
        if (rt_.call(op, &why)) {
            frames(2);
            return true;
        }
        problem("cannot call " + op + ": " + why);
        return false;
    }

    // Splits the name at its last dot, "Item.EIti" into the behaviour "Item" and the step "EIti",
    // and runs the step's function straight from the behaviour's registry. A missing behaviour and
    // a missing step both end as a negative index and in the same report.
    void runStep(const std::string& name) {
        const auto dot = name.rfind('.');
        std::string why;
        Behaviour* b = rt_.findBehaviour(name.substr(0, dot), &why);
        const int i = b ? b->registry().stepIndex(name.substr(dot + 1)) : -1;
        if (i < 0) return problem("no step " + name + (why.empty() ? "" : ": " + why));
        b->registry().steps[static_cast<std::size_t>(i)].fn();
        frames(2);
    }

    // Each round looks for the target first, so one already live returns true with nothing run or
    // tapped. Otherwise one pending call runs, and only when none is pending is `tapOp` called.
    // Without a `tapOp`, or when the tap is refused, nothing more can happen and the loop ends
    // early.
    bool playUntil(const char* tapOp, const std::string& until) {
        for (int i = 0; i < kMostSteps; ++i) {
            const ObjectId target = rt_.find(until);
            if (target.valid() && rt_.live(target)) {
                frames(2);
                return true;
            }
            if (!rt_.pendingCalls().empty())
                next();
            else if (!tapOp || !call(tapOp))
                break;
        }
        problem("\"" + until + "\" never showed; its picture is left out");
        return false;
    }

    // Goes down the tree depth first: each edge out of `parent` is followed, its viewpoint
    // pictured, and that viewpoint's own edges visited before the way back. A viewpoint without
    // edges ends the recursion. `backTo` has to lead to the parent's view, because the next edge
    // starts from there.
    void visit(const std::string& parent) {
        for (const NavEdge& e : tree_.edges()) {
            if (parent != e.parent) continue;
            // Door and objects are prepared before the move, so the camera arrives at a view that
            // is already right. They stay that way while the viewpoints below are visited, and
            // each level of the recursion keeps its own record of what to restore.
            const std::optional<DoorPose> door = openDoorTo(e.viewpoint);
            const std::vector<std::pair<ObjectId, bool>> staged = stage(e.viewpoint);
            if (!call("move." + e.viewpoint)) {
                unstage(staged);
                continue;
            }
            settle();
            shot(e.viewpoint);
            closeUps(e.viewpoint);
            moments(e.viewpoint);
            visit(e.viewpoint);
            call("move." + e.backTo);
            // The way back comes to rest before anything is restored, so its delayed calls still
            // find the objects as staged.
            settle();
            unstage(staged);
            if (door) closeDoor(*door);
        }
    }

    // Shows and hides what a player has always seen change before reaching `viewpoint`, and
    // says how each stood.
    std::vector<std::pair<ObjectId, bool>> stage(const std::string& viewpoint) {
        std::vector<std::pair<ObjectId, bool>> was;
        for (const StagedObject& s : kStagedObjects) {
            if (viewpoint != s.viewpoint) continue;
            const ObjectId id = rt_.find(s.object);
            if (!id.valid()) {
                problem(std::string("no object ") + s.object + " to stage");
                continue;
            }
            was.emplace_back(id, rt_.shown(id));
            rt_.setShown(id, s.shown);
        }
        return was;
    }

    // Undoes the changes last first, so that an object staged twice ends where it began. One that
    // was hidden, then staged shown, then hidden has the records hidden, shown; going backwards
    // sets shown and finally hidden.
    void unstage(const std::vector<std::pair<ObjectId, bool>>& was) {
        for (auto it = was.rbegin(); it != was.rend(); ++it) rt_.setShown(it->first, it->second);
    }

    // The position is relative to the parent and the rotation is the world's, so each must be
    // written back through the setter of the same space.
    struct DoorPose {
        ObjectId door;
        Vec3 position;
        Vec3 euler;
    };

    // Opens the door a player has opened before reaching `viewpoint`, and says how it stood.
    std::optional<DoorPose> openDoorTo(const std::string& viewpoint) {
        for (const OpenedDoor& d : kOpenedDoors) {
            if (viewpoint != d.viewpoint) continue;
            const ObjectId id = rt_.find(d.door);
            const auto& clips = rt_.def().clips;
            const auto clip = std::find_if(clips.begin(), clips.end(),
                                           [&](const auto& c) { return c.name == d.clip; });
            if (!id.valid() || clip == clips.end()) {
                problem(std::string("no door ") + d.door + " with clip " + d.clip);
                return std::nullopt;
            }
            // Taken before the clip starts, as the clip moves the door away from this pose.
            const DoorPose was{id, rt_.localPosition(id), rt_.worldEuler(id)};
            // A clip's id is its index in the scene's list, hence the distance from the beginning.
            rt_.playClip(id, ClipId{static_cast<std::uint32_t>(clip - clips.begin())});
            // Plays the clip out before the camera moves; the two extra frames make up for the
            // fraction the cast drops.
            frames(static_cast<int>(clip->length / Runtime::kFrame) + 2);
            return was;
        }
        return std::nullopt;
    }

    void closeDoor(const DoorPose& was) {
        rt_.setLocalPosition(was.door, was.position);
        rt_.setWorldEuler(was.door, was.euler);
        frames(2);
    }

    // Close-ups open from the viewpoint itself, so each that has a `close` operation is closed and
    // settled before the next.
    void closeUps(const std::string& viewpoint) {
        for (const CloseUp& c : kCloseUps) {
            if (viewpoint != c.viewpoint) continue;
            if (!call(c.open)) continue;
            settle();
            shot(c.shot);
            if (!c.close) continue;
            call(c.close);
            settle();
        }
    }

    // Waits until the object is out of view, then until it comes in, so `into` counts from its
    // appearance and not from wherever its round happened to be.
    void moments(const std::string& viewpoint) {
        for (const Moment& m : kMoments) {
            if (viewpoint != m.viewpoint) continue;
            // Caught as it comes into view: one already in view is let go round once more.
            if (!framesWhile(m.live, true) || !framesWhile(m.live, false)) {
                problem(std::string("\"") + m.live + "\" never came into view; " + m.shot +
                        " is left out");
                continue;
            }
            frames(static_cast<int>(m.into / Runtime::kFrame));
            shot(m.shot);
        }
    }

    // Frames while `name` is (or is not) live, at most kMomentWait seconds; false if it stayed.
    bool framesWhile(const char* name, bool live) {
        const ObjectId id = rt_.find(name);
        for (int i = 0; i < static_cast<int>(kMomentWait / Runtime::kFrame); ++i) {
            // A change of state gives true. A name no object has gives false at once, without
            // using up the wait.
            if (!id.valid() || rt_.live(id) != live) return id.valid();
            rt_.frame(Runtime::kFrame);
        }
        return false;
    }

    void tree() {
        inPlay_ = true;
        bool first = true;
        for (const NavWall& w : tree_.walls()) {
            // Play begins facing the front wall; the turn button steps through the others.
            if (!first) call(std::string("move.") + kTurnRightOp);
            first = false;
            settle();
            shot(std::string("wall-") + std::to_string(w.wallNo) + "-" + w.name);
            visit(w.name);
        }
        // One more turn after the last wall makes as many turns as walls: with four, three in the
        // loop and this one, which completes the circle for the rows that follow.
        call(std::string("move.") + kTurnRightOp);
        settle();
        inPlay_ = false;
    }

    // Draws without advancing time, so the caller has to let the view settle first. An unwanted
    // picture returns before any drawing and uses up no number.
    void shot(const std::string& name) {
        if (options_.wants && !options_.wants(name, inPlay_)) return;
        // Numbered by the pictures kept so far: the first of a full tour is "001-title.png". One
        // that could not be saved is not kept, and the next takes its number.
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%03d-", static_cast<int>(pictures_.size()) + 1);
        target_.bind();
        Overlays o;
        if (ads_) {
            o.ads.banners = ads_->banners();
            o.ads.fullScreen = ads_->fullScreen();
        }
        renderer_.render(rt_, target_.letterbox(), o);
        Image img = target_.read();
        // The shot only refers to `name` and `img`, and `img` is moved away below, so a callback
        // that wants to keep either must copy it.
        if (options_.onShot) options_.onShot({name, img, rt_, inPlay_});
        if (!options_.savePictures) return;
        const auto path = options_.outDir / (prefix + name + ".png");
        std::string why;
        if (!savePng(path, img, &why)) return problem(why);
        std::cout << path.string() << "\n";
        // The sheet's captions drop the prefix every viewpoint operation shares.
        const std::string prefixOfViews = "PushButton";
        // Searching from position 0 backwards can match only at the start: "PushButtonMenu" would
        // be captioned "Menu", while "title" stays whole.
        const bool view = name.rfind(prefixOfViews, 0) == 0;
        pictures_.push_back({view ? name.substr(prefixOfViews.size()) : name, std::move(img)});
    }

    Runtime& rt_;
    const NavigationTree tree_;
    const SimulatedAds* ads_;
    Renderer& renderer_;
    OffscreenTarget& target_;
    const TourOptions& options_;
    std::vector<SheetEntry> pictures_;
    int problems_ = 0;
    bool inPlay_ = false;
};

// mkdtemp makes the folder and writes its unique name over the X's in place, which is why it gets
// a writable string.
std::filesystem::path temporarySaveDir() {
    std::string templ =
        (std::filesystem::temp_directory_path() / "school-escape-shots-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        return std::filesystem::temp_directory_path() / "school-escape-shots";
    return templ;
}

}  // namespace

// Returns 0 when all went well, 1 when the tour had problems, a picture that could not be saved
// among them, and 2 when the set-up, the contact sheet or the clue sheets failed.
int runScreenshotTour(const AppContext& app, const TourOptions& options) {
    std::error_code ec;
    if (options.savePictures) std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        std::cerr << "school-escape: cannot make " << options.outDir.string() << ": "
                  << ec.message() << "\n";
        return 2;
    }
    // Must come before the window opens, when SDL chooses its video driver.
    preferOffscreenVideo();
    GlWindow window;
    std::string error;
    // The window only supplies the OpenGL context; pictures are drawn to the offscreen target, so
    // its size does not matter.
    if (!window.open(WindowOptions{.hidden = true, .width = 64, .height = 64}, &error)) {
        std::cerr
            << "school-escape: screenshots need OpenGL ES 3.0 (Mesa's software renderer will do): "
            << error << "\n";
        return 2;
    }
    // Locals are destroyed in reverse order, so standing here it goes after the renderer and
    // target but while the window is still open. Moving it changes what it can see.
    const LeakCheckBeforeWindowCloses leakCheck;
    SessionConfig config = app.sessionConfig();
    const auto saves = temporarySaveDir();
    config.saveDir = saves;
    int status = 0;
    {
        // The block ends the session before the folder it saves into is removed below.
        Session session(*app.def, app.types, config);
        content::Diagnostics diag;
        std::string notice;
        if (!session.start(diag, &notice)) {
            std::cerr << diag.text();
            std::filesystem::remove_all(saves, ec);
            return 2;
        }
        Renderer renderer(*app.def);
        std::string notice2;
        if (!renderer.init(&error, &notice2)) {
            std::cerr << "school-escape: the renderer cannot start: " << error << "\n";
            std::filesystem::remove_all(saves, ec);
            return 2;
        }
        if (!notice2.empty()) std::cerr << notice2 << "\n";
        // Multiplied before divided: 540 * 16 / 9 is 8640 / 9 = 960, whereas 16 / 9 alone would
        // round down to 1.
        OffscreenTarget target(options.width, options.width * 16 / 9);
        if (!target.complete()) {
            std::cerr << "school-escape: no offscreen framebuffer of " << options.width
                      << " pixels\n";
            std::filesystem::remove_all(saves, ec);
            return 2;
        }
        // The first row takes its picture without running anything, so this frame is the one the
        // title shows.
        session.rt().frame(Runtime::kFrame);
        Tour tour(session.rt(), session.simulatedAds(), renderer, target, options);
        tour.run();
        if (!options.savePictures) {
            std::filesystem::remove_all(saves, ec);
            return tour.problems() ? 1 : 0;
        }
        Font font;
        font.open(nullptr);
        const Image sheet = contactSheet(tour.pictures(), options.columns, 160, font);
        const auto sheetPath = options.outDir / "contact-sheet.png";
        if (!savePng(sheetPath, sheet, &error)) {
            std::cerr << "school-escape: " << error << "\n";
            status = 2;
        } else {
            std::cout << sheetPath.string() << "\n";
        }
        if (!options.clueSheetDir.empty()) {
            if (writeClueSheets(options.clueSheetDir, tour.pictures(), config.language, font,
                                std::cerr) > 0)
                status = 2;
            else
                std::cout << "clue sheets in " << options.clueSheetDir.string() << "\n";
        }
        std::cout << tour.pictures().size() << " pictures in " << options.outDir.string();
        if (tour.problems()) std::cout << "; " << tour.problems() << " problem(s), listed above";
        std::cout << "\n";
        // A failed sheet has already set 2, which problems of the tour do not lower to 1.
        if (tour.problems() && status == 0) status = 1;
    }
    std::filesystem::remove_all(saves, ec);
    return status;
}

}  // namespace se
