// The toolkit's texts follow the user's language: in German the file dialog's captions and
// buttons are German (Qt's own translation, as Debian installs it), while the program's own
// texts, which these tests compare elsewhere in English, are untouched.

#include "Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

QStringList DialogTexts() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

TEST(Translations, GermanUsersGetTheFileDialogInGerman) {
    // The tests run in the C locale: the toolkit's texts are English and nothing is installed.
    ASSERT_FALSE(InstallToolkitTranslation(*qApp));
    EXPECT_TRUE(DialogTexts().contains("Cancel"));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(InstallToolkitTranslation(*qApp)) << "qtbase_de.qm is not installed";
    const QStringList german = DialogTexts();
    EXPECT_TRUE(german.contains("Abbrechen")) << german.join(" | ").toStdString();
    EXPECT_TRUE(german.contains("Suchen in:")) << german.join(" | ").toStdString();
    EXPECT_FALSE(german.contains("Cancel"));
}

} // namespace
} // namespace quorvex
