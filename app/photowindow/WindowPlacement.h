#pragma once
// Where the photo window appears: beside the calculator, which stays on top and would cover it,
// on the side of the screen with more room and within the screen's available area; after that
// where the user put it, remembered in the user's settings.
//
// Data flow: the owner calls ShowBeside with the calculator; the first time in a run it takes
// the remembered geometry, or else computes one with PlaceBeside from both windows' frames and
// the screen's available geometry. Hiding the window stores its geometry.

#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

namespace quorvex {

// The frame rectangle for a window of `wanted` size beside `avoid`, inside `available`: in the
// largest of the four rooms left, right, above and below `avoid`, shrunk to fit it (but not
// below `least` while a room is that large), next to `avoid`. All rectangles are frames.
QRect PlaceBeside(const QRect& avoid, const QRect& available, QSize wanted, QSize least);

// The size a photo window starts with on a screen whose available area is `available`.
QSize StartSizeFor(const QRect& available);

class TWindowPlacement final : public QObject {
  public:
    // `key`: the settings group the geometry is kept under.
    TWindowPlacement(QWidget& window, QString key);

    // Shows the window: where it was, or where the user left it in an earlier run, or beside
    // `other`.
    void ShowBeside(const QWidget& other);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Place(const QWidget& other);

    QWidget& window_;
    QString key_;
    bool placed_ = false;
};

} // namespace quorvex
