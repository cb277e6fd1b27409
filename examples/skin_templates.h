#pragma once

#include <QString>
#include <memory>
#include <span>

class CSkinData;

// The skins a designer can start from: each complete (name, status bar with a picture for
// every button state, both candidate windows with page buttons, the preview's places and
// texts) and clean under `qiro-skin lint` at 96, 144 and 192 dpi. Their pictures are drawn
// here from shapes only, never from text, so that a template gives the same bytes on every
// machine whatever fonts it has installed.
struct SkinTemplate {
    const char* id;          // the command line's name: "light"
    const char16_t* name;    // the skin's name, and the gallery's caption: "晴空"
    const char16_t* caption; // one line for the gallery: "浅色：白底蓝色选中框"
    const char* description; // one line for `qiro-skin new --list`
};

// Every template, in the gallery's order.
std::span<const SkinTemplate> SkinTemplates();

// The template of a command-line name; nullptr when there is none.
const SkinTemplate* FindSkinTemplate(const QString& id);

// A new skin drawn from the template: the same values and pixels on every call.
std::unique_ptr<CSkinData> MakeTemplateSkin(const SkinTemplate& skinTemplate);
