// Writes one resume script per milestone of the walkthrough: the walkthrough up to just past the
// milestone, the app closed and opened again, continue from the title, then the rest of the game
// from the next point where the player stands at the front wall of the hall.
//
// The walkthrough marks, in comment lines:
//   # milestone NN ItemLoadX   the milestone of resume stage NN has just been reached; the
//                              expectations that follow at once, up to the first other line (a
//                              blank one), are its state: what continuing must rebuild.
//                              They are checked live there and again after continuing.
//   # hall                     the player stands at the front wall of the hall with nothing open
//                              and nothing selected, as after continuing: the rest of a resumed
//                              game starts at the first such line after its milestone.
//
// Usage: resume_generate WALKTHROUGH OUTDIR. Exit status 2, with one line, when the walkthrough
// breaks these rules (a stage marked twice or never, a milestone with no hall after it, or a
// milestone that a resumed game would skip).

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kStages = 40;

// What continuing looks like to the player, from the app's start to the front wall.
constexpr const char* kContinue = R"(restart
# Continue from the title: behind the white-out the school is rebuilt from the saved progress, and
# 4 s after the tap the player stands at the front wall of the hall.
frames 1
expect live Conti
tap Conti
expect sound Item.se33
wait 4.1
expect camera 0 2.98 -11.25 / 0 180 0
expect live CanU
expect hidden WhiteOp
expect not-live CanS
)";

struct Milestone {
    int stage = 0;
    std::string op;
    std::size_t line = 0;      // the marker's index
    std::size_t blockEnd = 0;  // one past the last line of its state expectations
    std::size_t restFrom = 0;  // the first hall line after it
};

// The state expectations: what the school holds, not what just happened (sounds, logs, camera).
bool isStateExpectation(const std::string& line) {
    static const char* const kinds[] = {"value", "key",      "no-key",   "shown",    "hidden",
                                        "live",  "not-live", "collider", "material", "text"};
    for (const char* kind : kinds)
        if (line.rfind(std::string("expect ") + kind + " ", 0) == 0) return true;
    return false;
}

// "# milestone NN Name": the stage number and the stage operation, or false for any other line.
bool parseMarker(const std::string& line, int* stage, std::string* op) {
    const std::string prefix = "# milestone ";
    if (line.rfind(prefix, 0) != 0) return false;
    std::size_t n = prefix.size(), digits = n;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    // More than three digits names no stage; stoi is never handed a number it cannot hold.
    if (digits == n || digits - n > 3 || digits >= line.size() || line[digits] != ' ') return false;
    std::size_t end = digits + 1;
    while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) ++end;
    if (end == digits + 1 || line.find_first_not_of(' ', end) != std::string::npos) return false;
    *stage = std::stoi(line.substr(n, digits - n));
    *op = line.substr(digits + 1, end - digits - 1);
    return true;
}

int fail(const std::string& file, std::size_t line, const std::string& message) {
    std::cerr << file << ":" << line + 1 << ": " << message << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: resume_generate WALKTHROUGH OUTDIR\n";
        return 2;
    }
    const std::string file = argv[1];
    const std::filesystem::path outDir = argv[2];
    std::ifstream in(file);
    if (!in) {
        std::cerr << "resume_generate: cannot read " << file << "\n";
        return 2;
    }
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);

    std::array<std::optional<Milestone>, kStages + 1> stages;
    std::vector<std::size_t> markers, halls;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n] == "# hall") halls.push_back(n);
        int stage = 0;
        std::string op;
        if (!parseMarker(lines[n], &stage, &op)) continue;
        if (stage < 1 || stage > kStages)
            return fail(file, n, "no resume stage " + std::to_string(stage));
        if (stages[stage])
            return fail(file, n, "stage " + std::to_string(stage) + " is marked twice");
        Milestone ms{stage, op, n, n + 1, 0};
        while (ms.blockEnd < lines.size() && isStateExpectation(lines[ms.blockEnd])) ++ms.blockEnd;
        stages[stage] = ms;
        markers.push_back(n);
    }
    for (int s = 1; s <= kStages; ++s) {
        if (!stages[s])
            return fail(file, lines.size(), "stage " + std::to_string(s) + " is never marked");
        Milestone& ms = *stages[s];
        auto hall =
            std::find_if(halls.begin(), halls.end(), [&](std::size_t h) { return h > ms.line; });
        if (hall == halls.end()) return fail(file, ms.line, "no \"# hall\" after the milestone");
        ms.restFrom = *hall;
        for (std::size_t other : markers)
            if (other > ms.line && other < ms.restFrom)
                return fail(file, other,
                            "a game resumed after stage " + std::to_string(s) +
                                " would skip this milestone: put a \"# hall\" before it");
    }

    std::filesystem::create_directories(outDir);
    for (int s = 1; s <= kStages; ++s) {
        const Milestone& ms = *stages[s];
        const std::string name =
            std::string("resume_") + (s < 10 ? "0" : "") + std::to_string(s) + "_" + ms.op + ".txt";
        std::ofstream out(outDir / name);
        out << "# Generated from the walkthrough: do not edit. Continue just past resume stage "
            << s << " (" << ms.op << ").\n";
        for (std::size_t n = 0; n < ms.blockEnd; ++n) out << lines[n] << "\n";
        out << kContinue;
        out << "# The state of the milestone, rebuilt.\n";
        for (std::size_t n = ms.line + 1; n < ms.blockEnd; ++n) out << lines[n] << "\n";
        for (std::size_t n = ms.restFrom; n < lines.size(); ++n) out << lines[n] << "\n";
        if (!out) {
            std::cerr << "resume_generate: cannot write " << (outDir / name).string() << "\n";
            return 2;
        }
    }
    return 0;
}
