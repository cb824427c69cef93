// Crop factors from the lens database installed on the system, for cameras the catalogue does
// not know. The database is loaded once, on the first question or by LoadLensDatabase in a
// thread of its own, since reading its files costs time that a photo should not wait for; every
// question then shares the one loaded database.
//
// Data flow: maker and model as the photo's Exif has them -> the database's exact
// (case-insensitive) camera search -> its crop factor when all cameras found agree on one.

#include "LensDatabase.h"
#include "ReadPhoto.h"

#include <atomic>
#include <cmath>
#include <string>

namespace quorvex::photo {

namespace {

std::atomic<bool> loaded{false};

} // namespace

// Kept for the rest of the run once loaded; a question asked while another thread loads it
// waits for that load.
const lfDatabase* LoadedLensDatabase() {
    static const lfDatabase* const database = []() -> const lfDatabase* {
        auto* loading = new lfDatabase();
        const bool read = loading->Load() == LF_NO_ERROR;
        loaded = true;
        if (read)
            return loading;
        delete loading;
        return nullptr;
    }();
    return database;
}

void LoadLensDatabase() {
    LoadedLensDatabase();
}

bool LensDatabaseLoaded() {
    return loaded;
}

TList<lfCamera> FoundCameras(std::string_view maker, std::string_view model) {
    const lfDatabase* database = LoadedLensDatabase();
    if (!database || maker.empty() || model.empty())
        return nullptr;
    const std::string makerText(maker), modelText(model);
    return TList<lfCamera>(database->FindCameras(makerText.c_str(), modelText.c_str()));
}

std::optional<double> LensDatabaseCropFactor(std::string_view maker, std::string_view model) {
    const TList<lfCamera> cameras = FoundCameras(maker, model);
    if (!cameras)
        return std::nullopt;
    std::optional<double> crop;
    bool agree = true;
    for (const lfCamera** camera = cameras.get(); *camera; ++camera) {
        const double factor = (*camera)->CropFactor;
        if (!std::isfinite(factor) || factor <= 0 || (crop && *crop != factor))
            agree = false;
        crop = factor;
    }
    return agree ? crop : std::nullopt;
}

} // namespace quorvex::photo
