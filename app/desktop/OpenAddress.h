#pragma once
// Opening a link's address: the desktop opens it, or, when the desktop reports that it could
// not, the error box says so and names the address, so that the user can copy it by hand.

#include "Desktop.h"

#include <QUrl>

namespace quorvex {

void OpenAddress(IDesktop& desktop, const QUrl& address);

} // namespace quorvex
