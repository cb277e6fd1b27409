#pragma once

#include "file_write.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

enum class FileReadResult;

// A decoded raster picture: 32 bits per pixel ARGB with straight alpha.
//
// A picture may be "without pixels" (a null image): that is what undecodable bytes give.
// It still counts as present in a skin slot, draws nothing and cannot be encoded.
class Picture {
public:
    // Largest picture one decode may allocate; a skin picture is a few hundred pixels each way,
    // so anything near this limit is a damaged or hostile file.
    static constexpr int kAllocationLimitMegabytes = 64;
    // Longest side the PNG encoder writes (libpng's limit). A picture decoded from another
    // format with a longer side could be shown but never saved, so decoding refuses it.
    static constexpr int kMaxSideLength = 1000000;
    // Largest picture file DecodeFile reads.
    static constexpr qint64 kMaxFileBytes = 256ll * 1024 * 1024;

    Picture() = default;
    explicit Picture(QImage image);

    // A fully transparent picture; a null picture when the size is not positive or too large.
    static std::unique_ptr<Picture> CreateBlank(int width, int height);
    // Decodes PNG (or any format Qt reads); undecodable or oversized data (over the allocation
    // limit or the longest side) gives a picture without pixels, never a null pointer, with
    // the reason in Problem().
    static std::unique_ptr<Picture> Decode(const QByteArray& bytes);
    // The same, refusing (as undecodable) a picture whose pixels would take more than
    // `maxPixelBytes`: what is left of a budget shared by several pictures.
    static std::unique_ptr<Picture> Decode(const QByteArray& bytes, qint64 maxPixelBytes);
    // Bytes of the pixels, width × height × 4.
    qint64 PixelBytes() const { return qint64(Width()) * Height() * 4; }
    // Decodes the regular file at `path` (a link followed), read as ReadRegularFile does: a
    // FIFO or device at the name is refused at once. `read`, when given, tells whether the
    // file could be read (a file that reads but does not decode gives Ok).
    static std::unique_ptr<Picture> DecodeFile(const QString& path, FileReadResult* read = nullptr);
    // A picture without pixels, and why it has none.
    static std::unique_ptr<Picture> WithoutPixels(QString why);

    bool HasPixels() const { return !m_image.isNull(); }
    // Why a decoded picture has no pixels ("damaged PNG data (...)", a size past a limit, a
    // file that could not be read); empty for a picture with pixels, and where it is unknown.
    const QString& Problem() const { return m_problem; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    // PNG bytes of the picture, or an empty array when it has no pixels.
    QByteArray EncodePng() const;
    // Writes the picture as a PNG file, replacing any file there as WriteWholeFile does; on
    // failure the old file stays and the result says why.
    FileWriteResult SavePngFile(const QString& path) const;

    const QImage& Image() const { return m_image; }
    QImage& Image() { return m_image; }

private:
    QImage m_image;
    QString m_problem;
};

using PicturePtr = std::unique_ptr<Picture>;
