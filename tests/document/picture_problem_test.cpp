// Why a picture did not decode, as qiro-skin check and info show it, and libpng kept off
// standard error.

#include "picture.h"
#include "png_fixtures.h"
#include "test_skins.h"

#include <gtest/gtest.h>

namespace {

// A PNG of 6 × 4 pixels with one byte of its compressed pixels changed.
QByteArray DamagedPng() {
    QByteArray png = SolidPicture(6, 4, Qt::red)->EncodePng();
    const qsizetype idat = png.indexOf("IDAT");
    // The chunk's type name takes four bytes and the zlib header two, so +6 is the first byte of
    // the deflate data. XOR with a nonzero value is sure to change it, and the chunk's length
    // still fits the file, so this is damage and not truncation.
    png[idat + 6] = char(png[idat + 6] ^ 0x5A);
    return png;
}

TEST(PictureProblem, EachUndecodablePictureSaysWhy) {
    const QByteArray good = SolidPicture(6, 4, Qt::red)->EncodePng();
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 maxPixelBytes;
        QString problemStart;
    };
    const qint64 oneMiB = 1024 * 1024;
    // 13732.9 MiB is 60000 × 60000 × 4 bytes; 256 MiB are allowed in that case so that the 64 MiB
    // limit for one picture is the one reported. 1024 × 512 × 4 bytes is 2 MiB, under that limit
    // but over the 1 MiB passed in.
    const Case cases[] = {
        {"a picture", good, oneMiB, QString()},
        {"no picture at all", "plain words", oneMiB,
         QStringLiteral("not a picture in a format that can be read")},
        {"damaged pixels", DamagedPng(), oneMiB, QStringLiteral("damaged PNG data (")},
        {"no pixel data behind the header", PngDeclaringSize(4, 4), oneMiB,
         QStringLiteral("damaged PNG data (")},
        {"too little pixel data", PngDeclaringSizeWithData(4, 4), oneMiB,
         QStringLiteral("damaged PNG data (")},
        {"cut short", good.left(good.indexOf("IDAT") + 10), oneMiB,
         QStringLiteral("truncated PNG data (a chunk runs past the end)")},
        {"too large for one picture", PngDeclaringSizeWithData(60000, 60000), 256 * oneMiB,
         QStringLiteral("60000 × 60000 pixels would take 13732.9 MiB, more than the 64.0 MiB "
                        "one picture may take")},
        {"past what is left", PngDeclaringSizeWithData(1024, 512), oneMiB,
         QStringLiteral("1024 × 512 pixels would take 2.0 MiB, more than the 1.0 MiB left of "
                        "what the pictures together may take")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PicturePtr picture = Picture::Decode(c.bytes, c.maxPixelBytes);
        EXPECT_EQ(picture->HasPixels(), c.problemStart.isEmpty());
        EXPECT_TRUE(picture->Problem().startsWith(c.problemStart))
            << picture->Problem().toStdString();
        // Any text starts with an empty string, so the check above proves nothing for the good
        // picture; this one requires its problem to be empty and the others' not to be.
        EXPECT_EQ(picture->Problem().isEmpty(), c.problemStart.isEmpty());
    }
}

TEST(PictureProblem, LibpngPrintsNothingOnStandardError) {
    // The capture redirects the process's standard error itself, so text printed by a C library is
    // caught as well.
    testing::internal::CaptureStderr();
    const PicturePtr damaged = Picture::Decode(DamagedPng());
    const PicturePtr headerOnly = Picture::Decode(PngDeclaringSize(4, 4));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(damaged->HasPixels());
    EXPECT_FALSE(headerOnly->HasPixels());
    EXPECT_EQ(printed, "");
    // The reason is the decode's own, not left over from an earlier one.
    EXPECT_TRUE(Picture::Decode("plain words")->Problem().startsWith(QStringLiteral("not a")));
}

} // namespace
