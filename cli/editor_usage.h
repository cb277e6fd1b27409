#pragma once

#include <string_view>

// What the editor's command line takes, as `qiro-skin-editor --help` prints it and its manual
// page describes it. Header only, so that the editor prints it without the tool's commands.

inline constexpr const char* kEditorSummary = "edit skins of 霁川输入法";

inline constexpr const char* kEditorUsage =
    "Usage: qiro-skin-editor [FILE]\n"
    "The skin editor of 霁川输入法: pictures and values of the status bar and of the horizontal\n"
    "and vertical candidate windows, drawn live, saved as one .ims file.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help.\n"
    "  -v, --version  Show the version.\n"
    "\n"
    "Arguments:\n"
    "  FILE           The skin file (.ims) to open; without it the editor starts on a new skin.";

// True when `argument`, the first on the command line, is one of the two options above.
inline bool IsHelpOption(const char* argument) {
    const std::string_view text(argument);
    return text == "--help" || text == "-h";
}
inline bool IsVersionOption(const char* argument) {
    const std::string_view text(argument);
    return text == "--version" || text == "-v";
}
