#pragma once
// Where the photo helper program lies: beside the program in its private library folder, so
// that the installed program and the build tree find it the same way.

#include <QString>

namespace quorvex {

// <program folder>/<the helper's folder relative to the program's, fixed at build time>/
// quorvex-photo-helper.
QString InstalledPhotoHelper();

} // namespace quorvex
