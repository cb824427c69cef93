#pragma once
// The camera catalogue "cameras.txt": its row list, the camera names for the list, and the
// splitting of the selected row into the image width and sensor width texts.
//
// Data flow: at start-up the window calls LoadKatalog once and keeps the result (the file's
// bytes with its row starts, Katalog.h); whenever a camera has to be loaded, the field reader's
// loader calls LoadKameradaten with the selected index, which writes the two field texts.
// LoadKameraListe gives the same rows and items as lists of strings. Texts are bytes here;
// decoding them for display is the window's job.

#include "Field.h"
#include "Katalog.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

inline constexpr const char* kKatalogDatei = "cameras.txt";

// The catalogue exists but cannot be opened for reading. The message names the file:
// "Datei cameras.txt kann nicht geöffnet werden".
class CatalogueOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TKameraListe {
    std::vector<std::string> Rows;  // every line of the file, in order
    std::vector<std::string> Items; // one list text per row up to the first empty line
};

// True when `file` exists and is not a directory.
bool KatalogVorhanden(const std::filesystem::path& file);

// Splits catalogue bytes into rows and list items.
TKameraListe ParseKameraListe(std::string_view bytes);

// Reads `file` into the compact form the window keeps. Throws as LoadKameraListe does.
TKatalog LoadKatalog(const std::filesystem::path& file);

// Reads `file` and splits it. Throws CatalogueOpenError when it cannot be opened or read;
// anything but a regular file (a FIFO, a socket, a device) counts as unopenable, so loading
// never blocks.
TKameraListe LoadKameraListe(const std::filesystem::path& file);

// Sets the texts of E_Bildbreite_Pix and E_ChipBreite from rows[index]; an index outside the
// rows (-1: no camera selected) counts as an empty row. Shows "camera.txt: incorrect data" when
// the row has no second value.
void LoadKameradaten(const std::vector<std::string>& rows, int index, IField& E_Bildbreite_Pix,
                     IField& E_ChipBreite, IMessages& messages);
void LoadKameradaten(const TKatalog& katalog, int index, IField& E_Bildbreite_Pix,
                     IField& E_ChipBreite, IMessages& messages);
// The same for one row's bytes (empty: no camera selected).
void LoadKameradaten(std::string_view row, IField& E_Bildbreite_Pix, IField& E_ChipBreite,
                     IMessages& messages);

} // namespace quorvex
