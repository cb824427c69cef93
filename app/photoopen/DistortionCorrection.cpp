// Facts and the lens database's answer -> plan and correction -> panel lines; a line -> its
// undistorted length and the result line's note.

#include "DistortionCorrection.h"

#include "Keys.h"
#include "PhotoSession.h"
#include "UserSettings.h"

#include <QCheckBox>
#include <QLocale>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

QString Text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString InCameraText(const lens::DistortionPlan& plan, const photo::PhotoRecord& record) {
    switch (plan.inCamera) {
    case lens::InCameraReason::Phone:
        return TDistortionCorrection::tr("corrected by the phone");
    case lens::InCameraReason::MicroFourThirds:
        return TDistortionCorrection::tr("corrected by the camera (Micro Four Thirds)");
    case lens::InCameraReason::Record:
        return TDistortionCorrection::tr("corrected by the camera (%1)")
            .arg(Text(record.distortionCorrectedBy));
    case lens::InCameraReason::None:
        break;
    }
    // Reached for None, which leaves the caller with an empty text.
    return {};
}

// The camera's crop factor by the diagonal, from the sensor width the calculator took and the
// photo's sides; 0 when either is unknown.
double CameraCrop(const TPhotoFacts& facts) {
    const double longSide = std::max(facts.imageSize.width(), facts.imageSize.height());
    if (!(facts.sensorWidth > 0) || longSide <= 0)
        return 0;
    // The sensor width is taken to lie along the photo's longer side, so the diagonal scales by
    // pixels. With 24 mm and 6000 x 4000 pixels it is 24 * 7211 / 6000 = 28.8 mm, and the
    // full-frame diagonal of 43.3 mm divided by that gives a crop of 1.5.
    const double diagonal = facts.sensorWidth *
                            std::hypot(facts.imageSize.width(), facts.imageSize.height()) /
                            longSide;
    return std::hypot(36.0, 24.0) / diagonal;
}

} // namespace

// The box starts without a parent, so this object has to delete it unless a window takes it over.
// The saved choice is restored before the toggled signal is connected; in the other order,
// restoring it could write the setting back and emit Changed during construction.
TDistortionCorrection::TDistortionCorrection(QObject* parent)
    : QObject(parent), checkBox_(new QCheckBox(tr(kCorrectDistortionText))) {
    checkBox_->setObjectName(QStringLiteral("CorrectLensDistortion"));
    checkBox_->setToolTip(
        WithKey(tr("Measure between where a distortion-free lens would have drawn the line's ends"),
                kKeyCorrectDistortion));
    // Space and Tab belong to the photo and its line; the key reaches the box.
    checkBox_->setFocusPolicy(Qt::NoFocus);
    // The shortcut is a child of the box and goes with it. It answers while the window holding the
    // box is active, even though the box never takes the focus.
    connect(new QShortcut(QKeySequence(kKeyCorrectDistortion), checkBox_, nullptr, nullptr,
                          Qt::WindowShortcut),
            &QShortcut::activated, checkBox_, &QCheckBox::toggle);
    checkBox_->setChecked(
        OpenUserSettings()->value(QString::fromLatin1(kCorrectDistortionKey), true).toBool());
    connect(checkBox_, &QCheckBox::toggled, this, [this](bool on) {
        OpenUserSettings()->setValue(QString::fromLatin1(kCorrectDistortionKey), on);
        emit Changed();
    });
}

TDistortionCorrection::~TDistortionCorrection() {
    // The photo window owns the box once it shows it.
    if (checkBox_ && !checkBox_->parent())
        delete checkBox_;
}

// Rebuilds everything Measure and PanelLines read from the session's present state, then announces
// it. Call it again whenever the facts or the lens answer change, since both work from what was
// stored here.
void TDistortionCorrection::Update(const TPhotoSession& session) {
    facts_ = session.Facts();
    lookup_ = session.Lens();
    // The lens database's crop factor is the one its calibrations are scaled by; else the
    // calculator's sensor.
    const std::optional<std::optional<double>>& databaseCrop = session.CropFactor();
    // Both levels of the optional must hold a value: an outer one alone means an answer without a
    // crop factor, which falls back to the sensor width.
    cameraCrop_ = databaseCrop && *databaseCrop ? **databaseCrop : CameraCrop(*facts_);
    // Cleared before anything is derived, so that a photo without a lens answer cannot be measured
    // with the previous photo's correction or plan.
    correction_.reset();
    plan_ = {};
    equivalentFocal_ = 0;
    // The real focal length times the crop is preferred, for example 50 mm * 1.5 = 75 mm. The
    // recorded 35 mm equivalent serves when either factor is missing, and 0 stands for unknown.
    if (facts_->record.focalLength && cameraCrop_ > 0)
        equivalentFocal_ = *facts_->record.focalLength * cameraCrop_;
    else if (facts_->record.focalLength35)
        equivalentFocal_ = *facts_->record.focalLength35;
    if (lookup_) {
        lens::FrameFacts frame;
        frame.cameraFrame = !FrameChanged(*facts_);
        frame.equivalentFocal = equivalentFocal_;
        plan_ = lens::PlanDistortion(facts_->record, *lookup_, frame);
        // Make may still yield nothing for a correctable plan; Measure then keeps the plain length
        // and PanelLines says that the size makes no frame.
        if (plan_.state == lens::DistortionState::Correctable)
            correction_ = lens::LensCorrection::Make(
                *lookup_->lens, cameraCrop_, facts_->imageSize.width(), facts_->imageSize.height());
    }
    emit Changed();
}

// Starts from the plain pixel length and replaces it only when both ends can be corrected. Before
// Update, or while the lens answer is outstanding, the plain length goes back without a note.
TMeasuredLine TDistortionCorrection::Measure(const QLineF& line) const {
    TMeasuredLine measured;
    measured.pixels = line.length();
    if (!facts_ || !lookup_)
        return measured;
    using lens::DistortionState;
    // Decided ahead of the check box, so unticking the correction does not make a fisheye photo
    // measurable.
    if (plan_.state == DistortionState::Fisheye) {
        measured.measurable = false;
        measured.note = tr("A fisheye lens: lengths in its photos are not those of a rectilinear "
                           "lens, and the calculator's geometry does not apply to them.");
        return measured;
    }
    const double width = facts_->imageSize.width(), height = facts_->imageSize.height();
    // One end in the outer third is enough, as distortion there already changes the length.
    const bool outer = lens::InOuterThird(line.x1(), line.y1(), width, height) ||
                       lens::InOuterThird(line.x2(), line.y2(), width, height);
    if (correction_ && checkBox_ && checkBox_->isChecked()) {
        const auto start = correction_->Undistorted({line.x1(), line.y1()});
        const auto end = correction_->Undistorted({line.x2(), line.y2()});
        // If either end fails, neither is used: mixing a corrected end with an uncorrected one
        // would give a length that belongs to no picture. The plain length stays.
        if (!start || !end) {
            measured.note = tr("lens distortion not corrected: the lens's model does not reach "
                               "this line's ends");
            return measured;
        }
        const double corrected = std::hypot(end->x - start->x, end->y - start->y);
        // A line of zero length has no ratio to report, so it gets no percentage and no note.
        if (measured.pixels > 0) {
            // Rounded first, so that a change too small to show reads +0.0 rather than −0.0.
            const double change = std::round((corrected / measured.pixels - 1) * 1000) / 10;
            // One decimal of a percent: 1000 pixels corrected to 1012.34 give a ratio of 0.01234,
            // which becomes 12.34, rounds to 12 and is kept as 1.2.
            measured.changePercent = change;
            // The plus sign is added by hand, while a minus comes with the number. Negative zero
            // counts as >= 0, so it is swapped for 0.0 to avoid showing both signs.
            measured.note = tr("lens distortion corrected: %1%2 %")
                                .arg(change >= 0 ? QStringLiteral("+") : QString(),
                                     QLocale().toString(change == 0 ? 0.0 : change, 'f', 1));
        }
        measured.pixels = corrected;
        return measured;
    }
    // An unknown equivalent focal length, stored as 0, does not count as wide, so no warning is
    // given on a guess.
    const bool wide = equivalentFocal_ > 0 && equivalentFocal_ < lens::kLongestWideEquivalent;
    // Limited to lenses nothing is known about. With a correctable lens and the box unticked, the
    // user has chosen the plain length and no note appears.
    if (outer && wide &&
        (plan_.state == DistortionState::UnknownLens || plan_.state == DistortionState::NoProfile))
        measured.note = tr("the lens's distortion is unknown: near the frame's edge a wide "
                           "lens's result may be distorted");
    return measured;
}

// Empty until Update has stored a lens answer. After that the distortion line is always present,
// preceded by the lens's name when the database found one.
QStringList TDistortionCorrection::PanelLines() const {
    if (!facts_ || !lookup_)
        return {};
    using lens::DistortionState;
    const photo::PhotoRecord& record = facts_->record;
    QStringList lines;
    if (lookup_->lens)
        lines << tr("Lens in the lens database: %1").arg(Text(lookup_->lens->name));
    QString state;
    switch (plan_.state) {
    case DistortionState::Correctable:
        // The plan alone does not promise a correction, so the object itself is tested. When it
        // exists it was made from the found lens, which is why the lens can be read here without
        // another check.
        state = correction_
                    ? tr("the lens database's profile at %1 mm corrects the line's ends while "
                         "“Correct lens distortion” is ticked")
                          .arg(QLocale().toString(lookup_->lens->focalLength, 'f', 1))
                    : tr("not corrected: the photo's size makes no frame");
        break;
    case DistortionState::InCamera:
        state = InCameraText(plan_, record);
        break;
    case DistortionState::Cropped:
        state = tr("not corrected: the photo is not the camera's whole frame, so where the lens's "
                   "centre lies is unknown");
        break;
    case DistortionState::Fisheye:
        state = tr("a fisheye lens: its photos are not measured, since the calculator's "
                   "geometry is that of a rectilinear lens");
        break;
    case DistortionState::NoProfile:
        state = tr("not corrected: the lens database has no distortion profile for this lens");
        break;
    case DistortionState::UnknownLens:
        // Separates a photo that records no lens name from one whose name the database could not
        // match.
        state = record.lens.empty()
                    ? tr("not corrected: the photo does not name its lens")
                    : tr("not corrected: the lens database does not know this lens");
        break;
    }
    lines << tr("Lens distortion: %1").arg(state);
    return lines;
}

} // namespace quorvex
