#pragma once
// Starts Quorvex with a photo on an X display and times, from just before the fork, what the user
// sees: the photo window's picture first painted; then closes the calculator as a user would.
// The full resolution shows no different at the window's first zoom (the window paints the
// smallest picture that holds the pixels on the screen), so it is not what is timed here.

#include "XClient.h"

#include <filesystem>
#include <string>
#include <vector>

struct TPhotoShown {
    double firstSeconds = 0; // the photo window shows a picture
};

class TPaintWatcher {
  public:
    explicit TPaintWatcher(const std::string& display) : x_(display) {}

    // Runs `program photo` in `workDir`; throws std::runtime_error when no picture shows in time.
    TPhotoShown Launch(const std::filesystem::path& program, const std::filesystem::path& photo,
                       const std::filesystem::path& workDir,
                       const std::vector<std::string>& environment,
                       const std::filesystem::path& log);

  private:
    std::string Title(unsigned window);
    // The pixels of the row across the middle of `window`, as 32-bit words.
    std::vector<unsigned> MiddleRow(unsigned window, int width, int height);

    TXClient x_;
};
