/*
 * Turns the command line into one exploration and its exit status. Registration ties each option
 * to a field of a single shared ExploreArgs, parsing fills it, and runExploreCommand copies it
 * with the app's content into ExploreOptions. The graph that explore returns goes through analyse,
 * and both go to the report. The status is -1 when the command was not chosen, 2 when the run
 * could not be done as asked, 1 when the findings count as a failure and 0 otherwise.
 */
#include "apps/school-escape/explore_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "apps/school-escape/explore_report.h"
#include "apps/school-escape/explore_ways.h"

namespace se {

namespace {

// The values here are the defaults, kept for each option that the command line leaves out.
struct ExploreArgs {
    CLI::App* command = nullptr;
    std::size_t states = 200000;
    double seconds = 300;
    int threads = 0;
    std::string ending = "EBack";
    std::string scriptsDir;
    std::string from;
    int restFrames = 360;
    int tapsPerSequence = 1;
    int depth = 0;
    bool failOnSilent = false;
};

// CLI11 writes the parsed values into these fields after addExploreCommand has returned, so they
// need static lifetime; locals would leave it with dangling references.
ExploreArgs& args() {
    static ExploreArgs a;
    return a;
}

}  // namespace

void addExploreCommand(CLI::App& cli, AppContext&) {
    ExploreArgs& a = args();
    a.command = cli.add_subcommand(
        "explore", "Walk every state a player can reach and report the ones that cannot end");
    a.command->add_option("--states", a.states, "Stop after this many states")
        ->check(CLI::PositiveNumber);
    a.command->add_option("--seconds", a.seconds, "Stop after this many seconds")
        ->check(CLI::PositiveNumber);
    a.command
        ->add_option("--threads", a.threads, "Players walking at once (0: one per core, up to 4)")
        ->check(CLI::NonNegativeNumber);
    a.command->add_option("--ending", a.ending, "The target that is live once the game has ended");
    a.command
        ->add_option(
            "--from", a.from,
            "Walk from the title and from each milestone of this script (the walkthrough), "
            "each as far as the next milestone")
        ->check(CLI::ExistingFile);
    a.command
        ->add_option(
            "--depth", a.depth,
            "Walk no state more than this many moves from the start of its walk (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    a.command->add_option("--out", a.scriptsDir,
                          "Write a script for each dead state into this folder");
    a.command
        ->add_option("--rest", a.restFrames,
                     "Frames the game is left to come to rest after each move")
        ->check(CLI::NonNegativeNumber);
    a.command
        ->add_option(
            "--taps-per-sequence", a.tapsPerSequence,
            "Taps tried one after another while a sequence runs (0: only let it run or quit)")
        ->check(CLI::NonNegativeNumber);
    a.command->add_flag("--fail-on-silent", a.failOnSilent,
                        "Fail also on a tap that neither changes the state nor answers, and on "
                        "a target drawn as tappable that a finger cannot tap");
}

int runExploreCommand(AppContext& app) {
    ExploreArgs& a = args();
    // The pointer is null if the command was never registered, and CLI::App converts to true only
    // once it was parsed.
    if (!a.command || !*a.command) return -1;
    // Made before the walk, so that a folder that cannot be created ends the command at once and
    // not after minutes of exploring.
    if (!a.scriptsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(a.scriptsDir, ec);
        if (ec) {
            std::cerr << "school-escape: cannot make the folder " << a.scriptsDir << ": "
                      << ec.message() << "\n";
            return 2;
        }
    }
    ExploreOptions o;
    // These are plain pointers into `app`, which must outlive the walk and the report's player.
    o.player.def = app.def.get();
    o.player.types = &app.types;
    o.player.settings = app.options.settings;
    o.player.simulatedAds = app.options.simulatedAds;
    o.player.seed = app.options.seed;
    o.player.restFrames = a.restFrames;
    o.player.navigates = schoolWays(*app.def);
    // The same count also goes to the explorer below, and the two must agree: schoolLeftOut drops
    // the advertisement counter from the compared state only for at most one tap per sequence.
    o.player.leftOut = schoolLeftOut(a.tapsPerSequence);
    o.endingTarget = a.ending;
    o.maxStates = a.states;
    o.maxSeconds = a.seconds;
    o.tapsPerSequence = a.tapsPerSequence;
    o.maxDepth = a.depth;
    // Without --from the script stays empty. A file that cannot be opened leaves the stream
    // failed, which the check after the read catches.
    if (!a.from.empty()) {
        std::ifstream in(a.from);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << "school-escape: cannot read " << a.from << "\n";
            return 2;
        }
        o.script = text.str();
    }
    // A count given by the user is taken uncapped. For 0 the core count is held between 1 and 4:
    // 16 cores give 4, and an unknown count, reported as 0, gives 1.
    o.threads =
        a.threads > 0
            ? a.threads
            : static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    const auto& objects = app.def->objects;
    // Checked before the walk, so a mistyped ending name fails at once.
    if (std::none_of(objects.begin(), objects.end(),
                     [&](const content::ObjectDef& d) { return d.name == a.ending; })) {
        std::cerr << "school-escape: no object \"" << a.ending << "\" to mark the ending\n";
        return 2;
    }
    const ExploreGraph graph = explore(o);
    const ExploreFindings findings = analyse(graph, *app.def);
    // Built from the same options as the walk and handed to the report.
    ExplorePlayer namer(o.player);
    ReportOptions ro;
    ro.scriptsDir = a.scriptsDir;
    writeReport(std::cout, graph, findings, namer, ro);
    // Tested after the report is written, so its output still appears; a script error outranks the
    // findings and gives 2.
    if (!graph.scriptError.empty()) return 2;
    // Dead states fail the run in any case; silent taps and untappable targets do so only with
    // --fail-on-silent.
    const bool failed =
        !findings.dead.empty() ||
        (a.failOnSilent && (!findings.silent.empty() || !findings.untappable.empty()));
    return failed ? 1 : 0;
}

}  // namespace se
