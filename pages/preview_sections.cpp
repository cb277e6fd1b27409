/*
 * Holds the texts, offsets and control identifiers from which the preview page builds, loads and
 * stores its fields.
 */
#include "preview_sections.h"

#include "skin_params.h"

#include <cstddef>

const SectionTitle kPreviewTitle = {
    u"预览图设置", 7, 40, u"预览图设置",
    u"预览图设置包括预览图和皮肤信息两个方面，设置比较直观，但应注意：\r\n"
    u"1.所有设置的位置都是相对于左侧预览框左上角的坐标，以像素为单位。\r\n"
    u"2.皮肤信息中，除皮肤名称是必须的外，其他都不是可选的。如果无需那项，将其设置为空即可。\r\n"
    u"3.预览图应紧凑布局，减小大小以提高预览效果。"};

// Identifiers advance by four per row, ending at 4876, just before the first text section.
const std::array<PreviewPositionRow, 3> kPreviewPositionRows = {{
    {u"状态栏：", offsetof(SkinParams, previewStatusPos), 4865},
    {u"横候选栏：", offsetof(SkinParams, previewHorzPos), 4869},
    {u"竖候选栏：", offsetof(SkinParams, previewVertPos), 4873},
}};

// Identifiers advance by six per section, so the last font button is 4895 + 5 = 4900, which is
// kLastPreviewId.
const std::array<PreviewTextSection, 4> kPreviewTextSections = {{
    {u"皮肤名称设置", 63, u"皮肤名称：", 4877, offsetof(SkinParams, nameText), 0, 0},
    {u"皮肤版本设置", 120, u"皮肤版本：", 4883, offsetof(SkinParams, versionText), 0, 0},
    {u"皮肤作者设置", 177, u"作者名称：", 4889, offsetof(SkinParams, authorText), 0, 0},
    {u"其他信息设置", 234, u"其他信息：", 4895, offsetof(SkinParams, infoText), 1, 2},
}};
