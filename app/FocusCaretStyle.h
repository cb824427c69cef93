#pragma once
// The application's style for the window's edits, except that an edit without the focus draws
// no text cursor. A QLineEdit turns its cursor on whenever its text or selection is set, also
// while another control has the focus (the exit rules do that to the edits they rewrite and
// select); a desktop shows exactly one cursor, in the focused edit.

#include <QProxyStyle>

namespace quorvex {

class TFocusCaretStyle final : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // One instance for all edits, made on first use and owned by the application.
    static TFocusCaretStyle& Shared();
};

} // namespace quorvex
