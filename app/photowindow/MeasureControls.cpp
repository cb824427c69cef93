// Two exclusive buttons for the mode and one for the offer; none takes the focus, so that Enter
// and Space keep their meaning in the photo: each has a key instead, named in its tooltip.

#include "MeasureControls.h"

#include "Keys.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace quorvex {
namespace {

QPushButton* Button(const char* text, const char* name) {
    auto* button = new QPushButton(MeasureCaption(text));
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The button's key anywhere in its window; a hidden button's key does nothing.
void GiveKey(QPushButton& button, QKeyCombination key, const QString& tip) {
    button.setToolTip(WithKey(tip, key));
    QObject::connect(
        new QShortcut(QKeySequence(key), &button, nullptr, nullptr, Qt::WindowShortcut),
        &QShortcut::activated, &button, [&button] {
            if (button.isVisible())
                button.click();
        });
}

} // namespace

QString MeasureCaption(const char* caption) {
    return QCoreApplication::translate("MeasureControls", caption);
}

TMeasureControls::TMeasureControls(QWidget* parent)
    : QWidget(parent), size_(Button(kSizeModeText, "MeasureSizeMode")),
      distance_(Button(kDistanceModeText, "MeasureDistanceMode")),
      exact_(Button(kSwitchToExactText, "SwitchToExact")), keep_(Button("", "KeepValues")) {
    setObjectName(QStringLiteral("MeasureControls"));
    auto* group = new QButtonGroup(this);
    for (QPushButton* mode : {size_, distance_}) {
        mode->setCheckable(true);
        group->addButton(mode);
    }
    size_->setChecked(true);
    GiveKey(*size_, kKeySizeMode, tr("Enter computes the object's real size from the distance"));
    GiveKey(*distance_, kKeyDistanceMode,
            tr("Enter computes the distance from the object's real size"));
    exact_->setToolTip(
        WithKey(tr("Compute with exact geometry instead of the formula, in the calculator too"),
                kKeyExactGeometry));
    connect(
        new QShortcut(QKeySequence(kKeyExactGeometry), this, nullptr, nullptr, Qt::WindowShortcut),
        &QShortcut::activated, this, [this] {
            if (exact_->isVisible())
                exact_->click();
            else
                emit ExactKeyPressed();
        });
    exact_->hide();
    keep_->hide();

    // One above the other: side by side, their texts would make the window too wide to sit
    // beside the calculator on a small or scaled screen.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(size_);
    layout->addWidget(distance_);
    layout->addWidget(exact_);
    layout->addWidget(keep_);

    connect(size_, &QPushButton::clicked, this, [this] { emit ModeChosen(TMeasureMode::Size); });
    connect(distance_, &QPushButton::clicked, this,
            [this] { emit ModeChosen(TMeasureMode::Distance); });
    connect(exact_, &QPushButton::clicked, this, &TMeasureControls::ExactChosen);
    connect(keep_, &QPushButton::clicked, this, &TMeasureControls::KeepChosen);
}

TMeasureMode TMeasureControls::Mode() const {
    return distance_->isChecked() ? TMeasureMode::Distance : TMeasureMode::Size;
}

void TMeasureControls::SetMode(TMeasureMode mode) {
    (mode == TMeasureMode::Distance ? distance_ : size_)->setChecked(true);
}

void TMeasureControls::OfferExactGeometry(bool offer) {
    exact_->setVisible(offer);
}

void TMeasureControls::OfferKeep(const QString& text) {
    keep_->setText(text);
    keep_->setVisible(!text.isEmpty());
}

} // namespace quorvex
