#pragma once
// Starts a program on an X display and times it until its first top-level window is mapped;
// then closes that window as a user would and collects the program's peak resident memory.

#include "XClient.h"

#include <filesystem>
#include <string>
#include <vector>

struct TLaunch {
    double secondsToMap = 0; // from just before fork to the MapNotify of its top-level window
    long peakRssKiB = 0;     // the process's maximum resident set size (wait4)
};

class TMapWatcher {
  public:
    explicit TMapWatcher(const std::string& display); // throws std::runtime_error
    TMapWatcher(const TMapWatcher&) = delete;
    TMapWatcher& operator=(const TMapWatcher&) = delete;

    // Runs `program` in `workDir` with the given environment ("NAME=value" entries); its
    // output goes to `log`. Throws std::runtime_error when the program exits or stays
    // unmapped for too long, or when the mapped window is not the program's.
    TLaunch Launch(const std::filesystem::path& program, const std::filesystem::path& workDir,
                   const std::vector<std::string>& environment, const std::filesystem::path& log);

  private:
    TXClient x_;
    unsigned netWmPid_ = 0;
};
