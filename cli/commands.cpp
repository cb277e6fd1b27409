#include "commands.h"

#include <array>

std::span<const CliCommand> AllCommands() {
    static constexpr std::array commands = {
        CliCommand{"info", "print a skin file's parameters and pictures", RunInfo},
        CliCommand{"check", "tell whether a skin file reads and is complete", RunCheck},
        CliCommand{"render", "draw the status bar, candidate windows and preview as PNG", RunRender},
        CliCommand{"install", "install a skin file into the installed input method", RunInstall},
        CliCommand{"restore", "undo the most recent install of a skin", RunRestore},
    };
    return commands;
}
