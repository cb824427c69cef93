// Renders the scalable icon to the raw RGBA sizes the program carries as its window icon:
//   g++ -std=c++17 -fPIC tools/render-icon.cpp -o render-icon $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./render-icon data/org.quorvex.Quorvex.svg \
//       data/icons/org.quorvex.Quorvex- 16 32 48 64
// (needs the SVG icon plugin, libqt6svg6, at run time only).
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QImage image =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGBA8888);
        QFile file(QString::fromLocal8Bit(argv[2]) + QString::number(size) + ".rgba");
        if (image.size() != QSize(size, size) || !file.open(QIODevice::WriteOnly))
            return 1;
        for (int y = 0; y < size; ++y)
            file.write(reinterpret_cast<const char*>(image.constScanLine(y)), size * 4);
    }
    return 0;
}
