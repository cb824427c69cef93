// Remembered choice -> calculator geometry; menu item or offer -> calculator, check mark,
// settings, Changed.

#include "GeometryChoice.h"

#include "UserSettings.h"

#include <QAction>

namespace quorvex {

TGeometryChoice::TGeometryChoice(TFeldRechner& rechner, QObject* parent)
    : QObject(parent), rechner_(rechner),
      action_(new QAction(QString::fromUtf8(kExactGeometryText), this)) {
    action_->setObjectName(QStringLiteral("ExactGeometry"));
    action_->setCheckable(true);
    const bool exact =
        OpenUserSettings()->value(QString::fromLatin1(kExactGeometryKey), false).toBool();
    rechner_.SetGeometry(exact ? TGeometry::Exact : TGeometry::Formula);
    action_->setChecked(exact);
    // A click toggles the check mark first; Choose then makes everything else follow it.
    connect(action_, &QAction::triggered, this,
            [this](bool checked) { Choose(checked ? TGeometry::Exact : TGeometry::Formula); });
}

void TGeometryChoice::Choose(TGeometry geometry) {
    const bool exact = geometry == TGeometry::Exact;
    action_->setChecked(exact);
    OpenUserSettings()->setValue(QString::fromLatin1(kExactGeometryKey), exact);
    if (rechner_.Geometry() == geometry)
        return;
    rechner_.SetGeometry(geometry);
    emit Changed();
}

} // namespace quorvex
