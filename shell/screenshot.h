#pragma once

#include <QString>

class CDialog;

// Saves a picture of the dialog as the screen shows it, once it has been drawn, then ends the
// dialog. For the README's screenshot (./dev screenshot); prints the reason when it fails.
void ScheduleScreenshot(CDialog& dialog, const QString& path);
// Ends the dialog's run right after its window has first been painted.
void EndAfterFirstPaint(CDialog& dialog);
