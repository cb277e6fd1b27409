/*
 * Turns a lint finding into the page, control and rectangles that show it, and paints such
 * rectangles over a drawing. TargetOfFinding picks the page first, then hands the finding's field
 * name to that page's resolver. Most names become a record offset, a picture slot or a packed
 * colour index, which ControlOfRow looks for in the page's field table; a few candidate fields go
 * straight to a fixed control. The resolvers give 0 for a name they do not know.
 */
#include "finding_target.h"

#include "cand_sections.h"
#include "field_table.h"
#include "skin_edit_page.h"
#include "skin_params.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

int PageOfArea(const LintFinding& finding) {
    switch (finding.area) {
    case LintArea::StatusBar:
        return PageStatus;
    case LintArea::HorzCand:
        return PageHorzCand;
    case LintArea::VertCand:
        return PageVertCand;
    case LintArea::Preview:
        return PagePreview;
    case LintArea::Skin:
        break;
    }
    // A finding of the whole skin names the window that mends it.
    if (finding.element == QLatin1String("HorzCand"))
        return PageHorzCand;
    if (finding.element == QLatin1String("VertCand"))
        return PageVertCand;
    return 0;
}

// The index in kPictureNames is cast straight to the slot, so the order of that table must match
// SkinPicture.
std::optional<SkinPicture> SlotNamed(const QString& name) {
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        if (name == QLatin1String(kPictureNames[slot].slotName))
            return SkinPicture(slot);
    }
    return std::nullopt;
}

// The control that mends a field of the page: the first field row whose member or slot in the
// page's window `matches`; a colour is mended with its "选色" button. 0 when no row matches.
template <class Matches> int ControlOfRow(int pageId, Matches matches) {
    const FieldTable* table = FieldTableOf(pageId);
    if (!table)
        return 0;
    // The two candidate pages share one table, so this flag selects both the rows that exist in
    // the window and the column of targets compared. With the wrong column, an offset of one
    // window would miss its row.
    const bool vertical = UsesVerticalColumn(pageId);
    for (const FieldRow& row : table->rows) {
        if (row.IsField() && row.InWindow(vertical) && matches(row, row.Target(vertical)))
            return row.kind == FieldKind::Colour ? row.chooseId : row.id;
    }
    return 0;
}

int PictureControl(int pageId, SkinPicture slot) {
    return ControlOfRow(pageId, [slot](const FieldRow& row, const FieldTarget& target) {
        // The kind has to be tested too: a target that sets no slot carries the default, Status,
        // and would pass for that picture.
        return row.kind == FieldKind::Picture && target.slot == slot;
    });
}

int NumberControl(int pageId, std::size_t offset) {
    return ControlOfRow(pageId, [offset](const FieldRow& row, const FieldTarget& target) {
        return row.kind == FieldKind::Number && target.offset == offset;
    });
}

int StatusControl(const QString& field) {
    const std::pair<const char*, std::size_t> rects[] = {
        {"logoRect", offsetof(SkinParams, logoRect)},
        {"langButtonRect", offsetof(SkinParams, langButtonRect)},
        {"shapeButtonRect", offsetof(SkinParams, shapeButtonRect)},
        {"symbolButtonRect", offsetof(SkinParams, symbolButtonRect)},
        {"softkbButtonRect", offsetof(SkinParams, softkbButtonRect)},
        {"menuButtonRect", offsetof(SkinParams, menuButtonRect)},
    };
    for (const auto& [name, offset] : rects) {
        // A rectangle has four number fields; the finding leads to the first of them, its x. Names
        // that are no rectangle are tried as picture slots below.
        if (field == QLatin1String(name))
            return NumberControl(PageStatus, offset + offsetof(SkinRect, x));
    }
    const std::optional<SkinPicture> slot = SlotNamed(field);
    return slot ? PictureControl(PageStatus, *slot) : 0;
}

int CandControl(const QString& field, bool vertical) {
    const int page = vertical ? PageVertCand : PageHorzCand;
    // Holds the member offsets of one window, so the same field name leads to different members on
    // the two pages.
    const CandWindowFields& window = CandFieldsOf(vertical);
    if (field == QLatin1String("background"))
        return CandId::kBackground;
    if (field == QLatin1String("itemHeight"))
        return CandId::kItemHeight;
    if (field == QLatin1String("pageButtonPlace"))
        return CandId::kNoPageButtons; // the placement the finding is about
    if (const std::optional<SkinPicture> slot = SlotNamed(field))
        return PictureControl(page, *slot);
    // "backMargins.left", "textMargins.top"
    const QStringList parts = field.split(QLatin1Char('.'));
    if (parts.size() == 2) {
        const std::pair<const char*, std::size_t> sides[] = {{"left", offsetof(Margins, left)},
                                                             {"top", offsetof(Margins, top)},
                                                             {"right", offsetof(Margins, right)},
                                                             {"bottom", offsetof(Margins, bottom)}};
        // The group's offset plus the side's offset gives the member: "backMargins.top" becomes
        // window.backMargins + offsetof(Margins, top), which is then sought among the number rows.
        // Any first part but "backMargins" counts as the text margins, so a further group needs
        // its own case here.
        const std::size_t margins =
            parts[0] == QLatin1String("backMargins") ? window.backMargins : window.textMargins;
        for (const auto& [side, offset] : sides) {
            if (parts[1] == QLatin1String(side))
                return NumberControl(page, margins + offset);
        }
        return 0;
    }
    if (field == QLatin1String("codeColor")) {
        return ControlOfRow(page, [&](const FieldRow& row, const FieldTarget& target) {
            // The code colour is a word of its own, found by offset; the index test keeps out
            // packed colours, whose offset is that of their whole style.
            return row.kind == FieldKind::Colour && target.packedIndex < 0 &&
                   target.offset == window.codeColor;
        });
    }
    const std::pair<const char*, int> packed[] = {{"numberColor", NumberColorIndex},
                                                  {"selectedColor", SelectedColorIndex},
                                                  {"candColor", CandColorIndex},
                                                  {"suffixColor", SuffixColorIndex}};
    for (const auto& [name, index] : packed) {
        if (field != QLatin1String(name))
            continue;
        return ControlOfRow(page, [index](const FieldRow& row, const FieldTarget& target) {
            // Packed colours of one style share its offset, so only the index tells them apart.
            return row.kind == FieldKind::Colour && target.packedIndex == index;
        });
    }
    return 0;
}

// The information text a finding names, as the offset of its InfoText in the record.
std::optional<std::size_t> InfoTextOffset(const QString& field) {
    const std::pair<const char*, std::size_t> texts[] = {
        {"nameText", offsetof(SkinParams, nameText)},
        {"versionText", offsetof(SkinParams, versionText)},
        {"authorText", offsetof(SkinParams, authorText)},
        {"infoText", offsetof(SkinParams, infoText)}};
    for (const auto& [name, offset] : texts) {
        if (field == QLatin1String(name))
            return offset;
    }
    return std::nullopt;
}

int PreviewPartXControl(const LintFinding& finding) {
    const std::optional<std::size_t> text = InfoTextOffset(finding.field);
    // InfoTextOffset gives the start of the text's record; adding the offset of x gives the member
    // that the number row edits.
    return text ? NumberControl(PagePreview, *text + offsetof(InfoText, x)) : 0;
}

int PreviewControl(const LintFinding& finding) {
    const std::optional<std::size_t> text = InfoTextOffset(finding.field);
    if (!text)
        return 0;
    // A text out of place is mended at its position, any other at its text.
    if (finding.rule == QLatin1String("info-text-outside"))
        return PreviewPartXControl(finding);
    return ControlOfRow(PagePreview,
                        [offset = *text](const FieldRow& row, const FieldTarget& target) {
                            // A font row targets the same InfoText offset as the text row, so the
                            // kind decides between them.
                            return row.kind == FieldKind::Text && target.offset == offset;
                        });
}

// Rounds outwards, so the result covers the whole scaled region. QRect's right() is the last pixel
// inside, hence + 1 before scaling and - 1 after. At ratio 1.25, x 3 with width 5 spans 3 to 8,
// scales to 3.75 to 10, and becomes left 3, right 9, width 7.
QRect Scaled(const QRect& r, double ratio) {
    const int left = int(std::floor(r.left() * ratio));
    const int top = int(std::floor(r.top() * ratio));
    const int right = int(std::ceil((r.right() + 1) * ratio));
    const int bottom = int(std::ceil((r.bottom() + 1) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

FindingTarget TargetOfFinding(const LintFinding& finding, int lintDpi, int drawingDpi) {
    FindingTarget target;
    target.page = PageOfArea(finding);
    switch (target.page) {
    case PageStatus:
        target.controlId = StatusControl(finding.field);
        // Status bar regions are passed on unscaled; neither DPI value matters for them.
        target.regions = finding.regions;
        return target;
    case PageHorzCand:
    case PageVertCand: {
        target.controlId = CandControl(finding.field, target.page == PageVertCand);
        // The cast comes before the division, so 144 over 96 gives 1.5 and not 1. A DPI of zero or
        // less leaves the regions at their size.
        const double ratio = lintDpi > 0 && drawingDpi > 0 ? double(drawingDpi) / lintDpi : 1.0;
        for (const QRect& region : finding.regions)
            target.regions.push_back(ratio == 1.0 ? region : Scaled(region, ratio));
        return target;
    }
    case PagePreview:
        target.controlId = PreviewControl(finding);
        // Set for every finding that names an information text, even where controlId is the text
        // field. Regions are not filled in for this page.
        target.partXControlId = PreviewPartXControl(finding);
        return target;
    default:
        return target;
    }
}

void PaintFindingMarks(QImage& buffer, const std::vector<QRect>& regions, QPoint origin,
                       Zoom zoom) {
    if (regions.empty())
        return;
    QPainter painter(&buffer);
    QColor tint = kFindingMarkColor;
    tint.setAlpha(40);
    for (const QRect& region : regions) {
        // Both corners are zoomed and the size is taken from their difference. Regions that share
        // a corner coordinate thus still meet after rounding, which zooming the width and height
        // separately would not ensure.
        const QPoint topLeft = ZoomPoint(region.topLeft(), zoom);
        const QPoint end =
            ZoomPoint(region.topLeft() + QPoint(region.width(), region.height()), zoom);
        const QRect shown(origin + topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
        painter.fillRect(shown, tint);
        // Just outside the region, so that its own edge pixels stay as drawn.
        painter.setPen(QPen(kFindingMarkColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its line, so moving the line out by 1 puts the whole
        // stroke outside: with a left edge at 10 the line runs at 9 and covers 8 to 10.
        painter.drawRect(QRectF(shown).adjusted(-1, -1, 1, 1));
    }
}
