// Drops (on the calculator and on the photo window), shortcuts and the background's context menu ->
// TPhotoOpener.

#include "PhotoCommands.h"

#include "ContextMenu.h"
#include "GeometryChoice.h"
#include "Keys.h"
#include "PhotoFiles.h"
#include "PhotoOpener.h"
#include "PhotoWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QTimer>
#include <QWidget>

namespace quorvex {
namespace {

// Takes drops of local files for the whole window, its edits included.
class TPhotoDrops final : public QObject {
  public:
    TPhotoDrops(QWidget& window, TPhotoOpener& opener) : QObject(&window), opener_(opener) {
        window.setAcceptDrops(true);
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DroppedFile(drag->mimeData()).isEmpty())
                break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString file = DroppedFile(drop->mimeData());
            if (file.isEmpty())
                break;
            drop->acceptProposedAction();
            // The drag's source waits for the drop to end; the photo opens right after it.
            QTimer::singleShot(0, &opener_, [this, file] { opener_.Open(file); });
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TPhotoOpener& opener_;
};

} // namespace

QString PhotoCommandText(const char* text) {
    return QCoreApplication::translate("PhotoCommands", text);
}

void AcceptPhotoDrops(QWidget& window, TPhotoOpener& opener) {
    new TPhotoDrops(window, opener);
}

void BindPhotoWindowCommands(TPhotoWindow& window, TPhotoOpener& opener) {
    AcceptPhotoDrops(window, opener);
    const auto command = [&](const char* text, const char* name, const QKeySequence& key,
                             void (TPhotoOpener::*run)()) {
        auto* action = new QAction(PhotoCommandText(text), &window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, &opener, [&opener, run] { (opener.*run)(); });
        return action;
    };
    auto* separator = new QAction(&window);
    separator->setSeparator(true);
    // Exact geometry's key is the window's own (the offer's, where it is shown): the menu's
    // item switches without one.
    auto* exact = new QAction(GeometryChoiceText(kExactGeometryText), &window);
    exact->setCheckable(true);
    QAction* shared = opener.Geometry().Action();
    QObject::connect(exact, &QAction::triggered, shared, &QAction::trigger);
    exact->setChecked(shared->isChecked());
    QObject::connect(shared, &QAction::toggled, exact, &QAction::setChecked);
    window.addActions(
        {command(kOpenPhotoText, "OpenPhoto", kKeyOpenPhoto, &TPhotoOpener::ChooseAndOpen),
         command(kFindCameraText, "FindCamera", kKeyFindCamera, &TPhotoOpener::FindCamera),
         command(kSaveMeasuredPhotoText, "SaveMeasuredPhoto", kKeySaveMeasuredPhoto,
                 &TPhotoOpener::SaveMeasuredPhoto),
         command(kSaveMeasurementsText, "SaveMeasurements", kKeySaveMeasurements,
                 &TPhotoOpener::SaveMeasurements),
         separator, exact});
}

void BindPhotoCommands(QWidget& window, TPhotoOpener& opener) {
    AcceptPhotoDrops(window, opener);

    auto* open = new QAction(PhotoCommandText(kOpenPhotoText), &window);
    open->setShortcut(kKeyOpenPhoto);
    QObject::connect(open, &QAction::triggered, &opener, [&opener] { opener.ChooseAndOpen(); });
    auto* measure = new QAction(PhotoCommandText(kMeasureInPhotoText), &window);
    measure->setShortcut(kKeyShowPhoto);
    QObject::connect(measure, &QAction::triggered, &opener,
                     [&opener] { opener.ShowPhotoWindow(); });
    auto* separator = new QAction(&window);
    separator->setSeparator(true);
    QAction* geometry = opener.Geometry().Action();
    geometry->setShortcut(kKeyExactGeometry);
    window.addActions({open, measure, separator, geometry, opener.Geometry().PhotosAction()});

    // Labels pass a right click on to the window; the edits keep their own menus. Ctrl+M asks
    // for a photo when none is open, the menu's item is greyed then.
    BindContextMenu(
        window, [measure, &opener] { measure->setEnabled(opener.HasPhoto()); },
        [measure] { measure->setEnabled(true); });
}

} // namespace quorvex
