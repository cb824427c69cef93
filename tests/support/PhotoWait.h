#pragma once
// Waiting, with the event loop running, until the photo helper's replies for the photo last
// opened have all arrived: reading, filling and decoding happen after OpenPhoto returns.

#include "PhotoOpener.h"

#include <QTest>

namespace quorvex::test {

inline bool WaitForPhoto(const TPhotoOpener& opener, int milliseconds = 30000) {
    return QTest::qWaitFor([&] { return !opener.Reading(); }, milliseconds);
}

} // namespace quorvex::test
