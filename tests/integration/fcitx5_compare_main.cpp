// fcitx5-compare SKIN OUT.png: our drawing of each candidate window beside the stand-in's
// painting of the theme the export writes for it (the README's docs/fcitx5_compare.png).
// The stand-in lays the panel out and paints what the theme carries (background, highlight,
// overlay, page buttons); the texts are written over it in the theme's colours (as fcitx5
// 5.1.18 and later show them) with the sample font, where fcitx5 takes the user's.
#include "cand_window.h"
#include "cjk_fonts.h"
#include "fcitx5_stand_in.h"
#include "fcitx5_theme.h"
#include "sample_content.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_file.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Pixels left of, between and right of the two columns, and below each row.
constexpr int kGap = 16;
constexpr int kCaption = 22;

uint32_t Bgr(const QColor& color) {
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

// The exported theme of one window, laid out and painted by the stand-in with the sample's
// texts, as fcitx5 would show them in the skin's font.
QImage PaintExported(const CSkinData& skin, bool horizontal) {
    const Fcitx5SampleWindow sample = LayoutFcitx5Sample(skin, horizontal);
    const Fcitx5Theme theme = MapSkinToFcitx5Theme(skin, horizontal, QStringLiteral("compare"));
    QTemporaryDir dir;
    WriteFcitx5Theme(theme, dir.path(), false, nullptr);
    const QString folder = dir.filePath(QStringLiteral("compare"));
    Fcitx5PanelText text;
    text.fontHeight = sample.metrics.lineHeight;
    text.upperWidth = sample.layout.code ? sample.metrics.codeWidth : 0;
    for (std::size_t i = 0; i < sample.layout.cells.size(); ++i)
        text.candidateWidths.push_back(sample.metrics.itemWidths[i]);
    text.vertical = !horizontal;
    text.morePages = true;
    const Fcitx5PanelLayout layout = LayoutFcitx5Panel(folder, text);
    QImage panel = PaintFcitx5Panel(folder, layout);

    // The texts with our renderer's text drawing, so that each fills the width it was measured at.
    const QFont font = CandWindowFont(skin, horizontal);
    auto canvas = CSkinCanvas::Create(panel, CSkinCanvas::kCandidateQuality);
    if (!canvas)
        return panel;
    if (const auto& code = layout.upperText)
        canvas->DrawTextInRect(sample.code, code->left(), code->top(), code->right() + 1,
                               code->bottom() + 1, Bgr(theme.normalColor), font, AlignLeft,
                               AlignVCentre, false);
    for (std::size_t i = 0; i < layout.candidateTexts.size() && i < sample.items.size(); ++i) {
        const CandItem& item = sample.items[i];
        const bool selected = i == 0;
        const QRect& place = layout.candidateTexts[i];
        canvas->DrawCandidate(
            place.left(), place.top(), place.right() + 1, place.bottom() + 1, font, item.number,
            Bgr(selected ? theme.highlightCandidateLabelColor : theme.candidateLabelColor),
            item.word, Bgr(selected ? theme.highlightCandidateColor : theme.normalColor),
            item.suffix,
            Bgr(selected ? theme.highlightCandidateCommentColor : theme.candidateCommentColor),
            AlignLeft | AlignVCentre);
    }
    return panel;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallCjkFontSubstitutions();
    if (argc != 3) {
        std::fputs("usage: fcitx5-compare SKIN OUT.png\n", stderr);
        return 2;
    }
    CSkinData skin;
    if (ReadSkinFile(skin, QString::fromLocal8Bit(argv[1])) != SkinReadResult::Ok)
        return 1;
    const QImage dc = CreateDeviceContext(96);
    std::vector<std::pair<QImage, QImage>> rows;
    int oursWidth = 0, exportedWidth = 0, height = kCaption;
    for (const bool horizontal : {true, false}) {
        PicturePtr ours = DrawCandWindow(skin, dc, horizontal);
        if (!ours)
            continue;
        rows.emplace_back(ours->Image(), PaintExported(skin, horizontal));
        oursWidth = std::max(oursWidth, rows.back().first.width());
        exportedWidth = std::max(exportedWidth, rows.back().second.width());
        height += std::max(rows.back().first.height(), rows.back().second.height()) + kGap;
    }
    const int column = std::max(oursWidth, 160);
    QImage sheet(column + std::max(exportedWidth, 300) + 3 * kGap, height, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kGap, 0, column, kCaption), Qt::AlignVCenter,
                     QStringLiteral("qiro-skin render"));
    painter.drawText(QRect(2 * kGap + column, 0, 400, kCaption), Qt::AlignVCenter,
                     QStringLiteral("export-fcitx5 theme, laid out and painted by the stand-in"));
    int y = kCaption;
    for (const auto& [ours, exported] : rows) {
        painter.drawImage(kGap, y, ours);
        painter.drawImage(2 * kGap + column, y, exported);
        y += std::max(ours.height(), exported.height()) + kGap;
    }
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
