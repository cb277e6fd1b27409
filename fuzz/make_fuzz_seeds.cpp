// Writes the seed corpus of the fuzz targets: the bundled sample skin, small skins drawn here
// and hand-made variants of them (a short size table, trailing bytes, a blob cut short, blobs
// in other formats or undecodable, values that trip lint rules at the ends of their ranges,
// texts that theme.conf must quote), and small pictures in every format Qt writes.
//
//   make-fuzz-seeds SAMPLE.ims OUTPUT_FOLDER     writes OUTPUT_FOLDER/skin and /picture
#include "fuzz_support.h"
#include "skin_data.h"
#include "skin_file.h"

#ifdef QIRO_HAVE_CONFIG_RECORD
#include "config_record.h"
#endif

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <array>
#include <cstdio>
#include <limits>

namespace {

using Blobs = std::array<QByteArray, kPictureCount>; // indexed by blob number

// The pixel at (0, 0) takes b, since its coordinate sum is even, and its right and lower
// neighbours take a. Format_ARGB32 keeps alpha unmultiplied, so a half-transparent colour is
// stored exactly as given.
QImage Checker(int width, int height, QRgb a, QRgb b) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? a : b);
    return image;
}

// An empty result means that Qt could not write the format. As a picture seed it is skipped by
// WriteSeeds; as a skin blob it becomes an entry of size zero in the table.
QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// One colour is opaque and the other has alpha 90, so the picture needs an alpha channel. The
// shade tells the blobs apart; qRgba keeps only its low eight bits.
QByteArray Png(int width, int height, int shade) {
    return Encode(Checker(width, height, qRgba(shade, 40, 200, 255), qRgba(9, shade, 9, 90)),
                  "png");
}

// The record that the other parameter sets start from: defaults for 96 dpi with some flags and
// placements switched on. p refers into the local skin, so the return copies the record out before
// the skin is destroyed.
SkinParams SeedParams() {
    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    SkinParams& p = skin.params;
    p.flags = HorzBackTile | HorzFG1Left | VertFG2Top;
    p.horzPageButtonPlace = 1;
    p.vertCodePlace = 1;
    p.horzStyle.selectBox = 2;
    SetText(p.nameText.text, QStringLiteral("种子"));
    SetText(p.versionText.text, QStringLiteral("1"));
    return p;
}

// Header, `tableEntries` sizes and the blobs they list, as the reader expects them.
QByteArray Assemble(const SkinParams& params, const Blobs& blobs,
                    std::size_t tableEntries = kPictureCount) {
    const SkinParamsBytes record = SerializeParams(params);
    QByteArray file(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
    // A smaller tableEntries shortens both the table and the blobs behind it, so the two still
    // agree. It must not exceed kPictureCount, the length of the array indexed here.
    for (std::size_t blob = 0; blob < tableEntries; ++blob) {
        const auto size = uint32_t(blobs[blob].size());
        // Sizes go out as four bytes, lowest first, whatever the host's byte order: 300 is 0x012C
        // and becomes 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            file.append(char((size >> (8 * i)) & 0xFF));
    }
    // The blobs follow in table order without padding, so each one starts where the sizes before
    // it add up to.
    for (std::size_t blob = 0; blob < tableEntries; ++blob)
        file.append(blobs[blob]);
    return file;
}

// The status bar and one candidate window are the least that SavedCopyShouldRead in the reader
// checks accepts. The other blobs stay empty and are listed with size zero.
Blobs MinimalBlobs() {
    Blobs blobs;
    blobs[BlobOfSlot(Status)] = Png(6, 3, 10);
    blobs[BlobOfSlot(HorzCand)] = Png(4, 4, 20);
    return blobs;
}

// Widths cycle through 2, 3 and 4, so neighbouring blobs differ in size as well as colour: blob 4
// is 3 by 2 with shade 36. A blob read at the wrong offset or into the wrong slot therefore shows.
Blobs EveryPictureBlobs() {
    Blobs blobs;
    for (std::size_t blob = 0; blob < kPictureCount; ++blob) {
        // The preview stays empty because a save must not keep it; preview_blob.ims covers a file
        // that has one.
        if (kBlobOrder[blob] != Preview)
            blobs[blob] = Png(2 + int(blob % 3), 2, int(blob * 9));
    }
    return blobs;
}

// Values at the ends of their ranges and faults for most lint rules: margins that leave nothing
// to stretch or add up past an int, overlapping and far-off status rectangles, page button
// pictures lower than wide and placed, a foreground over the whole window, texts far outside
// the preview, candidate colours on their own background.
SkinParams LintFaultParams() {
    SkinParams p = SeedParams();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Adding 1 to the largest int32_t no longer fits, so a sum of these margins has to be made in
    // a wider type.
    p.horzBackMargins = {kMax, 1, 1, 1};
    p.vertBackMargins = {2, kMin, 2, 2};
    p.logoRect = {kMax, 0, kMax, 2};
    // This rectangle and the next overlap whether the last two numbers are taken as a size or as
    // the far corner.
    p.langButtonRect = {0, 0, 3, 3};
    p.shapeButtonRect = {1, 1, 3, 3};
    p.menuButtonRect = {kMin, kMin, 5, 5};
    // Overrides the 1 that SeedParams set.
    p.horzPageButtonPlace = 0;
    p.vertTextMargins = {kMin, 0, 0, kMax};
    p.previewHorzPos = {kMax, kMax};
    p.previewVertPos = {kMin, 3};
    p.nameText.x = kMax;
    SetText(p.infoText.text, QString(31, u'长'));
    SetStyleColor(p.horzStyle, CandColorIndex, 0xC8C828);
    return p;
}

// Texts theme.conf must quote or escape: quotes, backslashes, line breaks, leading blanks,
// the characters of its own syntax, controls and a bidirectional override.
SkinParams ExportTextParams() {
    // These texts end up in the metadata of theme.conf, where CheckTheme expects to read them back
    // unchanged.
    SkinParams p = SeedParams();
    SetText(p.nameText.text, QStringLiteral(" \"名\"\\[x]=;#\n\r.."));
    SetText(p.authorText.text, QStringLiteral("\x1b[2J\u202e作者\t"));
    // Written raw, the line break would end the value and the second line would read as a key of
    // its own.
    SetText(p.infoText.text, QStringLiteral("[InputPanel]\nNormalColor=#ff0000"));
    // The number before the dot is one more than the largest int32_t.
    SetText(p.versionText.text, QStringLiteral("v2147483648.5"));
    p.horzPageButtonPlace = 0;
    p.vertPageButtonPlace = 0;
    p.vertStyle.selectBox = 1;
    return p;
}

// Pairs of file name and content. Each variant starts from a copy of a valid blob set or file and
// changes one aspect, so the rest of it still parses as usual.
std::vector<std::pair<const char*, QByteArray>> SkinSeeds() {
    const SkinParams params = SeedParams();
    const QByteArray minimal = Assemble(params, MinimalBlobs());
    const Blobs every = EveryPictureBlobs();

    Blobs verticalOnly = MinimalBlobs();
    // The vertical entry was empty, so the swap moves the candidate picture there and leaves the
    // horizontal window without one.
    std::swap(verticalOnly[BlobOfSlot(HorzCand)], verticalOnly[BlobOfSlot(VertCand)]);
    Blobs otherFormats = every;
    otherFormats[BlobOfSlot(Logo)] = Encode(Checker(3, 3, qRgb(1, 2, 3), qRgb(4, 5, 6)), "bmp");
    // The second colour, 0, is transparent black. JPEG has no alpha channel, so that transparency
    // is lost in this blob.
    otherFormats[BlobOfSlot(SChineseButton)] = Encode(Checker(8, 8, qRgb(200, 0, 0), 0), "jpeg");
    otherFormats[BlobOfSlot(EnglishButton)] = Encode(Checker(3, 2, qRgb(0, 9, 0), 0), "xpm");
    otherFormats[BlobOfSlot(CapsLockButton)] = Encode(Checker(3, 2, qRgb(0, 9, 0), 0), "ppm");
    Blobs undecodable = every;
    // The signature is a correct PNG one but no chunk follows, so the format is recognised while
    // decoding fails.
    undecodable[BlobOfSlot(Logo)] = QByteArray("\x89PNG\r\n\x1a\n-not-a-picture", 23);
    Blobs undecodableStatus = MinimalBlobs();
    // Here the picture without pixels is the status bar, one of those a complete skin needs, so a
    // save depends on its stored bytes.
    undecodableStatus[BlobOfSlot(Status)] = QByteArray("\x89PNG\r\n\x1a\n", 8);
    Blobs withPreview = MinimalBlobs();
    withPreview[BlobOfSlot(Preview)] = Png(3, 3, 99);
    SkinParams unnamed = params;
    SetText(unnamed.nameText.text, QString());

    // blob_cut_short.ims keeps its full table while the last blob loses 7 bytes, which cuts into
    // the 12-byte IEND chunk that closes a PNG. header_only.ims likewise lists sizes with no blob
    // bytes behind them. short_table.ims is consistent in itself, with 22 entries and just those
    // blobs.
    return {
        {"minimal.ims", minimal},
        {"every_picture.ims", Assemble(params, every)},
        {"vertical_only.ims", Assemble(params, verticalOnly)},
        {"short_table.ims", Assemble(params, every, 22)},
        {"trailing_bytes.ims", minimal + QByteArray(64, '\x5a')},
        {"blob_cut_short.ims", minimal.chopped(7)},
        {"other_formats.ims", Assemble(params, otherFormats)},
        {"undecodable_blob.ims", Assemble(params, undecodable)},
        {"undecodable_status.ims", Assemble(params, undecodableStatus)},
        {"preview_blob.ims", Assemble(params, withPreview)},
        {"empty_name.ims", Assemble(unnamed, MinimalBlobs())},
        {"header_only.ims", minimal.left(qsizetype(kBlobAreaOffset))},
        {"lint_faults.ims", Assemble(LintFaultParams(), every)},
        {"export_texts.ims", Assemble(ExportTextParams(), every)},
    };
}

// One small picture with a half-transparent colour, converted to several pixel layouts before
// encoding, so that the PNG seeds differ in colour type and bit depth and not only in content.
std::vector<std::pair<const char*, QByteArray>> PictureSeeds() {
    const QImage argb = Checker(5, 4, qRgba(250, 10, 10, 128), qRgba(0, 0, 255, 255));
    return {
        {"argb.png", Encode(argb, "png")},
        {"rgb.png", Encode(argb.convertToFormat(QImage::Format_RGB32), "png")},
        {"gray.png", Encode(argb.convertToFormat(QImage::Format_Grayscale8), "png")},
        {"indexed.png", Encode(argb.convertToFormat(QImage::Format_Indexed8), "png")},
        {"deep.png", Encode(argb.convertToFormat(QImage::Format_RGBA64), "png")},
        {"mono.png", Encode(argb.convertToFormat(QImage::Format_Mono), "png")},
        {"picture.bmp", Encode(argb, "bmp")},
        {"picture.jpg", Encode(argb, "jpeg")},
        {"picture.xpm", Encode(argb, "xpm")},
        {"picture.ppm", Encode(argb, "ppm")},
        {"picture.pgm", Encode(argb, "pgm")},
        {"picture.xbm", Encode(argb, "xbm")},
        {"picture.ico", Encode(argb, "ico")},
    };
}

// Without the config record the list is empty, and WriteSeeds then only creates the folder.
std::vector<std::pair<const char*, QByteArray>> ConfigSeeds() {
#ifdef QIRO_HAVE_CONFIG_RECORD
    ImeConfigRecord record = DefaultConfigRecord();
    record.SetImcFile(QStringLiteral("Qiro.imc"));
    record.SetSkinFile(QStringLiteral("霁川蓝.ims"));
    const QByteArray full(reinterpret_cast<const char*>(record.bytes.data()),
                          qsizetype(record.bytes.size()));
    QByteArray normalised = full;
    // QByteArray copies on write, so full keeps its own value at this byte.
    normalised[qsizetype(ImeConfigRecord::kNormalisedByte)] = 10;
    return {
        {"default.cfg", full},
        {"with_tail.cfg", full + QByteArray(40, '\x7e')},
        {"short.cfg", full.left(100)},
        {"byte37_is_10.cfg", normalised},
    };
#else
    return {};
#endif
}

// Replaces files of the same name and leaves others in the folder alone. The first failure ends
// the run, with the seeds written before it still in place.
bool WriteSeeds(const QString& folder,
                const std::vector<std::pair<const char*, QByteArray>>& seeds) {
    // mkpath also succeeds when the folder already exists, so the tool can be run again over its
    // own output.
    if (!QDir().mkpath(folder))
        return false;
    for (const auto& [name, bytes] : seeds) {
        if (bytes.isEmpty())
            continue; // a format this Qt cannot write
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-fuzz-seeds SAMPLE.ims OUTPUT_FOLDER\n");
        return 2;
    }
    // Comes before any picture is encoded, because Qt looks for its image format plugins in the
    // application's library paths.
    StartQtOnce();
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile sample(QString::fromLocal8Bit(argv[1]));
    if (!sample.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make-fuzz-seeds: cannot read %s\n", argv[1]);
        return 1;
    }
    auto skins = SkinSeeds();
    // The sample goes in byte for byte, without being parsed. An empty one would be skipped like
    // any other empty seed.
    skins.emplace_back("sample.ims", sample.readAll());
    // The folders are written in this order and a failure skips the ones after it. Wrong usage
    // exits with 2, a file that cannot be read or written with 1.
    if (!WriteSeeds(output + QStringLiteral("/skin"), skins) ||
        !WriteSeeds(output + QStringLiteral("/picture"), PictureSeeds()) ||
        !WriteSeeds(output + QStringLiteral("/config"), ConfigSeeds())) {
        std::fprintf(stderr, "make-fuzz-seeds: cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
