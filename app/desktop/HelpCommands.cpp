// The three help actions -> the guide window, the list of keys, the About box.

#include "HelpCommands.h"

#include "KeyList.h"
#include "Keys.h"
#include "LibraryVersions.h"
#include "Links.h"
#include "ProgramIdentity.h"
#include "UserGuide.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace quorvex {
namespace {

// The texts' context, named so that the translation tools find each text where it is used.
struct THelpCommandsTexts {
    Q_DECLARE_TR_FUNCTIONS(HelpCommands)
};

// The window is the action's parent and so deletes it. Adding it to the window as well makes its
// shortcut work there and lets the context menu find it in actions(); the object name is what
// IsHelpCommand later compares.
QAction* AddAction(QWidget& window, const QString& text, const char* name) {
    auto* action = new QAction(text, &window);
    action->setObjectName(QString::fromLatin1(name));
    window.addAction(action);
    return action;
}

// The box lives on the stack and exec() returns only once it is closed, so the text and the
// buttons, being its children, go with it.
void ShowKeyList(QWidget& near) {
    QDialog box(&near);
    box.setObjectName(QStringLiteral("KeyListBox"));
    box.setWindowTitle(THelpCommandsTexts::tr("Keyboard shortcuts"));
    auto* text = new QTextBrowser(&box);
    text->setObjectName(QStringLiteral("KeyListText"));
    text->setHtml(KeyListHtml(KeyList()));
    text->setAccessibleName(box.windowTitle());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    // A Close button has the reject role and so arrives as rejected(); without this connection it
    // would not close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(buttons);
    box.resize(560, 600);
    box.exec();
}

void ShowAbout(QWidget& near) {
    QMessageBox box(&near);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setWindowTitle(
        THelpCommandsTexts::tr("About %1").arg(QString::fromLatin1(kProgramDisplayName)));
    box.setIconPixmap(QGuiApplication::windowIcon().pixmap(64, 64));
    // Set explicitly so that the markup from AboutText is not left to Qt's guess about the text's
    // format.
    box.setTextFormat(Qt::RichText);
    box.setText(AboutText());
    // Makes the text selectable and the homepage link usable by mouse and keyboard.
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.setStandardButtons(QMessageBox::Close);
    box.exec();
}

} // namespace

// The result is HTML, so translated texts are escaped after their own placeholders are filled,
// which covers the inserted values too. Passing all values to a single arg() call replaces the
// markers in one pass: a "%1" inside an inserted text stays as it is. The Qt version is asked of
// the library at run time; the other four come from constants.
QString AboutText() {
    const QString name = QString::fromLatin1(kProgramDisplayName);
    const QString libraries =
        QStringLiteral("Qt %1, exiv2 %2, Lensfun %3, libheif %4, libjpeg-turbo %5")
            .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(kExiv2Version),
                 QString::fromLatin1(kLensfunVersion), QString::fromLatin1(kLibheifVersion),
                 QString::fromLatin1(kLibjpegVersion));
    const QUrl homepage = HomepageUrl();
    return QStringLiteral("<h3>%1 %2</h3><p>%3</p><p>%4</p><p>%5</p><p>%6</p><p><a "
                          "href=\"%7\">%8</a></p>")
        .arg(name, QString::fromLatin1(kVersion).toHtmlEscaped(),
             THelpCommandsTexts::tr("Object size, distance and angle of view for photographers.")
                 .toHtmlEscaped(),
             THelpCommandsTexts::tr(
                 "%1's source files are under the MIT licence. The program as built links exiv2 "
                 "(GNU GPL, version 2 or later) and Lensfun (GNU LGPL, version 3), so the "
                 "program as a whole is distributed under the GNU General Public License, "
                 "version 2 or later.")
                 .arg(name)
                 .toHtmlEscaped(),
             THelpCommandsTexts::tr("Built with %1.").arg(libraries).toHtmlEscaped(),
             THelpCommandsTexts::tr(
                 "The camera catalogue is made from the Camera Sensor Size Database (MIT "
                 "licence).")
                 .toHtmlEscaped(),
             homepage.toString().toHtmlEscaped(), HomepageText().toHtmlEscaped());
}

// Compares object names because the visible texts are translated. An action whose name is changed
// would move from the end of the context menu to the window's own commands.
bool IsHelpCommand(const QAction& action) {
    const QString name = action.objectName();
    return name == QLatin1String(kHelpActionName) || name == QLatin1String(kKeysActionName) ||
           name == QLatin1String(kAboutActionName);
}

// The order of the calls is the order in the context menu, as ShowMenu keeps it among the help
// commands. The window is also the context object of each connection, so the lambdas holding a
// reference to it are disconnected when it is destroyed. Call this once per window: a second call
// would add all three again, with two actions claiming the help key.
void AddHelpCommands(QWidget& window) {
    QAction* help = AddAction(window, THelpCommandsTexts::tr("Help"), kHelpActionName);
    help->setShortcut(kKeyHelp);
    QObject::connect(help, &QAction::triggered, &window, [&window] { ShowUserGuide(window); });
    QAction* keys =
        AddAction(window, THelpCommandsTexts::tr("Keyboard shortcuts"), kKeysActionName);
    QObject::connect(keys, &QAction::triggered, &window, [&window] { ShowKeyList(window); });
    QAction* about = AddAction(
        window, THelpCommandsTexts::tr("About %1").arg(QString::fromLatin1(kProgramDisplayName)),
        kAboutActionName);
    QObject::connect(about, &QAction::triggered, &window, [&window] { ShowAbout(window); });
}

} // namespace quorvex
