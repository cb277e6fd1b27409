#pragma once

#include <QJsonObject>
#include <QString>

class CSkinData;
struct SkinParams;

// The skin as JSON: {"params": {...}, "pictureSizes": [...], "pictures": {...}, "complete": b}.
// `params` uses the record's field names; colours are numbers 0x00BBGGRR, the packed
// candidate colours appear under their own names, floats as the shortest decimal that reads
// back to the same single-precision value.
QJsonObject SkinToJson(const CSkinData& skin);
QJsonObject ParamsToJson(const SkinParams& params);
