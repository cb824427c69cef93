// The toolkit's texts follow the user's language: in German the file dialog's captions and
// buttons are German (Qt's own translation, as Debian installs it). The program's own texts
// around the calculator follow it too (its own translation, as the build puts it where the
// package does), while the calculator's captions and hints stay as they are in every language.
// The other tests install no translator and compare the English texts.

#include "Translations.h"
#include "MeasureControls.h"
#include "PhotoWindow.h"
#include "ShownWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
    // In the C locale the toolkit's texts are English and nothing is installed. Set here, not
    // taken from the environment, so that the test holds on a German machine too.
    QLocale::setDefault(QLocale::c());
    ASSERT_FALSE(InstallToolkitTranslation(*qApp));
    EXPECT_TRUE(DialogTexts().contains("Cancel"));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(InstallToolkitTranslation(*qApp)) << "qtbase_de.qm is not installed";
    const QStringList german = DialogTexts();
    EXPECT_TRUE(german.contains("Abbrechen")) << german.join(" | ").toStdString();
    EXPECT_TRUE(german.contains("Suchen in:")) << german.join(" | ").toStdString();
    EXPECT_FALSE(german.contains("Cancel"));
}

TEST(Translations, GermanUsersGetThePhotoWindowInGermanAndTheCalculatorAsSpecified) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(InstallProgramTranslation(*qApp, QStringLiteral(QUORVEX_BUILD_TRANSLATIONS)))
        << "quorvex_de.qm is not in " << QUORVEX_BUILD_TRANSLATIONS;

    TPhotoWindow photo;
    const auto button = [&photo](const char* name) {
        const auto* found = photo.findChild<QPushButton*>(QString::fromLatin1(name));
        return found ? found->text() : QStringLiteral("(no button %1)").arg(name);
    };
    // A text marked where it is used, and one kept in a constant for the buttons and the list.
    EXPECT_EQ(button("MeasurementCopy"), "Kopieren");
    EXPECT_EQ(button("MeasureSizeMode"), "Größe (Entfernung bekannt)");

    testing::TShownWindow calculator;
    const auto* label = calculator.form->findChild<QLabel*>("Label1");
    const auto* cameras = calculator.form->findChild<QComboBox*>("CB_Kamera");
    const auto* onTop = calculator.form->findChild<QCheckBox*>("CheckBox1");
    ASSERT_TRUE(label && cameras && onTop);
    EXPECT_EQ(label->text(), "your camera");
    EXPECT_EQ(cameras->toolTip(), "choose your camera");
    EXPECT_EQ(onTop->text(), "on top ?");
}

} // namespace
} // namespace quorvex
