#include "picture.h"

#include "file_replace.h"
#include "png_messages.h"

#include <QBuffer>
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

QString Mebibytes(qint64 bytes) {
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MiB");
}

// Why a picture of `size` may not be decoded, or an empty text when it may. Over the
// allocation limit Qt's reader would refuse it itself, with a warning of its own.
QString sizeProblem(QSize size, qint64 maxPixelBytes) {
    if (size.width() > Picture::kMaxSideLength || size.height() > Picture::kMaxSideLength)
        return QStringLiteral("%1 × %2 pixels: a side longer than the %3 pixels a PNG may have")
            .arg(size.width())
            .arg(size.height())
            .arg(Picture::kMaxSideLength);
    const qint64 pixelBytes = qint64(std::max(size.width(), 0)) * std::max(size.height(), 0) * 4;
    if (pixelBytes > kAllocationLimitBytes)
        return QStringLiteral("%1 × %2 pixels would take %3, more than the %4 one picture may take")
            .arg(size.width())
            .arg(size.height())
            .arg(Mebibytes(pixelBytes), Mebibytes(kAllocationLimitBytes));
    if (pixelBytes > maxPixelBytes)
        return QStringLiteral("%1 × %2 pixels would take %3, more than the %4 left of what the "
                              "pictures together may take")
            .arg(size.width())
            .arg(size.height())
            .arg(Mebibytes(pixelBytes), Mebibytes(maxPixelBytes));
    return {};
}

// Why the reader gave no picture.
QString readProblem(const QImageReader& reader) {
    if (const QString png = LastPngError(); !png.isEmpty())
        return QStringLiteral("damaged PNG data (%1)").arg(png);
    if (reader.error() == QImageReader::UnsupportedFormatError)
        return QStringLiteral("not a picture in a format that can be read");
    return reader.errorString();
}

// The size a format announces in its header is checked before anything is allocated; the
// decoded picture again, for formats that announce none.
std::unique_ptr<Picture> readLimited(QIODevice* device, qint64 maxPixelBytes,
                                     const QByteArray& format) {
    QImageReader reader(device, format);
    // A reader that may find the format itself loads and asks every image plugin first.
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setAllocationLimit(Picture::kAllocationLimitMegabytes);
    reader.setAutoTransform(false);
    // The header is read (and may be found damaged) when the size is asked for.
    ForgetPngError();
    if (QString problem = sizeProblem(reader.size(), maxPixelBytes); !problem.isEmpty())
        return Picture::WithoutPixels(std::move(problem));
    QImage image = reader.read();
    if (image.isNull())
        return Picture::WithoutPixels(readProblem(reader));
    if (QString problem = sizeProblem(image.size(), maxPixelBytes); !problem.isEmpty())
        return Picture::WithoutPixels(std::move(problem));
    return std::make_unique<Picture>(std::move(image));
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

std::unique_ptr<Picture> Picture::WithoutPixels(QString why) {
    auto picture = std::make_unique<Picture>();
    picture->m_problem = std::move(why);
    return picture;
}

std::unique_ptr<Picture> Picture::Decode(const QByteArray& bytes, qint64 maxPixelBytes) {
    if (!pngChunksFit(bytes))
        return WithoutPixels(QStringLiteral("truncated PNG data (a chunk runs past the end)"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = hasPngSignature(bytes) ? QByteArrayLiteral("png") : QByteArray();
    return readLimited(&buffer, maxPixelBytes, format);
}

std::unique_ptr<Picture> Picture::DecodeFile(const QString& path, FileReadResult* read) {
    // Read whole, so that a picture file gets the same checks as bytes in memory.
    FileRead file = ReadRegularFile(path, kMaxFileBytes, Links::Follow);
    if (read)
        *read = file.result;
    if (file.result != FileReadResult::Ok)
        return WithoutPixels(DescribeFileRead(file.result));
    return Decode(file.bytes);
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
