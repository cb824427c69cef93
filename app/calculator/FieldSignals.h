#pragma once
// The calculator's fields as signals, for what follows them from outside the window (measuring
// in a photo): which field the user typed into, and which changed by any hand.
//
// Data flow: the main form watches each field's edit; typing emits Typed and Changed, a rule's
// write Changed alone; the user's pick in the camera list CameraPicked.

#include "FeldRechner.h"

#include <QObject>

class QLineEdit;

namespace quorvex {

class TFieldSignals final : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    void Watch(QLineEdit& edit, TFeld feld);

  signals:
    void Typed(quorvex::TFeld feld);
    void Changed(quorvex::TFeld feld);
    // The user picked a camera in the list.
    void CameraPicked();
};

} // namespace quorvex
