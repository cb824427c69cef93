// The main window: controls, start-up, and the binding of control events to the handlers.

#include "Unit1.h"

#include "Boxes.h"
#include "FieldColours.h"
#include "FieldEdit.h"
#include "FieldText.h"
#include "KameraListModel.h"
#include "Kameraliste.h"
#include "Links.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <limits>
#include <utility>

namespace quorvex {
namespace {

const QString kApplicationTitle = QStringLiteral("Quorvex 1.0.1");
constexpr int kOuterWidth = 225;
constexpr int kOuterHeight = 253;

// A hint of several lines.
QString Hint(std::initializer_list<const char*> lines) {
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line);
    return text.join(u'\n');
}

// The right column of controls starts here; labels of the left column end before it.
constexpr int kRightColumn = 112;

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& text,
                  int rightLimit = 0) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    // Labels grow to their text where there is room: the desktop font is wider than the one
    // the layout was drawn with, and a cut-off caption hides what a field means.
    if (rightLimit == 0)
        rightLimit = geometry.left() < kRightColumn ? kRightColumn : kOuterWidth;
    const int room = rightLimit - 2 - geometry.left();
    const int fit = std::min(label->sizeHint().width(), room);
    if (fit > geometry.width())
        label->resize(fit, geometry.height());
    label->setAccessibleName(text.trimmed());
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry, const QString& text,
                    const QString& accessibleName, const QString& hint, bool readOnly) {
    QLineEdit* edit = new TFieldEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setAccessibleName(accessibleName);
    edit->setToolTip(hint);
    if (readOnly) {
        edit->setReadOnly(true);
        // Read-only edits are skipped by Tab but take the focus on a click.
        edit->setFocusPolicy(Qt::ClickFocus);
        SetFieldColour(*edit, TColor::clInfoBk);
    }
    ShowSelectionOnlyWithFocus(*edit);
    return edit;
}

QLabel* MakeLink(QWidget* parent, const char* name, QRect geometry, const QString& text,
                 const QString& accessibleName, const QString& hint, int rightLimit) {
    QLabel* link = MakeLabel(parent, name, geometry, text, rightLimit);
    link->setAccessibleName(accessibleName);
    link->setToolTip(hint);
    link->setCursor(Qt::PointingHandCursor);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(palette);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    return link;
}

// Focus changes that are the user leaving a field, as opposed to another window or a popup
// taking the focus for a while.
bool LeavesField(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

} // namespace

void TForm1::TMessages::ShowMessage(const std::string& text) {
    desktop_.ShowMessage(DecodeBytes(text));
}

TForm1::TForm1(TWindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), messages_(*services_.desktop) {
    services_.readSeparators();
    setObjectName(QStringLiteral("Form1"));
    setAccessibleName(kApplicationTitle);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kOuterWidth, kOuterHeight);

    CreateControls();
    SetTabOrder();

    for (QLineEdit* edit : {E_ChipBreite, E_Bildbreite_Pix, E_Brennweite_real, E_Brennweite_KB,
                            E_Objektgr_Pix, E_Bildwinkel, E_Objektentf_m, E_Objektgr_m})
        fields_.push_back(std::make_unique<TEditField>(*edit));
    rechner_ =
        std::make_unique<TFeldRechner>(TFelder{*fields_[0], *fields_[1], *fields_[2], *fields_[3],
                                               *fields_[4], *fields_[5], *fields_[6], *fields_[7]},
                                       [this] { LoadSelectedCamera(); });

    rules_ = {
        {E_Bildbreite_Pix, &TFeldRechner::E_Bildbreite_PixExit,
         &TFeldRechner::E_Bildbreite_PixKeyDown},
        {E_Brennweite_real, &TFeldRechner::E_Brennweite_realExit,
         &TFeldRechner::E_Brennweite_realKeyDown},
        {E_Objektgr_Pix, &TFeldRechner::E_Objektgr_PixExit, &TFeldRechner::E_Objektgr_PixKeyDown},
        {E_Objektentf_m, &TFeldRechner::E_Objektentf_mExit, &TFeldRechner::E_Objektentf_mKeyDown},
        {E_Objektgr_m, &TFeldRechner::E_Objektgr_mExit, &TFeldRechner::E_Objektgr_mKeyDown},
    };
    for (QWidget* control : std::initializer_list<QWidget*>{
             CB_Kamera, E_Bildbreite_Pix, E_ChipBreite, E_Brennweite_real, E_Brennweite_KB,
             E_Objektgr_Pix, E_Bildwinkel, E_Objektentf_m, E_Objektgr_m, CheckBox1, Lab_Link,
             Lab_eMail})
        control->installEventFilter(this);

    // activated also fires when the user picks the item that is already selected, and never
    // for the program's own setCurrentIndex.
    connect(CB_Kamera, &QComboBox::activated, this, [this](int index) {
        if (index == shownIndex_)
            return;
        shownIndex_ = index;
        Guarded([this] { CB_KameraChange(); });
    });
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { Guarded([this] { CheckBox1Click(); }); });
}

TForm1::~TForm1() {
    destroying_ = true;
}

void TForm1::CreateControls() {
    Label1 = MakeLabel(this, "Label1", {8, 0, 58, 13}, QStringLiteral("your camera"));

    CB_Kamera = new QComboBox(this);
    CB_Kamera->setObjectName(QStringLiteral("CB_Kamera"));
    CB_Kamera->setGeometry(8, 16, 201, 21);
    CB_Kamera->setEditable(false);
    CB_Kamera->setAccessibleName(QStringLiteral("your camera"));
    CB_Kamera->setToolTip(Hint({"choose your camera"}));
    // The list reads its texts from the catalogue itself instead of holding one item per camera.
    kameraListe_ = new TKameraListModel(CB_Kamera);
    CB_Kamera->setModel(kameraListe_);

    // The row list itself is kept in memory; this control only exists as the window has it.
    M_Kameradaten = new QPlainTextEdit(QStringLiteral("M_Kameradaten"), this);
    M_Kameradaten->setObjectName(QStringLiteral("M_Kameradaten"));
    M_Kameradaten->setGeometry(8, 16, 350, 17);
    M_Kameradaten->setAccessibleName(QStringLiteral("camera rows"));
    M_Kameradaten->setFocusPolicy(Qt::NoFocus);
    M_Kameradaten->setVisible(false);

    Label2 = MakeLabel(this, "Label2", {8, 40, 86, 13}, QStringLiteral("image width (pixel)"));
    Label3 = MakeLabel(this, "Label3", {112, 40, 84, 13}, QStringLiteral("sensor width (mm)"));
    E_Bildbreite_Pix =
        MakeEdit(this, "E_Bildbreite_Pix", {8, 56, 97, 21}, QStringLiteral("E_Bildbreite_Pix"),
                 Label2->text(),
                 Hint({"full width of your image, ", "default value according ",
                       "to camera in best ", "resolution, change it if ", "necessary (in pixels)"}),
                 false);
    E_ChipBreite =
        MakeEdit(this, "E_ChipBreite", {112, 56, 97, 21}, QStringLiteral("E_ChipBreite"),
                 Label3->text(), Hint({"width of camera sensor ", "(no edit required)"}), true);

    Label4 = MakeLabel(this, "Label4", {8, 80, 92, 13}, QStringLiteral("real foc.length (mm)"));
    Label8 = MakeLabel(this, "Label8", {112, 80, 82, 13}, QStringLiteral("equiv.35mm (mm)"));
    E_Brennweite_real = MakeEdit(
        this, "E_Brennweite_real", {8, 96, 97, 21}, QStringLiteral("100"), Label4->text(),
        Hint({"real focal length, ", "look in exif-information", "(if you use zoom lenses)"}),
        false);
    E_Brennweite_KB =
        MakeEdit(this, "E_Brennweite_KB", {112, 96, 97, 21}, QString(), Label8->text(),
                 Hint({"should be larger than 50 mm ", "for useful results "}), true);

    Label5 = MakeLabel(this, "Label5", {8, 120, 80, 13}, QStringLiteral("object size (pixel)"));
    Label9 = MakeLabel(this, "Label9", {112, 120, 94, 13}, QStringLiteral("horiz. angel of view "));
    E_Objektgr_Pix = MakeEdit(
        this, "E_Objektgr_Pix", {8, 136, 97, 21}, QString(), Label5->text(),
        Hint({"result from calculation", "or ", "input here the size of ", "the object in ",
              "horizontal or vertical ", "direction (in pixels) ", "measured in the image"}),
        false);
    E_Bildwinkel =
        MakeEdit(this, "E_Bildwinkel", {112, 136, 97, 21}, QString(), Label9->text().trimmed(),
                 Hint({"real angel of view", "(horizontal)"}), true);

    Label6 = MakeLabel(this, "Label6", {8, 160, 89, 13}, QStringLiteral("object distance (m)"));
    Label7 = MakeLabel(this, "Label7", {120, 160, 67, 13}, QStringLiteral("object size (m)"));
    E_Objektentf_m =
        MakeEdit(this, "E_Objektentf_m", {8, 176, 89, 21}, QString(), Label6->text(),
                 Hint({"result from calculation ", "or ", "input here the distance ",
                       "to the object (in m), ", "maybe in exif recorded,", "otherwise estimate"}),
                 false);
    Label10 = MakeLabel(this, "Label10", {97, 178, 21, 13}, QStringLiteral("<--->"));
    E_Objektgr_m =
        MakeEdit(this, "E_Objektgr_m", {120, 176, 89, 21}, QString(), Label7->text(),
                 Hint({"result from calcutation ", "or ", "input here the real",
                       "object size (in m)  in ", "horizontal or vertical ", "direction"}),
                 false);

    Lab_Link = MakeLink(this, "Lab_Link", {8, 200, 72, 13}, HomepageText(),
                        QStringLiteral("web site"), Hint({"look here for new version"}), 88);
    Lab_eMail = MakeLink(this, "Lab_eMail", {88, 200, 25, 13}, QStringLiteral("eMail"),
                         QStringLiteral("eMail"),
                         Hint({"any questions or suggestions  - please  send a mail"}), 144);

    CheckBox1 = new QCheckBox(QStringLiteral("on top ?"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(144, 200, 65, 17);
    CheckBox1->setChecked(true);
    CheckBox1->setFocusPolicy(Qt::ClickFocus);
    CheckBox1->setAccessibleName(QStringLiteral("on top ?"));
    CheckBox1->setToolTip(Hint({"application always in the foreground ?"}));
}

void TForm1::SetTabOrder() {
    const QWidget* const order[] = {CB_Kamera,       E_Bildbreite_Pix, E_Brennweite_real,
                                    E_Objektgr_Pix,  E_Objektentf_m,   E_Objektgr_m,
                                    E_ChipBreite,    CheckBox1,        M_Kameradaten,
                                    E_Brennweite_KB, E_Bildwinkel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

template <class Handler> void TForm1::Guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        services_.desktop->ShowError(ErrorBoxText(DecodeBytes(error.what())));
    }
}

void TForm1::setVisible(bool visible) {
    if (visible && !shown_) {
        shown_ = true;
        PlaceAtScreenCentre();
        Guarded([this] { FormShow(); });
    }
    QWidget::setVisible(visible);
}

void TForm1::FormShow() {
    QGuiApplication::setApplicationDisplayName(kApplicationTitle);
    setWindowTitle(QGuiApplication::applicationDisplayName());

    const std::filesystem::path catalogue = services_.catalogue();
    if (KatalogVorhanden(catalogue)) {
        kameraListe_->SetKatalog(LoadKatalog(catalogue));
        CB_Kamera->setCurrentIndex(CB_Kamera->count() > 0 ? 0 : -1);
        shownIndex_ = CB_Kamera->currentIndex();
        rechner_->ReadInputs();
    } else {
        services_.desktop->ShowMessage(QStringLiteral("cameras.txt not found!"));
        fields_[0]->SetText({});
        fields_[1]->SetText({});
    }
    fields_[2]->SetFocus();
}

void TForm1::CB_KameraChange() {
    rechner_->KameraChanged = true;
    rechner_->E_Brennweite_realExit();
    rechner_->E_Objektgr_PixExit();
}

void TForm1::CheckBox1Click() {
    const Qt::WindowFlags flags =
        windowFlags().setFlag(Qt::WindowStaysOnTopHint, CheckBox1->isChecked());
    if (flags == windowFlags())
        return;
    // setWindowFlags would hide the window and create it anew; only the stacking may change,
    // so the native window gets the new flag while it stays shown, with its focus.
    if (QWindow* window = windowHandle()) {
        overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

void TForm1::Lab_LinkClick() {
    services_.desktop->OpenUrl(HomepageUrl());
}

void TForm1::Lab_eMailClick() {
    services_.desktop->OpenUrl(ContactUrl());
}

void TForm1::LoadSelectedCamera() {
    LoadKameradaten(kameraListe_->Katalog(), CB_Kamera->currentIndex(), *fields_[1], *fields_[0],
                    messages_);
}

TForm1::TInputRule* TForm1::RuleOf(QObject* object) {
    for (TInputRule& rule : rules_)
        if (rule.edit == object)
            return &rule;
    return nullptr;
}

bool TForm1::RunExitRule(TInputRule& rule) {
    // Qt has already moved the focus; a rule that takes it back cancels that move, and the
    // control the user went to must then not react to the press that brought the focus there.
    const QPointer<QWidget> target = QApplication::focusWidget();
    Guarded([&] { (rechner_.get()->*rule.exit)(); });
    if (target && target != rule.edit && QApplication::focusWidget() != target) {
        refusedTarget_ = target;
        QTimer::singleShot(0, this, [this] { refusedTarget_ = nullptr; });
    }
    return QApplication::focusWidget() != rule.edit;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (destroying_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (TInputRule* rule = RuleOf(watched))
            rule->hasFocus = true;
        break;
    case QEvent::FocusOut:
        // A control that the focus was pulled back from never had it: it gets a focus-out
        // without a focus-in, and its rule must not run.
        if (TInputRule* rule = RuleOf(watched)) {
            const bool hadFocus = std::exchange(rule->hasFocus, false);
            if (hadFocus && LeavesField(static_cast<QFocusEvent*>(event)->reason()) &&
                !RunExitRule(*rule))
                return true; // the rule kept the focus: the edit never lost it
        }
        break;
    case QEvent::KeyPress:
        if (TInputRule* rule = RuleOf(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                Guarded([&] {
                    (rechner_.get()->*rule->keyDown)(kKeyEnter,
                                                     static_cast<unsigned>(key->modifiers()));
                });
        }
        break; // the key still reaches the edit
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (refusedTarget_ && watched == refusedTarget_) {
            if (event->type() != QEvent::Wheel)
                swallowRelease_ = refusedTarget_;
            refusedTarget_ = nullptr;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        if (swallowRelease_ && watched == swallowRelease_) {
            swallowRelease_ = nullptr;
            return true;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool clicked =
            mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        if (clicked && watched == Lab_Link)
            Guarded([this] { Lab_LinkClick(); });
        else if (clicked && watched == Lab_eMail)
            Guarded([this] { Lab_eMailClick(); });
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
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
    outerSizeFitted_ = true;
    resize(kOuterWidth - frame.left() - frame.right(), kOuterHeight - frame.top() - frame.bottom());
    PlaceAtScreenCentre();
}

} // namespace quorvex
