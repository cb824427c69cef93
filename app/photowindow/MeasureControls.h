#pragma once
// Below the photo window's result line: what Enter computes, as a toggle, and the offer to
// switch the calculator to exact geometry.
//
// Data flow: the owner sets the mode a new line gets and shows the offer when the formula's
// result is off; a click on a mode or on the offer comes back as ModeChosen or ExactChosen.

#include "Measuring.h"

#include <QWidget>

class QPushButton;

namespace quorvex {

// The captions in English; MeasureCaption gives them in the user's language.
inline constexpr const char* kSizeModeText =
    QT_TRANSLATE_NOOP("MeasureControls", "size (distance known)");
inline constexpr const char* kDistanceModeText =
    QT_TRANSLATE_NOOP("MeasureControls", "distance (size known)");
inline constexpr const char* kSwitchToExactText =
    QT_TRANSLATE_NOOP("MeasureControls", "Switch to Exact geometry");

// One of the captions above as shown.
QString MeasureCaption(const char* caption);

class TMeasureControls final : public QWidget {
    Q_OBJECT

  public:
    explicit TMeasureControls(QWidget* parent = nullptr);

    TMeasureMode Mode() const;
    // Without ModeChosen.
    void SetMode(TMeasureMode mode);
    void OfferExactGeometry(bool offer);
    // The offer to keep values the photo does not give, with this text.
    void OfferKeep(const QString& text);

  signals:
    void ModeChosen(TMeasureMode mode);
    void ExactChosen();
    // The key of the offer while it is not shown: exact geometry on or off, as elsewhere.
    void ExactKeyPressed();
    void KeepChosen();

  private:
    QPushButton* size_;
    QPushButton* distance_;
    QPushButton* exact_;
    QPushButton* keep_;
};

} // namespace quorvex
