#pragma once

#include "skin_picture.h"

#include <QString>

class CSkinData;
class Prompts;

// The name under which a picture field shows a picture held inside the skin, for example
// "IMS:\\HorzCand.png"; empty for Preview, which has no field.
QString PictureDisplayName(SkinPicture slot);
// True for a field text that names a picture inside the skin rather than a file.
bool IsPictureDisplayName(const QString& text);

// The sub-folder an export writes into: the skin file's name without its extension, or
// "SkinImage" while the skin has no file.
QString ExportFolderName(const QString& skinPath);

// The export command: asks for a folder, writes every present picture as a PNG file under its
// export name into the sub-folder, replacing older files, and reports how many were written
// and, when some could not be, how many and why (a picture without pixels is not counted).
// A file that could not be replaced stays as it was. Gives the number written, or -1 when the
// user chose no existing folder.
int ExportPictures(const CSkinData& skin, const QString& skinPath, Prompts& prompts);
