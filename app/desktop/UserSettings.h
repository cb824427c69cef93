#pragma once
// The user's remembered choices: options of the windows, never the calculator's values.
//
// Data flow: a window's option reads its choice when the option is made and writes it when the
// user changes it; the file lies where the desktop keeps configuration
// ($XDG_CONFIG_HOME/quorvex/quorvex.conf), whatever the program file is called.

#include <QSettings>

#include <memory>

namespace quorvex {

std::unique_ptr<QSettings> OpenUserSettings();

} // namespace quorvex
