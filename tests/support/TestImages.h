#pragma once
// Pictures the photo tests draw and save as fixtures of any size.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace quorvex::test {

// A photo whose rows all differ, so that no row of it is one uniform colour.
inline QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    return image;
}

} // namespace quorvex::test
