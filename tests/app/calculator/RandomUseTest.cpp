// Random use of the real window: a seeded stream of user actions on TForm1 (typing short, long
// and hostile texts, pasting, Tab, Shift+Tab, Enter, clicks, camera changes by keys, clicks and
// the wheel, the check box, the links), with what must always hold checked after each action:
//   - no field shows "INF" or "NAN" (unless it is the user's own text, not yet read);
//   - E_Brennweite_KB and E_Bildwinkel are clInfoBk;
//   - right after a read of the fields, each of the six read fields is red exactly when its
//     quantity is 0. A read is one of the actions (the very call that every exit rule starts
//     with, on the real window); after the other actions, where an exit rule may have computed
//     a quantity after its read, the same is checked where the rules cannot have changed it.
//   - the focus is on a control of the window.
// Message boxes go to a recording desktop that closes them at once.
//
// Usage: random-use-test [--seed N] [--actions N] [--comma] [--trace]
// (--trace prints every action and the fields after it)
// On a failure the seed, the action and the actions before it are printed; the same seed and
// options repeat the run exactly.

#include "Desktop.h"
#include "EventLoopWaits.h"
#include "FieldColours.h"
#include "NumberText.h"
#include "TypeKeys.h"
#include "Unit1.h"
#include "WindowServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace quorvex;

namespace {

class TClosingDesktop final : public IDesktop {
  public:
    void ShowMessage(const QString&) override { ++messages; }
    void ShowError(const QString&) override { ++errors; }
    bool OpenUrl(const QUrl&) override {
        ++opened;
        return true;
    }
    int messages = 0;
    int errors = 0;
    int opened = 0;
};

// Real cameras, and rows that are broken in the ways a hand-edited file is.
const char* const kCatalogue = "Canon_EOS_5D 4368 35,8\n"
                               "Nikon_D70 3008 23,7\r\n"
                               "Olympus_E-1 2560 17,3\r"
                               "  Tabbed \t 5000\t 22,2  \n"
                               "Only_Width 3000\n"
                               "NoBlanks\n"
                               "Words x y\n"
                               "Zero 0 0\n"
                               "Huge 1E308 1E400\n"
                               "Tiny 1 0,001\n"
                               "\xC3\x9Cmlaut_Cam 6000 23,5\n"
                               "Latin1_\xE9t\xE9 4000 17,3\n"
                               "Trailing 4000 23,6 mm\n";

const char* const kHostile[] = {"INF",
                                "-INF",
                                "NAN",
                                "nan",
                                "inf",
                                "1e400",
                                "-1e400",
                                "1E4999",
                                "1E-4999",
                                "1E5000",
                                "1e",
                                "0x10",
                                "0x1p3",
                                "1,5",
                                "1.5",
                                "1.234,5",
                                "1,234.5",
                                "1 000",
                                " 12 ",
                                "+",
                                "-",
                                ".",
                                ",",
                                "-0",
                                "+-1",
                                "--1",
                                "\xEF\xBC\x91\xEF\xBC\x92", // fullwidth digits
                                "\xD9\xA3\xD9\xAB\xD9\xA5", // Arabic-Indic 3.5
                                "\xE2\x88\x9E",
                                "\xE2\x88\x92"
                                "5", // infinity sign, minus sign
                                "\xC2\xA0"
                                "12",
                                "12\xC2\xA0",
                                "\xE2\x82\xAC"
                                "5",
                                "5%",
                                "\xF0\x9F\x93\xB7",
                                "e\xCC\x81",
                                "must be larger",
                                "must be > 11.35",
                                "\t12",
                                "12\n",
                                "1E-4",
                                "0.0000000001",
                                "1e308",
                                "1.7976931348623157e308",
                                "4.9e-324",
                                "99999999999999999999",
                                "1E19"};

struct TCheckFailure {
    std::string what;
};

class TRandomUse {
  public:
    TRandomUse(unsigned seed, bool comma) : random_(seed), comma_(comma) {}

    bool Start(const QString& folder);
    bool Act(std::string& description);
    void Check(bool afterRead) const;
    std::string State() const;

  private:
    QWidget* FocusTarget() const;
    QLineEdit* Edit(const char* name) const { return form_->findChild<QLineEdit*>(name); }
    QComboBox* CameraList() const { return form_->findChild<QComboBox*>("CB_Kamera"); }
    int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    std::string ShortNumber();
    std::string LongText();
    void Type(const std::string& text, std::string& description);
    void Paste(std::string& description);
    void ClickSomething(std::string& description);
    void PickFromOpenList(std::string& description);
    void Wheel(std::string& description);
    void Key(std::string& description);
    void CheckReadField(const char* name, double quantity, int decimals, bool afterRead,
                        bool computed) const;

    std::mt19937 random_;
    bool comma_;
    std::shared_ptr<TClosingDesktop> desktop_ = std::make_shared<TClosingDesktop>();
    std::unique_ptr<TForm1> form_;
    std::map<const QLineEdit*, QString> typed_; // the user's own text in each edit, as typed

  public:
    const TClosingDesktop& Desktop() const { return *desktop_; }
};

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool TRandomUse::Start(const QString& folder) {
    const std::string file = (folder + "/cameras.txt").toStdString();
    std::ofstream(file, std::ios::binary) << kCatalogue;
    TWindowServices services;
    services.desktop = desktop_;
    services.catalogue = [file] { return std::filesystem::path(file); };
    services.readSeparators = [comma = comma_] {
        comma ? SetSeparators(",", ".") : SetSeparators(".", ",");
    };
    form_ = std::make_unique<TForm1>(std::move(services));
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get(), test::kHangMs))
        return false;
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get(), test::kHangMs))
        return false;
    Settle();
    return true;
}

QWidget* TRandomUse::FocusTarget() const {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return form_.get();
}

std::string TRandomUse::ShortNumber() {
    const std::string point = Uniform(0, 9) == 0 ? (comma_ ? "." : ",") : (comma_ ? "," : ".");
    switch (Uniform(0, 6)) {
    case 0:
        return std::to_string(Uniform(0, 6000));
    case 1:
        return std::to_string(Uniform(0, 300)) + point + std::to_string(Uniform(0, 999));
    case 2:
        return "-" + std::to_string(Uniform(1, 50));
    case 3:
        return std::to_string(Uniform(1, 9)) + point + std::to_string(Uniform(0, 9)) + "E" +
               std::to_string(Uniform(-3, 3));
    case 4:
        return point + std::to_string(Uniform(1, 99));
    case 5:
        return "";
    default:
        return std::to_string(Uniform(1, 200)) + point + std::to_string(Uniform(0, 99));
    }
}

std::string TRandomUse::LongText() {
    static const std::string alphabet = "0123456789012345678901234567890123456789.,eE+- xZ";
    std::string text(static_cast<std::size_t>(Uniform(40, 200)), '0');
    for (char& c : text)
        c = alphabet[static_cast<std::size_t>(Uniform(0, static_cast<int>(alphabet.size()) - 1))];
    return text;
}

// Types key by key into whatever has the focus, the way the user would; a tab or a line break
// in the text is the Tab or the Return key.
void TRandomUse::Type(const std::string& text, std::string& description) {
    QWidget* target = FocusTarget();
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (edit != nullptr && Uniform(0, 3) != 0)
        edit->selectAll();
    const QString characters = QString::fromStdString(text);
    description += "type \"" + text.substr(0, 60) + (text.size() > 60 ? "...\"" : "\"") + " into " +
                   target->objectName().toStdString();
    for (qsizetype i = 0; i < characters.size();)
        i = testing::TypeCharacter(FocusTarget(), characters, i);
    if (auto* typedInto = qobject_cast<QLineEdit*>(FocusTarget()))
        typed_[typedInto] = typedInto->text();
}

void TRandomUse::Paste(std::string& description) {
    const std::size_t size = static_cast<std::size_t>(Uniform(10'000, 200'000));
    std::string text(size, Uniform(0, 1) ? '9' : 'x');
    if (Uniform(0, 1))
        text = "0" + std::string(comma_ ? "," : ".") + text;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    QWidget* target = FocusTarget();
    description += "paste " + std::to_string(text.size()) + " bytes into " +
                   target->objectName().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    if (auto* edit = qobject_cast<QLineEdit*>(FocusTarget()))
        typed_[edit] = edit->text();
}

void TRandomUse::PickFromOpenList(std::string& description) {
    QAbstractItemView* view = CameraList()->view();
    if (!view->isVisible())
        return;
    const int count = CameraList()->count();
    if (Uniform(0, 3) == 0 || count == 0) {
        description += ", Escape";
        QTest::keyClick(view, Qt::Key_Escape);
        return;
    }
    const int item = Uniform(0, count - 1);
    description += ", pick item " + std::to_string(item);
    const QModelIndex index = CameraList()->model()->index(item, 0);
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    Settle();
    if (view->isVisible())
        QTest::keyClick(view, Qt::Key_Escape);
}

void TRandomUse::ClickSomething(std::string& description) {
    static const char* const kControls[] = {
        "E_Bildbreite_Pix", "E_ChipBreite", "E_Brennweite_real", "E_Brennweite_KB",
        "E_Objektgr_Pix",   "E_Bildwinkel", "E_Objektentf_m",    "E_Objektgr_m",
        "CB_Kamera",        "CheckBox1",    "Lab_Link",          "Lab_eMail",
        "Label1",           "Label10",      "E_Objektentf_m",    "E_Objektgr_Pix"};
    const char* name = kControls[Uniform(0, std::size(kControls) - 1)];
    auto* control = form_->findChild<QWidget*>(name);
    description += std::string("click ") + name;
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    Settle();
    if (control == CameraList())
        PickFromOpenList(description);
}

void TRandomUse::Wheel(std::string& description) {
    const int steps = Uniform(0, 1) ? 1 : -1;
    description += "wheel " + std::string(steps > 0 ? "up" : "down") + " over CB_Kamera";
    QComboBox* list = CameraList();
    const QPointF at = QPointF(list->rect().center());
    QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
}

void TRandomUse::Key(std::string& description) {
    static const Qt::Key kKeys[] = {
        Qt::Key_Up,  Qt::Key_Down,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
        Qt::Key_End, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Delete,   Qt::Key_Backspace,
        Qt::Key_C,   Qt::Key_N,     Qt::Key_O,      Qt::Key_Z,        Qt::Key_Left};
    const Qt::Key key = kKeys[Uniform(0, std::size(kKeys) - 1)];
    QWidget* target = FocusTarget();
    description += "key " + std::to_string(key) + " to " + target->objectName().toStdString();
    QTest::keyClick(target, key);
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        typed_[edit] = edit->text();
    // The opened list is activated through the window system's event queue: let that arrive
    // before the list is used, as it would before the user's next key.
    Settle();
    if (QApplication::activePopupWidget() != nullptr)
        PickFromOpenList(description);
}

// Runs one action; true when it was a read of all fields.
bool TRandomUse::Act(std::string& description) {
    const int roll = Uniform(0, 99);
    if (roll < 6) {
        description += "read the fields";
        form_->Rechner().ReadInputs();
        Settle();
        return true;
    }
    if (roll < 20) {
        Type(ShortNumber(), description);
    } else if (roll < 28) {
        Type(kHostile[Uniform(0, std::size(kHostile) - 1)], description);
    } else if (roll < 31) {
        Type(LongText(), description);
    } else if (roll < 32) {
        Paste(description);
    } else if (roll < 46) {
        description += "Tab from " + FocusTarget()->objectName().toStdString();
        QTest::keyClick(FocusTarget(), Qt::Key_Tab);
    } else if (roll < 54) {
        description += "Shift+Tab from " + FocusTarget()->objectName().toStdString();
        QTest::keyClick(FocusTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (roll < 62) {
        static const Qt::KeyboardModifiers kModifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                           Qt::ControlModifier, Qt::AltModifier,
                                                           Qt::KeypadModifier};
        const Qt::Key key = Uniform(0, 1) ? Qt::Key_Return : Qt::Key_Enter;
        description += "Enter in " + FocusTarget()->objectName().toStdString();
        QTest::keyClick(FocusTarget(), key, kModifiers[Uniform(0, std::size(kModifiers) - 1)]);
    } else if (roll < 78) {
        ClickSomething(description);
    } else if (roll < 92) {
        Key(description);
    } else {
        Wheel(description);
    }
    Settle();
    return false;
}

const char* ColourName(const QLineEdit& edit) {
    const QColor colour = edit.palette().color(QPalette::Base);
    for (TColor c : {TColor::clWindow, TColor::clInfoBk, TColor::clRed, TColor::clYellow})
        if (FieldColour(c) == colour)
            return c == TColor::clWindow   ? "clWindow"
                   : c == TColor::clInfoBk ? "clInfoBk"
                   : c == TColor::clRed    ? "clRed"
                                           : "clYellow";
    return "another colour";
}

bool IsRed(const QLineEdit& edit) {
    return edit.palette().color(QPalette::Base) == FieldColour(TColor::clRed);
}

void TRandomUse::CheckReadField(const char* name, double quantity, int decimals, bool afterRead,
                                bool computed) const {
    const QLineEdit& edit = *Edit(name);
    const bool red = IsRed(edit);
    if (!afterRead) {
        // Only where the field still shows what a read left there: not the user's own text, not
        // a correction text, not a negative result of the distance iteration (the results keep
        // the colour of a field whose quantity is not positive).
        if (typed_.count(&edit) != 0 && typed_.at(&edit) == edit.text())
            return;
        if (decimals >= 0 &&
            edit.text() != QString::fromStdString(FormatFixed(quantity, 8, decimals)))
            return;
        if (quantity < 0)
            return;
        // A computed quantity of 0 (a factor of 0 in its formula) keeps the field's colour.
        if (computed && !red)
            return;
    }
    if (red != (quantity == 0)) {
        char value[40];
        std::snprintf(value, sizeof value, "%.17g", quantity);
        throw TCheckFailure{std::string(name) + " is " + (red ? "" : "not ") +
                            "red with the value " + value};
    }
}

// Every field's text, colour and quantity, for the failure report.
std::string TRandomUse::State() const {
    const TMesswerte& m = form_->Rechner().Messwerte;
    const std::pair<const char*, double> fields[] = {
        {"E_ChipBreite", m.ChipBreite},           {"E_Bildbreite_Pix", m.Bildbreite_Pix},
        {"E_Brennweite_real", m.Brennweite_real}, {"E_Brennweite_KB", m.Brennweite_KB},
        {"E_Objektgr_Pix", m.Objektgr_Pix},       {"E_Bildwinkel", m.Bildwinkel},
        {"E_Objektentf_m", m.Objektentf_m},       {"E_Objektgr_m", m.Objektgr_m}};
    std::string state;
    for (const auto& [name, quantity] : fields) {
        char line[200];
        std::snprintf(line, sizeof line, "    %-18s %-9s %-24.17g \"%s\"\n", name,
                      ColourName(*Edit(name)), quantity,
                      Edit(name)->text().left(40).toStdString().c_str());
        state += line;
    }
    state += "    camera " + std::to_string(CameraList()->currentIndex()) + ", focus on " +
             (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                          : std::string("nothing")) +
             "\n";
    return state;
}

void TRandomUse::Check(bool afterRead) const {
    for (const QLineEdit* edit : form_->findChildren<QLineEdit*>()) {
        const QString text = edit->text();
        const bool ownText = typed_.count(edit) != 0 && typed_.at(edit) == text;
        if (!ownText &&
            (text.contains(QLatin1String("INF")) || text.contains(QLatin1String("NAN"))))
            throw TCheckFailure{edit->objectName().toStdString() + " shows \"" +
                                text.left(80).toStdString() + "\""};
    }
    for (const char* name : {"E_Brennweite_KB", "E_Bildwinkel"}) {
        if (Edit(name)->palette().color(QPalette::Base) != FieldColour(TColor::clInfoBk))
            throw TCheckFailure{std::string(name) + " is not clInfoBk"};
    }

    QWidget* focus = QApplication::focusWidget();
    // The window system activates a window that was shown again (after a change of its
    // stay-on-top state) asynchronously; give it the time it needs.
    if (focus == nullptr && QTest::qWaitForWindowActive(form_.get(), test::kHangMs))
        focus = QApplication::focusWidget();
    if (focus == nullptr)
        throw TCheckFailure{"no control has the focus"};
    bool inWindow = false;
    for (QWidget* w = focus; w != nullptr; w = w->parentWidget())
        inWindow = inWindow || w == form_.get();
    if (!inWindow)
        throw TCheckFailure{"the focus is on \"" + focus->objectName().toStdString() +
                            "\", outside the window"};

    const TFeldRechner& rechner = form_->Rechner();
    if (rechner.KameraChanged())
        return; // no read yet
    const TMesswerte& m = rechner.Messwerte;
    // The sensor width is only ever written by loading a camera, which a read always follows.
    CheckReadField("E_ChipBreite", m.ChipBreite, -1, afterRead, false);
    CheckReadField("E_Bildbreite_Pix", m.Bildbreite_Pix, 0, afterRead, false);
    CheckReadField("E_Brennweite_real", m.Brennweite_real, 2, afterRead, false);
    CheckReadField("E_Objektgr_Pix", m.Objektgr_Pix, 0, afterRead, true);
    CheckReadField("E_Objektentf_m", m.Objektentf_m, 3, afterRead, true);
    CheckReadField("E_Objektgr_m", m.Objektgr_m, 3, afterRead, true);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    unsigned seed = 1;
    int actions = 3000;
    bool comma = false;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--actions" && i + 1 < argc)
            actions = std::atoi(argv[++i]);
        else if (arg == "--comma")
            comma = true;
        else if (arg == "--trace")
            trace = true;
        else {
            std::fprintf(stderr, "usage: %s [--seed N] [--actions N] [--comma] [--trace]\n",
                         argv[0]);
            return 2;
        }
    }
    const std::string repeat = std::string(argv[0]) + " --seed " + std::to_string(seed) +
                               " --actions " + std::to_string(actions) + (comma ? " --comma" : "");

    QTemporaryDir folder;
    TRandomUse use(seed, comma);
    if (!folder.isValid() || !use.Start(folder.path())) {
        std::fprintf(stderr, "random use: the window did not come up\n");
        return 1;
    }
    std::deque<std::string> recent;
    for (int i = 0; i < actions; ++i) {
        std::string description;
        try {
            const bool read = use.Act(description);
            recent.push_back(std::to_string(i) + ": " + description);
            if (recent.size() > 25)
                recent.pop_front();
            if (trace)
                std::printf("%s\n%s", recent.back().c_str(), use.State().c_str());
            use.Check(read);
        } catch (const TCheckFailure& failure) {
            std::fprintf(stderr,
                         "random use FAILED at action %d: %s\n  seed %u; repeat with: %s\n"
                         "  the actions up to it:\n",
                         i, failure.what.c_str(), seed, repeat.c_str());
            for (const std::string& line : recent)
                std::fprintf(stderr, "    %s\n", line.c_str());
            std::fprintf(stderr, "  the fields after it:\n%s", use.State().c_str());
            return 1;
        }
    }
    std::printf("random use: %d actions, seed %u, %d messages, %d error boxes, %d links opened\n",
                actions, seed, use.Desktop().messages, use.Desktop().errors, use.Desktop().opened);
    return 0;
}
