/*
 * Assembles small PNG files byte by byte, so the declared size is free of any real picture. Each
 * builder starts with the signature and IHDR, then appends further chunks and closes with IEND.
 * AppendChunk frames every chunk and takes its checksum from Crc32.
 */
#include "png_fixtures.h"

#include <array>

namespace {

// The table is computed once, on the first call, and turns eight shift steps per byte into one
// lookup.
quint32 Crc32(const QByteArray& bytes) {
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// The length counts the data alone (13 for IHDR: 4 + 4 + 5), while the checksum covers type and
// data.
void AppendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    AppendBigEndian(out, quint32(data.size()));
    QByteArray typed(type);
    typed.append(data);
    out += typed;
    AppendBigEndian(out, Crc32(typed));
}

// The signature and the IHDR chunk of an 8-bit RGBA picture.
QByteArray PngHeader(quint32 width, quint32 height) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.append(char(8)); // bit depth
    header.append(char(6)); // colour type: RGBA
    header.append(char(0)); // compression
    header.append(char(0)); // filter
    header.append(char(0)); // no interlace
    AppendChunk(png, "IHDR", header);
    return png;
}

} // namespace

QByteArray PngDeclaringSize(quint32 width, quint32 height) {
    QByteArray png = PngHeader(width, height);
    AppendChunk(png, "IEND", {});
    return png;
}

QByteArray PngDeclaringSizeWithData(quint32 width, quint32 height) {
    QByteArray png = PngHeader(width, height);
    // The explicit length 8 keeps the zero bytes, at which a plain C string would end.
    AppendChunk(png, "IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)); // zlib: nothing
    AppendChunk(png, "IEND", {});
    return png;
}
