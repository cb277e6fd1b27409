#include "field_rules.h"

#include "file_replace.h"
#include "skin_data.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

PictureTextResult ApplyPictureText(CSkinData& skin, SkinPicture slot, const QString& fieldText,
                                   QString* why) {
    const QString text = fieldText.left(kFieldTextLimit);
    if (text.isEmpty()) {
        skin.ClearPicture(slot);
        return PictureTextResult::Emptied;
    }
    if (IsSkinPictureName(text))
        return PictureTextResult::Kept;
    // While a path is being typed it names no file for most keystrokes: the slot keeps what
    // it holds until the text names a readable picture. A folder, FIFO or device at the name
    // is no picture file either.
    FileReadResult read = FileReadResult::Ok;
    PicturePtr picture = Picture::DecodeFile(text, &read);
    if (read == FileReadResult::NoSuchFile || read == FileReadResult::NotRegularFile)
        return PictureTextResult::Missing;
    // A file that does not decode would sit in the slot as a picture without pixels, which
    // draws nothing and cannot be saved.
    if (!picture || !picture->HasPixels()) {
        if (why)
            *why = picture ? picture->Problem() : DescribeFileRead(read);
        return PictureTextResult::Unreadable;
    }
    skin.PutPicture(slot, std::move(picture));
    return PictureTextResult::Loaded;
}

QString PictureTextProblem(PictureTextResult result, bool slotHolds, const QString& why) {
    const QString slot = (slotHolds ? QStringLiteral("皮肤中仍是原来的图片。")
                                    : QStringLiteral("皮肤中没有这张图片。")) +
                         (why.isEmpty() ? QString() : QStringLiteral("\n原因：") + why);
    switch (result) {
    case PictureTextResult::Missing:
        return QStringLiteral("找不到该文件，") + slot;
    case PictureTextResult::Unreadable:
        return QStringLiteral("该文件不是可读取的图片，") + slot;
    default:
        return {};
    }
}

int ReadIntField(const SkinParams& params, IntField field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&params) + field.offset;
    if (field.bytes == 1)
        return *bytes;
    int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void WriteIntField(SkinParams& params, IntField field, int value) {
    auto* bytes = reinterpret_cast<unsigned char*>(&params) + field.offset;
    if (field.bytes == 1) {
        *bytes = static_cast<unsigned char>(value);
        return;
    }
    const int32_t stored = value;
    std::memcpy(bytes, &stored, sizeof stored);
}

uint32_t ReadColourField(const SkinParams& params, ColourField field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&params) + field.offset;
    if (field.packedIndex >= 0) {
        CandStyle style;
        std::memcpy(&style, bytes, sizeof style);
        return GetStyleColor(style, field.packedIndex);
    }
    uint32_t colour = 0;
    std::memcpy(&colour, bytes, sizeof colour);
    return colour;
}

void WriteColourField(SkinParams& params, ColourField field, uint32_t colour) {
    auto* bytes = reinterpret_cast<unsigned char*>(&params) + field.offset;
    if (field.packedIndex >= 0) {
        CandStyle style;
        std::memcpy(&style, bytes, sizeof style);
        SetStyleColor(style, field.packedIndex, colour);
        std::memcpy(bytes, &style, sizeof style);
        return;
    }
    std::memcpy(bytes, &colour, sizeof colour);
}

float DecimalFromText(const QString& text) {
    // strtod with the "C" locale reads exactly what atof reads in a C program; the user's
    // locale (which Qt installs) would take "1,5" as one and a half.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const QByteArray bytes = text.left(kFieldTextLimit).toUtf8();
    const double value = strtod_l(bytes.constData(), nullptr, cLocale);
    // Converting a double beyond a float's range is undefined; keep the largest float.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(value);
}

QString DecimalText(float value) {
    // As printf's "%.2f" in the "C" locale: correctly rounded, always a decimal point (which
    // the decimal rule reads back). A value that two decimals do not carry shows in full, so
    // that the field shows what is stored.
    char text[512];
    auto result =
        std::to_chars(text, text + sizeof text, double(value), std::chars_format::fixed, 2);
    const QString rounded = QString::fromLatin1(text, result.ptr - text);
    if (std::isnan(value) || DecimalFromText(rounded) == value)
        return rounded;
    result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, result.ptr - text);
}

QPoint StatusBarOrigin(QSize client, QSize background) {
    return {(client.width() - background.width()) / 2, (client.height() - background.height()) / 2};
}

const SkinRect& StatusButtonRect(const SkinParams& params, StatusButtonHit hit) {
    switch (hit) {
    case StatusButtonHit::Shape:
        return params.shapeButtonRect;
    case StatusButtonHit::Symbol:
        return params.symbolButtonRect;
    default:
        return params.langButtonRect;
    }
}

StatusButtonHit HitStatusButton(const SkinParams& params, QPoint origin, QPoint point) {
    auto inside = [&](const SkinRect& r) {
        // 64-bit sums: rectangles from a damaged file may reach the int32 limits.
        const int64_t left = int64_t(r.x) + origin.x(), top = int64_t(r.y) + origin.y();
        return point.x() >= left && point.x() < left + r.cx && point.y() >= top &&
               point.y() < top + r.cy;
    };
    for (StatusButtonHit hit :
         {StatusButtonHit::Language, StatusButtonHit::Shape, StatusButtonHit::Symbol}) {
        if (inside(StatusButtonRect(params, hit)))
            return hit;
    }
    return StatusButtonHit::None;
}

void ApplyStatusClick(StatusButtonStates& states, StatusButtonHit hit) {
    switch (hit) {
    case StatusButtonHit::Language:
        states.language = states.language < 3 ? states.language + 1 : 0;
        break;
    case StatusButtonHit::Shape:
        states.shape = !states.shape;
        break;
    case StatusButtonHit::Symbol:
        states.symbol = !states.symbol;
        break;
    case StatusButtonHit::None:
        break;
    }
}
