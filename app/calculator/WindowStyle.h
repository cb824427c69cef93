#pragma once
// The application's style with the window's two departures from it, shared by the controls that
// need one:
// - an edit without the focus draws no text cursor. A QLineEdit turns its cursor on whenever
//   its text or selection is set, also while another control has the focus (the exit rules do
//   that to the edits they rewrite and select); a desktop shows exactly one cursor, in the
//   focused edit;
// - a combo box opens as a drop-down list, not as a menu (see ListPopup.h).

#include <QProxyStyle>

namespace quorvex {

class TWindowStyle final : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // One instance for all controls, made on first use and owned by the application.
    static TWindowStyle& Shared();
};

} // namespace quorvex
