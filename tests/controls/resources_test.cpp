/*
 * Checks resource pictures, icons and the eyedropper cursor against their drawings and against the
 * numbers, sizes and transparency the loaders should give. The first test reads files below the
 * folder named by QIRO_SOURCE_DIR, so that variable must point at the source tree; the others go
 * through the load functions. Preloading is switched on halfway through the second test, so its
 * on-demand pass has to run first and its pictures are kept for comparison.
 */
#include "pixel_checks.h"
#include "resource_drawings.h"
#include "resource_picture.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <map>

TEST(Resources, CommittedPicturesAreTheGeneratorsDrawings) {
    const QDir folder(qEnvironmentVariable("QIRO_SOURCE_DIR") + "/resources");
    for (const DrawnResource& drawn : DrawResources()) {
        const QImage committed(folder.filePath(drawn.path));
        // A wrong folder or an unreadable file gives a null image; stopping here names the path
        // instead of reporting a difference in pixels.
        ASSERT_FALSE(committed.isNull()) << drawn.path.toStdString();
        // A difference means the drawings changed without re-running generate-resources; the
        // anti-aliased edges may differ by the processor's rounding.
        EXPECT_TRUE(ImagesNear(committed, drawn.image)) << drawn.path.toStdString();
    }
}

// Decoded on demand first, then taken from the pictures preloaded for the run: the same.
TEST(Resources, PicturesLoadByNumber) {
    struct Case {
        int first, last;
        QSize size;
    };
    std::map<int, QImage> onDemand;
    for (const bool preloaded : {false, true}) {
        SCOPED_TRACE(preloaded ? "preloaded" : "decoded on demand");
        if (preloaded)
            PreloadResourcePictures();
        for (const Case& c : {Case{257, 258, {31, 29}}, Case{259, 270, {16, 16}}}) {
            for (int id = c.first; id <= c.last; ++id) {
                PicturePtr picture;
                ASSERT_EQ(LoadResourcePicture(id, picture), 1) << id;
                EXPECT_EQ(QSize(picture->Width(), picture->Height()), c.size) << id;
                EXPECT_EQ(picture->Image().format(), QImage::Format_ARGB32) << id;
                if (id >= 259) { // icons are drawn on transparency
                    EXPECT_EQ(qAlpha(picture->Image().pixel(0, 0)), 0) << id;
                }
                if (preloaded)
                    EXPECT_EQ(picture->Image(), onDemand[id]) << id;
                else
                    onDemand[id] = picture->Image();
            }
        }
    }
    PicturePtr picture;
    // Loads a picture first, so that the null check below shows a failed load clearing what the
    // pointer held.
    LoadResourcePicture(257, picture);
    EXPECT_EQ(LoadResourcePicture(271, picture), 0);
    EXPECT_EQ(picture, nullptr);
    // 257 loads without the third argument, so the 0 comes from the 255.
    EXPECT_EQ(LoadResourcePicture(257, picture, 255), 0);
    EXPECT_EQ(LoadResourcePicture(kEyedropperCursor, picture), 0);
}

TEST(Resources, IconsAndCursor) {
    const QList<QSize> application = LoadApplicationIcon().availableSizes();
    for (int size : {16, 20, 24, 32, 48})
        EXPECT_TRUE(application.contains(QSize(size, size))) << size;
    EXPECT_TRUE(LoadResourceIcon(kDocumentIcon).availableSizes().contains(QSize(256, 256)));

    const QCursor cursor = LoadEyedropperCursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(7, 24));
    const QImage image = cursor.pixmap().toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixel(7, 24), qRgb(0, 0, 0)); // the tip is the hot spot
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            // qRgb gives alpha 255, so black and white count only when opaque: a half-transparent
            // edge pixel fails, while alpha 0 passes with whatever colour.
            const bool twoColour = qAlpha(p) == 0 || p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255);
            ASSERT_TRUE(twoColour) << x << "," << y;
        }
    }
}
