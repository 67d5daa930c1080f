// Peak resident size headless: a process of its own loads the content, plays the walkthrough
// (until it exists, the navigation tour) and reports its high-water mark, so nothing of the
// benchmark suite counts.

#include <fstream>
#include <iostream>
#include <string>

#include "bench/support/figures.h"
#include "bench/support/player.h"

int main() {
    using namespace se::bench;
    const Content& c = content();
    {
        Player p(c);
        p.runAll(walkthroughSteps(c));
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    double kb = 0;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) kb = std::stod(line.substr(6));
    const double mb = kb / 1024;
    printRow(std::cout, "peak resident size, headless", mb, "MB", "< 40 MB", mb < 40);
    return kb > 0 ? 0 : 1;
}
