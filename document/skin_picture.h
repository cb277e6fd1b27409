#pragma once

#include <array>
#include <cstddef>

// The 27 picture slots of a skin, in slot order. The skin file stores them in another order,
// the blob order (kBlobOrder). The values are stored nowhere, but the slot order is the order
// of the editor's picture fields; append nothing in between.
enum SkinPicture : int {
    Status,
    Logo,
    SChineseButton,
    TChineseButton,
    EnglishButton,
    CapsLockButton,
    FullShapeButton,
    HalfShapeButton,
    CSymbolButton,
    ESymbolButton,
    SoftkbButton,
    ConfigButton,
    HorzCand,
    VertCand,
    HorzFGImage1,
    HorzFGImage2,
    VertFGImage1,
    VertFGImage2,
    HPrevPage,
    HNextPage,
    HHomePage,
    HEndPage,
    VPrevPage,
    VNextPage,
    VHomePage,
    VEndPage,
    Preview,
};

inline constexpr std::size_t kPictureCount = 27;

// kBlobOrder[blob] is the slot whose picture is the file's blob number `blob`.
inline constexpr std::array<SkinPicture, kPictureCount> kBlobOrder = {
    Status,         Logo,           SChineseButton, EnglishButton,  CapsLockButton,
    FullShapeButton, HalfShapeButton, CSymbolButton, ESymbolButton, SoftkbButton,
    ConfigButton,   HorzCand,       HPrevPage,      HNextPage,      HHomePage,
    HEndPage,       VertCand,       VPrevPage,      VNextPage,      VHomePage,
    VEndPage,       Preview,        TChineseButton, HorzFGImage1,   HorzFGImage2,
    VertFGImage1,   VertFGImage2,
};

// The blob number under which a slot's picture is stored in a skin file.
constexpr std::size_t BlobOfSlot(SkinPicture slot) {
    for (std::size_t blob = 0; blob < kPictureCount; ++blob) {
        if (kBlobOrder[blob] == slot)
            return blob;
    }
    return kPictureCount;
}

struct PictureNames {
    const char* slotName;    // the enumerator's name
    const char* exportName;  // file name of the exported picture; nullptr: never exported
};

// Indexed by slot.
inline constexpr std::array<PictureNames, kPictureCount> kPictureNames = {{
    {"Status", "Status.png"},
    {"Logo", "Logo.png"},
    {"SChineseButton", "SChinese.png"},
    {"TChineseButton", "TChinese.png"},
    {"EnglishButton", "English.png"},
    {"CapsLockButton", "CapsLk.png"},
    {"FullShapeButton", "FullShape.png"},
    {"HalfShapeButton", "HalfShape.png"},
    {"CSymbolButton", "CSymbol.png"},
    {"ESymbolButton", "ESymbol.png"},
    {"SoftkbButton", "Softkb.png"},
    {"ConfigButton", "ToolMenu.png"},
    {"HorzCand", "HorzCand.png"},
    {"VertCand", "VertCand.png"},
    {"HorzFGImage1", "HorzFGImage1.png"},
    {"HorzFGImage2", "HorzFGImage2.png"},
    {"VertFGImage1", "VertFGImage1.png"},
    {"VertFGImage2", "VertFGImage2.png"},
    {"HPrevPage", "HPrevPage.png"},
    {"HNextPage", "HNextPage.png"},
    {"HHomePage", "HHomePage.png"},
    {"HEndPage", "HEndPage.png"},
    {"VPrevPage", "VPrevPage.png"},
    {"VNextPage", "VNextPage.png"},
    {"VHomePage", "VHomePage.png"},
    {"VEndPage", "VEndPage.png"},
    {"Preview", nullptr},
}};

static_assert(BlobOfSlot(TChineseButton) == 22 && BlobOfSlot(HorzCand) == 11 &&
              BlobOfSlot(VertCand) == 16 && BlobOfSlot(Preview) == 21);
