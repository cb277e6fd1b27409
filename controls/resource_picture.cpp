/*
 * Serves the program's pictures, icons and eyedropper cursor from PNG files in the Qt resources,
 * looked up by number. The loaders turn the number into a resource path and ask ResourceImage for
 * the image. That takes it from a shared map if PreloadResourcePictures has started a decode in
 * the background, waiting for the decode to finish, and otherwise reads the PNG itself. The
 * decoding thread handles QImage only; pixmaps, icons and cursors are made by the loaders in the
 * caller's thread.
 */
#include "resource_picture.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <future>

namespace {

struct ResourceEntry {
    int id;
    const char* path;
};

// Pictures drawn by resources/generate_resources.cpp and compiled in by resources/CMakeLists.txt.
constexpr ResourceEntry kPictures[] = {
    {kPictureClose, ":/qiro/pictures/close.png"},
    {kPictureCloseHot, ":/qiro/pictures/close_hot.png"},
    {kIconStatusPage, ":/qiro/pictures/icon_status_page.png"},
    {kIconHorzCandPage, ":/qiro/pictures/icon_horz_cand_page.png"},
    {kIconVertCandPage, ":/qiro/pictures/icon_vert_cand_page.png"},
    {kIconPreviewPage, ":/qiro/pictures/icon_preview_page.png"},
    {kIconOpen, ":/qiro/pictures/icon_open.png"},
    {kIconExport, ":/qiro/pictures/icon_export.png"},
    {kIconSave, ":/qiro/pictures/icon_save.png"},
    {kIconSaveAs, ":/qiro/pictures/icon_save_as.png"},
    {kIconInstall, ":/qiro/pictures/icon_install.png"},
    {kIconHelp, ":/qiro/pictures/icon_help.png"},
    {kIconAbout, ":/qiro/pictures/icon_about.png"},
    {kIconExit, ":/qiro/pictures/icon_exit.png"},
    {kEyedropperCursor, ":/qiro/cursors/eyedropper.png"},
};

constexpr int kApplicationIconSizes[] = {16, 20, 24, 32, 48};
constexpr int kDocumentIconSizes[] = {16, 48, 96, 256};

// Our own pictures are PNG: a reader that may find the format itself loads and asks every image
// plugin first.
QImage ReadResourcePng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Our pictures and the application icon, decoded once for the run.
using DecodedResources = QHash<QString, QImage>;

DecodedResources DecodeResources() {
    DecodedResources images;
    for (const ResourceEntry& entry : kPictures) {
        const QString path = QString::fromLatin1(entry.path);
        // A picture that does not decode stays a null image through the conversion and is stored
        // all the same, so later loads find the null and fail without reading the file again.
        images.insert(path, ReadResourcePng(path).convertToFormat(QImage::Format_ARGB32));
    }
    for (int size : kApplicationIconSizes) {
        const QString path = ResourceIconPath(kApplicationIcon, size);
        images.insert(path, ReadResourcePng(path));
    }
    return images;
}

std::shared_future<DecodedResources>& PreloadedResources() {
    // Invalid until a preload assigns it, which is how ResourceImage tells whether there is a
    // decode to wait for.
    static std::shared_future<DecodedResources> decoded;
    return decoded;
}

// The picture at `path`, from the preloaded ones once they are being decoded.
QImage ResourceImage(const QString& path) {
    if (const std::shared_future<DecodedResources>& decoded = PreloadedResources();
        decoded.valid()) {
        // Blocks until the whole set is decoded. Paths outside the set, such as the document
        // icons, are not in the map and are read below.
        const DecodedResources& images = decoded.get();
        if (const auto found = images.constFind(path); found != images.cend())
            return *found;
    }
    return ReadResourcePng(path);
}

} // namespace

void PreloadResourcePictures() {
    // A valid future means the decode was already started, so a repeated call starts no second
    // one.
    if (!PreloadedResources().valid())
        PreloadedResources() = std::async(std::launch::async, DecodeResources).share();
}

QString ResourcePicturePath(int id) {
    for (const ResourceEntry& entry : kPictures) {
        if (entry.id == id)
            return QString::fromLatin1(entry.path);
    }
    return {};
}

int LoadResourcePicture(int id, PicturePtr& picture, int type) {
    // Cleared first, so that each failing return below leaves the caller with an empty picture.
    picture.reset();
    const QString path = ResourcePicturePath(id);
    // The eyedropper shares the path table but is no picture for this function;
    // LoadEyedropperCursor loads it.
    if (type != kPictureResourceType || path.isEmpty() || id == kEyedropperCursor)
        return 0;
    QImage image = ResourceImage(path);
    if (image.isNull())
        return 0;
    picture = std::make_unique<Picture>(std::move(image));
    return 1;
}

std::span<const int> ResourceIconSizes(int id) {
    if (id == kApplicationIcon)
        return kApplicationIconSizes;
    if (id == kDocumentIcon)
        return kDocumentIconSizes;
    return {};
}

QString ResourceIconPath(int id, int size) {
    if (id == kApplicationIcon)
        return QStringLiteral(":/qiro/icons/application_%1.png").arg(size);
    if (id == kDocumentIcon)
        return QStringLiteral(":/qiro/icons/document_%1.png").arg(size);
    return {};
}

QIcon LoadResourceIcon(int id) {
    QIcon icon;
    for (int size : ResourceIconSizes(id)) {
        const QImage image = ResourceImage(ResourceIconPath(id, size));
        // A size that does not decode is left out, and the icon keeps the others.
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QCursor LoadEyedropperCursor() {
    const QPixmap pixmap =
        QPixmap::fromImage(ResourceImage(ResourcePicturePath(kEyedropperCursor)));
    if (pixmap.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(pixmap, 7, 24);
}
