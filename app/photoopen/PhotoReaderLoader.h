#pragma once
// Finding the photo reader module beside the program and loading it when the first photo is
// opened: the metadata and lens libraries behind it stay out of a calculator used without photos.

#include "PhotoReaderModule.h"

#include <QString>

class QLibrary;

namespace quorvex {

// <program folder>/<the module's folder relative to the program's, fixed at build time>/
// quorvex-photo-reader.so; the build tree keeps the installed layout.
QString PhotoReaderModulePath();

// Loads `library` (kept loaded until the program ends) and returns its reader, or nullptr with
// `error` saying why.
const photo::PhotoReader* LoadPhotoReader(QLibrary& library, QString& error);

// The installed module's reader, loaded on the first call; later calls give the same answer.
const photo::PhotoReader* InstalledPhotoReader(QString& error);

} // namespace quorvex
