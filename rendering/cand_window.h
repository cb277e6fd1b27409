#pragma once

#include "cand_layout.h"
#include "picture.h"
#include "sample_content.h"
#include "skin_picture.h"

class CSkinCanvas;
class CSkinData;
class QPaintDevice;
struct CandItem;

// Renders the horizontal or the vertical candidate window of `skin` with the sample content:
// background, separator, code string and caret, candidates with the selection box, page
// buttons, then the foreground pictures. `dc` stands for the device context of the window being
// painted; its resolution sizes the fonts (CreateDeviceContext gives one for a resolution).
// Null when the window has no background picture or nothing can be drawn.
PicturePtr DrawCandWindow(const CSkinData& skin, const QPaintDevice& dc, bool horizontal,
                          const SampleText& sample = DefaultSampleText());

// The steps of DrawCandWindow, on the layout of the window.
void DrawSeparator(CSkinCanvas& canvas, const CandWindowParams& window, const CandLayout& layout);
void DrawCodeString(CSkinCanvas& canvas, const CSkinData& skin, bool horizontal,
                    const CandLayout& layout, const QFont& font, const QString& code);
void DrawCandItems(CSkinCanvas& canvas, const CSkinData& skin, bool horizontal,
                   const CandLayout& layout, const QFont& font, const std::vector<CandItem>& items);
void DrawPageButtons(CSkinCanvas& canvas, const CSkinData& skin, bool horizontal,
                     const CandLayout& layout, int pageCount, int pageIndex);

// The pictures of the backward and the forward page button for a page state.
struct PageButtonPictures {
    SkinPicture backward, forward;
};
PageButtonPictures PageButtonPicturesFor(bool horizontal, int pageCount, int pageIndex);

// The window picture merged with the window's present foreground pictures, first then second;
// null when there is no foreground picture or the first merge cannot be made.
PicturePtr ApplyForegrounds(const CSkinData& skin, bool horizontal, const Picture& window);
// Base and foreground docked to the corner that the foreground's bits of `params.flags` name.
PicturePtr MergeForeground(const Picture& base, const Picture& foreground, const SkinParams& params,
                           bool vertical, bool first);

// Where the window stands in its drawing once the present foregrounds are merged with it,
// first then second, each docked to what is merged so far.
QPoint WindowOffsetInDrawing(const CSkinData& skin, bool horizontal, QSize window);
