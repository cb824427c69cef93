#pragma once
// The desktop of the window benchmarks: no box may open during a benchmark, since one would
// mean the inputs are not what they should be; the benchmark checks the count.

#include "Desktop.h"

namespace quorvex::bench {

class TSilentDesktop final : public IDesktop {
  public:
    int boxes = 0;
    void ShowMessage(const QString&) override { ++boxes; }
    void ShowError(const QString&) override { ++boxes; }
    bool OpenUrl(const QUrl&) override { return true; }
};

} // namespace quorvex::bench
