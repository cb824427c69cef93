#pragma once
// The user's choice between the documented formula and exact geometry, as two check items of
// the calculator window's context menu: the calculator's geometry, and whether photos are
// measured in exact geometry.
//
// Data flow: made with the calculator, it reads the remembered choices (UserSettings.h) and sets
// the calculator's geometry; the first photo of the run switches the calculator to exact
// geometry when the photos' choice is on (not remembered: a start without a photo computes as
// before), so that the calculator, the photo window's result line and its list show one number.
// The menu item, or the photo window's offer to switch, calls Choose, which sets the calculator,
// the check mark and the remembered choice. Every change of geometry recomputes the calculator's
// last computation, then emits Changed so that the photo window recomputes its line.

#include "FeldRechner.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;

namespace quorvex {

// The menu items in English; GeometryChoiceText gives them in the user's language.
inline constexpr const char* kExactGeometryText =
    QT_TRANSLATE_NOOP("GeometryChoice", "Exact geometry");
inline constexpr const char* kExactGeometryForPhotosText =
    QT_TRANSLATE_NOOP("GeometryChoice", "Exact geometry for photos");
QString GeometryChoiceText(const char* text);
// The settings keys of the two choices.
inline constexpr const char* kExactGeometryKey = "calculator/exactGeometry";
inline constexpr const char* kExactGeometryForPhotosKey = "photo/exactGeometry";

class TGeometryChoice final : public QObject {
    Q_OBJECT

  public:
    using TGuard = std::function<void(const std::function<void()>&)>;

    // `guarded` runs the recomputation as the window runs the calculator's rules.
    TGeometryChoice(TFeldRechner& rechner, TGuard guarded, QObject* parent);

    // The checkable menu items, object names "ExactGeometry" and "ExactGeometryForPhotos".
    QAction* Action() const { return action_; }
    QAction* PhotosAction() const { return photosAction_; }
    // The user's choice for the calculator, remembered.
    void Choose(TGeometry geometry);
    // A photo is opened: the run's first switches to exact geometry when photos are measured
    // in it; later ones leave the user's choice of this run alone.
    void PhotoOpened();

  signals:
    void Changed();

  private:
    void Set(TGeometry geometry);

    TFeldRechner& rechner_;
    TGuard guarded_;
    QAction* action_;
    QAction* photosAction_;
    bool photoSeen_ = false;
};

} // namespace quorvex
