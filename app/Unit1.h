#pragma once
// The main window: the start-up sequence and the window commands.
//
// Data flow: the controls are made from the layout table (WindowControls.h). The first show runs
// FormShow (title, catalogue, first read, initial focus). Focus leaving one of the five input
// edits, or a key in it, reaches the calculator (TFeldRechner) through TFieldExits; the
// calculator reads and writes the edits through TLineEditField. A user's camera choice runs
// CB_KameraChange; the check box switches stay-on-top; the link labels hand their addresses to
// the desktop. Boxes and addresses go through the injected IDesktop. Every handler runs under
// one guard that turns an error it does not catch into the error box.

#include "FeldRechner.h"
#include "LineEditField.h"
#include "PhotoCalculator.h"
#include "WindowServices.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quorvex {

class TFieldExits;
class TFieldSignals;
class TKameraListModel;
class TPhotoOpener;

class TForm1 : public QWidget, public IPhotoCalculator {
    Q_OBJECT

  public:
    explicit TForm1(TWindowServices services = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The first show runs FormShow before the window becomes visible.
    void setVisible(bool visible) override;

    // The calculator behind the fields; commands that fill fields go through it.
    TFeldRechner& Rechner() override { return *rechner_; }
    // The catalogue as the camera list shows it.
    TKameraListModel& Cameras() override { return *kameraListe_; }

    // Selects a camera as the user's pick in the list does: the camera-change command runs once,
    // and only when the selection changes.
    void ChooseCamera(int index) override;

    // Runs a command of the window; an error it does not catch ends it and shows the error box.
    void Guarded(const std::function<void()>& command) override;
    QWidget& Window() override { return *this; }
    TFieldSignals& FieldSignals() override { return *fieldSignals_; }
    QString CameraName() const override;
    void FindCamera() override;

    // Opens a photo as a drop does: fills the fields from it and shows the photo window.
    // `activationToken`: the launch's that handed the photo over, if any (LaunchActivation.h).
    void OpenPhoto(const QString& path, const QByteArray& activationToken = {});
    TPhotoOpener& Photos() { return *photos_; }

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The calculator's IMessages: the message box of the injected desktop.
    class TMessages final : public IMessages {
      public:
        explicit TMessages(IDesktop& desktop) : desktop_(desktop) {}
        void ShowMessage(const std::string& text) override;

      private:
        IDesktop& desktop_;
    };

    // The event handlers.
    void FormShow();
    void CB_KameraChange();
    void CheckBox1Click();
    void Lab_LinkClick();
    void Lab_eMailClick();

    QLineEdit* Edit(TFeld feld) const;
    TLineEditField& Field(TFeld feld) { return *fields_[static_cast<std::size_t>(feld)]; }
    void BindCalculator();
    void BindCommands();
    void LoadSelectedCamera(IField& E_Bildbreite_Pix, IField& E_ChipBreite);
    void PlaceAtScreenCentre();
    void FitOuterSize();

    TWindowServices services_;
    TMessages messages_;
    QComboBox* CB_Kamera = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    TKameraListModel* kameraListe_ = nullptr; // the catalogue, as CB_Kamera's items
    std::array<std::unique_ptr<TLineEditField>, kAlleFelder.size()> fields_; // by TFeld
    std::unique_ptr<TFeldRechner> rechner_;
    TFieldSignals* fieldSignals_ = nullptr; // a child
    // Destroyed before the controls, so no focus change while they go runs a rule.
    std::unique_ptr<TFieldExits> exits_;
    std::unique_ptr<TPhotoOpener> photos_;
    int shownIndex_ = -1; // the camera list's selection as last handled
    bool shown_ = false;
    bool outerSizeFitted_ = false;
};

} // namespace quorvex
