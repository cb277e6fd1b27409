#pragma once

#include "field_rules.h"
#include "skin_param_dialog.h"
#include "skin_picture.h"

#include <array>
#include <cstddef>

// The seven sections of the status bar's parameters, in section order: the background picture,
// then the logo and the five buttons, each a rectangle and its pictures.

struct StatusPictureRow {
    const char16_t* label;
    int fieldId;
    SkinPicture slot;
    int browseId;
    // The controls the field enables while its text is not empty (none when first > last).
    int enablesFirst = 0, enablesLast = -1;
};

struct StatusSection {
    SectionTitle title;
    // The rectangle's offset in the record, x at e1 (edits e1..e1+3, up-downs u1..u1+3);
    // kNoRect for the background section.
    std::size_t rectOffset;
    int firstEditId;
    int firstSpinId;
    const char16_t* positionLabel;
    const char16_t* sizeLabel;
    int firstRowY; // dialog units of the first picture row's label within the section
    int rowCount;
    std::array<StatusPictureRow, 4> rows;
};

inline constexpr std::size_t kNoRect = std::size_t(-1);

// Identifiers: the background field and its browse button are usable at once; every control
// from kFirstDependentId to kLastDependentId waits for a background picture.
inline constexpr int kStatusBackgroundField = 4353;
inline constexpr int kStatusBackgroundBrowse = 4354;
inline constexpr int kFirstStatusDependentId = 4355;
inline constexpr int kLastStatusDependentId = 4424;
// Range of every number field of the page.
inline constexpr int kStatusNumberMin = 0;
inline constexpr int kStatusNumberMax = 1000;

extern const std::array<StatusSection, 7> kStatusSections;
