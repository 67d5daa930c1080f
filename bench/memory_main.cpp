// Peak resident size headless: a process of its own loads the content, plays the walkthrough
// (until it exists, the navigation tour) and reports its high-water mark, so nothing of the
// benchmark suite counts.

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
    const double mb = peakResidentMb();
    printRow(std::cout, "peak resident size, headless", mb, "MB", "< 40 MB", mb < 40);
    return mb > 0 ? 0 : 1;
}
