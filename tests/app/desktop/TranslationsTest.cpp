// The toolkit's texts follow the user's language: in German the file dialog's captions and
// buttons are German (Qt's own translation, as Debian installs it). The program's own texts
// around the calculator follow it too (its own translation, as the build puts it where the
// package does), while the calculator's captions and hints stay as they are in every language.
// The photo's lines, boxes and saved captions follow the language as well; what is saved as data
// (the measurements' CSV) stays English. The other tests install no translator and compare the
// English texts.

#include "Translations.h"
#include "KeptValues.h"
#include "MeasureControls.h"
#include "MeasuredPhoto.h"
#include "MeasurementCsv.h"
#include "PhotoWindow.h"
#include "ShownWindow.h"

#include <QAction>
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

TEST(Translations, GermanUsersGetThePhotoWindowInGermanAndTheCalculatorInItsOwnTexts) {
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

    testing::ShownWindow calculator;
    const auto* label = calculator.form->findChild<QLabel*>("Label1");
    const auto* cameras = calculator.form->findChild<QComboBox*>("CB_Kamera");
    const auto* onTop = calculator.form->findChild<QCheckBox*>("CheckBox1");
    ASSERT_TRUE(label && cameras && onTop);
    // The context menu's items are the program's own, not the calculator's.
    QStringList items;
    for (const QAction* action : calculator.form->actions())
        items << action->text();
    EXPECT_TRUE(items.contains("Foto öffnen…")) << items.join(" | ").toStdString();
    EXPECT_TRUE(items.contains("Exakte Geometrie")) << items.join(" | ").toStdString();
    EXPECT_EQ(label->text(), "your camera");
    EXPECT_EQ(cameras->toolTip(), "choose your camera");
    EXPECT_EQ(onTop->text(), "on top ?");
}

TEST(Translations, GermanUsersGetThePhotosLinesInGermanAndTheirDataInEnglish) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(InstallProgramTranslation(*qApp, QStringLiteral(QUORVEX_BUILD_TRANSLATIONS)));

    // The values kept from before name the button the photo window shows, in the same words.
    TKeptValues kept;
    kept.camera = true;
    kept.sensorWidth = 22.7;
    EXPECT_EQ(KeptValuesLine(kept),
              "Nicht aus diesem Foto: die Sensorbreite 22,70 mm, von vorher behalten. Geben Sie "
              "die Werte dieses Fotos im Rechner ein, oder behalten Sie sie mit „Diese Werte "
              "behalten“");
    EXPECT_EQ(KeepValuesText(), "Diese Werte behalten");

    TMeasurementEntry entry;
    entry.line = QLineF(0, 0, 100, 0);
    entry.context = {QStringLiteral("Canon EOS 300D"), 3072, 22.7, 100, 10,
                     QStringLiteral("the photo")};
    EXPECT_EQ(MeasuredPhotoCaption(entry.context, true, QLocale()),
              "Canon EOS 300D · Sensorbreite 22,70 mm · Brennweite 100,00 mm · Entfernung "
              "10,000 m (aus dem Foto) · exakte Geometrie");
    const QString csv = MeasurementsCsv(QStringLiteral("a.jpg"), {entry});
    EXPECT_TRUE(csv.contains(QStringLiteral("the photo"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("Foto"))) << csv.toStdString();
}

} // namespace
} // namespace quorvex
