#pragma once
// Decoding a photo for the photo window without blocking it.
//
// Data flow: Load (a file) or LoadBytes (an encoded preview from a raw file) reads the header on
// the caller's thread (size, orientation, pixel format) and refuses what is beyond
// kMaxDecodedBytes; a worker thread then decodes a reduced image first where the decoder can
// reduce while decoding (JPEG: 1/2, 1/4, 1/8), and the full resolution after it. Each image
// arrives as a signal on the window's thread. Pixels stay as stored: the orientation is applied
// when drawing (see TPhotoGeometry), so that no rotated second copy of a full image is ever made.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>

namespace quorvex {

// The largest decoded image the window shows: 1 GiB, about 268 megapixels at four bytes per
// pixel (fewer at eight, e.g. 16-bit TIFF). Larger photos are refused with a message.
inline constexpr qint64 kMaxDecodedBytes = qint64(1) << 30;

// The stored image and how it is turned upright.
struct TPhotoGeometry {
    QSize stored;  // pixels as stored in the file
    QSize upright; // after the orientation: the size users see and measure in
    QTransform storedToUpright;
};

// The geometry of a picture stored as `stored` with the orientation `transformation` (the bits
// of QImageIOHandler::Transformations).
TPhotoGeometry GeometryOf(QSize stored, int transformation);

// From the header alone (cheap): the upright size, e.g. for the calculator's image width (its
// long side). Empty when the file is no image Qt can read.
std::optional<QSize> UprightImageSize(const QString& path);
std::optional<QSize> UprightImageSize(const QByteArray& encoded);

// Creating one raises Qt's process-wide image allocation limit to kMaxDecodedBytes.
class TPhotoImageLoader : public QObject {
    Q_OBJECT
  public:
    explicit TPhotoImageLoader(QObject* parent = nullptr);
    ~TPhotoImageLoader() override;

    // Starts decoding; a decode still running for an earlier photo is disregarded.
    void Load(const QString& path);
    void LoadBytes(const QByteArray& encoded);

  signals:
    // The header was read: the photo is accepted and its images will follow.
    void Opened(const quorvex::TPhotoGeometry& geometry);
    // A decoded image in stored orientation: `scale` is its width over the stored width (1 for
    // the full resolution, which is always the last).
    void ImageReady(const QImage& image, double scale);
    // The photo cannot be shown; `message` says why, for the user.
    void Failed(const QString& message);

  private:
    struct Shared;
    void Start(const QString& path, const QByteArray& encoded);
    std::shared_ptr<Shared> shared_;
};

} // namespace quorvex
