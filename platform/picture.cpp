#include "picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>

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
QImage readLimited(QIODevice* device, qint64 maxPixelBytes = kAllocationLimitBytes) {
    QImageReader reader(device);
    reader.setAllocationLimit(Picture::kAllocationLimitMegabytes);
    reader.setAutoTransform(false);
    if (!withinLimits(reader.size(), maxPixelBytes))
        return {};
    QImage image = reader.read();
    return withinLimits(image.size(), maxPixelBytes) ? toStraightArgb(std::move(image)) : QImage();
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
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::make_unique<Picture>(readLimited(&buffer, maxPixelBytes));
}

std::unique_ptr<Picture> Picture::DecodeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::make_unique<Picture>();
    return std::make_unique<Picture>(readLimited(&file));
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

bool Picture::SavePngFile(const QString& path) const {
    const QByteArray png = EncodePng();
    if (png.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(png) == png.size() && file.commit();
}
