// Session -> photo window: pictures, panel lines, notes; the window's measuring bound to it.

#include "PhotoBinding.h"

#include "DistortionCorrection.h"
#include "LaunchActivation.h"
#include "MeasureView.h"
#include "MeasuredPhoto.h"
#include "MeasurementCsv.h"
#include "PhotoMeasuring.h"
#include "PhotoSession.h"
#include "PhotoWindow.h"
#include "ShownText.h"
#include "WindowPlacement.h"

#include <QFile>
#include <QLocale>
#include <QTimer>

namespace quorvex {

// Connects one photo session at a time to a single photo window, which is made on first use and
// kept for later photos. Show detaches the previous session, replays what the new one has already
// gathered and then follows its signals for what comes later. The session and window are held by
// QPointer, so either may vanish and the methods test for that. The two save methods read the
// session's entries and report failure through `why`.
TPhotoBinding::TPhotoBinding(QWidget& calculatorWindow, TFeldRechner& rechner,
                             TGeometryChoice& geometry, TFieldSignals& fields,
                             TPhotoMeasuring::TGuard guarded, std::function<QString()> cameraName,
                             QObject* parent)
    : QObject(parent), calculatorWindow_(calculatorWindow), rechner_(rechner), geometry_(geometry),
      fields_(fields), guarded_(std::move(guarded)), cameraName_(std::move(cameraName)),
      distortion_(new TDistortionCorrection(this)) {}

TPhotoBinding::~TPhotoBinding() {
    // Closed first, while whole: hiding it stores its place and size.
    Close();
    // The window is made without a parent, so nothing else in this class would delete it; the
    // QPointer is null if it is already gone.
    delete window_;
}

void TPhotoBinding::Close() {
    if (window_)
        window_->close();
}

TPhotoWindow& TPhotoBinding::EnsureWindow() {
    // The pointer is also null after the window was destroyed, and then the measuring and
    // placement are made anew along with it.
    if (!window_) {
        window_ = new TPhotoWindow();
        measuring_ =
            new TPhotoMeasuring(*window_, rechner_, geometry_, fields_, guarded_, cameraName_);
        measuring_->UseDistortion(*distortion_);
        window_->AddOption(distortion_->CheckBox());
        placement_ = new TWindowPlacement(*window_, QStringLiteral("PhotoWindow"));
        connect(window_, &TPhotoWindow::Closed, this, &TPhotoBinding::Closed);
        // Emitted last, so receivers get a window whose measuring, option and placement are
        // already set up.
        emit WindowCreated(*window_);
    }
    return *window_;
}

void TPhotoBinding::Show(TPhotoSession& session) {
    // Notes go to this object and pictures straight to the window, hence two disconnects. Without
    // them a late picture of the previous photo would land in the new one, and showing the same
    // session twice would deliver everything twice.
    if (session_)
        disconnect(session_, nullptr, this, nullptr);
    if (session_ && window_)
        disconnect(session_, nullptr, window_, nullptr);
    session_ = &session;
    TPhotoWindow& window = EnsureWindow();
    window.BeginPhoto(session.Path());
    if (session.Geometry())
        window.SetGeometry(*session.Geometry());
    // Pictures that arrived before the window showed this session are handed over here; the
    // connections below bring only later ones.
    for (const auto& [image, scale] : session.TakePictures())
        window.AddImage(image, scale);
    if (!session.PictureFailure().isEmpty())
        window.ShowImageFailure(session.PictureFailure());
    connect(&session, &TPhotoSession::PictureArrived, &window, &TPhotoWindow::AddImage);
    connect(&session, &TPhotoSession::PictureFailedToShow, &window,
            &TPhotoWindow::ShowImageFailure);
    connect(&session, &TPhotoSession::NotesChanged, this, &TPhotoBinding::ShowNotes);
    // NotesChanged reports only what is still to come, so the present notes are shown by hand.
    // This also updates the distortion correction to this session before measuring binds to it.
    ShowNotes();
    measuring_->Bind(session);
    session.Advance(TPhotoEvent::Shown);
    Present();
}

void TPhotoBinding::ShowNotes() {
    if (!session_ || !window_)
        return;
    const QStringList notes = session_->PictureNotes();
    // The update must come before PanelLines, which would otherwise describe the lens of the photo
    // shown before.
    distortion_->Update(*session_);
    QStringList lines = PhotoPanelLines(session_->Facts()) + distortion_->PanelLines();
    if (const QString kept = KeptValuesLine(session_->Kept()); !kept.isEmpty())
        lines << kept;
    // The notes appear twice: as separate lines at the end of the panel, and joined by spaces into
    // one note on the image.
    window_->SetPanelLines(lines + notes);
    window_->SetImageNote(notes.join(QLatin1Char(' ')));
}

bool TPhotoBinding::SaveMeasuredPhoto(const QString& path, QString& why) const {
    // The photo and the geometry are both dereferenced below, so each must exist before anything
    // is drawn.
    if (!session_ || !window_ || !window_->View()->Photo() || !session_->Geometry()) {
        why = tr("The photo is not shown.");
        return false;
    }
    const std::vector<TMeasurementEntry>& entries = session_->Measurements().Entries();
    const QLocale locale;
    // The caption tells what the last measurement was made with; each line has its result.
    const TMeasurementContext context =
        !entries.empty()
            ? entries.back().context
            : CalculatorContext(
                  rechner_.Messwerte, cameraName_ ? cameraName_() : QString(),
                  QString::fromLatin1(QT_TRANSLATE_NOOP("MeasuredPhoto", "the calculator")));
    // The file's name is drawn as text: no override reorders the caption (ShownText.h).
    const QString caption =
        ShownText(session_->Facts().fileName) + QStringLiteral(" · ") +
        MeasuredPhotoCaption(context, rechner_.Geometry() == TGeometry::Exact, locale);
    const QImage image = RenderMeasuredPhoto(
        *window_->View()->Photo(), session_->Geometry()->upright, entries, caption, locale);
    // The namespace is needed because this member function hides the free function of the same
    // name.
    return quorvex::SaveMeasuredPhoto(image, path, why);
}

bool TPhotoBinding::SaveMeasurements(const QString& path, QString& why) const {
    if (!session_) {
        why = tr("No photo is shown.");
        return false;
    }
    QFile file(path);
    const QByteArray bytes =
        MeasurementsCsv(session_->Facts().fileName, session_->Measurements().Entries()).toUtf8();
    // The tests run in order and stop at the first failure. The flush pushes buffered bytes out
    // now, so a full disk is reported here instead of going unnoticed when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        why = file.errorString();
        return false;
    }
    return true;
}

void TPhotoBinding::Present() {
    if (!window_)
        return;
    placement_->ShowBeside(calculatorWindow_);
    // Without a session there is no activation token to pass on, so an empty one is given.
    ActivateForLaunch(*window_, session_ ? session_->TakeActivationToken() : QByteArray());
    // A file dialog or a menu that just closed hands the focus back to the calculator when the
    // window manager gets to it, after this; the photo window asks once more after that.
    QTimer::singleShot(0, window_, [window = window_] {
        // The window is the timer's context, so the call is dropped if the window is destroyed
        // first; one hidden in the meantime is left alone.
        if (window->isVisible())
            window->activateWindow();
    });
}

} // namespace quorvex
