#include "picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

QImage toStraightArgb(QImage image) {
    if (image.isNull() || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool withinSideLimit(QSize size) {
    return size.width() <= Picture::kMaxSideLength && size.height() <= Picture::kMaxSideLength;
}

QImage readLimited(QIODevice* device) {
    QImageReader reader(device);
    reader.setAllocationLimit(Picture::kAllocationLimitMegabytes);
    reader.setAutoTransform(false);
    if (!withinSideLimit(reader.size()))
        return {};
    QImage image = reader.read();
    return withinSideLimit(image.size()) ? toStraightArgb(std::move(image)) : QImage();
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
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::make_unique<Picture>(readLimited(&buffer));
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
