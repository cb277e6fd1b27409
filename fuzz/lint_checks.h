#pragma once

#include <cstddef>
#include <span>

// What `qiro-skin lint` and the editor's findings do with a skin file that read: every rule
// of the table over it, at `dpi`. For the fuzz target and the regression tests (see
// reader_checks.h). Every finding names a rule of the table with that rule's severity, and
// has an element and a message; nullptr when that holds (or the bytes do not read).
const char* CheckSkinLint(std::span<const std::byte> bytes, int dpi);

// The resolutions the fuzz target measures at, chosen by the input: the default, a dense
// screen and the lowest the tool takes.
inline constexpr int kLintFuzzDpis[] = {96, 144, 24};
