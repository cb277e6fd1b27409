#pragma once

class CSkinData;
class Prompts;

// The editor's export of a skin as fcitx5 themes (the export button's context menu): asks for a
// folder, writes a theme per candidate window there, all or none (asking before it replaces
// existing ones), and says what was written, what failed and what the themes cannot carry.
// Gives the number of themes written.
int ExportFcitx5Themes(const CSkinData& skin, Prompts& prompts);

// The editor's "install and select": writes the themes into the user's fcitx5 themes folder,
// all or none (asking before it replaces existing ones), makes the first fcitx5's theme
// (Theme= in classicui.conf, nothing else of the file changed), asks fcitx5 to reload, and says
// what happened at each step. Gives the number of themes installed.
int InstallFcitx5Themes(const CSkinData& skin, Prompts& prompts);
