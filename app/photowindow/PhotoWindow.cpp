// Layout and wiring of the photo window; measuring lives in TMeasureView, decoding in
// PhotoImageLoader.

#include "PhotoWindow.h"

#include "MeasureText.h"
#include "MeasureView.h"
#include "PhotoImageLoader.h"
#include "PhotoItem.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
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

TPhotoWindow::TPhotoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), loader_(new TPhotoImageLoader(this)),
      imageArea_(new QStackedWidget), view_(new TMeasureView), imageMessage_(new QLabel),
      status_(new QLabel), accept_(new QPushButton(tr("Use length"))), result_(new QLabel),
      panel_(new QPlainTextEdit) {
    setObjectName(QStringLiteral("PhotoWindow"));
    view_->setObjectName(QStringLiteral("PhotoView"));
    panel_->setObjectName(QStringLiteral("PhotoPanel"));
    result_->setObjectName(QStringLiteral("PhotoResult"));
    status_->setObjectName(QStringLiteral("PhotoStatus"));
    imageMessage_->setAlignment(Qt::AlignCenter);
    imageMessage_->setWordWrap(true);
    imageMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    imageMessage_->setMargin(24);
    imageArea_->addWidget(view_);
    imageArea_->addWidget(imageMessage_);

    result_->setWordWrap(true);
    QFont emphasis = result_->font();
    emphasis.setBold(true);
    result_->setFont(emphasis);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    result_->hide();
    panel_->setReadOnly(true);
    panel_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    panel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(result_);
    sideLayout->addWidget(panel_, 1);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(imageArea_);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({720, 260});

    accept_->setToolTip(tr("Write the length into the calculator's object size (Enter)"));
    accept_->setEnabled(false);
    // Enter is its key; Space, which would press a focused button, pans the photo instead.
    accept_->setFocusPolicy(Qt::NoFocus);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(accept_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(1000, 700);

    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                &TPhotoWindow::AcceptLength);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    connect(accept_, &QPushButton::clicked, this, &TPhotoWindow::AcceptLength);
    connect(view_, &TMeasureView::LineChanged, this, &TPhotoWindow::ShowLine);
    connect(view_, &TMeasureView::PhotoShown, this, &TPhotoWindow::PhotoShown);
    connect(loader_, &TPhotoImageLoader::Opened, this, &TPhotoWindow::SetGeometry);
    connect(loader_, &TPhotoImageLoader::Failed, this, &TPhotoWindow::ShowImageFailure);
    connect(loader_, &TPhotoImageLoader::ImageReady, this, &TPhotoWindow::AddImage);
    ShowLine();
}

void TPhotoWindow::BeginPhoto(const QString& path) {
    imageNote_.clear();
    setWindowTitle(QFileInfo(path).fileName());
    SetResultLine({});
    view_->SetPhoto(nullptr);
    imageMessage_->clear();
    imageArea_->setCurrentWidget(view_);
    view_->setFocus();
}

void TPhotoWindow::OpenFile(const QString& path) {
    BeginPhoto(path);
    loader_->Load(path);
}

void TPhotoWindow::OpenEncoded(const QString& path, const QByteArray& encoded) {
    BeginPhoto(path);
    loader_->LoadBytes(encoded);
}

void TPhotoWindow::SetGeometry(const TPhotoGeometry& geometry) {
    view_->SetPhoto(new TPhotoItem(geometry));
}

void TPhotoWindow::AddImage(const QImage& image, double scale) {
    if (view_->Photo() == nullptr)
        return;
    view_->Photo()->AddImage(image, scale);
    if (scale >= 1)
        emit DecodingFinished();
}

void TPhotoWindow::SetImageNote(const QString& note) {
    imageNote_ = note;
    ShowLine();
}

void TPhotoWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit Closed();
}

void TPhotoWindow::ShowImageFailure(const QString& message) {
    view_->SetPhoto(nullptr);
    imageMessage_->setText(message);
    imageArea_->setCurrentWidget(imageMessage_);
    emit DecodingFinished();
}

void TPhotoWindow::SetPanelLines(const QStringList& lines) {
    panel_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TPhotoWindow::SetResultLine(const QString& line) {
    result_->setText(line);
    result_->setVisible(!line.isEmpty());
}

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

void TPhotoWindow::ShowLine() {
    const QString line = MeasureStatusText(view_->Line(), QLocale());
    status_->setText(imageNote_.isEmpty() ? line : imageNote_ + QStringLiteral("  ") + line);
    accept_->setEnabled(view_->Line().has_value());
}

} // namespace quorvex
