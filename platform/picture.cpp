#include "picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

QImage toStraightArgb(QImage image) {
    if (image.isNull() || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

constexpr qint64 kAllocationLimitBytes = qint64(Picture::kAllocationLimitMegabytes) * 1024 * 1024;

bool withinLimits(QSize size, qint64 maxPixelBytes) {
    return size.width() <= Picture::kMaxSideLength && size.height() <= Picture::kMaxSideLength &&
           qint64(std::max(size.width(), 0)) * std::max(size.height(), 0) * 4 <= maxPixelBytes;
}

// The size a format announces in its header is checked before anything is allocated; the
// decoded picture again, for formats that announce none.
QImage readLimited(QIODevice* device, qint64 maxPixelBytes, const QByteArray& format) {
    QImageReader reader(device, format);
    // A reader that may find the format itself loads and asks every image plugin first.
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setAllocationLimit(Picture::kAllocationLimitMegabytes);
    reader.setAutoTransform(false);
    if (!withinLimits(reader.size(), maxPixelBytes))
        return {};
    QImage image = reader.read();
    return withinLimits(image.size(), maxPixelBytes) ? toStraightArgb(std::move(image)) : QImage();
}

// libpng allocates (and Qt's reader fills) the whole declared length of a chunk before it
// finds the data missing, so a few bytes announcing a chunk of gigabytes would cost gigabytes
// and seconds. Such a PNG is truncated and could not decode anyway; it is refused before Qt
// sees it. Other formats pass.
bool hasPngSignature(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}

bool pngChunksFit(const QByteArray& bytes) {
    if (!hasPngSignature(bytes))
        return true;
    qint64 at = 8;
    while (at + 8 <= bytes.size()) {
        const qint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (at + 12 + length > bytes.size())
            return false;
        if (std::memcmp(bytes.constData() + at + 4, "IEND", 4) == 0)
            break;
        at += 12 + length;
    }
    return true;
}

} // namespace

Picture::Picture(QImage image) : m_image(toStraightArgb(std::move(image))) {}

std::unique_ptr<Picture> Picture::CreateBlank(int width, int height) {
    if (width <= 0 || height <= 0 ||
        qint64(width) * height * 4 > qint64(kAllocationLimitMegabytes) * 1024 * 1024)
        return nullptr;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::transparent);
    return std::make_unique<Picture>(std::move(image));
}

std::unique_ptr<Picture> Picture::Decode(const QByteArray& bytes) {
    return Decode(bytes, kAllocationLimitBytes);
}

std::unique_ptr<Picture> Picture::Decode(const QByteArray& bytes, qint64 maxPixelBytes) {
    if (!pngChunksFit(bytes))
        return std::make_unique<Picture>();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = hasPngSignature(bytes) ? QByteArrayLiteral("png") : QByteArray();
    return std::make_unique<Picture>(readLimited(&buffer, maxPixelBytes, format));
}

std::unique_ptr<Picture> Picture::DecodeFile(const QString& path) {
    // Read whole, so that a picture file gets the same checks as bytes in memory.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::make_unique<Picture>();
    return Decode(file.readAll());
}

QByteArray Picture::EncodePng() const {
    if (!HasPixels())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(m_image))
        return {};
    return bytes;
}

FileWriteResult Picture::SavePngFile(const QString& path) const {
    const QByteArray png = EncodePng();
    if (png.isEmpty())
        return FileWriteResult::Of(FileWriteResult::Failure::Unencodable);
    return WriteWholeFile(path, png);
}
