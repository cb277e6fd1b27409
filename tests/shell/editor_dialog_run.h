#pragma once

#include "skin_edit_dialog.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>
#include <functional>

// What RunDialog gives when the script left the dialog open.
inline constexpr int kNotEnded = -1;

// Handles what was posted so far: button commands, the start-up open.
inline void Settle() {
    QCoreApplication::sendPostedEvents();
}

// Runs the editor's main dialog as the program does and drives it from inside its loop once
// the start-up open has run. Gives the end code, or kNotEnded when the script left it open.
inline int RunDialog(CSkinEditDialog& dialog, const std::function<void()>& script) {
    QTimer::singleShot(0, &dialog, [&] {
        Settle();
        script();
        dialog.EndDialog(kNotEnded); // does nothing when the script ended it
    });
    return dialog.ShowModal(QStringLiteral("霁川皮肤编辑器"), 600, 300, 110);
}
