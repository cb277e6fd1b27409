#pragma once

#include <QString>
#include <cstddef>
#include <span>

// The properties of the input method's configuration record reader, for the fuzz target and
// the regression tests (see reader_checks.h). Parses the bytes as the head of a configuration
// file: the record holds the first 334 bytes (byte 37 normalised, a short file's tail zero),
// the file at `path` holding the bytes reads to the same record, and writing the record back
// over that file replaces the head and keeps everything behind it.
const char* CheckConfigBytes(std::span<const std::byte> bytes, const QString& path);
