// The catalogue's location.

#include "KatalogOrt.h"

#include "Kameraliste.h"

namespace quorvex {

std::filesystem::path KatalogPfad() {
    return kKatalogDatei;
}

} // namespace quorvex
