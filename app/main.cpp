// Program entry: the command line, the application with its names and icon (or a message and
// its own exit code when there is no display), the main window's event loop, and the photo the
// command line names, which goes to the program already running on this display where there is
// one, else to a photo helper before the window is made.

#include "CommandLine.h"
#include "FileNameText.h"
#include "LaunchActivation.h"
#include "PhotoHelper.h"
#include "PhotoOpener.h"
#include "PlatformChoice.h"
#include "SingleInstance.h"
#include "Translations.h"
#include "Unit1.h"
#include "WindowIdentity.h"
#include "WindowServices.h"

#include <QApplication>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

int main(int argc, char* argv[]) {
    if (const std::optional<int> exitCode = quorvex::AnswerBeforeWindow(argc, argv))
        return *exitCode;
    // Qt takes its own options only from before "--"; a photo after it may have any name.
    quorvex::TToolkitArguments toolkit(argc, argv);
    quorvex::ChoosePlatform(toolkit.Count(), toolkit.Values());
    // Before the application: connecting to X11 takes DESKTOP_STARTUP_ID out of the environment.
    const quorvex::TLaunchTokens launch = quorvex::ReadLaunchTokens();
    auto noDisplay = std::make_unique<quorvex::TNoDisplayExit>();
    QApplication application(toolkit.Count(), toolkit.Values());
    noDisplay.reset();
    quorvex::InstallToolkitTranslation(application);
    quorvex::InstallProgramTranslation(application);
    quorvex::SetApplicationNames();
    QApplication::setWindowIcon(quorvex::BuiltInIcon());
    const quorvex::TCommandLine line = quorvex::ParseCommandLine(toolkit.Arguments());
    if (!line.startWindow)
        return quorvex::PrintAnswer(line);
    const QString server = quorvex::InstanceServerName();
    if (server.isEmpty())
        qInfo("Quorvex: no runtime folder of this user's own (XDG_RUNTIME_DIR): photos opened "
              "from outside start a program each");
    const QString photo = line.photo.isEmpty() ? QString() : quorvex::AbsoluteFileName(line.photo);
    // Held until this start listens, or has handed its photo over: starts at the same moment
    // agree on one program.
    auto lock = std::make_unique<quorvex::TInstanceLock>(server);
    // Only a start with a photo asks: without one, a second program starts as the first did.
    if (!server.isEmpty() && !photo.isEmpty() &&
        quorvex::HandToRunningProgram(
            server, photo, quorvex::LaunchTokenFor(launch, QGuiApplication::platformName())))
        return 0;
    const quorvex::TWindowServices services;
    // The command line's photo goes to a helper before the window is made, so that its reading
    // overlaps the window's start; the replies wait in the helper's socket for the event loop.
    std::unique_ptr<quorvex::TPhotoHelper> reading;
    if (!photo.isEmpty()) {
        reading = std::make_unique<quorvex::TPhotoHelper>(services.photoHelper(),
                                                          services.photoHelperLimits);
        QString why;
        if (!reading->Read(photo, why))
            reading.reset(); // said by the window's own opening of it, as for any photo
    }
    quorvex::TInstanceServer instances(server);
    if (!server.isEmpty())
        instances.Listen();
    lock.reset();
    quorvex::TForm1 Form1(services);
    // Photos handed over while the window is still being shown wait for it: a box it opens on
    // the way (no catalogue, say) runs an event loop of its own, which serves second starts.
    std::vector<std::pair<QString, QByteArray>> handedEarly;
    bool windowReady = false;
    QObject::connect(&instances, &quorvex::TInstanceServer::PhotoHanded, &Form1,
                     [&](const QString& handed, const QByteArray& activationToken) {
                         if (windowReady)
                             Form1.OpenPhoto(handed, activationToken);
                         else
                             handedEarly.emplace_back(handed, activationToken);
                     });
    Form1.show();
    quorvex::UseThemeIconOnceShown(Form1);
    // The photo shows once the window is on the screen, like a photo dropped on it.
    if (reading)
        Form1.Photos().OpenStarted(std::move(reading), photo);
    else if (!photo.isEmpty())
        QTimer::singleShot(0, &Form1, [&Form1, photo] { Form1.OpenPhoto(photo); });
    windowReady = true;
    for (const auto& [handed, activationToken] : handedEarly)
        QTimer::singleShot(0, &Form1, [&Form1, handed, activationToken] {
            Form1.OpenPhoto(handed, activationToken);
        });
    return QApplication::exec();
}
