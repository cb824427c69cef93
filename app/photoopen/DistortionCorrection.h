#pragma once
// The lens distortion of the photo opened: what the panel says of it, the check box that turns
// its correction off (a remembered choice), and the line as the photo window measures it.
//
// Data flow: the binding hands over the session shown whenever it or its notes change (Update);
// from its facts and the lens database's answer, PlanDistortion (photo/lens) decides whether
// the line's ends are corrected, and a LensCorrection is made for them. The measuring asks
// Measure for every line: the length between the undistorted ends, how much the correction
// changed it, and what the result line adds. Changed follows Update and the check box.

#include "DistortionPlan.h"
#include "LensCorrection.h"
#include "PhotoPanel.h"

#include <QCheckBox>
#include <QLineF>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quorvex {

inline constexpr const char* kCorrectDistortionText =
    QT_TRANSLATE_NOOP("quorvex::TDistortionCorrection", "Correct lens distortion");
// The settings key of the check box.
inline constexpr const char* kCorrectDistortionKey = "photo/correctLensDistortion";

struct TMeasuredLine {
    double pixels = 0; // the length Enter writes
    // The correction's change of the length, in per cent; none when it was not corrected.
    std::optional<double> changePercent;
    // What the result line adds: the correction, or why the result may be distorted.
    QString note;
    // A fisheye's line is not measured: `note` says why.
    bool measurable = true;
};

class TPhotoSession;

class TDistortionCorrection final : public QObject {
    Q_OBJECT

  public:
    explicit TDistortionCorrection(QObject* parent = nullptr);
    ~TDistortionCorrection() override;

    // The check box, object name "CorrectLensDistortion"; the photo window shows it, and its
    // key works anywhere in that window.
    QCheckBox* CheckBox() const { return checkBox_; }

    // The session shown, anew or with news (Filled or later: the calculator took its camera).
    void Update(const TPhotoSession& session);

    TMeasuredLine Measure(const QLineF& line) const;
    // The panel's lines about the lens and its correction; none before the database answered.
    QStringList PanelLines() const;

  signals:
    void Changed();

  private:
    QPointer<QCheckBox> checkBox_; // gone with the photo window that shows it
    std::optional<TPhotoFacts> facts_;
    double cameraCrop_ = 0;
    double equivalentFocal_ = 0; // by the diagonal, mm; 0 when unknown
    std::optional<photo::LensLookup> lookup_;
    lens::DistortionPlan plan_;
    std::unique_ptr<lens::LensCorrection> correction_;
};

} // namespace quorvex
