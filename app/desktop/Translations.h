#pragma once
// The user's language for the toolkit's texts (the file dialog, the edits' context menu, the
// boxes' buttons) and for the program's own texts around the calculator: the photo window, its
// panel, the boxes, the menus and the help. The calculator's captions, hints and messages are
// its own and stay as they are in every language, as do the CSV header and the catalogue.

#include <QString>

class QCoreApplication;

namespace quorvex {

// Installs Qt's translation for the user's language (qtbase_<language>.qm from Qt's
// translations folder) where there is one; false where there is none (English, or the
// translations not installed).
bool InstallToolkitTranslation(QCoreApplication& application);

// The folder of the program's own translations: found from the program's own folder, as the
// catalogue is, so that the build tree and an installation each use their own.
QString ProgramTranslationsFolder();

// Installs quorvex_<language>.qm from the folder where there is one for the user's language;
// false where there is none (English, or a language not yet translated).
bool InstallProgramTranslation(QCoreApplication& application,
                               const QString& folder = ProgramTranslationsFolder());

} // namespace quorvex
