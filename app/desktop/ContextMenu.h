#pragma once
// A window's context menu made from the window's own actions, in the order they were added
// (separators included) and the help commands last, opened by a right click on the window and by
// the Menu key and Shift+F10 wherever the focus is in it. Edits keep their own menu for a right
// click.

#include <functional>

class QWidget;

namespace quorvex {

// `beforeShow` runs each time before the menu opens (to enable or disable its items), `afterClose`
// after it closed, before a chosen item's command runs.
void BindContextMenu(QWidget& window, std::function<void()> beforeShow = {},
                     std::function<void()> afterClose = {});

} // namespace quorvex
