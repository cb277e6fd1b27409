#pragma once

#include <QByteArray>
#include <QString>

class Prompts;

// The editor's version as the about box shows it; the last six characters are the release
// date, YYMMDD.
inline constexpr char kEditorVersion[] = "13.3.8.250929";

// The version text is single-byte; Linux has one multibyte encoding, UTF-8. Empty for an
// empty or undecodable input.
QString AnsiToWide(const QByteArray& text);
// The about box's text: names, version and the release date line "发布: 20YY.MM.DD".
QString AboutText(const QByteArray& version = kEditorVersion);
// Shows the about box, captioned "关于", over the main window.
void ShowAbout(Prompts& prompts);
