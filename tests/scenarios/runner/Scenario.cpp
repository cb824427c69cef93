// One scenario: its commands in order, real key and mouse events through QTest, and the checks.
//
// Data flow: each line is split into words (ScenarioLine) and run against the scenario's state;
// set-up lines prepare the working folder and the separators, `start` makes and shows TForm1
// with a TRecordingDesktop, actions send events to its controls, and checks compare what the
// window shows (or what the desktop recorded) with the expected text. The first failing line
// ends the scenario.
//
// The commands and checks are described in tests/scenarios/README.md, the one description of
// the format.

#include "Scenario.h"

#include "EventLoopWaits.h"
#include "FieldColours.h"
#include "FieldText.h"
#include "MeasureView.h"
#include "NumberText.h"
#include "PhotoOpener.h"
#include "PhotoWait.h"
#include "PhotoWindow.h"
#include "RecordingDesktop.h"
#include "ScenarioLine.h"
#include "TypeKeys.h"
#include "Unit1.h"
#include "UserSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <fstream>
#include <memory>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorvex::scenario {
namespace {

namespace fs = std::filesystem;

// What a step wanted and what it found instead. Every step returns a TStep: an empty one means it
// passed, a filled one ends the scenario, and Run copies both strings into the result beside the
// line number.
struct TFailure {
    std::string expected;
    std::string got;
};

using TStep = std::optional<TFailure>;

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::string QuoteQ(const QString& text) {
    return Quoted(Utf8(text));
}

// Puts a line that cannot be run on the same path as a failed check: what says which form would
// have been accepted. Steps also use it for a control name that nothing answers to, since the
// scenario and not the window is wrong then.
TFailure Syntax(const std::string& what) {
    return {what, "a malformed line"};
}

// Handling one event can post others, so a single pass would leave some behind; three rounds let
// such chains run out. Objects given to deleteLater need the explicit DeferredDelete pass, because
// processEvents called outside a running loop may leave them alive. Nothing here waits: a timer
// that is not yet due stays pending.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// A file that exists but that nobody can open, whoever runs the tests: a unix-domain socket.
bool MakeUnopenable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // The name must leave room for the terminating zero that the zeroed address supplies. With a
    // sun_path of 108 bytes a name of 107 bytes fits and one of 108 is refused.
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // It is bind that creates the file. Closing the descriptor does not remove it, so the path
    // still exists when the function returns, and opening it as a file fails even for root.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Counts code points, not bytes or UTF-16 units: a no-break space is two bytes in UTF-8 but one
// character here. Empty text counts as 0 and is refused, and so is a letter followed by a separate
// combining mark, which counts as 2.
bool OneCharacter(const std::string& text) {
    return FromUtf8(text).toUcs4().size() == 1;
}

// The state of a single run: the temporary folder, the separators chosen before start, the
// recording desktop and the window. An object serves one Run, and its destructor takes down the
// window and the folder again.
class TScenario {
  public:
    explicit TScenario(fs::path file) : file_(std::move(file)) {}

    // The order matters. The window goes first, while the desktop and the working folder still
    // exist, and Settle then carries out the deletions it left pending. The old current folder is
    // restored before the member folder_ is destroyed and removes its directory. oldFolder_ is
    // empty when Run gave up before changing folders.
    ~TScenario() {
        form_.reset();
        Settle();
        if (!oldFolder_.isEmpty())
            QDir::setCurrent(oldFolder_);
    }

    TScenarioResult Run();

  private:
    TStep Command(const std::vector<TWord>& words);
    TStep Catalogue(const std::vector<TWord>& words);
    TStep Start();
    TStep Click(const std::string& name);
    TStep Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    TStep Type(const std::string& text);
    TStep Choose(const std::string& index);
    TStep Open(const std::string& file);
    TStep Measure(const std::vector<TWord>& words);
    TStep Menu(const std::string& text);
    TStep Mode(const std::string& mode);
    TStep Search(const std::string& text);
    TStep Expect(const std::vector<TWord>& words);
    TStep ExpectBox(const QString& kind, const std::string& text);
    TStep AtEnd();

    void SettleWindow();
    TStep ActivateWindowOf(QWidget& control);
    QWidget* Control(const std::string& name) const;
    static QWidget* KeyTarget();

    // Catalogue and Open resolve their file names against this path's parent after Run has changed
    // the current folder, so scenarios that use them need an absolute path here.
    fs::path file_;
    QTemporaryDir folder_;
    QString oldFolder_;
    // The decimal and thousands characters of the last locale line, in that order. Without such a
    // line it stays empty, and Start leaves the window's own way of reading separators in place.
    std::optional<std::pair<std::string, std::string>> separators_;
    // Shared with the window, which gets a copy of the pointer in Start. It exists from the
    // beginning, so AtEnd can look at it even when the scenario has no start line.
    std::shared_ptr<TRecordingDesktop> desktop_ = std::make_shared<TRecordingDesktop>();
    // Null until Start has built it. Command refuses every action and check before start, which is
    // why the steps use it without testing it.
    std::unique_ptr<TForm1> form_;
    bool started_ = false;
};

TScenarioResult TScenario::Run() {
    TScenarioResult result;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        result = {false, 0, "a readable scenario file", "no such file"};
        return result;
    }
    if (!folder_.isValid()) {
        result = {false, 0, "a temporary working folder", "none"};
        return result;
    }
    // The scenario file is already open at this point, so changing the folder does not affect
    // reading it. The working folder belongs to this run alone, so no scenario finds the
    // cameras.txt of another.
    oldFolder_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());

    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const TSplitLine split = SplitLine(line);
        const TStep step = split.error.empty() ? Command(split.words) : Syntax(split.error);
        if (step)
            return {false, number, step->expected, step->got};
    }
    if (TStep step = AtEnd())
        return {false, number, step->expected, step->got};
    return result;
}

// Needs at least one word, which Run ensures by skipping blank lines. Set-up commands are taken
// only before start, start only once, and the rest only after it. A command is matched together
// with its number of arguments, so "tab x" matches nothing and falls through to the last line as
// an unknown command.
TStep TScenario::Command(const std::vector<TWord>& words) {
    const std::string& command = words[0].text;
    const std::size_t arguments = words.size() - 1;
    if (command == "catalogue" || command == "locale") {
        if (started_)
            return Syntax(command + " before start");
        if (command == "catalogue")
            return Catalogue(words);
        if (arguments != 2 || !OneCharacter(words[1].text) || !OneCharacter(words[2].text))
            return Syntax("locale D T with one character each");
        // Only remembered here; Start hands the pair to the window. A second locale line replaces
        // the first.
        separators_ = {words[1].text, words[2].text};
        return {};
    }
    if (command == "start") {
        if (started_ || arguments != 0)
            return Syntax("start once, without arguments");
        return Start();
    }
    if (!started_)
        return Syntax("start before " + command);
    if (command == "click" && arguments == 1)
        return Click(words[1].text);
    if (command == "tab" && arguments == 0)
        return Key(Qt::Key_Tab);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab with Shift held, so the event is sent
    // in that form and not as Key_Tab with a modifier.
    if (command == "backtab" && arguments == 0)
        return Key(Qt::Key_Backtab, Qt::ShiftModifier);
    if (command == "enter" && arguments == 0)
        return Key(Qt::Key_Return);
    if (command == "key" && arguments == 1) {
        bool known = false;
        // The word is the enumerator without its prefix, in Qt's spelling and case: "key Escape"
        // looks up Key_Escape, while "key escape" is not known and is reported as malformed.
        const int key =
            QMetaEnum::fromType<Qt::Key>().keyToValue(("Key_" + words[1].text).c_str(), &known);
        if (!known)
            return Syntax("a Qt key name, not " + Quoted(words[1].text));
        return Key(static_cast<Qt::Key>(key));
    }
    if (command == "type" && arguments == 1)
        return Type(words[1].text);
    if (command == "choose" && arguments == 1)
        return Choose(words[1].text);
    if (command == "open" && arguments == 1)
        return Open(words[1].text);
    if (command == "measure" && arguments == 4)
        return Measure(words);
    if (command == "search" && arguments == 1)
        return Search(words[1].text);
    if (command == "menu" && arguments == 1)
        return Menu(words[1].text);
    if (command == "mode" && arguments == 1)
        return Mode(words[1].text);
    if (command == "expect" && arguments >= 1)
        return Expect(words);
    return Syntax("a known command with its arguments, not " + Quoted(command));
}

TStep TScenario::Catalogue(const std::vector<TWord>& words) {
    if (words.size() != 2)
        return Syntax("catalogue FILE|none|unreadable");
    const QString target = QDir(folder_.path()).filePath(QStringLiteral("cameras.txt"));
    // Neither QFile::copy nor bind replaces an existing file, so the one from an earlier catalogue
    // line has to go first. That also makes the last of several catalogue lines the one that
    // counts.
    QFile::remove(target);
    const std::string& what = words[1].text;
    // Quoting tells a file name from a keyword: none without quotes leaves the folder without a
    // catalogue, while "none" in quotes copies a file of that name. The same holds for unreadable.
    if (what == "none" && !words[1].quoted)
        return {};
    if (what == "unreadable" && !words[1].quoted) {
        if (!MakeUnopenable(target))
            return TFailure{"an unopenable cameras.txt", "none could be made"};
        return {};
    }
    const fs::path source = file_.parent_path() / fs::u8path(what);
    if (!QFile::copy(QString::fromStdString(source.string()), target))
        return TFailure{"catalogue file " + Quoted(source.string()), "it cannot be copied"};
    return {};
}

TStep TScenario::Start() {
    started_ = true;
    QGuiApplication::setApplicationDisplayName(QStringLiteral("scenario-runner"));
    TWindowServices services;
    services.desktop = desktop_;
    services.catalogue = KatalogImArbeitsordner; // never the catalogue of the build tree
    // The lambda holds its own copy of the pair, so it does not depend on this object when the
    // window calls it.
    if (separators_)
        services.readSeparators = [separators = *separators_] {
            SetSeparators(separators.first, separators.second);
        };
    // The settings are emptied before the window is constructed, so that nothing an earlier
    // scenario stored can be read by the new one.
    OpenUserSettings()->clear();
    form_ = std::make_unique<TForm1>(std::move(services));
    form_->show();
    // The window has to be exposed and then active before the first action: without an active
    // window there is no focus widget, and keys would have no target. Both waits end as soon as
    // the condition holds; kHangMs is only the upper limit.
    if (!QTest::qWaitForWindowExposed(form_.get(), test::kHangMs))
        return TFailure{"the window exposed", "not exposed"};
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get(), test::kHangMs))
        return TFailure{"the window active", "not active"};
    Settle();
    return {};
}

// After a box has closed, a desktop gives the activation back to the main window; the
// offscreen platform has no window manager to do that.
void TScenario::SettleWindow() {
    Settle();
    // Steps in only when no window is active at all, so a photo window that holds the activation
    // keeps it, and an open modal box is left alone. A hidden main window cannot be activated and
    // is not waited for.
    if (form_ && form_->isVisible() && !QApplication::activeWindow() &&
        !QApplication::activeModalWidget()) {
        form_->activateWindow();
        // A failed wait is not reported here. If still no window is active, the next key step
        // finds no target and fails with that reason.
        [[maybe_unused]] const bool active =
            QTest::qWaitForWindowActive(form_.get(), test::kHangMs);
        Settle();
    }
}

// A window manager activates the window a mouse button goes down in; the offscreen platform has
// none, so a mouse action activates its window first, and waits for it as a user would.
TStep TScenario::ActivateWindowOf(QWidget& control) {
    QWidget* window = control.window();
    if (QApplication::activeWindow() == window)
        return {};
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, test::kHangMs))
        return TFailure{"the window of " + Utf8(control.objectName()) + " active", "not active"};
    Settle();
    return {};
}

// The main window and its controls come first, so a name that also occurs in the photo window
// means the main window's control. The photo window is searched only for its descendants, not for
// its own name, and only while there is one.
QWidget* TScenario::Control(const std::string& name) const {
    const QString objectName = FromUtf8(name);
    if (form_->objectName() == objectName)
        return form_.get();
    if (QWidget* control = form_->findChild<QWidget*>(objectName))
        return control;
    TPhotoWindow* photoWindow = form_->Photos().Window();
    return photoWindow ? photoWindow->findChild<QWidget*>(objectName) : nullptr;
}

// Chooses the receiver as Qt does for real keys: an open popup takes the keyboard ahead of the
// focus widget. Steps ask again for each key, because the previous one may have moved the focus or
// opened or closed something. Null means that no window is active.
QWidget* TScenario::KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

TStep TScenario::Click(const std::string& name) {
    QWidget* control = Control(name);
    if (!control)
        return Syntax("a control named " + Quoted(name));
    if (!control->isVisible())
        return TFailure{Quoted(name) + " visible to click", "invisible"};
    if (TStep failed = ActivateWindowOf(*control))
        return failed;
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    SettleWindow();
    return {};
}

TStep TScenario::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = KeyTarget();
    if (!target)
        return TFailure{"a control to send the key to", "no window is active"};
    QTest::keyClick(target, key, modifiers);
    SettleWindow();
    return {};
}

TStep TScenario::Type(const std::string& text) {
    // Selecting everything first makes the typed text replace the old content. Only line edits get
    // this; any other target receives the characters as it stands.
    if (auto* edit = qobject_cast<QLineEdit*>(KeyTarget()))
        edit->selectAll();
    const QString characters = FromUtf8(text);
    // With no characters to overwrite the selection, the Delete key removes it: type "" leaves a
    // selected edit empty, unless the edit itself refuses the key.
    if (characters.isEmpty())
        return Key(Qt::Key_Delete);
    for (qsizetype i = 0; i < characters.size();) {
        QWidget* target = KeyTarget();
        if (!target)
            return TFailure{"a control to type into", "no window is active"};
        // TypeCharacter returns the index at which the next character starts, and that alone moves
        // the loop forward. The target is looked up each time because a character may change the
        // focus.
        i = testing::TypeCharacter(target, characters, i);
        SettleWindow();
    }
    return {};
}

TStep TScenario::Choose(const std::string& index) {
    auto* list = form_->findChild<QComboBox*>(QStringLiteral("CB_Kamera"));
    bool isNumber = false;
    const int item = FromUtf8(index).toInt(&isNumber);
    if (!list || !isNumber)
        return Syntax("choose N with a number");
    // Items count from 0: in a list of 3 the valid numbers are 0 to 2, and "choose 3" fails with
    // "3 items". A word that is not a whole number is a malformed line instead.
    if (item < 0 || item >= list->count())
        return TFailure{"an item " + index + " in CB_Kamera",
                        std::to_string(list->count()) + " items"};
    if (TStep failed = ActivateWindowOf(*list))
        return failed;
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
    SettleWindow();
    QAbstractItemView* view = list->view();
    // A rejecting exit rule keeps the list from opening: nothing is picked then.
    if (!view->isVisible())
        return {};
    const QModelIndex modelIndex =
        list->model()->index(item, list->modelColumn(), list->rootModelIndex());
    // Scrolling must come before the rectangle is taken: visualRect is relative to the viewport as
    // currently scrolled, so an item further down would otherwise give a point outside the visible
    // area.
    view->scrollTo(modelIndex);
    const QPoint centre = view->visualRect(modelIndex).center();
    // The opened list ignores a release until the mouse has moved more than a few pixels from
    // the click that opened it (that release belongs to the opening click). The list is placed
    // with its current item over the closed list, so the item to pick can lie right under that
    // click: the mouse first goes to the viewport's corner farther from it, as a hand would
    // move across the list, and then to the item.
    QWidget* viewport = view->viewport();
    const QPoint opened = viewport->mapFromGlobal(list->mapToGlobal(list->rect().center()));
    const QRect area = viewport->rect();
    // Compares the distances from the opening click to two opposite corners and takes the farther
    // one. In a viewport of 100 by 200 with the click at (50, 10), the top left is 60 away and the
    // bottom right, (99, 199), is 49 + 189 = 238 away, so the mouse goes to the bottom right.
    const QPoint away = (opened - area.topLeft()).manhattanLength() >
                                (opened - area.bottomRight()).manhattanLength()
                            ? area.topLeft()
                            : area.bottomRight();
    QTest::mouseMove(viewport, away);
    QTest::mouseMove(viewport, centre);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    SettleWindow();
    // A list left open would be the active popup and take the keys of the following steps, so this
    // is reported at once.
    if (view->isVisible())
        return TFailure{"the list closed after the pick", "still open"};
    return {};
}

TStep TScenario::Search(const std::string& text) {
    if (TStep step = Key(Qt::Key_F, Qt::ControlModifier))
        return step;
    const QWidget* popup = QApplication::activePopupWidget();
    if (!popup || popup->objectName() != QStringLiteral("CameraSearch"))
        return TFailure{"the camera search open after Ctrl+F",
                        popup ? "popup " + Utf8(popup->objectName()) : "no popup"};
    // Each event carries its text with no real key code, so the search sees the character and no
    // shortcut. The receiver is looked up anew for every character.
    for (const QChar c : FromUtf8(text)) {
        QTest::sendKeyEvent(QTest::Click, KeyTarget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        SettleWindow();
    }
    return {};
}

// Translates the edit's background back into the program's colour names. The first match wins, so
// if two names stand for the same colour the earlier one in the table is reported. A colour
// outside the table comes back in Qt's notation, such as #00ff00.
std::string ColourName(const QLineEdit& edit) {
    const QColor colour = edit.palette().color(QPalette::Base);
    const std::pair<TColor, const char*> names[] = {{TColor::clRed, "clRed"},
                                                    {TColor::clYellow, "clYellow"},
                                                    {TColor::clWindow, "clWindow"},
                                                    {TColor::clInfoBk, "clInfoBk"}};
    for (const auto& [color, name] : names)
        if (FieldColour(color) == colour)
            return name;
    return Utf8(colour.name());
}

// Nothing means that this kind of control has no text to check, which is different from an empty
// text. Texts come back as they were set, so a check box with an ampersand for its shortcut is
// compared with the ampersand included.
std::optional<QString> ShownText(const QWidget& control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return box->text();
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return list->currentText();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&control))
        return memo->toPlainText();
    return std::nullopt;
}

TStep TScenario::Expect(const std::vector<TWord>& words) {
    const std::string& what = words[1].text;
    // Counts the words after the name of the check: in expect text NAME "5" there are four words,
    // so 2 arguments, with the control in words[2] and the expected value in words[3].
    const std::size_t arguments = words.size() - 2;
    auto named = [&]() -> QWidget* { return arguments >= 1 ? Control(words[2].text) : nullptr; };

    if (what == "text" && arguments == 2) {
        QWidget* control = named();
        const std::optional<QString> shown = control ? ShownText(*control) : std::nullopt;
        if (!shown)
            return Syntax("a control with a text named " + Quoted(words[2].text));
        if (*shown != FromUtf8(words[3].text))
            return TFailure{Quoted(words[3].text), QuoteQ(*shown)};
        return {};
    }
    if (what == "colour" && arguments == 2) {
        const auto* edit = qobject_cast<const QLineEdit*>(named());
        if (!edit)
            return Syntax("an edit named " + Quoted(words[2].text));
        const std::string colour = ColourName(*edit);
        if (colour != words[3].text)
            return TFailure{words[3].text, colour};
        return {};
    }
    if (what == "focus" && arguments == 1) {
        const QWidget* focus = QApplication::focusWidget();
        // An empty name can come only from an existing widget, since no focus at all gives
        // "(nothing)". That is why the failure text below may use focus without testing it.
        const std::string got = focus ? Utf8(focus->objectName()) : std::string("(nothing)");
        if (got != words[2].text)
            return TFailure{
                "focus in " + words[2].text,
                "focus in " +
                    (got.empty() ? "(unnamed " + std::string(focus->metaObject()->className()) + ")"
                                 : got)};
        return {};
    }
    if ((what == "selected" || what == "unselected") && arguments == 1) {
        const auto* edit = qobject_cast<const QLineEdit*>(named());
        if (!edit)
            return Syntax("an edit named " + Quoted(words[2].text));
        // An empty edit satisfies both checks: its selected text equals its whole text, and
        // nothing is selected.
        const bool whole = edit->selectedText() == edit->text();
        const bool none = !edit->hasSelectedText();
        const std::string selection =
            Quoted(Utf8(edit->selectedText())) + " of " + Quoted(Utf8(edit->text())) + " selected";
        if (what == "selected" && !whole)
            return TFailure{"the whole text selected", selection};
        if (what == "unselected" && !none)
            return TFailure{"nothing selected", selection};
        return {};
    }
    if (what == "items") {
        const auto* list = form_->findChild<QComboBox*>(QStringLiteral("CB_Kamera"));
        std::string expected, got;
        // Both sides are built as quoted words and compared whole, so order and number count, and
        // one item "a b" differs from the two items "a" "b". Without further words the check
        // expects an empty list.
        for (std::size_t i = 2; i < words.size(); ++i)
            expected += (expected.empty() ? "" : " ") + Quoted(words[i].text);
        for (int i = 0; i < list->count(); ++i)
            got += (got.empty() ? "" : " ") + QuoteQ(list->itemText(i));
        if (expected != got)
            return TFailure{"items " + expected, "items " + got};
        return {};
    }
    if (what == "matches") {
        const auto* matches =
            form_->findChild<QAbstractItemView*>(QStringLiteral("CameraSearchMatches"));
        // A closed search fails even when no matches are expected, so an empty list can be
        // confirmed only while the search is open.
        if (!matches || !matches->isVisible())
            return TFailure{"the camera search open", "closed"};
        std::string expected, got;
        for (std::size_t i = 2; i < words.size(); ++i)
            expected += (expected.empty() ? "" : " ") + Quoted(words[i].text);
        const QAbstractItemModel& model = *matches->model();
        for (int i = 0; i < model.rowCount(); ++i)
            got += (got.empty() ? "" : " ") + QuoteQ(model.index(i, 0).data().toString());
        if (expected != got)
            return TFailure{"matches " + expected, "matches " + got};
        return {};
    }
    if (what == "index" && arguments == 1) {
        const auto* list = form_->findChild<QComboBox*>(QStringLiteral("CB_Kamera"));
        // Compared as text, so the number must be written plainly: "01" does not match 1. A list
        // with nothing chosen gives -1.
        const std::string got = std::to_string(list->currentIndex());
        if (got != words[2].text)
            return TFailure{"index " + words[2].text, "index " + got};
        return {};
    }
    if (what == "title" && arguments == 1) {
        if (form_->windowTitle() != FromUtf8(words[2].text))
            return TFailure{Quoted(words[2].text), QuoteQ(form_->windowTitle())};
        return {};
    }
    if (what == "ontop" && arguments == 1) {
        // Qt hides a window when its flags are changed until it is shown again. The added note
        // makes the comparison fail in that case, even if the flag itself is right.
        std::string got = form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? "yes" : "no";
        if (!form_->isVisible())
            got += " (window hidden)";
        if (got != words[2].text)
            return TFailure{"ontop " + words[2].text, "ontop " + got};
        return {};
    }
    if (what == "hint" && arguments == 2) {
        const QWidget* control = named();
        if (!control)
            return Syntax("a control named " + Quoted(words[2].text));
        if (control->toolTip() != FromUtf8(words[3].text))
            return TFailure{Quoted(words[3].text), QuoteQ(control->toolTip())};
        return {};
    }
    if ((what == "message" || what == "error") && arguments == 1)
        return ExpectBox(FromUtf8(what), words[2].text);
    if (what == "box" && arguments == 0) {
        if (desktop_->boxes.empty())
            return TFailure{"a box", "no box"};
        // Drops the oldest box whatever its kind, text or defect, for scenarios where only its
        // appearance matters.
        desktop_->boxes.pop_front();
        return {};
    }
    if (what == "opened" && arguments == 1) {
        if (desktop_->opened.empty())
            return TFailure{"an address beginning with " + Quoted(words[2].text), "none"};
        // Addresses are checked in the order they were opened, and each check uses one up. Only
        // the beginning is compared, so the rest of the address may vary.
        const QString address = desktop_->opened.front();
        desktop_->opened.pop_front();
        if (!address.startsWith(FromUtf8(words[2].text)))
            return TFailure{"an address beginning with " + Quoted(words[2].text), QuoteQ(address)};
        return {};
    }
    return Syntax("a known check with its arguments, not " + Quoted(what));
}

TStep TScenario::Open(const std::string& file) {
    const fs::path photo = file_.parent_path() / fs::u8path(file);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(photo.string()))});
    const QPoint at = form_->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &enter);
    // Qt sends a drop only to a widget that accepted the drag entering it, so a refusal ends the
    // step here, as it would for a user.
    if (!enter.isAccepted())
        return TFailure{"the window to take the drop of " + Quoted(file), "refused"};
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &drop);
    delete data;
    // The photo window asks to be activated as the photo is shown; a photo refused or failed
    // leaves the windows as they were, and no activation is on its way.
    bool shown = false;
    QMetaObject::Connection watch;
    if (TPhotoSession* session = form_->Photos().ReadingSession())
        watch = QObject::connect(session, &TPhotoSession::StageChanged, [&shown](TPhotoStage to) {
            shown = shown || to == TPhotoStage::Shown;
        });
    // The connected lambda refers to the local variable shown, so the connection must end with
    // this step. Being declared later, the guard runs before shown goes out of scope. Without a
    // session the connection is empty and disconnecting it does nothing.
    const auto unwatch = qScopeGuard([&watch] { QObject::disconnect(watch); });
    SettleWindow();
    if (!test::WaitForPhoto(form_->Photos()))
        return TFailure{"the photo " + Quoted(file) + " read", "still reading"};
    // The activation arrives through the event loop, as a window manager's would, and the next
    // step sees its result.
    if (TPhotoWindow* window = form_->Photos().Window(); shown && window && window->isVisible())
        (void)QTest::qWaitForWindowActive(window, test::kHangMs); // "expect focus" tells if not
    // A photo refused shows its error box while the replies are waited for; once it has closed,
    // the activation goes back to the calculator.
    SettleWindow();
    return {};
}

TStep TScenario::Measure(const std::vector<TWord>& words) {
    double value[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool isNumber = false;
        value[i] = FromUtf8(words[static_cast<std::size_t>(i) + 1].text).toDouble(&isNumber);
        if (!isNumber)
            return Syntax("measure X1 Y1 X2 Y2 with numbers");
    }
    TPhotoWindow* window = form_->Photos().Window();
    if (!window || !window->isVisible())
        return TFailure{"the photo window open", "none"};
    // A drag with the mouse lands on whole screen pixels; the line then gets the exact points.
    TMeasureView* view = window->View();
    const QPointF from(value[0], value[1]);
    const QPointF to(value[2], value[3]);
    QWidget* viewport = view->viewport();
    if (TStep failed = ActivateWindowOf(*viewport))
        return failed;
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier,
                      view->ViewportPointOf(from).toPoint());
    QTest::mouseMove(viewport, view->ViewportPointOf(to).toPoint());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier,
                        view->ViewportPointOf(to).toPoint());
    // Has to come after the release, because it replaces the rounded line the drag has drawn, and
    // before Return, so that the key finds the exact one. Return goes straight to the view,
    // whichever control has the focus.
    view->SetLine(from, to);
    QTest::keyClick(view, Qt::Key_Return);
    SettleWindow();
    return {};
}

TStep TScenario::Menu(const std::string& text) {
    if (TStep failed = ActivateWindowOf(*form_))
        return failed;
    // The menu runs its own event loop: the item is clicked from inside it.
    std::optional<std::string> missing;
    // The lambda refers to locals of this function, so it has to run before the return. It fires
    // inside the menu's loop or, if no menu opened, at the latest while SettleWindow handles
    // events, and then notes "no menu".
    QTimer::singleShot(0, form_.get(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            missing = "no menu";
            return;
        }
        for (QAction* action : menu->actions())
            if (action->text() == FromUtf8(text) && action->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                return;
            }
        missing = "no enabled item of that text";
        // Without this the menu would stay open, its event loop would go on and sendEvent below
        // would not return.
        menu->close();
    });
    const QPoint at(2, 2); // the window's background, outside every control
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form_->mapToGlobal(at));
    QApplication::sendEvent(form_.get(), &event);
    SettleWindow();
    if (missing)
        return TFailure{"the menu item " + Quoted(text), *missing};
    return {};
}

TStep TScenario::Mode(const std::string& mode) {
    if (mode != "size" && mode != "distance")
        return Syntax("mode size|distance");
    QWidget* button = Control(mode == "size" ? "MeasureSizeMode" : "MeasureDistanceMode");
    if (!button || !button->isVisible())
        return TFailure{"the photo window's mode toggle", "none"};
    if (TStep failed = ActivateWindowOf(*button))
        return failed;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    SettleWindow();
    return {};
}

// Takes the oldest box and uses it up, so checks must follow the order in which the boxes
// appeared. A defect noted by the desktop fails the check even if kind and text agree, and is
// added to the result in brackets.
TStep TScenario::ExpectBox(const QString& kind, const std::string& text) {
    const std::string expected = Utf8(kind) + " " + Quoted(text);
    if (desktop_->boxes.empty())
        return TFailure{expected, "no box"};
    const TRecordedBox box = desktop_->boxes.front();
    desktop_->boxes.pop_front();
    std::string got = Utf8(box.kind) + " " + QuoteQ(box.text);
    if (!box.defect.isEmpty())
        got += " (" + Utf8(box.defect) + ")";
    if (box.kind != kind || box.text != FromUtf8(text) || !box.defect.isEmpty())
        return TFailure{expected, got};
    return {};
}

// Whatever the scenario did not expect is a failure too: a box or an address still in its queue
// means the program did something no line accounts for. The oldest is reported, boxes before
// addresses.
TStep TScenario::AtEnd() {
    if (!desktop_->boxes.empty()) {
        const TRecordedBox& box = desktop_->boxes.front();
        return TFailure{"no unchecked box", Utf8(box.kind) + " " + QuoteQ(box.text)};
    }
    if (!desktop_->opened.empty())
        return TFailure{"no unchecked address", QuoteQ(desktop_->opened.front())};
    return {};
}

} // namespace

// Every call works on a new TScenario. The result is complete before that object is destroyed at
// the end of the statement, so the window is gone and the old current folder is back when the
// caller receives it.
TScenarioResult RunScenario(const fs::path& file) {
    return TScenario(file).Run();
}

} // namespace quorvex::scenario
