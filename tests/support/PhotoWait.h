#pragma once
// Waiting, with the event loop running, until the photo helper's replies for the photo last
// opened have all arrived: reading, filling and decoding happen after OpenPhoto returns.

#include "EventLoopWaits.h"
#include "PhotoOpener.h"

#include <QApplication>
#include <QTest>

namespace quorvex::test {

inline bool WaitForPhoto(const TPhotoOpener& opener, int milliseconds = kHangMs) {
    return QTest::qWaitFor([&] { return !opener.Reading(); }, milliseconds);
}

// The events that showing a photo posts, run out.
inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Opens `path` as a drop would, waits for its replies and the events they post, and gives the
// photo window it is shown in (nullptr when the photo was not read in time or none opened).
inline TPhotoWindow* OpenAndWait(TPhotoOpener& opener, const QString& path) {
    opener.Open(path);
    if (!WaitForPhoto(opener))
        return nullptr;
    Settle();
    return opener.Window();
}

} // namespace quorvex::test
