// The main window: the calculator bound to the edits, the start-up sequence and the commands.

#include "Unit1.h"

#include "AccessibleFrame.h"
#include "Boxes.h"
#include "CameraSearch.h"
#include "FieldExits.h"
#include "FieldSignals.h"
#include "FieldText.h"
#include "HelpCommands.h"
#include "KameraListModel.h"
#include "Kameraliste.h"
#include "Keys.h"
#include "LabelClick.h"
#include "Links.h"
#include "OpenAddress.h"
#include "PhotoCommands.h"
#include "PhotoOpener.h"
#include "PlatformChoice.h"
#include "ProgramIdentity.h"
#include "WindowControls.h"
#include "WindowFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <exception>
#include <utility>

namespace quorvex {
namespace {

// Builds the calculator window and turns its events into calls on the calculator. The constructor
// works in a fixed order: controls, field wrappers, the calculator on those fields, then the
// watchers and commands that call it. The catalogue is read only at the first show. Exit rules,
// key presses, camera changes, clicks and the first-show work run inside Guarded, so a standard
// exception from them does not reach Qt's event loop. shownIndex_ remembers which camera was last
// handled, while shown_ and outerSizeFitted_ are set once and keep start-up steps from running
// again.
QString Title() {
    return QString::fromLatin1(kApplicationTitle);
}

} // namespace

void TForm1::TMessages::ShowMessage(const std::string& text) {
    desktop_.ShowMessage(DecodeBytes(text));
}

TForm1::TForm1(TWindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), messages_(*services_.desktop) {
    services_.readSeparators();
    setObjectName(QStringLiteral("Form1"));
    // Before anything asks for the window's accessible interface, which is then kept.
    ShowAsFrame(*this);
    setAccessibleName(Title());
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kOuterWidth, kOuterHeight);

    // The font is chosen before the controls exist, so each lays out its text once.
    const std::vector<TControl> layout = WindowLayout();
    setFont(FontForCaptions(font, CaptionsOf(layout, *style())));
    CreateControls(*this, layout);
    CB_Kamera = findChild<QComboBox*>(QStringLiteral("CB_Kamera"));
    CheckBox1 = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    // A Wayland client cannot keep itself on top (PlatformChoice.h): the hint says who can.
    if (IsWaylandPlatform(QGuiApplication::platformName()))
        CheckBox1->setToolTip(CheckBox1->toolTip() + QLatin1Char('\n') +
                              QCoreApplication::translate(
                                  "TForm1", "On Wayland, the window menu's \"Always on Top\""));
    // The list reads its texts from the catalogue itself instead of holding one item per camera.
    kameraListe_ = new TKameraListModel(CB_Kamera);
    CB_Kamera->setModel(kameraListe_);

    BindCalculator();
    BindCommands();
    photos_ = std::make_unique<TPhotoOpener>(*this, services_);
    BindPhotoCommands(*this, *photos_);
    AddHelpCommands(*this);
}

TForm1::~TForm1() = default;

// Finds the edit by object name, so the layout must name each edit exactly as FieldName does;
// callers dereference the result without a check.
QLineEdit* TForm1::Edit(TFeld feld) const {
    return findChild<QLineEdit*>(QString::fromLatin1(FieldName(feld)));
}

void TForm1::BindCalculator() {
    fieldSignals_ = new TFieldSignals(this);
    for (TFeld feld : kAlleFelder) {
        fields_[static_cast<std::size_t>(feld)] =
            std::make_unique<TLineEditField>(*Edit(feld), feld);
        fieldSignals_->Watch(*Edit(feld), feld);
    }
    rechner_ = std::make_unique<TFeldRechner>(
        TFelder{.E_ChipBreite = Field(TFeld::E_ChipBreite),
                .E_Bildbreite_Pix = Field(TFeld::E_Bildbreite_Pix),
                .E_Brennweite_real = Field(TFeld::E_Brennweite_real),
                .E_Brennweite_KB = Field(TFeld::E_Brennweite_KB),
                .E_Objektgr_Pix = Field(TFeld::E_Objektgr_Pix),
                .E_Bildwinkel = Field(TFeld::E_Bildwinkel),
                .E_Objektentf_m = Field(TFeld::E_Objektentf_m),
                .E_Objektgr_m = Field(TFeld::E_Objektgr_m)},
        [this](IField& width, IField& chip) { LoadSelectedCamera(width, chip); });

    exits_ = std::make_unique<TFieldExits>(
        [this](TFeld feld) { Guarded([&] { rechner_->Exit(feld); }); },
        [this](TFeld feld, int key, unsigned modifiers) {
            Guarded([&] { rechner_->KeyDown(feld, key, modifiers); });
        });
    for (TFeld feld : kAlleFelder) {
        if (HasExitRule(feld))
            exits_->Watch(*Edit(feld), feld);
        else
            exits_->WatchTarget(*Edit(feld));
    }
    exits_->WatchTarget(*CB_Kamera);
    exits_->WatchTarget(*CheckBox1);
}

void TForm1::BindCommands() {
    // activated also fires when the user picks the item that is already selected, and never
    // for the program's own setCurrentIndex.
    connect(CB_Kamera, &QComboBox::activated, this, [this](int index) {
        ChooseCamera(index);
        emit fieldSignals_->CameraPicked();
    });
    BindCameraSearch(*this, *CB_Kamera);
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { Guarded([this] { CheckBox1Click(); }); });
    OnLabelClick(*findChild<QLabel*>(QStringLiteral("Lab_Link")),
                 [this] { Guarded([this] { Lab_LinkClick(); }); });
    OnLabelClick(*findChild<QLabel*>(QStringLiteral("Lab_eMail")),
                 [this] { Guarded([this] { Lab_eMailClick(); }); });
    // The same commands from the keyboard, for the controls that Tab skips: the focus stays
    // where it is, so no field's exit rule runs.
    const auto onKey = [this](QKeyCombination key, auto command) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                [this, command] { Guarded([this, command] { (this->*command)(); }); });
    };
    connect(new QShortcut(QKeySequence(kKeyStayOnTop), this), &QShortcut::activated, CheckBox1,
            &QCheckBox::click);
    onKey(kKeyWebSite, &TForm1::Lab_LinkClick);
    onKey(kKeyMail, &TForm1::Lab_eMailClick);
}

// The command runs before this returns, so callers may capture locals by reference. Only
// exceptions derived from std::exception are caught, and what the command changed before it threw
// stays changed.
void TForm1::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        services_.desktop->ShowError(ErrorBoxText(DecodeBytes(error.what())));
    }
}

QString TForm1::CameraName() const {
    return CB_Kamera->currentIndex() >= 0 ? CB_Kamera->currentText() : QString();
}

void TForm1::FindCamera() {
    raise();
    activateWindow();
    OpenCameraSearch(*this, *CB_Kamera);
}

void TForm1::OpenPhoto(const QString& path, const QByteArray& activationToken) {
    photos_->Open(path, activationToken);
}

void TForm1::ChooseCamera(int index) {
    if (CB_Kamera->currentIndex() != index)
        CB_Kamera->setCurrentIndex(index);
    // The list has already moved its current index when it emits activated, so the comparison is
    // with the camera last handled. With shownIndex_ at 2, a pick of 5 arrives with currentIndex 5
    // and runs the command; picking 5 again returns here.
    if (index == shownIndex_)
        return;
    // Stored before the command runs, so a nested call with the same index ends at the check
    // above.
    shownIndex_ = index;
    Guarded([this] { CB_KameraChange(); });
}

void TForm1::setVisible(bool visible) {
    if (visible && !shown_) {
        // Set before FormShow, so a nested setVisible during start-up cannot start it a second
        // time. Later hiding and showing skips this block.
        shown_ = true;
        PlaceAtScreenCentre();
        Guarded([this] { FormShow(); });
    }
    QWidget::setVisible(visible);
}

void TForm1::FormShow() {
    QGuiApplication::setApplicationDisplayName(Title());
    setWindowTitle(QGuiApplication::applicationDisplayName());

    const std::filesystem::path catalogue = services_.catalogue();
    if (KatalogVorhanden(catalogue)) {
        kameraListe_->SetKatalog(LoadKameraListe(catalogue));
        CB_Kamera->setCurrentIndex(CB_Kamera->count() > 0 ? 0 : -1);
        // setCurrentIndex does not emit activated, so no camera command runs here. Recording the
        // index makes a later pick of this same entry count as no change; an empty catalogue
        // leaves it at -1.
        shownIndex_ = CB_Kamera->currentIndex();
        rechner_->ReadInputs();
    } else {
        services_.desktop->ShowMessage(QStringLiteral("cameras.txt not found!"));
        rechner_->SetFieldText(TFeld::E_ChipBreite, {});
        rechner_->SetFieldText(TFeld::E_Bildbreite_Pix, {});
    }
    // Through the field, which also selects its text for the first keystroke.
    Field(TFeld::E_Brennweite_real).SetFocus();
}

void TForm1::CB_KameraChange() {
    rechner_->CameraChange();
}

void TForm1::CheckBox1Click() {
    // windowFlags() returns a copy, so the window itself is unchanged until one of the calls
    // below.
    const Qt::WindowFlags flags =
        windowFlags().setFlag(Qt::WindowStaysOnTopHint, CheckBox1->isChecked());
    if (flags == windowFlags())
        return;
    // setWindowFlags would hide the window and create it anew; only the stacking may change,
    // so the native window gets the new flag while it stays shown, with its focus.
    if (QWindow* window = windowHandle()) {
        // Only records the flags in the widget and leaves the native window alone. Without it
        // windowFlags() would stay stale, and the comparison above would go wrong at the next
        // click.
        overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        // Without a native window there is nothing on screen to hide or rebuild.
        setWindowFlags(flags);
    }
}

void TForm1::Lab_LinkClick() {
    OpenAddress(*services_.desktop, HomepageUrl());
}

void TForm1::Lab_eMailClick() {
    OpenAddress(*services_.desktop, ContactUrl());
}

void TForm1::LoadSelectedCamera(IField& E_Bildbreite_Pix, IField& E_ChipBreite) {
    LoadKameradaten(kameraListe_->Katalog(), CB_Kamera->currentIndex(), E_Bildbreite_Pix,
                    E_ChipBreite, messages_);
}

bool TForm1::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // The frame size may become known at any of these events, so each one tries; FitOuterSize
        // returns early until it is known and after it has succeeded.
        FitOuterSize();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        services_.readSeparators();
    QWidget::changeEvent(event);
}

void TForm1::PlaceAtScreenCentre() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out panels and may not start at 0, hence the added x and y.
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - kOuterWidth) / 2,
         area.y() + (area.height() - kOuterHeight) / 2);
}

// The outer size includes the frame, which a window manager reports only once the window is
// mapped; without a frame the client area is the whole window.
void TForm1::FitOuterSize() {
    if (outerSizeFitted_ || !isVisible() || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    // Set before resize, whose Resize event can come back here through event() and would otherwise
    // fit the window again.
    outerSizeFitted_ = true;
    // resize takes the client size. A frame of 1 left, 1 right, 30 top and 1 bottom makes the
    // client area 2 narrower and 31 lower than the outer size.
    resize(kOuterWidth - frame.left() - frame.right(), kOuterHeight - frame.top() - frame.bottom());
    PlaceAtScreenCentre();
}

} // namespace quorvex
