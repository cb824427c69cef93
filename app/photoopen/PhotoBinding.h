#pragma once
// The photo window and the session it shows: the window made when the first photo is shown,
// measuring in it, its place beside the calculator, and each picture and note of the session
// passed on as it comes.
//
// Data flow: the opener hands over a Filled session (Show); the window begins the photo with
// the pictures the session kept, the panel's lines and the notes, measuring binds to the
// session, and the session becomes Shown; later pictures, failures and notes follow the
// session's signals. WindowCreated lets the opener give a new window its commands; Closed
// tells it the user closed the window.

#include "PhotoMeasuring.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace quorvex {

class TDistortionCorrection;
class TFieldSignals;
class TGeometryChoice;
class TPhotoSession;
class TPhotoWindow;
class TWindowPlacement;

class TPhotoBinding final : public QObject {
    Q_OBJECT

  public:
    // `calculatorWindow`: the photo window's neighbour.
    TPhotoBinding(QWidget& calculatorWindow, TFeldRechner& rechner, TGeometryChoice& geometry,
                  TFieldSignals& fields, TPhotoMeasuring::TGuard guarded,
                  std::function<QString()> cameraName, QObject* parent = nullptr);
    ~TPhotoBinding() override;

    // Shows `session` (Filled) in the window, which comes to the front with the focus.
    void Show(TPhotoSession& session);
    // The session shown; nullptr before the first.
    TPhotoSession* Shown() const { return session_; }
    TPhotoWindow* Window() const { return window_; }
    // Brings the window to the front with the keyboard focus, whichever way it was opened.
    void Present();
    void Close();

    // The shown photo with its measurements drawn in, and its measurements as CSV, written to
    // `path`; false with the reason when there is nothing to write or the file cannot be.
    bool SaveMeasuredPhoto(const QString& path, QString& why) const;
    bool SaveMeasurements(const QString& path, QString& why) const;

  signals:
    void WindowCreated(quorvex::TPhotoWindow& window);
    void Closed();

  private:
    TPhotoWindow& EnsureWindow();
    void ShowNotes();

    QWidget& calculatorWindow_;
    TFeldRechner& rechner_;
    TGeometryChoice& geometry_;
    TFieldSignals& fields_;
    TPhotoMeasuring::TGuard guarded_;
    std::function<QString()> cameraName_;
    QPointer<TPhotoWindow> window_;
    TDistortionCorrection* distortion_;
    TPhotoMeasuring* measuring_ = nullptr;  // the window's
    TWindowPlacement* placement_ = nullptr; // the window's
    QPointer<TPhotoSession> session_;
};

} // namespace quorvex
