#pragma once
// The toolkit's own texts in the user's language: the file dialog, the edits' context menu, the
// boxes' buttons. The calculator's captions, hints and messages are its own and stay as they
// are in every language.

class QCoreApplication;

namespace quorvex {

// Installs Qt's translation for the user's language (qtbase_<language>.qm from Qt's
// translations folder) where there is one; false where there is none (English, or the
// translations not installed).
bool InstallToolkitTranslation(QCoreApplication& application);

} // namespace quorvex
