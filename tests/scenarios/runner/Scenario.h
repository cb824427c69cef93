#pragma once
// Running one scenario file against a fresh main window in a fresh working folder.

#include <filesystem>
#include <string>

namespace quorvex::scenario {

struct TScenarioResult {
    bool passed = true;
    int line = 0; // the line of the first failure
    std::string expected;
    std::string got;
};

// Needs a QApplication. Restores the working folder before it returns.
TScenarioResult RunScenario(const std::filesystem::path& file);

} // namespace quorvex::scenario
