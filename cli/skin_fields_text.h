#pragma once

#include "skin_picture.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

class CSkinData;
struct SkinParams;

// The parameter record as a list of leaf fields in record order, for reading and comparing:
// the packed candidate colours under their own names, colours as "#RRGGBB (stored number)",
// the flags with the names of their bits, reserved bytes left out.
struct FieldLeaf {
    QStringList path;     // "horzStyle", "candColor"
    QString text;         // the value as shown
    QJsonValue value;     // the value as `info --json` gives it
    bool compact = false; // one of a small record's numbers, shown on one line with the others

    QString Name() const { return path.join(QLatin1Char('.')); }
};

std::vector<FieldLeaf> FlattenParams(const SkinParams& params);

// "#RRGGBB (number)" of a colour stored as 0x00BBGGRR.
QString ColorText(uint32_t bgr);

// The editor's pages and what of the skin each shows: its record fields, named by their first
// path element, and its picture slots.
struct FieldGroup {
    const char* title; // the page's caption
    const char* englishTitle;
    uint32_t flagBits; // the bits of `flags` the page sets
    bool (*holdsField)(const QString& topLevelName);
    std::span<const SkinPicture> pictures;
};

std::span<const FieldGroup> FieldGroups();

class Picture;
// Why a picture without pixels has none, as `info` and `check` show it.
QString UndecodableReason(const Picture& picture);

// The readable form of `info`: the skin's name and completeness, then per page its fields in
// record order and its pictures with their sizes.
QString SkinToReadableText(const CSkinData& skin);
