#pragma once
// A click on a label: labels have no clicked signal, so a left button released over the label
// it was pressed on counts as a click, as on a button.

#include <functional>

class QWidget;

namespace quorvex {

// Calls onClick for every click on `label`, for as long as the label exists.
void OnLabelClick(QWidget& label, std::function<void()> onClick);

} // namespace quorvex
