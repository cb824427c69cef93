// The guide's file -> one window showing it (a QTextBrowser reading the Markdown), raised again
// by a later F1.

#include "UserGuide.h"

#include "Boxes.h"
#include "ProgramIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace quorvex {
namespace {

// The texts' context, named so that the translation tools find each text where it is used.
struct TUserGuideTexts {
    Q_DECLARE_TR_FUNCTIONS(UserGuide)
};

QPointer<QTextBrowser>& GuideWindow() {
    static QPointer<QTextBrowser> window;
    return window;
}

QTextBrowser* MakeGuideWindow(const QString& path) {
    auto* guide = new QTextBrowser;
    guide->setAttribute(Qt::WA_DeleteOnClose);
    guide->setObjectName(QStringLiteral("UserGuide"));
    guide->setWindowTitle(
        TUserGuideTexts::tr("%1 user guide").arg(QString::fromLatin1(kProgramDisplayName)));
    guide->setAccessibleName(guide->windowTitle());
    // Links within the guide's folder stay in the window; web addresses go to the browser.
    guide->setOpenExternalLinks(true);
    guide->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    guide->resize(760, 820);
    return guide;
}

} // namespace

QString UserGuidePath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" QUORVEX_DOC_FROM_PROGRAM "/user-guide.md"));
}

void ShowUserGuide(QWidget& near) {
    const QString path = UserGuidePath();
    if (!QFileInfo(path).isReadable()) {
        MakeMessageBox(TUserGuideTexts::tr("The user guide is not installed: %1 is missing.")
                           .arg(QDir::toNativeSeparators(path)))
            ->exec();
        return;
    }
    QPointer<QTextBrowser>& window = GuideWindow();
    if (!window)
        window = MakeGuideWindow(path);
    // Beside the window it was asked from, on the same screen.
    if (!window->isVisible())
        window->move(near.window()->geometry().topLeft() + QPoint(40, 40));
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quorvex
