#pragma once
// Opening a photo: the calculator fills itself from the photo's metadata, and the photo window
// shows the photo to measure in.
//
// Data flow: a drop, Ctrl+O, the context menu or the command line hands a file to Open. The
// photo reader (a module loaded on first use) turns the file into a PhotoRecord; the image
// decoder gives its upright size (a raw file's: its largest embedded preview's); ChooseCamera
// finds the catalogue row or derives one to add; FillFromPhoto applies the values through the
// fields' rules. The photo window then shows the photo and the panel lines. A length accepted
// there goes into the object size (pixel) through its rule, and the window gets the result with
// its range for one pixel more or less. A file that cannot be read changes nothing and gets one
// error box naming it.

#include "FeldRechner.h"
#include "PhotoWindow.h"
#include "WindowServices.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace quorvex {

class TKameraListModel;

class TPhotoOpener final : public QObject {
    Q_OBJECT

  public:
    // What of the calculator window a photo fills.
    struct TCalculator {
        TFeldRechner& rechner;
        TKameraListModel& cameras;
        std::function<void(int)> chooseCamera; // as a user's pick in the list
        std::function<void(const std::function<void()>&)> guarded;
        QWidget& window; // parent of the file dialog
    };

    TPhotoOpener(TCalculator calculator, TWindowServices services, QObject* parent = nullptr);
    ~TPhotoOpener() override;

    // Reads `path`, fills the calculator and shows the photo window.
    void Open(const QString& path);
    // The file dialog, then Open.
    void ChooseAndOpen();
    // Brings the photo window back; without a photo yet, asks for one.
    void ShowPhotoWindow();
    bool HasPhoto() const { return !openedPath_.isEmpty(); }
    TPhotoWindow* Window() const { return window_; }

  private:
    void Read(const QString& path);
    void LengthAccepted(double pixels);
    TPhotoWindow& EnsureWindow();

    TCalculator calc_;
    TWindowServices services_;
    QString openedPath_;
    QPointer<TPhotoWindow> window_;
};

} // namespace quorvex
