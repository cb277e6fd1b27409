/*
 * Maps a page identifier to its field table and searches that table's rows by control identifier
 * or by displayed name. Each lookup starts at FieldTableOf, so an unknown page ends as nullptr or
 * -1, or as the bare field name. Both searches skip labels and rows the page's window lacks, and
 * return a pointer into the table itself.
 */
#include "field_table.h"

#include "cand_sections.h"
#include "preview_sections.h"
#include "skin_edit_page.h"
#include "status_sections.h"

const FieldTable* FieldTableOf(int pageId) {
    switch (pageId) {
    case PageStatus:
        return &kStatusTable;
    case PageHorzCand:
    case PageVertCand:
        return &kCandTable;
    case PagePreview:
        return &kPreviewTable;
    default:
        return nullptr;
    }
}

bool UsesVerticalColumn(int pageId) {
    return pageId == PageVertCand;
}

const FieldRow* FindFieldRow(int pageId, int controlId) {
    const FieldTable* table = FieldTableOf(pageId);
    if (!table)
        return nullptr;
    const bool vertical = UsesVerticalColumn(pageId);
    for (const FieldRow& row : table->rows)
        if (row.IsField() && row.InWindow(vertical) && row.Holds(controlId))
            return &row;
    return nullptr;
}

QString FieldRowName(int pageId, const FieldRow& row) {
    const FieldTable* table = FieldTableOf(pageId);
    const QString field = QString::fromUtf16(row.name ? row.name : row.text);
    // The index is signed, so a negative one is ruled out before the cast would turn it into a
    // huge one. A row without a valid section keeps its bare field name.
    if (!table || row.section < 0 || std::size_t(row.section) >= table->sections.size())
        return field;
    return QString::fromUtf16(table->sections[std::size_t(row.section)].title) +
           QStringLiteral("：") + field;
}

const FieldRow* FindFieldRow(int pageId, QStringView rowName) {
    const FieldTable* table = FieldTableOf(pageId);
    if (!table)
        return nullptr;
    const bool vertical = UsesVerticalColumn(pageId);
    for (const FieldRow& row : table->rows)
        if (row.IsField() && row.InWindow(vertical) && FieldRowName(pageId, row) == rowName)
            return &row;
    return nullptr;
}

int FieldControlId(int pageId, QStringView rowName) {
    const FieldRow* row = FindFieldRow(pageId, rowName);
    return row ? row->id : -1;
}
