#pragma once
// What of the calculator window a photo fills: the one interface between the opener and the
// main form, which implements it.
//
// Data flow: TPhotoOpener runs the camera choice and the fill as one Guarded command; inside it
// writes the fields through Rechner's rules and picks the camera (a catalogue row, or a row it
// adds to Cameras) as a user's pick in the list does.

#include "FeldRechner.h"

#include <QString>

#include <functional>

class QWidget;

namespace quorvex {

class TFieldSignals;
class TKameraListModel;

class IPhotoCalculator {
  public:
    virtual ~IPhotoCalculator() = default;

    virtual TFeldRechner& Rechner() = 0;
    virtual TKameraListModel& Cameras() = 0;
    // Selects a camera as the user's pick in the list does.
    virtual void ChooseCamera(int index) = 0;
    // Runs a command; an error it does not catch ends it and shows the error box.
    virtual void Guarded(const std::function<void()>& command) = 0;
    // The calculator's window: the file dialog's parent, the photo window's neighbour, and
    // the window the photo window closes with.
    virtual QWidget& Window() = 0;
    // Which field the user typed into, and which changed.
    virtual TFieldSignals& FieldSignals() = 0;
    // The selected camera's name, as the list shows it; empty with none.
    virtual QString CameraName() const = 0;
    // The camera search of the calculator's window, which comes to the front.
    virtual void FindCamera() = 0;
};

} // namespace quorvex
