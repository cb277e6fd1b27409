/*
 * Builds skins and raw skin files for the tests, and reads and writes whole files. CleanLintSkin
 * starts from MinimalSkin and replaces or adds what a complete skin needs, whereas SkinFileBytes
 * bypasses the skin's own saving, so that its blobs need not be valid pictures.
 */
#include "test_skins.h"

#include <QFile>

PicturePtr SolidPicture(int width, int height, QColor color) {
    PicturePtr picture = Picture::CreateBlank(width, height);
    picture->Image().fill(color);
    return picture;
}

std::unique_ptr<CSkinData> MinimalSkin(const QString& name) {
    auto skin = std::make_unique<CSkinData>();
    skin->SetNewSkinDefaults(96);
    SetText(skin->params.nameText.text, name);
    skin->PutPicture(Status, SolidPicture(120, 22, QColor(10, 20, 30)));
    skin->PutPicture(HorzCand, SolidPicture(40, 40, QColor(200, 210, 220, 128)));
    return skin;
}

// The status and horizontal backgrounds put in here take the place of MinimalSkin's, whose
// horizontal one is half transparent.
std::unique_ptr<CSkinData> CleanLintSkin() {
    auto skin = MinimalSkin();
    skin->PutPicture(Status, SolidPicture(130, 22, Qt::white));
    for (SkinPicture slot :
         {Logo, SChineseButton, TChineseButton, EnglishButton, CapsLockButton, FullShapeButton,
          HalfShapeButton, CSymbolButton, ESymbolButton, SoftkbButton, ConfigButton})
        skin->PutPicture(slot, SolidPicture(20, 20, Qt::blue));
    skin->PutPicture(HorzCand, SolidPicture(40, 40, Qt::white));
    skin->PutPicture(VertCand, SolidPicture(40, 40, Qt::white));
    // Red, green and blue are equal in 0x222222, so the colour reads the same in RGB and BGR
    // order.
    skin->params.horzCodeColor = skin->params.vertCodeColor = 0x222222;
    for (CandStyle* style : {&skin->params.horzStyle, &skin->params.vertStyle}) {
        SetStyleColor(*style, CandColorIndex, 0x222222);
        SetStyleColor(*style, SelectedColorIndex, 0x222222);
    }
    return skin;
}

QString SampleSkinPath() {
    return qEnvironmentVariable("QIRO_SOURCE_DIR") + QStringLiteral("/examples/Sample.ims");
}

// An empty file and one that cannot be opened give the same result.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The caller must make sure that four bytes exist from `offset` on. The bytes 78 56 34 12 give
// 0x12345678; the cast to uint8_t keeps a byte of 0x80 or more from spreading its sign into the
// higher bytes.
uint32_t WordAt(const QByteArray& bytes, qsizetype offset) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
    return value;
}

QByteArray SkinFileBytes(const QString& name, const std::array<QByteArray, kPictureCount>& blobs) {
    CSkinData skin;
    skin.SetNewSkinDefaults(96);
    SetText(skin.params.nameText.text, name);
    const SkinParamsBytes record = SerializeParams(skin.params);
    QByteArray file(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
    // All sizes come first, then all blobs in the same order. A blob of 300 bytes is announced as
    // 2C 01 00 00; an empty one leaves a zero size and adds no data.
    for (const QByteArray& blob : blobs) {
        const auto size = uint32_t(blob.size());
        for (int i = 0; i < 4; ++i)
            file.append(char((size >> (8 * i)) & 0xFF));
    }
    for (const QByteArray& blob : blobs)
        file.append(blob);
    return file;
}
