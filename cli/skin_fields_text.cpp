/*
 * Turns a skin's parameter record into a flat list of named values and lays that list out as
 * readable text. VisitFields walks the record and calls a Flattener for each field, which either
 * adds a leaf or descends with a longer path. SkinToReadableText flattens once and then, for each
 * group, picks the leaves whose first path element the group accepts, followed by the group's
 * pictures. The text relies on leaves of one sub-record standing next to each other, as the walk
 * leaves them.
 */
#include "skin_fields_text.h"

#include "printable_name.h"
#include "skin_data.h"
#include "skin_params_fields.h"

#include <charconv>
#include <type_traits>

namespace {

// The shortest decimal that reads back to the same float, as `info --json` writes it.
QString FloatText(float value) {
    // to_chars writes no terminating zero, so the length is taken from result.ptr. The shortest
    // form of a float stays well under 32 characters.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, result.ptr - text);
}

// Goes through the text because widening the float directly would show its rounding: 0.1f would
// become 0.10000000149011612, while this gives 0.1.
double FloatValue(float value) {
    return FloatText(value).toDouble();
}

// In bit order, starting at 0x4: entry i names the bit 0x4 << i, so the order must not change and
// the loop below counts exactly these ten.
constexpr const char* kFlagNames[] = {"HorzBackTile", "VertBackTile", "HorzFG1Left", "HorzFG1Top",
                                      "HorzFG2Left",  "HorzFG2Top",   "VertFG1Left", "VertFG1Top",
                                      "VertFG2Left",  "VertFG2Top"};

// For example, 0x14 has the bits for i = 0 and i = 2 and gives "0x14 (HorzBackTile HorzFG1Left)".
// Bits without a name here, such as 0x1, show only in the hexadecimal number.
QString FlagsText(uint32_t flags) {
    QStringList names;
    for (int i = 0; i < 10; ++i) {
        if (flags & (0x4u << i))
            names << QString::fromLatin1(kFlagNames[i]);
    }
    const QString list = names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(' '));
    return QStringLiteral("0x%1 (%2)").arg(flags, 0, 16).arg(list);
}

// Decides by the field's name, since a colour and a plain number are both uint32_t. A new colour
// field has to be named accordingly to be shown as "#RRGGBB".
bool IsColorName(const char* name) {
    const QLatin1String n(name);
    return n == QLatin1String("color") || n.endsWith(QLatin1String("Color"));
}

// Record types whose numbers are short enough to share a line; their leaves get the compact mark
// that AppendCompactRecord gathers by.
template <class T>
constexpr bool kCompactRecord =
    std::is_same_v<T, SkinRect> || std::is_same_v<T, Margins> || std::is_same_v<T, PointI32>;

// The visitor passed to VisitFields. Nested visitors append to the same vector through the
// reference, which keeps record order, while each has its own copy of the path, so nothing has to
// be undone on the way back. The vector must outlive the visitor.
struct Flattener {
    std::vector<FieldLeaf>& leaves;
    QStringList parent;
    bool compact = false;

    void Leaf(const char* name, QString text, QJsonValue value) const {
        leaves.push_back({parent + QStringList{QString::fromLatin1(name)}, std::move(text),
                          std::move(value), compact});
    }

    void Color(const char* name, uint32_t color) const {
        // qint64 holds every uint32_t value; as an int, 0xFFFFFFFF would come out as -1.
        Leaf(name, ColorText(color), qint64(color));
    }

    // Written out by hand, as the colours are fetched with GetStyleColor and not visited as
    // fields. A field added to CandStyle appears in the output only after it is added here.
    void Style(const CandStyle& style) const {
        Leaf("selectBox", QString::number(style.selectBox), style.selectBox);
        Color("numberColor", GetStyleColor(style, NumberColorIndex));
        Color("candColor", GetStyleColor(style, CandColorIndex));
        Color("suffixColor", GetStyleColor(style, SuffixColorIndex));
        Color("selectBoxColor", GetStyleColor(style, SelectBoxColorIndex));
        Color("selectedColor", GetStyleColor(style, SelectedColorIndex));
        Leaf("itemHeight", FloatText(style.itemHeight), FloatValue(style.itemHeight));
        Leaf("itemSpacing", FloatText(style.itemSpacing), FloatValue(style.itemSpacing));
    }

    // The order of the tests matters. CandStyle comes first so that Style always handles it, and
    // the 32-character text comes before the general array case, which would drop it without a
    // leaf.
    template <class T> void operator()(const char* name, const T& field) const {
        if constexpr (std::is_same_v<T, CandStyle>) {
            Flattener{leaves, parent + QStringList{QString::fromLatin1(name)}}.Style(field);
        } else if constexpr (SkinSubRecord<T>) {
            VisitFields(field, Flattener{leaves, parent + QStringList{QString::fromLatin1(name)},
                                         kCompactRecord<T>});
        } else if constexpr (std::is_same_v<T, char16_t[32]>) {
            // The file's text reaches a terminal: what could move the cursor or reorder the line
            // is shown escaped (JSON escapes it by itself).
            const QString text = TextOf(field);
            Leaf(name, QLatin1Char('"') + PrintableName(text) + QLatin1Char('"'), text);
        } else if constexpr (std::is_array_v<T>) {
            // reserved bytes carry nothing
        } else if constexpr (std::is_same_v<T, float>) {
            Leaf(name, FloatText(field), FloatValue(field));
        } else if constexpr (std::is_same_v<T, uint32_t>) {
            // `flags` is a uint32_t like the colours and counts, and only its name tells it apart.
            if (QLatin1String(name) == QLatin1String("flags"))
                Leaf(name, FlagsText(field), qint64(field));
            else if (IsColorName(name))
                Color(name, field);
            else
                Leaf(name, QString::number(field), qint64(field));
        } else {
            Leaf(name, QString::number(field), qint64(field));
        }
    }
};

// These four tests see the first path element only, so a whole sub-record goes to one page with
// its parent's name. A top-level field that none of them accepts is still in FlattenParams but not
// in the readable text.
bool StatusField(const QString& name) {
    return name.endsWith(QLatin1String("Rect"));
}
bool HorzField(const QString& name) {
    return name.startsWith(QLatin1String("horz"));
}
bool VertField(const QString& name) {
    return name.startsWith(QLatin1String("vert"));
}
bool PreviewField(const QString& name) {
    return name.startsWith(QLatin1String("preview")) || name.endsWith(QLatin1String("Text"));
}

constexpr SkinPicture kStatusPictures[] = {
    Status,        Logo,           SChineseButton,  TChineseButton,
    EnglishButton, CapsLockButton, FullShapeButton, HalfShapeButton,
    CSymbolButton, ESymbolButton,  SoftkbButton,    ConfigButton};
constexpr SkinPicture kHorzPictures[] = {HorzCand,  HorzFGImage1, HorzFGImage2, HPrevPage,
                                         HNextPage, HHomePage,    HEndPage};
constexpr SkinPicture kVertPictures[] = {VertCand,  VertFGImage1, VertFGImage2, VPrevPage,
                                         VNextPage, VHomePage,    VEndPage};
constexpr SkinPicture kPreviewPictures[] = {Preview};

// A group with flagBits 0 prints no flags line. The two candidate groups list their own bits, so
// the same flags value is shown split between them.
const FieldGroup kGroups[] = {
    {"状态栏设置", "status bar", 0, StatusField, kStatusPictures},
    {"横排候选栏设置", "horizontal candidate window",
     HorzBackTile | HorzFG1Left | HorzFG1Top | HorzFG2Left | HorzFG2Top, HorzField, kHorzPictures},
    {"竖排候选栏设置", "vertical candidate window",
     VertBackTile | VertFG1Left | VertFG1Top | VertFG2Left | VertFG2Top, VertField, kVertPictures},
    {"预览图设置", "preview and skin information", 0, PreviewField, kPreviewPictures},
};

QString Indent(qsizetype depth) {
    return QString(2 * depth, u' ');
}

// The numbers of a small record from leaves[first] on, as one line; gives the index after them.
std::size_t AppendCompactRecord(QString& out, const std::vector<FieldLeaf>& leaves,
                                std::size_t first) {
    // The leaf at `first` must be compact: the loop then takes at least that one, which is what
    // moves the caller on. Comparing parents keeps two neighbouring records apart. Leaves r.left 4
    // and r.top 3 give "  r: left 4, top 3".
    const QStringList parent = leaves[first].path.mid(0, leaves[first].path.size() - 1);
    QStringList parts;
    std::size_t i = first;
    for (; i < leaves.size() && leaves[i].compact &&
           leaves[i].path.mid(0, leaves[i].path.size() - 1) == parent;
         ++i)
        parts << leaves[i].path.last() + QLatin1Char(' ') + leaves[i].text;
    out += Indent(parent.size()) + parent.last() + QStringLiteral(": ") +
           parts.join(QStringLiteral(", ")) + QLatin1Char('\n');
    return i;
}

void AppendFields(QString& out, const std::vector<FieldLeaf>& leaves, const FieldGroup& group,
                  uint32_t flags) {
    // A candidate page shows only its own window's bits.
    if (group.flagBits != 0)
        out += QStringLiteral("  flags: %1\n").arg(FlagsText(flags & group.flagBits));
    QStringList shownParent;
    // No step in the loop header, because a compact record uses up several leaves at once.
    for (std::size_t i = 0; i < leaves.size();) {
        const FieldLeaf& leaf = leaves[i];
        if (!group.holdsField(leaf.path.first())) {
            ++i;
            continue;
        }
        if (leaf.compact) {
            i = AppendCompactRecord(out, leaves, i);
            continue;
        }
        // Headers of the sub-records this leaf opens.
        const QStringList parent = leaf.path.mid(0, leaf.path.size() - 1);
        // Prints a header for each level that differs from the last leaf's. Cutting shownParent at
        // the changed level forces the deeper headers out again: going from a.b to c.b prints both
        // "c:" and "b:", although b is the same name.
        for (qsizetype depth = 0; depth < parent.size(); ++depth) {
            if (depth >= shownParent.size() || shownParent[depth] != parent[depth]) {
                out += Indent(depth + 1) + parent[depth] + QStringLiteral(":\n");
                shownParent = parent.mid(0, depth + 1);
            }
        }
        // Also shortens the path after a return to a shallower leaf, so entering a sub-record
        // again prints its header again.
        shownParent = parent;
        out += Indent(leaf.path.size()) + leaf.path.last() + QStringLiteral(": ") + leaf.text +
               QLatin1Char('\n');
        ++i;
    }
}

void AppendPictures(QString& out, const CSkinData& skin, const FieldGroup& group) {
    out += QStringLiteral("  pictures:\n");
    for (SkinPicture slot : group.pictures) {
        const Picture* picture = skin.GetPicture(slot);
        // Three outcomes: no picture in the slot, a picture whose data gave no pixels, shown with
        // the reason, and a usable one with its size.
        QString size = QStringLiteral("none");
        if (picture && !picture->HasPixels())
            size = QStringLiteral("present, undecodable: ") + UndecodableReason(*picture);
        else if (picture)
            size = QStringLiteral("%1 × %2").arg(picture->Width()).arg(picture->Height());
        out += QStringLiteral("    %1: %2\n")
                   .arg(QString::fromLatin1(kPictureNames[slot].slotName), size);
    }
}

} // namespace

QString UndecodableReason(const Picture& picture) {
    return picture.Problem().isEmpty() ? QStringLiteral("reason unknown")
                                       : PrintableName(picture.Problem());
}

// Red is the lowest byte, so it is taken first: 0x00336699 gives "#996633 (3368601)". The top byte
// is not part of the hexadecimal form but still counts in the number.
QString ColorText(uint32_t bgr) {
    return QStringLiteral("#%1%2%3 (%4)")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(bgr)
        .toUpper();
}

std::vector<FieldLeaf> FlattenParams(const SkinParams& params) {
    std::vector<FieldLeaf> leaves;
    VisitFields(params, Flattener{leaves, {}});
    return leaves;
}

// The span refers to a static table, so it stays valid for the whole run.
std::span<const FieldGroup> FieldGroups() {
    return kGroups;
}

QString SkinToReadableText(const CSkinData& skin) {
    QString out =
        QStringLiteral("skin \"%1\", %2\n")
            .arg(PrintableName(TextOf(skin.params.nameText.text)),
                 skin.IsComplete() ? QStringLiteral("complete") : QStringLiteral("incomplete"));
    const std::vector<FieldLeaf> leaves = FlattenParams(skin.params);
    for (const FieldGroup& group : kGroups) {
        out += QStringLiteral("%1 (%2)\n")
                   .arg(QString::fromUtf8(group.title), QString::fromLatin1(group.englishTitle));
        AppendFields(out, leaves, group, skin.params.flags);
        AppendPictures(out, skin, group);
    }
    return out;
}
