#pragma once

// The skins and the editor name the face "微软雅黑", which Linux systems do not have: map it to
// the CJK sans faces that are installed, so Chinese text shows in a proper face.
void InstallCjkFontSubstitutions();
