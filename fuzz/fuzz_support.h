#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

// Helpers shared by the fuzz targets and the seed generator.

// Starts Qt once for the whole process, on the offscreen platform, as the editor would run.
void StartQtOnce();

// A path in this process's own scratch folder, on a memory file system where there is one
// (the fsync of every save then costs nothing). The file name starts with the process id:
// the skin reader names its shared memory section after the file name alone, and parallel
// workers must not share sections.
QString ScratchPath(const QString& fileName);

inline std::span<const std::byte> AsBytes(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const std::byte*>(data), size};
}

// Reports a broken invariant with its reason and aborts, which libFuzzer records as a crash.
[[noreturn]] void FuzzFailure(const char* what);
