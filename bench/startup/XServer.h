#pragma once
// A private X server (Xvfb) for the start-up benchmark: started on a free display, which the
// server picks itself and reports back (-displayfd), and stopped with the object.

#include <string>
#include <sys/types.h>

class TXServer {
  public:
    TXServer(); // throws std::runtime_error when Xvfb cannot be started
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    // ":N", for DISPLAY and for connecting.
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};
