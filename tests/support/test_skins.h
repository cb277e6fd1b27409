#pragma once

#include "picture.h"
#include "skin_data.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <array>
#include <memory>

// A picture of one colour.
PicturePtr SolidPicture(int width, int height, QColor color);
// A new skin with a name, a status background and a horizontal candidate background: the
// smallest skin that can be saved and read back.
std::unique_ptr<CSkinData> MinimalSkin(const QString& name = QStringLiteral("测试"));
// A complete skin in which the lint finds nothing: every status picture at its rectangle's
// size, opaque white window backgrounds, dark texts.
std::unique_ptr<CSkinData> CleanLintSkin();
// The bytes of a skin file as the writer lays it out, with the record of a new skin named
// `name` and the blobs as given (sizes from their lengths), however damaged or large they are.
QByteArray SkinFileBytes(const QString& name, const std::array<QByteArray, kPictureCount>& blobs);
// The bundled sample skin as checked in.
QString SampleSkinPath();
// The bytes of a file, or an empty array.
QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& bytes);
// Little-endian 32-bit word at `offset` of `bytes`.
uint32_t WordAt(const QByteArray& bytes, qsizetype offset);
