#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <span>

// The properties every reader of outside bytes must keep, whatever the bytes. The fuzz targets
// abort when one breaks; the regression tests of the normal suite run the same checks on the
// inputs that once broke them. Each gives nullptr when the property holds, else what broke.

// Parses the bytes as a skin file. Its decoded pictures stay within the skin's budget; a skin
// that reads is complete, saves to `scratchPath`, and the saved file reads back to the same
// record, sizes and pixels.
const char* CheckSkinBytes(std::span<const std::byte> bytes, const QString& scratchPath);

// Writes the bytes as the skin file `path` and reads it through the shared memory section
// (with a larger section of that name already held, filled with other bytes, when
// `sectionHeld`): the result and the name peek agree with a parse of the bytes in memory, and
// the held section keeps its size and bytes.
const char* CheckSkinFile(std::span<const std::byte> bytes, const QString& path, bool sectionHeld);

// Decodes the bytes as a picture. A decoded picture stays within the allocation limit, is
// straight ARGB, and survives a PNG round trip unchanged. `hadPixels`, when given, tells
// whether the bytes decoded.
const char* CheckPictureBytes(const QByteArray& bytes, bool* hadPixels = nullptr);
