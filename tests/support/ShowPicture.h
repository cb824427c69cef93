#pragma once
// Feeding the photo window a picture the way the program does once the photo helper has decoded
// it: the photo begun under its file's name, the stored size with the orientation, then the
// images, a reduced one first where a test asks for it and the full resolution last.

#include "PhotoGeometry.h"
#include "PhotoWindow.h"

#include <QImage>
#include <QImageReader>
#include <QString>

namespace quorvex::test {

// A picture as its file stores it, with the orientation its header declares.
struct StoredPicture {
    QImage pixels;
    int transformation = 0; // the bits of QImageIOHandler::Transformations
};

// A fixture the test wrote, read without turning it upright; null pixels when Qt cannot read it.
inline StoredPicture ReadStored(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    StoredPicture picture;
    picture.transformation = int(reader.transformation());
    picture.pixels = reader.read();
    return picture;
}

// Shows `picture` for the file `path`; with `reduction` above 1, an image of 1/reduction of the
// stored size (rounded up) comes first.
inline void ShowPicture(TPhotoWindow& window, const QString& path, const StoredPicture& picture,
                        int reduction = 1) {
    const QSize stored = picture.pixels.size();
    window.BeginPhoto(path);
    window.SetGeometry(GeometryOf(stored, picture.transformation));
    if (reduction > 1) {
        const QImage reduced =
            picture.pixels.scaled((stored.width() + reduction - 1) / reduction,
                                  (stored.height() + reduction - 1) / reduction,
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        window.AddImage(reduced, double(reduced.width()) / stored.width());
    }
    window.AddImage(picture.pixels, 1);
}

// The file's picture, read here as the helper would read it; false when Qt cannot read it.
inline bool ShowPicture(TPhotoWindow& window, const QString& path, int reduction = 1) {
    const StoredPicture picture = ReadStored(path);
    if (picture.pixels.isNull())
        return false;
    ShowPicture(window, path, picture, reduction);
    return true;
}

} // namespace quorvex::test
