// A link the desktop cannot open: the click shows the error box naming the address; a link it
// opens shows nothing.

#include "Unit1.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quorvex {
namespace {

// Clicks two link labels in a shown form, with a desktop that refuses addresses and then with one
// that accepts them. The desktop opens nothing: it logs each call in its lists and gives the
// answer fixed at construction. The test keeps its own pointer to it beside the one in the form's
// services, so it can read the lists after the click.
class TLauncherDesktop final : public IDesktop {
  public:
    explicit TLauncherDesktop(bool opens) : opens_(opens) {}
    void ShowMessage(const QString& text) override { messages << text; }
    void ShowError(const QString& text) override { errors << text; }
    bool OpenUrl(const QUrl& url) override {
        // Logged before answering, so a refused address is in `opened` too.
        opened << url.toString();
        return opens_;
    }
    QStringList messages, errors, opened;

  private:
    bool opens_;
};

TEST(Links, AnAddressTheDesktopCannotOpenIsReportedByName) {
    const struct {
        const char* link;
        const char* address;
    } links[] = {{"Lab_Link", "https://quorvex.org/"}, {"Lab_eMail", "mailto:info@quorvex.org"}};
    for (const bool opens : {false, true}) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(link.link) + (opens ? " opens" : " fails"));
            // A new desktop and form for each of the four runs keep one click's entries out of the
            // next run's lists.
            auto desktop = std::make_shared<TLauncherDesktop>(opens);
            TWindowServices services;
            services.desktop = desktop;
            services.catalogue = [] { return std::filesystem::path("no-such-folder/cameras.txt"); };
            TForm1 form(services);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            auto* label = form.findChild<QLabel*>(QString::fromLatin1(link.link));
            ASSERT_NE(label, nullptr);
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
            // Comparing the whole list also fails if one click opens the address twice.
            EXPECT_EQ(desktop->opened, QStringList{QString::fromLatin1(link.address)});
            if (opens) {
                EXPECT_TRUE(desktop->errors.isEmpty()) << desktop->errors.join(u'|').toStdString();
            } else {
                // Stops the test here on an empty list, since the checks below read `errors[0]`.
                ASSERT_EQ(desktop->errors.size(), 1);
                EXPECT_TRUE(desktop->errors[0].contains(QString::fromLatin1(link.address)))
                    << desktop->errors[0].toStdString();
                EXPECT_TRUE(desktop->errors[0].contains(QStringLiteral("could not be opened")))
                    << desktop->errors[0].toStdString();
            }
        }
    }
}

} // namespace
} // namespace quorvex
