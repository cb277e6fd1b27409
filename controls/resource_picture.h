#pragma once

#include "picture.h"

#include <QCursor>
#include <QIcon>
#include <span>

// The program's own pictures, compiled into it from resources/ and found by number.
//
//     PicturePtr close;
//     if (LoadResourcePicture(kPictureClose, close)) ...   // 1 when it decoded
//     dialog.setWindowIcon(LoadApplicationIcon());

inline constexpr int kPictureResourceType = 256;

inline constexpr int kPictureClose = 257;    // 31 x 29, black cross on white
inline constexpr int kPictureCloseHot = 258; // 31 x 29, white cross on red
// The 16 x 16 icons of the navigation column, in the order of its buttons.
inline constexpr int kIconStatusPage = 259;
inline constexpr int kIconHorzCandPage = 260;
inline constexpr int kIconVertCandPage = 261;
inline constexpr int kIconPreviewPage = 262;
inline constexpr int kIconOpen = 263;
inline constexpr int kIconExport = 264;
inline constexpr int kIconSave = 265;
inline constexpr int kIconSaveAs = 266;
inline constexpr int kIconInstall = 267;
inline constexpr int kIconHelp = 268;
inline constexpr int kIconAbout = 269;
inline constexpr int kIconExit = 270;

inline constexpr int kApplicationIcon = 4096;
inline constexpr int kDocumentIcon = 4097;
inline constexpr int kEyedropperCursor = 4098;

// Starts decoding the pictures and the application icon on a thread of their own; the loads
// below then take them from there, waiting for them if need be. Without it each load decodes.
void PreloadResourcePictures();
// Decodes the picture resource into picture. 1 when it exists and decoded, else 0 (picture
// left empty). Only kPictureResourceType holds pictures.
int LoadResourcePicture(int id, PicturePtr& picture, int type = kPictureResourceType);
// The Qt resource path of a picture, icon size or cursor; empty for an unknown id.
QString ResourcePicturePath(int id);
// The application icon (kApplicationIcon) or the skin document icon (kDocumentIcon) with all
// their sizes.
QIcon LoadResourceIcon(int id);
// The square sizes that icon is drawn in (none for another id), and the Qt resource path of
// one of its PNG files.
std::span<const int> ResourceIconSizes(int id);
QString ResourceIconPath(int id, int size);
inline QIcon LoadApplicationIcon() {
    return LoadResourceIcon(kApplicationIcon);
}
// The eyedropper cursor, hot spot at the pipette's tip (7, 24).
QCursor LoadEyedropperCursor();
