// Layout and wiring of the photo window; measuring lives in TMeasureView.

#include "PhotoWindow.h"

#include "AccessibleFrame.h"
#include "ContextMenu.h"
#include "HelpCommands.h"
#include "Keys.h"
#include "MeasureControls.h"
#include "MeasureText.h"
#include "MeasureView.h"
#include "MeasurementList.h"
#include "PhotoGeometry.h"
#include "PhotoItem.h"
#include "PositionText.h"
#include "ShownText.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvex {
namespace {

// One zoom key's step: two of them double the size.
constexpr double kZoomKeyStep = 1.41421356;

} // namespace

// Widgets are created without a parent and adopted as they enter the stack, splitter or layouts,
// so one that is never added would float free and leak. Shortcuts and connections follow once the
// widgets exist, and the closing ShowLine brings the status text and the button in step with a
// view that has no photo yet.
TPhotoWindow::TPhotoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), imageArea_(new QStackedWidget), view_(new TMeasureView),
      imageMessage_(new QLabel), status_(new QLabel), position_(new QLabel), zoom_(new QLabel),
      accept_(new QPushButton(tr("Use length"))), result_(new QLabel),
      controls_(new TMeasureControls), measurements_(new TMeasurementList),
      panel_(new QPlainTextEdit) {
    setObjectName(QStringLiteral("PhotoWindow"));
    ShowAsFrame(*this);
    view_->setObjectName(QStringLiteral("PhotoView"));
    panel_->setObjectName(QStringLiteral("PhotoPanel"));
    result_->setObjectName(QStringLiteral("PhotoResult"));
    status_->setObjectName(QStringLiteral("PhotoStatus"));
    position_->setObjectName(QStringLiteral("PhotoPosition"));
    zoom_->setObjectName(QStringLiteral("PhotoZoom"));
    imageMessage_->setAlignment(Qt::AlignCenter);
    imageMessage_->setWordWrap(true);
    imageMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    imageMessage_->setMargin(24);
    // The stack shows the page added first, so the view is current from the start;
    // ShowImageFailure turns to the message page and BeginPhoto turns back.
    imageArea_->addWidget(view_);
    imageArea_->addWidget(imageMessage_);

    result_->setWordWrap(true);
    // The text comes from the owner through SetResultLine; as plain text, a "<" in it is shown
    // literally instead of being read as markup.
    result_->setTextFormat(Qt::PlainText);
    QFont emphasis = result_->font();
    emphasis.setBold(true);
    result_->setFont(emphasis);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    result_->hide();
    view_->setAccessibleName(tr("Photo"));
    view_->setAccessibleDescription(
        tr("Drag to draw the line to measure; the arrow keys move its selected end"));
    panel_->setAccessibleName(tr("Read from the photo"));
    result_->setAccessibleName(tr("Result"));
    panel_->setReadOnly(true);
    // Tab leaves the panel, so that it is no trap for the keyboard.
    panel_->setTabChangesFocus(true);
    panel_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    panel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // AddOption finds this layout again through the parent of controls_, so controls_ must stay a
    // direct child of this widget and the layout a QBoxLayout.
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(result_);
    sideLayout->addWidget(controls_);
    sideLayout->addWidget(measurements_, 1);
    sideLayout->addWidget(panel_, 1);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(imageArea_);
    splitter->addWidget(side);
    // The stretch factors share out later resizing at three to one in favour of the photo;
    // setSizes only gives the starting widths.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({720, 260});

    accept_->setToolTip(
        WithKey(tr("Write the length into the calculator's object size"), Qt::Key_Enter));
    accept_->setEnabled(false);
    // Enter is its key; Space, which would press a focused button, pans the photo instead.
    accept_->setFocusPolicy(Qt::NoFocus);
    auto* bottom = new QHBoxLayout;
    // The measurement can be selected and copied, like the panel.
    for (QLabel* label : {status_, position_})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The status texts may be cut short rather than widen the window beyond a small screen.
    status_->setMinimumWidth(1);
    position_->setMinimumWidth(1);
    bottom->addWidget(status_, 1);
    bottom->addWidget(accept_);
    // Below the measurement, so that neither cuts the other short in a narrow window.
    auto* where = new QHBoxLayout;
    where->addWidget(position_, 1);
    where->addWidget(zoom_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    layout->addLayout(where);
    resize(1000, 700);

    // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut. They
    // fire even while the button is disabled, which is why AcceptLength checks for a line itself.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                &TPhotoWindow::AcceptLength);
    // Esc cancels a drag in progress; otherwise it closes the window.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (!view_->CancelDrag())
            close();
    });
    // Steps multiply the current zoom, so zooming out undoes zooming in: from 0.5 one step in asks
    // for about 0.707 and a second for 1.0. Without a photo the keys do nothing.
    const auto zoomBy = [this](double factor) {
        if (view_->Photo() != nullptr)
            view_->SetZoom(view_->Zoom() * factor);
    };
    for (const QKeySequence& key : {QKeySequence(kKeyZoomIn), QKeySequence(kKeyZoomInPlain)})
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                [zoomBy] { zoomBy(kZoomKeyStep); });
    for (const QKeySequence& key : {QKeySequence(kKeyZoomOut), QKeySequence(kKeyZoomOutPlain)})
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                [zoomBy] { zoomBy(1 / kZoomKeyStep); });
    connect(accept_, &QPushButton::clicked, this, &TPhotoWindow::AcceptLength);
    AddHelpCommands(*this);
    BindContextMenu(*this);
    connect(view_, &TMeasureView::LineChanged, this, &TPhotoWindow::ShowLine);
    // Every line of the photo's list is drawn in the photo, the selected one standing out.
    connect(measurements_, &TMeasurementList::Shown, this, [this] {
        std::vector<QLineF> lines;
        for (const TMeasurementEntry& entry : measurements_->Entries())
            lines.push_back(entry.line);
        // The selection is passed as an index beside the lines, so the loop must keep the order of
        // Entries and skip none. Without a log, -1 is passed.
        view_->SetMeasuredLines(std::move(lines),
                                measurements_->Log() ? measurements_->Log()->Selected() : -1);
    });
    connect(view_, &TMeasureView::PhotoShown, this, &TPhotoWindow::PhotoShown);
    connect(view_, &TMeasureView::PositionChanged, this, &TPhotoWindow::ShowPosition);
    ShowLine();
}

// Drops what belonged to the earlier photo: note, result line, item and failure text. The panel's
// lines stay until SetPanelLines replaces them. Images that arrive before SetGeometry has set a
// new item are ignored by AddImage.
void TPhotoWindow::BeginPhoto(const QString& path) {
    imageNote_.clear();
    setWindowTitle(ShownText(QFileInfo(path).fileName()));
    SetResultLine({});
    view_->SetPhoto(nullptr);
    // ImageMessage reads this label, so clearing it is also what makes that method report no
    // failure.
    imageMessage_->clear();
    imageArea_->setCurrentWidget(view_);
    // With the focus on the view, the arrow keys reach it at once.
    view_->setFocus();
}

void TPhotoWindow::SetGeometry(const TPhotoGeometry& geometry) {
    // The item knows its full size from the geometry before it has any pixels. The window keeps no
    // pointer to it and reaches it through view_->Photo().
    view_->SetPhoto(new TPhotoItem(geometry));
    // Until the first picture arrives, the view and the status line say what is coming.
    view_->SetPlaceholder(DecodingText(geometry.upright));
    ShowLine();
}

QString TPhotoWindow::DecodingText(QSize size) {
    const QLocale locale;
    return tr("Decoding the photo… (%1 × %2 pixels)")
        .arg(locale.toString(size.width()), locale.toString(size.height()));
}

// Called once per resolution. An image at scale 0.25 is shown and clears the placeholder, but only
// one at scale 1 emits DecodingFinished. With no item, as after ShowImageFailure, the image is
// dropped.
void TPhotoWindow::AddImage(const QImage& image, double scale) {
    if (view_->Photo() == nullptr)
        return;
    view_->Photo()->AddImage(image, scale);
    view_->SetPlaceholder({});
    // Must follow the item's AddImage: ShowLine asks HasImage to decide whether the decoding text
    // gives way to the measurement.
    ShowLine();
    if (scale >= 1)
        emit DecodingFinished();
}

void TPhotoWindow::SetImageNote(const QString& note) {
    imageNote_ = note;
    ShowLine();
}

void TPhotoWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Emitted from inside the window's own event handler, so a directly connected receiver that
    // discards the window needs deleteLater, not delete.
    emit Closed();
}

void TPhotoWindow::keyPressEvent(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        // Backward tabbing may arrive as Key_Backtab or as Key_Tab with Shift; both give false
        // here and move the focus back.
        focusNextPrevChild(event->key() == Qt::Key_Tab &&
                           !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QWidget::keyPressEvent(event);
}

// DecodingFinished is emitted here too, so that whoever waits for it is released on failure as
// well; FullResolutionShown and ImageMessage tell the outcomes apart. The page is switched before
// ShowLine, which looks at the current page.
void TPhotoWindow::ShowImageFailure(const QString& message) {
    view_->SetPhoto(nullptr);
    imageMessage_->setText(message);
    imageArea_->setCurrentWidget(imageMessage_);
    ShowLine();
    emit DecodingFinished();
}

void TPhotoWindow::SetPanelLines(const QStringList& lines) {
    panel_->setPlainText(lines.join(QLatin1Char('\n')));
}

// Each option goes directly below controls_, so later ones push earlier ones down: adding A and
// then B shows B above A. Inserting it into the layout makes the side widget its parent.
void TPhotoWindow::AddOption(QWidget* option) {
    auto* side = static_cast<QBoxLayout*>(controls_->parentWidget()->layout());
    side->insertWidget(side->indexOf(controls_) + 1, option);
}

void TPhotoWindow::SetResultLine(const QString& line) {
    // Setting the same text again stops here, so a screen reader is not told of a change that did
    // not happen.
    if (line == result_->text())
        return;
    result_->setText(line);
    result_->setVisible(!line.isEmpty());
    // A screen reader hears the new result as the label's new name, wherever the focus is.
    result_->setAccessibleName(line.isEmpty() ? tr("Result") : line);
    QAccessibleEvent changed(result_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

// The line is in pixels of the upright full-resolution image, so zoom and a reduced image do not
// alter the result: from (10, 20) to (310, 420) it is 500.
std::optional<double> TPhotoWindow::Length() const {
    const auto line = view_->Line();
    return line ? std::optional(line->length()) : std::nullopt;
}

QString TPhotoWindow::ImageMessage() const {
    return imageMessage_->text();
}

bool TPhotoWindow::FullResolutionShown() const {
    return view_->Photo() != nullptr && view_->Photo()->HasFullResolution();
}

void TPhotoWindow::AcceptLength() {
    if (const auto length = Length())
        emit LengthAccepted(*length);
}

// The one place that sets the status text and the button's state; it has to run after each change
// to the line, the note, the photo or its first image.
void TPhotoWindow::ShowLine() {
    // True between SetGeometry and the first AddImage, while the item exists but has nothing to
    // paint.
    const bool decoding = view_->Photo() != nullptr && !view_->Photo()->HasImage() &&
                          imageArea_->currentWidget() == view_;
    const QString line = decoding ? DecodingText(view_->Photo()->boundingRect().size().toSize())
                                  : MeasureStatusText(view_->Line(), QLocale());
    status_->setText(imageNote_.isEmpty() ? line : imageNote_ + QStringLiteral("  ") + line);
    // The button follows the line alone, whether or not the full resolution has arrived.
    accept_->setEnabled(view_->Line().has_value());
}

void TPhotoWindow::ShowPosition() {
    const QLocale locale;
    // PositionText prefers the ends to the pointer, so the line is passed only while it is being
    // adjusted; otherwise a finished line would hide the pointer's position.
    position_->setText(
        PositionText(view_->Pointer(), view_->Adjusting() ? view_->Line() : std::nullopt, locale));
    // The view's zoom counts logical pixels; the device pixel ratio turns it into screen pixels,
    // so zoom 0.5 on a display with ratio 2 reads 100 %.
    zoom_->setText(view_->Photo() != nullptr
                       ? ZoomText(view_->Zoom() * view_->devicePixelRatioF(), locale)
                       : QString());
}

} // namespace quorvex
