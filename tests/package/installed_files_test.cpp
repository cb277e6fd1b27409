// The staged install the package is made of (DESTDIR, prefix /usr): the icons in every size of
// the hicolor theme, the scalable ones drawing what the pictures show, the AppStream metainfo
// with this version, and a desktop entry that starts the installed editor.

#include "pixel_checks.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#ifdef QIRO_WITH_SVG
#include <QSvgRenderer>
#endif

#include <gtest/gtest.h>

namespace {

// One staged tree is installed for the whole suite and shared by its tests, which only read it. A
// test that changed a file in it would change what the later ones see.
class InstalledFiles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        stage = new QTemporaryDir;
        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DESTDIR"), stage->path());
        install.setProcessEnvironment(environment);
        install.start(QStringLiteral(QIRO_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(QIRO_BUILD_DIR),
                       QStringLiteral("--prefix"), QStringLiteral("/usr")});
        install.waitForFinished(120000);
        // The exit code means something only for a process that ended by itself, so a crash is
        // ruled out first.
        installed = install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
        if (!installed)
            std::fprintf(stderr, "%s\n", install.readAllStandardError().constData());
    }
    // Deleting the QTemporaryDir also removes the staged tree from the disk.
    static void TearDownTestSuite() {
        delete stage;
        stage = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so after a failed install each
    // test fails here instead of reading a tree that is not there.
    void SetUp() override { ASSERT_TRUE(installed); }

    static QString Path(const QString& relative) {
        return stage->path() + QStringLiteral("/usr/") + relative;
    }

    // A file that cannot be opened gives an empty text, which then fails the caller's own check:
    // empty text is no XML document and contains no Exec line.
    static QString Text(const QString& relative) {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static inline QTemporaryDir* stage = nullptr;
    static inline bool installed = false;
};

// Paths below a size folder, without the extension, so that one entry serves both the PNG files
// and the scalable SVG.
const QString kIcons[] = {QStringLiteral("apps/qiro-skin-editor"),
                          QStringLiteral("mimetypes/application-x-vozuvadi")};

TEST_F(InstalledFiles, IconsInEveryHicolorSize) {
    for (const QString& icon : kIcons) {
        for (int size : {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}) {
            // The first arg() fills both places of %1, the second fills %2: 16 gives
            // "16x16/apps/qiro-skin-editor.png".
            const QString path =
                QStringLiteral("share/icons/hicolor/%1x%1/%2.png").arg(size).arg(icon);
            const QImage image(Path(path));
            // A missing or unreadable file loads as a null image of size 0 x 0, so this also
            // checks that the picture exists.
            EXPECT_EQ(image.size(), QSize(size, size)) << path.toStdString();
        }
    }
    // Nothing of a cache tool's output: the package's triggers make the system's caches.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("share/icons/hicolor/icon-theme.cache"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("share/mime/mime.cache"))));
}

#ifdef QIRO_WITH_SVG
TEST_F(InstalledFiles, ScalableIconsDrawWhatThePicturesShow) {
    for (const QString& icon : kIcons) {
        QSvgRenderer svg(Path(QStringLiteral("share/icons/hicolor/scalable/%1.svg").arg(icon)));
        ASSERT_TRUE(svg.isValid()) << icon.toStdString();
        QImage drawn(256, 256, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory; without the fill, whatever the SVG leaves
        // unpainted would be compared as noise.
        drawn.fill(Qt::transparent);
        {
            // The block ends the painter before the image it paints on is replaced by its
            // converted copy.
            QPainter painter(&drawn);
            svg.render(&painter);
        }
        drawn = drawn.convertToFormat(QImage::Format_ARGB32);
        const QImage picture =
            QImage(Path(QStringLiteral("share/icons/hicolor/256x256/%1.png").arg(icon)))
                .convertToFormat(QImage::Format_ARGB32);
        // Fatal, because the loops below read 256 x 256 pixels from both images; a missing PNG has
        // size 0 x 0 and stops here.
        ASSERT_EQ(picture.size(), drawn.size());
        // Two renderers: edges may differ in coverage, the drawing may not.
        int apart = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (ChannelDistance(drawn.pixel(x, y), QColor::fromRgba(picture.pixel(x, y))) > 48)
                    ++apart;
            }
        }
        // 256 * 256 / 100 is 655 in whole numbers, so at most 654 pixels, just under one percent,
        // may be apart.
        EXPECT_LT(apart, 256 * 256 / 100) << icon.toStdString();
    }
}
#endif

TEST_F(InstalledFiles, MetainfoNamesTheEntryTheTypeTheBinariesAndThisRelease) {
    const QStringList files = QDir(Path(QStringLiteral("share/metainfo")))
                                  .entryList({QStringLiteral("*.metainfo.xml")}, QDir::Files);
    // Fatal, since files.front() below needs an entry; a second metainfo file would also leave
    // open which one is meant.
    ASSERT_EQ(files.size(), 1);
    QDomDocument metainfo;
    ASSERT_TRUE(metainfo.setContent(Text(QStringLiteral("share/metainfo/") + files.front())));
    const QDomElement component = metainfo.documentElement();
    EXPECT_EQ(files.front(), component.firstChildElement(QStringLiteral("id")).text() +
                                 QStringLiteral(".metainfo.xml"));
    EXPECT_EQ(component.firstChildElement(QStringLiteral("launchable")).text(),
              QStringLiteral("Vozuvadi.desktop"));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("share/applications/Vozuvadi.desktop"))));
    const QDomElement provides = component.firstChildElement(QStringLiteral("provides"));
    EXPECT_EQ(provides.firstChildElement(QStringLiteral("mediatype")).text(),
              QStringLiteral("application/x-vozuvadi"));
    QStringList binaries;
    for (QDomElement binary = provides.firstChildElement(QStringLiteral("binary"));
         !binary.isNull(); binary = binary.nextSiblingElement(QStringLiteral("binary"))) {
        binaries << binary.text();
        EXPECT_TRUE(QFile::exists(Path(QStringLiteral("bin/") + binary.text())))
            << binary.text().toStdString();
    }
    // The loop above passes when no binary is listed at all; this makes sure that at least the
    // command line tool is.
    EXPECT_TRUE(binaries.contains(QStringLiteral("qiro-skin")));
    // Only the first release element is read, so the entry of the version being built has to stand
    // at the top of the list.
    const QDomElement release = component.firstChildElement(QStringLiteral("releases"))
                                    .firstChildElement(QStringLiteral("release"));
    EXPECT_EQ(release.attribute(QStringLiteral("version")), QStringLiteral(QIRO_VERSION));
    // Each screenshot is a picture of the repository's docs/ folder.
    const QDomNodeList images = component.elementsByTagName(QStringLiteral("image"));
    ASSERT_GT(images.size(), 0);
    for (int i = 0; i < images.size(); ++i) {
        const QString url = images.at(i).toElement().text();
        // Keeps the part from "docs/" on: "…/docs/a.png" becomes "docs/a.png". Without "/docs/"
        // the index is -1, the whole address is kept, and the check below finds no such file.
        const QString inRepository = url.mid(url.indexOf(QStringLiteral("/docs/")) + 1);
        EXPECT_TRUE(QFile::exists(qEnvironmentVariable("QIRO_SOURCE_DIR") + QLatin1Char('/') +
                                  inRepository))
            << url.toStdString();
    }
}

TEST_F(InstalledFiles, DesktopEntryStartsTheInstalledEditorWithTheFile) {
    // The line breaks on both sides make this match the whole line, so further arguments or
    // another path before the program would fail. %f stands for a single file.
    EXPECT_TRUE(Text(QStringLiteral("share/applications/Vozuvadi.desktop"))
                    .contains(QStringLiteral("\nExec=\"/usr/bin/qiro-skin-editor\" %f\n")));
    for (const char* file :
         {"share/man/man1/qiro-skin.1.gz", "share/man/man1/qiro-skin-editor.1.gz",
          "share/bash-completion/completions/qiro-skin", "share/doc/qiro-skin-editor/copyright",
          "share/mime/packages/Vozuvadi.xml"})
        EXPECT_TRUE(QFile::exists(Path(QString::fromLatin1(file)))) << file;
}

} // namespace
