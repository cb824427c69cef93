// The rooms round the calculator, the choice among them, and the settings round trip.

#include "WindowPlacement.h"

#include "UserSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <array>

namespace quorvex {
namespace {

qint64 Area(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

bool Holds(const QRect& room, QSize size) {
    return room.width() >= size.width() && room.height() >= size.height();
}

QString GeometryKey(const QString& group) {
    return group + QStringLiteral("/geometry");
}

} // namespace

QRect PlaceBeside(const QRect& avoid, const QRect& available, QSize wanted, QSize least) {
    const QRect a = available;
    const QRect left(a.left(), a.top(), avoid.left() - a.left(), a.height());
    const QRect right(avoid.right() + 1, a.top(), a.right() - avoid.right(), a.height());
    const QRect above(a.left(), a.top(), a.width(), avoid.top() - a.top());
    const QRect below(a.left(), avoid.bottom() + 1, a.width(), a.bottom() - avoid.bottom());
    const std::array rooms{left, right, above, below};
    // A room that holds the least size beats a larger one that does not.
    const QRect room = *std::max_element(rooms.begin(), rooms.end(), [&](QRect x, QRect y) {
        return std::pair(Holds(x, least), Area(x)) < std::pair(Holds(y, least), Area(y));
    });
    if (Area(room) == 0) // the calculator fills the screen: nothing to be beside
        return QRect(a.topLeft(), wanted.boundedTo(a.size()));
    const QSize size = wanted.boundedTo(room.size());
    QRect placed(QPoint(), size);
    // Next to the calculator, level with it where the room allows.
    if (room == left || room == right) {
        placed.moveTop(std::clamp(avoid.top(), room.top(), room.bottom() + 1 - size.height()));
        room == left ? placed.moveRight(room.right()) : placed.moveLeft(room.left());
    } else {
        placed.moveLeft(std::clamp(avoid.left(), room.left(), room.right() + 1 - size.width()));
        room == above ? placed.moveBottom(room.bottom()) : placed.moveTop(room.top());
    }
    return placed;
}

QSize StartSizeFor(const QRect& available) {
    // Large enough to measure in, with room left for the calculator beside it.
    return QSize(available.width() * 3 / 4, available.height() * 7 / 8);
}

TWindowPlacement::TWindowPlacement(QWidget& window, QString key)
    : QObject(&window), window_(window), key_(std::move(key)) {
    window.installEventFilter(this);
}

void TWindowPlacement::ShowBeside(const QWidget& other) {
    if (!placed_) {
        placed_ = true;
        const QByteArray saved = OpenUserSettings()->value(GeometryKey(key_)).toByteArray();
        if (saved.isEmpty() || !window_.restoreGeometry(saved))
            Place(other);
    }
    window_.show();
}

void TWindowPlacement::Place(const QWidget& other) {
    const QScreen* screen = other.screen() ? other.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    // The window manager gives the photo window the same frame as the calculator's. Before it
    // has framed the calculator (a photo named on the command line opens at once), the frame is
    // taken as a title bar of the style's height and thin borders.
    const QRect inner = other.geometry();
    QMargins margins(inner.left() - other.frameGeometry().left(),
                     inner.top() - other.frameGeometry().top(),
                     other.frameGeometry().right() - inner.right(),
                     other.frameGeometry().bottom() - inner.bottom());
    if (margins.isNull()) {
        const int border = 4;
        margins = QMargins(border, window_.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border,
                           border, border);
    }
    const QRect frame = inner.marginsAdded(margins);
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize least = window_.minimumSizeHint().expandedTo(window_.minimumSize()) + extra;
    const QRect placed = PlaceBeside(frame, available, StartSizeFor(available), least);
    // move() places the frame, so the window manager's decoration adds nothing at the top.
    window_.resize(placed.size() - extra);
    window_.move(placed.topLeft());
}

bool TWindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Hide && placed_)
        OpenUserSettings()->setValue(GeometryKey(key_), window_.saveGeometry());
    return QObject::eventFilter(watched, event);
}

} // namespace quorvex
