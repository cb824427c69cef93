#pragma once
// Everything the main window takes from outside, with the program's defaults. Tests replace
// single members: a recording desktop, fixed separators, another catalogue location, the photo
// helper of the build tree with other limits, a file chosen without the dialog.

#include "Desktop.h"
#include "KatalogOrt.h"
#include "PhotoFiles.h"
#include "PhotoHelper.h"
#include "PhotoHelperPlace.h"
#include "SystemSeparators.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace quorvex {

struct TWindowServices {
    // Message box, error box and opening of addresses.
    std::shared_ptr<IDesktop> desktop = std::make_shared<TQtDesktop>();
    // Sets the number separators; run before the controls are made and on a locale change.
    std::function<void()> readSeparators = ApplySystemSeparators;
    // The catalogue file that start-up looks for.
    std::function<std::filesystem::path()> catalogue = KatalogPfad;
    // The photo helper program, started when the first photo is opened, and its limits.
    std::function<QString()> photoHelper = InstalledPhotoHelper;
    TPhotoHelperLimits photoHelperLimits;
    // The file dialog for a photo; empty when cancelled.
    std::function<QString(QWidget* parent)> choosePhoto = ChoosePhotoFile;
    // The file dialog for saving what the photo window made; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested,
                          const QString& filter)>
        chooseSaveFile = ChooseSaveFile;
};

} // namespace quorvex
