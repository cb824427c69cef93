#pragma once
// The user's settings file of the program: choices the windows remember between runs (the
// photo window's place and size, the folder of the last photo). Never the calculator's values.

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace quorvex {

// ~/.config/<program>/<program>.conf; a test program's own name keeps its settings apart.
inline std::unique_ptr<QSettings> UserSettings() {
    const QString name = QCoreApplication::applicationName();
    return std::make_unique<QSettings>(name, name);
}

} // namespace quorvex
