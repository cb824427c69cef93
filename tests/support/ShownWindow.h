#pragma once
// The main window shown offscreen with a small catalogue and a desktop that records its boxes
// and addresses instead of showing them, for tests that drive the window with real events.

#include "EventLoopWaits.h"
#include "Unit1.h"

#include <QStringList>
#include <QTest>

#include <memory>

namespace quorvex::testing {

class RecordingDesktop final : public IDesktop {
  public:
    explicit RecordingDesktop(bool opens = true) : opens_(opens) {}
    void ShowMessage(const QString& text) override { messages << text; }
    void ShowError(const QString& text) override { errors << text; }
    bool OpenUrl(const QUrl& url) override {
        opened << url.toString();
        return opens_;
    }
    QStringList messages, errors, opened;

  private:
    bool opens_;
};

struct ShownWindow {
    explicit ShownWindow(bool opens = true,
                         std::filesystem::path catalogue = QUORVEX_WINDOW_TEST_CATALOGUE)
        : desktop(std::make_shared<RecordingDesktop>(opens)) {
        TWindowServices services;
        services.desktop = desktop;
        services.catalogue = [catalogue] { return catalogue; };
        form = std::make_unique<TForm1>(services);
        form->show();
        form->activateWindow();
        shown = QTest::qWaitForWindowActive(form.get(), test::kHangMs);
    }

    std::shared_ptr<RecordingDesktop> desktop;
    std::unique_ptr<TForm1> form;
    bool shown = false;
};

} // namespace quorvex::testing
