// One fixed settings file, so that test programs and the installed program share the layout.

#include "UserSettings.h"

namespace quorvex {

std::unique_ptr<QSettings> OpenUserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("quorvex"), QStringLiteral("quorvex"));
}

} // namespace quorvex
