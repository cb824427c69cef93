#pragma once
// The camera catalogue "cameras.txt": loading it into the form the window keeps (Katalog.h), and
// splitting the selected row into the image width and sensor width texts.
//
// Data flow: at start-up the window calls LoadKameraListe once and keeps the result (the file's
// bytes with its row starts); whenever a camera has to be loaded, the field reader's loader
// calls LoadKameradaten with the selected index, which splits that row (SplitCameraRow) and
// writes the two field texts. Texts are bytes here; decoding them for display is the window's
// job.

#include "CameraRow.h"
#include "Field.h"
#include "Katalog.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvex {

inline constexpr const char* kKatalogDatei = "cameras.txt";

// The catalogue exists but cannot be opened for reading. The message names the file:
// "Datei cameras.txt kann nicht geöffnet werden".
class CatalogueOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// True when `file` exists and is not a directory.
bool KatalogVorhanden(const std::filesystem::path& file);

// Reads `file` into the catalogue the window keeps: its rows and list items (Katalog.h). Throws
// CatalogueOpenError when the file cannot be opened or read; anything but a regular file (a
// FIFO, a socket, a device) counts as unopenable, so loading never blocks.
TKatalog LoadKameraListe(const std::filesystem::path& file);

// Sets the texts of E_Bildbreite_Pix and E_ChipBreite from the catalogue's row `index`; an index
// outside the rows (-1: no camera selected) counts as an empty row. Shows "camera.txt: incorrect
// data" first when the row has no second value.
void LoadKameradaten(const TKatalog& katalog, int index, IField& E_Bildbreite_Pix,
                     IField& E_ChipBreite, IMessages& messages);

} // namespace quorvex
