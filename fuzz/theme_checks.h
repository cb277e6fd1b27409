#pragma once

#include <cstddef>
#include <span>

// What `qiro-skin export-fcitx5` makes of a skin file that read, without writing it: the
// folder name of its skin name and the themes of both windows with their theme.conf. For the
// fuzz target and the regression tests (see reader_checks.h). The folder name stays inside
// the themes folder; theme.conf is lines of groups and keys, each key once in its group (no
// text of the skin starts a line of its own), its metadata values read back to the skin's
// texts; every picture it names is one of the theme's, decoded. nullptr when that holds (or
// the bytes do not read).
const char* CheckFcitx5Themes(std::span<const std::byte> bytes);
