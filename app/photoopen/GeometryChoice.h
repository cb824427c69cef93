#pragma once
// The user's choice between the documented formula and exact geometry, as a check item of the
// calculator window's context menu.
//
// Data flow: made with the calculator, it reads the remembered choice (UserSettings.h) and sets
// the calculator's geometry; the menu item, or the photo window's offer to switch, calls
// Choose, which sets the calculator, the check mark and the remembered choice, then emits
// Changed so that the photo window recomputes its line.

#include "FeldRechner.h"

#include <QObject>

class QAction;

namespace quorvex {

inline constexpr const char* kExactGeometryText = "Exact geometry";
// The settings key of the choice.
inline constexpr const char* kExactGeometryKey = "calculator/exactGeometry";

class TGeometryChoice final : public QObject {
    Q_OBJECT

  public:
    TGeometryChoice(TFeldRechner& rechner, QObject* parent);

    // The checkable menu item, object name "ExactGeometry".
    QAction* Action() const { return action_; }
    void Choose(TGeometry geometry);

  signals:
    void Changed();

  private:
    TFeldRechner& rechner_;
    QAction* action_;
};

} // namespace quorvex
