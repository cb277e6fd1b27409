#pragma once

#include <QColor>
#include <cstdint>

// Skins, the prompts and the input method keep colours as 0x00BBGGRR; Qt wants them as QColor.
inline QColor QtColorOf(uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline uint32_t BgrOf(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}
