#pragma once
// The short table the suite ends with: each figure a phone needs, what was measured and its
// target, plus the machine and the content it was measured on.

#include <iosfwd>
#include <map>
#include <optional>
#include <string>

namespace se::bench {

// Counters of each benchmark run, by benchmark name.
using Results = std::map<std::string, std::map<std::string, double>>;

void printMachine(std::ostream& out);
// This process's peak resident size (VmHWM) in MB; 0 when it cannot be read.
double peakResidentMb();
void printFigures(std::ostream& out, const Results& results);
// One row of the table (also used by the memory and window runs); a figure with no target yet
// leaves `met` empty.
void printRow(std::ostream& out, const std::string& what, double value, const std::string& unit,
              const std::string& target, std::optional<bool> met);

}  // namespace se::bench
