#pragma once

class CSkinData;
class Prompts;

// The editor's export of a skin as fcitx5 themes (the export button's context menu): asks for a
// folder, writes a theme per candidate window there, all or none (asking before it replaces
// existing ones), and says what was written, what failed and what the themes cannot carry.
// Gives the number of themes written.
int ExportFcitx5Themes(const CSkinData& skin, Prompts& prompts);
