// Window actions -> a menu at the pointer (right click) or at the focused control (keys).

#include "ContextMenu.h"

#include "HelpCommands.h"
#include "Keys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace quorvex {
namespace {

struct TMenuHooks {
    std::function<void()> beforeShow;
    std::function<void()> afterClose;
};

void ShowMenu(QWidget& window, const TMenuHooks& hooks, QPoint globalAt) {
    if (hooks.beforeShow)
        hooks.beforeShow();
    QMenu menu(&window);
    menu.setObjectName(QStringLiteral("WindowMenu"));
    // The window's own commands first, the help commands (HelpCommands.h) last, whatever the
    // order in which the window got them.
    QList<QAction*> help;
    for (QAction* action : window.actions()) {
        if (IsHelpCommand(*action))
            help << action;
        else
            menu.addAction(action);
    }
    if (!menu.isEmpty() && !help.isEmpty())
        menu.addSeparator();
    menu.addActions(help);
    menu.exec(globalAt);
    if (hooks.afterClose)
        hooks.afterClose();
}

// From the keyboard the menu opens at the control with the focus, below its top-left corner as
// a menu key in an edit would open it.
QPoint KeyboardMenuPlace(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == &window)
        return focus->mapToGlobal(QPoint(0, focus->height() / 2));
    return window.mapToGlobal(window.rect().center());
}

} // namespace

void BindContextMenu(QWidget& window, std::function<void()> beforeShow,
                     std::function<void()> afterClose) {
    const TMenuHooks hooks{std::move(beforeShow), std::move(afterClose)};
    window.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        &window, &QWidget::customContextMenuRequested, &window,
        [&window, hooks](const QPoint& at) { ShowMenu(window, hooks, window.mapToGlobal(at)); });
    for (const QKeyCombination key : {kKeyMenu, kKeyMenuAlternative}) {
        // Before a focused edit sees the key, so the window's menu opens instead of the edit's.
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         [&window, hooks] { ShowMenu(window, hooks, KeyboardMenuPlace(window)); });
    }
}

} // namespace quorvex
