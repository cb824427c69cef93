// Remembered choices -> calculator geometry; first photo -> exact geometry for the run; menu
// item or offer -> calculator, check mark, settings; any change -> recomputation, Changed.

#include "GeometryChoice.h"

#include "UserSettings.h"

#include <QAction>
#include <QCoreApplication>

namespace quorvex {

// Keeps the calculator's geometry, the two check items and the remembered settings in step. The
// constructor restores both choices before it connects the items. Choose and PhotoOpened both end
// in Set, the one place that switches geometry at run time. Choose writes the setting first, while
// PhotoOpened does not, so a switch made by a photo lasts only for the run.
QString GeometryChoiceText(const char* text) {
    return QCoreApplication::translate("GeometryChoice", text);
}

TGeometryChoice::TGeometryChoice(TFeldRechner& rechner, TGuard guarded, QObject* parent)
    : QObject(parent), rechner_(rechner), guarded_(std::move(guarded)),
      action_(new QAction(GeometryChoiceText(kExactGeometryText), this)),
      photosAction_(new QAction(GeometryChoiceText(kExactGeometryForPhotosText), this)) {
    action_->setObjectName(QStringLiteral("ExactGeometry"));
    action_->setCheckable(true);
    const auto settings = OpenUserSettings();
    const bool exact = settings->value(QString::fromLatin1(kExactGeometryKey), false).toBool();
    rechner_.SetGeometry(exact ? TGeometry::Exact : TGeometry::Formula);
    action_->setChecked(exact);
    // A click toggles the check mark first; Choose then makes everything else follow it.
    connect(action_, &QAction::triggered, this,
            [this](bool checked) { Choose(checked ? TGeometry::Exact : TGeometry::Formula); });

    photosAction_->setObjectName(QStringLiteral("ExactGeometryForPhotos"));
    photosAction_->setCheckable(true);
    photosAction_->setChecked(
        settings->value(QString::fromLatin1(kExactGeometryForPhotosKey), true).toBool());
    connect(photosAction_, &QAction::triggered, this, [](bool checked) {
        OpenUserSettings()->setValue(QString::fromLatin1(kExactGeometryForPhotosKey), checked);
    });
}

void TGeometryChoice::Choose(TGeometry geometry) {
    OpenUserSettings()->setValue(QString::fromLatin1(kExactGeometryKey),
                                 geometry == TGeometry::Exact);
    Set(geometry);
}

void TGeometryChoice::PhotoOpened() {
    // The exchange marks the first photo as seen even when the photos' choice is off, so turning
    // that choice on later in the run switches nothing until the next start.
    if (std::exchange(photoSeen_, true) || !photosAction_->isChecked())
        return;
    Set(TGeometry::Exact);
}

void TGeometryChoice::Set(TGeometry geometry) {
    // Done before the early return, so the mark is right even when the geometry stays the same.
    // setChecked does not emit triggered, so this cannot lead back into Choose.
    action_->setChecked(geometry == TGeometry::Exact);
    if (rechner_.Geometry() == geometry)
        return;
    // The geometry is set before the recomputation and Changed comes last, so its receivers find
    // the calculator already switched.
    rechner_.SetGeometry(geometry);
    guarded_([this] { rechner_.Recompute(); });
    emit Changed();
}

} // namespace quorvex
