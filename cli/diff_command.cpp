/*
 * Compares two skin files and reports the differences as text lines or as one JSON object. RunDiff
 * reads both skins, flattens their parameters into two parallel lists and compares these entry by
 * entry, then passes each picture slot to DiffPicture. Both results are gathered before anything
 * is printed, so the text output, the JSON output and the exit code all rest on the same two
 * lists. The helpers between them turn a change into words or JSON.
 */
#include "cli_parser.h"
#include "commands.h"
#include "json_output.h"
#include "skin_data.h"
#include "skin_fields_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Holds references, not copies: both leaves belong to the lists fieldsA and fieldsB in RunDiff,
// which must outlive every FieldChange and must not grow or move while one exists.
struct FieldChange {
    const FieldLeaf& a;
    const FieldLeaf& b;
};

enum class PictureChange { Added, Removed, Resized, PixelsChanged, Undecodable };

struct PictureDiff {
    SkinPicture slot;
    PictureChange change;
    // An absent picture has the invalid size that QSize() makes, -1 by -1, which SizeJson turns
    // into null.
    QSize sizeA, sizeB;
    // Counted only for PixelsChanged; for the other kinds it stays 0 and is left out of the JSON.
    qint64 pixelsChanged = 0;
};

QSize SizeOf(const Picture* picture) {
    return picture ? QSize(picture->Width(), picture->Height()) : QSize();
}

// Pixels that differ in straight alpha; fully transparent pixels count as equal whatever their
// colour channels hold.
qint64 ChangedPixels(const QImage& a, const QImage& b) {
    // Format_ARGB32 stores one QRgb per pixel with colours not multiplied by alpha, which is what
    // lets the rows below be read as QRgb arrays whatever format the pictures came in.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 changed = 0;
    // The bounds come from x alone, so both images must have the same size; DiffPicture compares
    // the sizes before it calls this.
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            // One visible side is enough to count. 0x00FF0000 against 0x00000000 is equal, since
            // both alphas are 0, while 0x01000000 against 0x00000000 is a change.
            if (p[column] != q[column] && (qAlpha(p[column]) != 0 || qAlpha(q[column]) != 0))
                ++changed;
        }
    }
    return changed;
}

// Gives nullopt when there is nothing to report for the slot. The tests run from coarse to fine:
// presence, then decodability, then size, then pixels, and the first that differs names the
// change, so a pair is reported once.
std::optional<PictureDiff> DiffPicture(SkinPicture slot, const Picture* a, const Picture* b) {
    // PixelsChanged is only the starting value; the earlier exits overwrite it, and it stands when
    // the last test finds changed pixels.
    PictureDiff diff{slot, PictureChange::PixelsChanged, SizeOf(a), SizeOf(b)};
    if (!a && !b)
        return std::nullopt;
    if (!a || !b) {
        diff.change = a ? PictureChange::Removed : PictureChange::Added;
        return diff;
    }
    if (!a->HasPixels() || !b->HasPixels()) {
        // Undecodable on both sides: nothing to compare.
        if (!a->HasPixels() && !b->HasPixels())
            return std::nullopt;
        // Exactly one side lacks pixels here, as the case of both has returned. Comparing pixels
        // would need two decoded images.
        diff.change = PictureChange::Undecodable;
        return diff;
    }
    if (diff.sizeA != diff.sizeB) {
        diff.change = PictureChange::Resized;
        return diff;
    }
    diff.pixelsChanged = ChangedPixels(a->Image(), b->Image());
    if (diff.pixelsChanged == 0)
        return std::nullopt;
    return diff;
}

QString SizeText(QSize size) {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QString ChangeName(PictureChange change) {
    switch (change) {
    case PictureChange::Added:
        return QStringLiteral("added");
    case PictureChange::Removed:
        return QStringLiteral("removed");
    case PictureChange::Resized:
        return QStringLiteral("resized");
    case PictureChange::Undecodable:
        return QStringLiteral("undecodable");
    case PictureChange::PixelsChanged:
        break;
    }
    return QStringLiteral("changed");
}

QString PictureText(const PictureDiff& d) {
    // The multi-argument arg() calls below fill all places in one pass, so a "%2" inside an
    // inserted text would not be taken for a place.
    const QString name = QString::fromLatin1(kPictureNames[d.slot].slotName);
    switch (d.change) {
    case PictureChange::Added:
        return QStringLiteral("%1: added, %2").arg(name, SizeText(d.sizeB));
    case PictureChange::Removed:
        return QStringLiteral("%1: removed, was %2").arg(name, SizeText(d.sizeA));
    case PictureChange::Resized:
        return QStringLiteral("%1: resized, %2 → %3")
            .arg(name, SizeText(d.sizeA), SizeText(d.sizeB));
    case PictureChange::Undecodable:
        return QStringLiteral("%1: undecodable on one side only").arg(name);
    case PictureChange::PixelsChanged:
        break;
    }
    return QStringLiteral("%1: same size %2, %3 pixel(s) changed")
        .arg(name, SizeText(d.sizeA), QString::number(d.pixelsChanged));
}

QJsonValue SizeJson(QSize size) {
    // Only a negative width or height is invalid: a size of 0 by 0 would still be written as an
    // object.
    if (!size.isValid())
        return QJsonValue::Null;
    return QJsonObject{{"width", size.width()}, {"height", size.height()}};
}

QJsonObject DiffToJson(const std::vector<FieldChange>& fields,
                       const std::vector<PictureDiff>& pictures) {
    QJsonArray fieldList, pictureList;
    // The name is taken from side a alone, which is enough because RunDiff pairs leaves of the
    // same position.
    for (const FieldChange& change : fields)
        fieldList.append(
            QJsonObject{{"field", change.a.Name()}, {"a", change.a.value}, {"b", change.b.value}});
    for (const PictureDiff& d : pictures) {
        QJsonObject entry{{"slot", QString::fromLatin1(kPictureNames[d.slot].slotName)},
                          {"change", ChangeName(d.change)},
                          {"a", SizeJson(d.sizeA)},
                          {"b", SizeJson(d.sizeB)}};
        if (d.change == PictureChange::PixelsChanged)
            entry.insert(QStringLiteral("pixelsChanged"), d.pixelsChanged);
        pictureList.append(entry);
    }
    return {{"equal", fields.empty() && pictures.empty()},
            {"fields", fieldList},
            {"pictures", pictureList}};
}

} // namespace

int RunDiff(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tell what differs between two skin files: every record field with both values, every\n"
        "picture added, removed, resized or with changed pixels. Exit 0 when they are equal,\n"
        "1 when they differ, 2 on usage errors or a file that does not read."));
    parser.addPositionalArgument(QStringLiteral("A"), QStringLiteral("The first skin file."));
    parser.addPositionalArgument(QStringLiteral("B"), QStringLiteral("The second skin file."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print the differences as one JSON object."));
    parser.addOption(json);
    if (auto exit = ParseCommandLine(parser, QStringLiteral("diff"), arguments, 2))
        return *exit;

    const QStringList paths = parser.positionalArguments();
    CSkinData a, b;
    // An unreadable file exits with the usage code, which keeps the failure code for skins that
    // were read and differ. The || stops at the first file that fails, so B is not read after A
    // failed.
    if (!ReadSkinForCommand(a, QStringLiteral("diff"), paths[0]) ||
        !ReadSkinForCommand(b, QStringLiteral("diff"), paths[1]))
        return kExitUsage;

    const std::vector<FieldLeaf> fieldsA = FlattenParams(a.params);
    const std::vector<FieldLeaf> fieldsB = FlattenParams(b.params);
    std::vector<FieldChange> fields;
    // The lists are paired by index and the bound is that of A, so FlattenParams must give the
    // same fields in the same order for every skin.
    for (std::size_t i = 0; i < fieldsA.size(); ++i) {
        // Equality is judged by the printed text, not by the JSON value, so a field is listed only
        // when its two texts differ.
        if (fieldsA[i].text != fieldsB[i].text)
            fields.push_back({fieldsA[i], fieldsB[i]});
    }
    std::vector<PictureDiff> pictures;
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        const SkinPicture s = SkinPicture(slot);
        if (auto diff = DiffPicture(s, a.GetPicture(s), b.GetPicture(s)))
            pictures.push_back(*diff);
    }

    if (parser.isSet(json)) {
        PrintJson(QJsonDocument(DiffToJson(fields, pictures)));
    } else {
        for (const FieldChange& change : fields)
            PrintOut(
                QStringLiteral("%1: %2 → %3").arg(change.a.Name(), change.a.text, change.b.text));
        for (const PictureDiff& d : pictures)
            PrintOut(PictureText(d));
        if (fields.empty() && pictures.empty())
            PrintOut(QStringLiteral("the skins are equal"));
    }
    return fields.empty() && pictures.empty() ? kExitOk : kExitFailure;
}
