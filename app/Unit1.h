#pragma once
// The main window: its controls at fixed places, the start-up sequence and the event bindings.
//
// Data flow: the first show runs FormShow (title, catalogue, first read, initial focus). Focus
// leaving one of the five input edits, or Enter in it, runs that field's exit rule in the
// calculator (TFeldRechner), which reads and writes the edits through TEditField. A user's
// camera choice runs CB_KameraChange; the check box switches stay-on-top; the link labels hand
// their addresses to the desktop. Boxes and addresses go through the injected IDesktop.

#include "EditField.h"
#include "FeldRechner.h"
#include "WindowServices.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quorvex {

class TKameraListModel;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(TWindowServices services = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The first show runs FormShow before the window becomes visible.
    void setVisible(bool visible) override;

    // The event handlers; the window calls them from its controls' events.
    void FormShow();
    void CB_KameraChange();
    void CheckBox1Click();
    void Lab_LinkClick();
    void Lab_eMailClick();

    TFeldRechner& Rechner() { return *rechner_; }

    QLabel* Label1;
    QComboBox* CB_Kamera;
    QPlainTextEdit* M_Kameradaten;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* E_Bildbreite_Pix;
    QLineEdit* E_ChipBreite;
    QLabel* Label4;
    QLabel* Label8;
    QLineEdit* E_Brennweite_real;
    QLineEdit* E_Brennweite_KB;
    QLabel* Label5;
    QLabel* Label9;
    QLineEdit* E_Objektgr_Pix;
    QLineEdit* E_Bildwinkel;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* E_Objektentf_m;
    QLabel* Label10;
    QLineEdit* E_Objektgr_m;
    QLabel* Lab_Link;
    QLabel* Lab_eMail;
    QCheckBox* CheckBox1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // An input edit, its rule and key handler, and whether it holds the focus as far as the
    // exit rule is concerned (a focus-in was seen).
    struct TInputRule {
        QLineEdit* edit;
        void (TFeldRechner::*exit)();
        void (TFeldRechner::*keyDown)(int, unsigned);
        bool hasFocus = false;
    };

    // The calculator's IMessages: the message box of the injected desktop.
    class TMessages final : public IMessages {
      public:
        explicit TMessages(IDesktop& desktop) : desktop_(desktop) {}
        void ShowMessage(const std::string& text) override;

      private:
        IDesktop& desktop_;
    };

    void CreateControls();
    void SetTabOrder();
    void LoadSelectedCamera();
    // Runs the rule of an edit the focus has left; false when the rule took the focus back.
    bool RunExitRule(TInputRule& rule);
    TInputRule* RuleOf(QObject* object);
    void PlaceAtScreenCentre();
    void FitOuterSize();
    // Runs an event handler; an error it does not catch ends it and shows the error box.
    template <class Handler> void Guarded(Handler&& handler);

    TWindowServices services_;
    TMessages messages_;
    std::vector<std::unique_ptr<TEditField>> fields_;
    std::unique_ptr<TFeldRechner> rechner_;
    std::vector<TInputRule> rules_;
    TKameraListModel* kameraListe_ = nullptr; // the catalogue, as CB_Kamera's items
    int shownIndex_ = -1;                     // the camera list's selection as last handled
    bool shown_ = false;
    bool outerSizeFitted_ = false;
    bool destroying_ = false;
    // The control a rejecting exit rule kept the focus from, for the rest of that event, and
    // the control whose mouse release belongs to a swallowed press.
    QPointer<QWidget> refusedTarget_;
    QPointer<QWidget> swallowRelease_;
};

} // namespace quorvex
