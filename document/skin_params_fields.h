#pragma once

#include "skin_params.h"

#include <concepts>
#include <type_traits>

// The fields of the parameter record, declared once in file order. Serialization and the JSON
// form of `qiro-skin info` both walk these lists, so a field cannot be written in one and
// forgotten in the other.
//
// A visitor is called as visitor(name, field) for every field; a field is either a leaf
// (an integer, a float, a UTF-16 text or a byte array) or one of the sub-records, which the
// visitor walks again with VisitFields.

template <class T, class Record>
concept FieldsOf = std::same_as<std::remove_const_t<T>, Record>;

template <FieldsOf<SkinRect> R, class V> void VisitFields(R& r, V&& v) {
    v("x", r.x), v("y", r.y), v("cx", r.cx), v("cy", r.cy);
}

template <FieldsOf<Margins> R, class V> void VisitFields(R& r, V&& v) {
    v("left", r.left), v("top", r.top), v("right", r.right), v("bottom", r.bottom);
}

template <FieldsOf<PointI32> R, class V> void VisitFields(R& r, V&& v) {
    v("x", r.x), v("y", r.y);
}

template <FieldsOf<SeparatorStyle> R, class V> void VisitFields(R& s, V&& v) {
    v("startMargin", s.startMargin), v("endMargin", s.endMargin), v("width", s.width);
    v("spacing", s.spacing), v("lineStyle", s.lineStyle), v("reserved", s.reserved);
    v("color", s.color);
}

template <FieldsOf<CandStyle> R, class V> void VisitFields(R& s, V&& v) {
    v("selectBox", s.selectBox), v("packedColors", s.packedColors);
    v("itemHeight", s.itemHeight), v("itemSpacing", s.itemSpacing);
}

template <FieldsOf<LogFont> R, class V> void VisitFields(R& f, V&& v) {
    v("height", f.height), v("width", f.width), v("escapement", f.escapement);
    v("orientation", f.orientation), v("weight", f.weight);
    v("italic", f.italic), v("underline", f.underline), v("strikeOut", f.strikeOut);
    v("charSet", f.charSet), v("outPrecision", f.outPrecision);
    v("clipPrecision", f.clipPrecision), v("quality", f.quality);
    v("pitchAndFamily", f.pitchAndFamily), v("faceName", f.faceName);
}

template <FieldsOf<InfoText> R, class V> void VisitFields(R& t, V&& v) {
    v("text", t.text), v("font", t.font), v("color", t.color), v("x", t.x), v("y", t.y);
}

template <FieldsOf<SkinParams> R, class V> void VisitFields(R& p, V&& v) {
    v("flags", p.flags);
    v("logoRect", p.logoRect), v("langButtonRect", p.langButtonRect);
    v("shapeButtonRect", p.shapeButtonRect), v("symbolButtonRect", p.symbolButtonRect);
    v("softkbButtonRect", p.softkbButtonRect), v("menuButtonRect", p.menuButtonRect);
    v("horzTextMargins", p.horzTextMargins), v("vertTextMargins", p.vertTextMargins);
    v("horzBackMargins", p.horzBackMargins), v("vertBackMargins", p.vertBackMargins);
    v("horzSeparator", p.horzSeparator), v("vertSeparator", p.vertSeparator);
    v("horzPageButtonPlace", p.horzPageButtonPlace);
    v("horzPageButtonOffset", p.horzPageButtonOffset);
    v("vertPageButtonPlace", p.vertPageButtonPlace);
    v("vertPageButtonOffset", p.vertPageButtonOffset);
    v("horzCodePlace", p.horzCodePlace), v("horzCodeColor", p.horzCodeColor);
    v("vertCodePlace", p.vertCodePlace), v("vertCodeColor", p.vertCodeColor);
    v("horzStyle", p.horzStyle), v("vertStyle", p.vertStyle);
    v("previewStatusPos", p.previewStatusPos), v("previewHorzPos", p.previewHorzPos);
    v("previewVertPos", p.previewVertPos);
    v("nameText", p.nameText), v("versionText", p.versionText);
    v("authorText", p.authorText), v("infoText", p.infoText);
}

// True for the sub-records that VisitFields walks.
template <class T>
concept SkinSubRecord = requires(T& t) { VisitFields(t, [](const char*, auto&) {}); };
