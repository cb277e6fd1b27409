/*
 * Shows the skin templates as a grid of rendered pictures and returns the one picked. The
 * constructor draws every picture up front and adds the entries in the order of SkinTemplates(),
 * so a row number is also an index into that list. Chosen relies on this and on the dialog's
 * result, which makes it meaningful only after exec has returned.
 */
#include "template_gallery.h"

#include "preview.h"
#include "skin_canvas.h"
#include "skin_data.h"
#include "skin_templates.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kSpacing = 12;
constexpr int kCaptionHeight = 40; // two lines under each picture: the name and the caption

QString EntryText(const SkinTemplate& skinTemplate) {
    return QString::fromUtf16(skinTemplate.name) + u'\n' + QString::fromUtf16(skinTemplate.caption);
}

void PaintCheckerboard(QPainter& painter, QSize size) {
    constexpr int kSquare = 8;
    painter.fillRect(QRect(QPoint(), size), QColor(0xf4, 0xf4, 0xf4));
    for (int y = 0; y < size.height(); y += kSquare) {
        // Odd rows of squares start one square further right: y = 8 starts at x = 8, y = 16 at x =
        // 0 again.
        for (int x = (y / kSquare % 2) * kSquare; x < size.width(); x += 2 * kSquare)
            painter.fillRect(x, y, kSquare, kSquare, QColor(0xd8, 0xd8, 0xd8));
    }
}

// The template's preview as the renderer draws it for the screen, fitted into the picture
// size: scaled down as a whole, so that the status bar and the windows keep their proportions.
QPixmap TemplatePicture(const SkinTemplate& skinTemplate, qreal pixelRatio) {
    // Works in device pixels: at a ratio of 1.5 the 220 by 170 picture becomes 330 by 255.
    const QSize device = CTemplateGallery::kPictureSize * pixelRatio;
    QImage canvas(device, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    PaintCheckerboard(painter, device);
    const std::unique_ptr<CSkinData> skin = MakeTemplateSkin(skinTemplate);
    // The renderer gets the matching resolution, 144 dots per inch at a ratio of 1.5, so the
    // preview is drawn sharp rather than enlarged afterwards.
    const PicturePtr preview =
        DrawPreview(*skin, CreateDeviceContext(int(std::lround(96 * pixelRatio))));
    // Without a preview the entry shows the bare checkerboard.
    if (preview && preview->HasPixels()) {
        QImage shown = preview->Image();
        // Only shrinks; a smaller preview keeps its size and is centred. In a 330 by 255 canvas, a
        // 660 by 300 preview becomes 330 by 150 and starts 52 pixels down.
        if (shown.width() > device.width() || shown.height() > device.height())
            shown = shown.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(
            QPoint((device.width() - shown.width()) / 2, (device.height() - shown.height()) / 2),
            shown);
    }
    // Painting has to end before the canvas is turned into a pixmap.
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(canvas);
    // Makes the 330 by 255 pixels count as 220 by 170 again, the icon size of the grid.
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

} // namespace

// The list starts without a parent; adding it to the layout below makes the dialog its owner.
CTemplateGallery::CTemplateGallery(QWidget* parent) : QDialog(parent), m_grid(new QListWidget) {
    setWindowTitle(QStringLiteral("从模板新建"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt =
        new QLabel(QStringLiteral("选择一个模板，新皮肤从它开始（保存时再选择文件名）："));
    prompt->setBuddy(m_grid);
    layout->addWidget(prompt);

    m_grid->setViewMode(QListView::IconMode);
    m_grid->setMovement(QListView::Static);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setWrapping(true);
    m_grid->setSpacing(kSpacing);
    m_grid->setIconSize(kPictureSize);
    // A cell is 232 by 222: the picture plus 12 of spacing each way and 40 for the text.
    m_grid->setGridSize(kPictureSize + QSize(kSpacing, kCaptionHeight + kSpacing));
    m_grid->setWordWrap(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAccessibleName(QStringLiteral("模板"));
    const qreal ratio = devicePixelRatioF();
    for (const SkinTemplate& skinTemplate : SkinTemplates()) {
        // The chosen entry shows its picture untinted (its caption shows the choice), so that
        // it still shows the colours the skin has.
        const QPixmap pixmap = TemplatePicture(skinTemplate, ratio);
        QIcon picture(pixmap);
        picture.addPixmap(pixmap, QIcon::Selected);
        auto* item = new QListWidgetItem(picture, EntryText(skinTemplate), m_grid);
        item->setData(Qt::AccessibleTextRole, QString::fromUtf16(skinTemplate.name));
        item->setData(Qt::AccessibleDescriptionRole, QString::fromUtf16(skinTemplate.caption));
        item->setToolTip(QString::fromUtf16(skinTemplate.caption));
    }
    // Starts with a choice, so that Enter works without moving first.
    m_grid->setCurrentRow(0);
    // One picture at the least (the grid scrolls); three a row, the five in two rows, where the
    // screen has room for them.
    m_grid->setMinimumSize(m_grid->gridSize() + QSize(2 * kSpacing, 2 * kSpacing));
    // With cells of 232 by 222 this comes to 732 by 468. It is only a wish, which sizeHint applies
    // and cuts to the screen.
    m_preferredGrid = QSize(3 * m_grid->gridSize().width() + 3 * kSpacing,
                            2 * m_grid->gridSize().height() + 2 * kSpacing);
    layout->addWidget(m_grid);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("新建"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grid, &QListWidget::itemActivated, this, &QDialog::accept);
    m_grid->setFocus();
}

QSize CTemplateGallery::sizeHint() const {
    // Swaps the list's own hint for the preferred size and keeps what the layout adds for the
    // prompt, the buttons and the margins.
    const QSize grown = QDialog::sizeHint() + m_preferredGrid - m_grid->sizeHint();
    const QScreen* shown = screen();
    // Leaves a tenth of the screen free: 1920 by 1080 available allows at most 1728 by 972.
    return shown ? grown.boundedTo(shown->availableSize() * 9 / 10) : grown;
}

const SkinTemplate* CTemplateGallery::Chosen() const {
    const int row = m_grid->currentRow();
    // A row stays current after a cancel too, so the result has to be checked as well.
    if (result() != Accepted || row < 0 || row >= int(SkinTemplates().size()))
        return nullptr;
    return &SkinTemplates()[std::size_t(row)];
}

const SkinTemplate* ChooseSkinTemplate(QWidget* parent) {
    CTemplateGallery gallery(parent);
    gallery.exec();
    return gallery.Chosen();
}
