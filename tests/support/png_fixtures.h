#pragma once

#include <QByteArray>

// A valid PNG header whose IHDR declares width × height, with no image data: decoders must
// refuse it before allocating the picture.
QByteArray PngDeclaringSize(quint32 width, quint32 height);
// The same with a chunk of pixel data after the header, as a decoder expects it: the size is
// known before the pixels are read. The data itself is far too short.
QByteArray PngDeclaringSizeWithData(quint32 width, quint32 height);
