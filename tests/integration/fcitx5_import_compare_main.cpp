// fcitx5-import-compare OUT.png THEME...: each real fcitx5 theme laid out and painted by the
// stand-in of fcitx5's painting, with the sample's texts in the theme's colours, beside our
// drawing of the skin `qiro-skin import` makes of it (the README's docs/fcitx5_import.png).
#include "cand_window.h"
#include "cjk_fonts.h"
#include "fcitx5_import.h"
#include "fcitx5_stand_in.h"
#include "fcitx5_theme.h"
#include "skin_canvas.h"
#include "skin_data.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

namespace {

constexpr int kGap = 16;
constexpr int kCaption = 22;

// The original theme as the stand-in shows it, the texts measured in the sample font.
QImage PaintOriginal(const QString& folder, const CSkinData& imported) {
    const Fcitx5SampleWindow sample = LayoutFcitx5Sample(imported, true);
    Fcitx5PanelText text;
    text.fontHeight = sample.metrics.lineHeight;
    text.upperWidth = sample.metrics.codeWidth;
    for (std::size_t i = 0; i < sample.layout.cells.size(); ++i)
        text.candidateWidths.push_back(sample.metrics.itemWidths[i]);
    text.morePages = true;
    const Fcitx5PanelLayout layout = LayoutFcitx5Panel(folder, text);
    QImage panel = PaintFcitx5Panel(folder, layout);
    auto canvas = CSkinCanvas::Create(panel, CSkinCanvas::kCandidateQuality);
    if (!canvas)
        return panel;
    const CandStyle& style = imported.params.horzStyle;
    const uint32_t normal = GetStyleColor(style, CandColorIndex);
    const uint32_t selected = GetStyleColor(style, SelectedColorIndex);
    const QFont font = CandWindowFont(imported, true);
    if (const auto& code = layout.upperText)
        canvas->DrawTextInRect(sample.code, code->left(), code->top(), code->right() + 1,
                               code->bottom() + 1, normal, font, AlignLeft, AlignVCentre, false);
    for (std::size_t i = 0; i < layout.candidateTexts.size() && i < sample.items.size(); ++i) {
        const CandItem& item = sample.items[i];
        const uint32_t color = i == 0 ? selected : normal;
        const QRect& place = layout.candidateTexts[i];
        canvas->DrawCandidate(place.left(), place.top(), place.right() + 1, place.bottom() + 1,
                              font, item.number, color, item.word, color, item.suffix, color,
                              AlignLeft | AlignVCentre);
    }
    return panel;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallCjkFontSubstitutions();
    if (argc < 3) {
        std::fputs("usage: fcitx5-import-compare OUT.png THEME...\n", stderr);
        return 2;
    }
    const QImage dc = CreateDeviceContext(96);
    struct Row {
        QString name;
        QImage original, ours;
    };
    std::vector<Row> rows;
    int left = 0, right = 0, height = kCaption;
    for (int i = 2; i < argc; ++i) {
        const QString folder = QString::fromLocal8Bit(argv[i]);
        const ImportResult imported = ImportSkinSource(folder, ImportWindows::Horz);
        if (!imported.skin) {
            std::fprintf(stderr, "%s: %s\n", argv[i], imported.error.toLocal8Bit().constData());
            return 1;
        }
        PicturePtr ours = DrawCandWindow(*imported.skin, dc, true);
        if (!ours)
            return 1;
        rows.push_back(
            {QFileInfo(folder).fileName(), PaintOriginal(folder, *imported.skin), ours->Image()});
        left = std::max(left, rows.back().original.width());
        right = std::max(right, rows.back().ours.width());
        height +=
            kCaption + std::max(rows.back().original.height(), rows.back().ours.height()) + kGap;
    }
    left = std::max(left, 320);
    QImage sheet(left + std::max(right, 200) + 3 * kGap, height, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kGap, 0, left, kCaption), Qt::AlignVCenter,
                     QStringLiteral("the fcitx5 theme, painted by the stand-in"));
    painter.drawText(QRect(2 * kGap + left, 0, 400, kCaption), Qt::AlignVCenter,
                     QStringLiteral("qiro-skin import, then render"));
    int y = kCaption;
    for (const Row& row : rows) {
        painter.drawText(QRect(kGap, y, left, kCaption), Qt::AlignVCenter, row.name);
        y += kCaption;
        painter.drawImage(kGap, y, row.original);
        painter.drawImage(2 * kGap + left, y, row.ours);
        y += std::max(row.original.height(), row.ours.height()) + kGap;
    }
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
