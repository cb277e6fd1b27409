#pragma once

#include <QByteArray>

// A valid PNG header whose IHDR declares width × height, with no image data: decoders must
// refuse it before allocating the picture.
QByteArray PngDeclaringSize(quint32 width, quint32 height);
