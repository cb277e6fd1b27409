#pragma once

#include "cand_layout.h"
#include "picture.h"
#include "sample_content.h"

class CSkinCanvas;
class CSkinData;
class QPaintDevice;

// The status state shown in the preview: simplified Chinese, half width, Chinese punctuation.
inline constexpr int kPreviewLanguageState = 0;
inline constexpr int kPreviewShapeState = 1;
inline constexpr int kPreviewSymbolState = 1;

// The whole skin at a glance: status bar, horizontal and vertical window at their preview
// positions (stored at 96 dots per inch, scaled to `dc`), then the four information texts,
// later ones over earlier ones, cut to the smallest rectangle holding them all. Null when
// there is nothing to show. `sample` is the content of both candidate windows.
PicturePtr DrawPreview(const CSkinData& skin, const QPaintDevice& dc,
                       const SampleText& sample = DefaultSampleText());

// The union of the present elements' rectangles on `dc`, an information text's with everything
// it draws beyond its measured rectangle; rectangles without area are left out, and with none
// the result is (0, 0, 0, 0). Any picture may be null.
LayoutBox GetPreviewBounds(const CSkinData& skin, const QPaintDevice& dc, const Picture* status,
                           const Picture* horizontal, const Picture* vertical);

// The rectangle of an information text on `dc` (its font's height scaled like the positions);
// empty for an empty text.
LayoutBox MeasureInfoText(const QPaintDevice& dc, const InfoText& item);
// Draws an information text on the canvas and gives its rectangle; nothing for an empty text.
LayoutBox DrawInfoText(CSkinCanvas& canvas, const InfoText& item);
