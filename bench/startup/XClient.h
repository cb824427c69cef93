#pragma once
// What the benchmarks that watch a program's windows share: a connection to the X display that
// hears of every top-level window mapped, the program started with its environment and its
// output in a log, and a window closed as a user closes it.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

struct xcb_connection_t;

class TXClient {
  public:
    explicit TXClient(const std::string& display); // throws std::runtime_error
    ~TXClient();
    TXClient(const TXClient&) = delete;
    TXClient& operator=(const TXClient&) = delete;

    xcb_connection_t* Connection() const { return connection_; }
    unsigned InternAtom(const char* name);
    // Drops the events left from earlier runs (unmaps, destroys).
    void DropEvents();
    // WM_DELETE_WINDOW, as a window manager's close button sends it.
    void Close(unsigned window);

  private:
    xcb_connection_t* connection_ = nullptr;
    unsigned wmProtocols_ = 0;
    unsigned wmDeleteWindow_ = 0;
};

// Everything of this process's environment, with the display set and the platform fixed to X.
std::vector<std::string> ChildEnvironment(const std::string& display);

// Forks and runs `arguments` (the program first) in `workDir` with `environment`
// ("NAME=value" entries), its output into `log`; the child's process id. Throws
// std::runtime_error when it cannot fork.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::filesystem::path& workDir,
                   const std::vector<std::string>& environment, const std::filesystem::path& log);
