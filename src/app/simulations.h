#pragma once
#include <ostream>
#include <string>

namespace kb {

// Runs the headless simulation a switch names ("-sim", "-sim-durak", ...); false for other words.
bool runSimulationSwitch(const std::string& arg, std::ostream& out);

}  // namespace kb
