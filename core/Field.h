#pragma once
// The small interface through which the calculator reaches the window: fields it reads and
// writes, and the message box. The window implements these with its controls; the tests with
// recording fakes.

#include <string>

namespace quorvex {

// Field background colours. The window maps them to real colours.
enum class TColor {
    clWindow, // normal edit background
    clInfoBk, // read-only fields (tooltip background)
    clRed,    // value is 0: missing, unreadable or zero
    clYellow, // doubtful result
};

// One edit field. Texts are bytes; numbers and the program's own texts are UTF-8.
//
// Setting the text or the colour a field already has changes nothing: the field keeps its
// selection and is not redrawn. The field decides this, because only it knows what it shows;
// the calculator writes its results without reading them back first.
class IField {
  public:
    virtual ~IField() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SelectAll() = 0;
    virtual void SetFocus() = 0;
};

// A modal message with one OK button; returns when the user has closed it.
class IMessages {
  public:
    virtual ~IMessages() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

} // namespace quorvex
