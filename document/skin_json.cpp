/*
 * Turns a skin into a JSON object for reading by people and tools. SkinToJson adds the picture
 * facts to the record, which ParamsToJson produces by sending a JsonWriter through the shared
 * field lists, so keys follow those lists.
 */
#include "skin_json.h"

#include "skin_data.h"
#include "skin_params_fields.h"

#include <QJsonArray>

#include <charconv>

namespace {

// The shortest decimal that reads back to the same float, carried in a double; Qt writes a
// double in its shortest form, so 0.1f appears as 0.1 and not as 0.10000000149011612.
double ShortestDecimal(float value) {
    char text[32];
    // to_chars writes no NUL; result.ptr marks the end for the parse back.
    const auto result = std::to_chars(text, text + sizeof text, value);
    double decimal = 0;
    std::from_chars(text, result.ptr, decimal);
    return decimal;
}

QJsonObject CandStyleToJson(const CandStyle& style) {
    return {
        {"selectBox", style.selectBox},
        {"numberColor", qint64(GetStyleColor(style, NumberColorIndex))},
        {"candColor", qint64(GetStyleColor(style, CandColorIndex))},
        {"suffixColor", qint64(GetStyleColor(style, SuffixColorIndex))},
        {"selectBoxColor", qint64(GetStyleColor(style, SelectBoxColorIndex))},
        {"selectedColor", qint64(GetStyleColor(style, SelectedColorIndex))},
        {"itemHeight", ShortestDecimal(style.itemHeight)},
        {"itemSpacing", ShortestDecimal(style.itemSpacing)},
    };
}

// Writes one nesting level into the object it refers to. The order of the branches matters:
// CandStyle is also a sub-record and would otherwise be walked as raw fields, losing its colours,
// and the 32-unit text is also an array and would be skipped.
struct JsonWriter {
    QJsonObject& object;

    template <class T> void operator()(const char* name, const T& field) {
        const QString key = QString::fromLatin1(name);
        if constexpr (std::is_same_v<T, CandStyle>) {
            object.insert(key, CandStyleToJson(field));
        } else if constexpr (SkinSubRecord<T>) {
            QJsonObject child;
            // The child gets its own writer and is filled before insertion, because insert stores
            // a copy.
            VisitFields(field, JsonWriter{child});
            object.insert(key, child);
        } else if constexpr (std::is_same_v<T, char16_t[32]>) {
            object.insert(key, TextOf(field));
        } else if constexpr (std::is_array_v<T>) {
            // reserved bytes carry nothing
        } else if constexpr (std::is_same_v<T, float>) {
            object.insert(key, ShortestDecimal(field));
        } else {
            // 64 bits hold both signed coordinates and full unsigned 32-bit values unchanged.
            object.insert(key, qint64(field));
        }
    }
};

} // namespace

QJsonObject ParamsToJson(const SkinParams& params) {
    QJsonObject object;
    VisitFields(params, JsonWriter{object});
    return object;
}

QJsonObject SkinToJson(const CSkinData& skin) {
    QJsonArray sizes;
    for (uint32_t size : skin.pictureSizes)
        sizes.append(qint64(size));
    QJsonObject pictures;
    // Goes by slot, while pictureSizes goes by blob number, so positions in the two do not
    // correspond. Empty slots are left out.
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        if (const Picture* picture = skin.GetPicture(SkinPicture(slot))) {
            pictures.insert(QString::fromLatin1(kPictureNames[slot].slotName),
                            QJsonObject{{"width", picture->Width()}, {"height", picture->Height()}});
        }
    }
    return {
        {"params", ParamsToJson(skin.params)},
        {"pictureSizes", sizes},
        {"pictures", pictures},
        {"complete", skin.IsComplete() != 0},
    };
}
