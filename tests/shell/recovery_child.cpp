// A run of the editor's main dialog on a skin file that edits the status page without end: every
// 40 ms the language button's x becomes the next number, and the number and the run's time in
// milliseconds go to standard output once the edit is in the skin. The recovery test kills it.
//
//     recovery_child SKIN INTERVAL_MS

#include "child_controls.h"
#include "skin_edit_dialog.h"
#include "skin_edit_page.h"
#include "skin_param_dialog.h"
#include "unattended_prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    UnattendedPrompts prompts;
    CSkinEditDialog dialog(prompts, QString::fromLocal8Bit(argv[1]));
    QElapsedTimer clock;
    clock.start();
    int value = 0;
    QTimer edits;
    QObject::connect(&edits, &QTimer::timeout, &dialog, [&] {
        if (!dialog.Page(1))
            return;
        ++value;
        // The language button's x field.
        SetControlText(dialog.Page(1)->ParamDialog()->GetDlgItem(4365), QString::number(value));
        std::printf("%d %lld\n", value, static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
    });
    QTimer::singleShot(0, &dialog, [&] {
        dialog.SetRecoveryInterval(std::atoi(argv[2]));
        edits.start(40);
    });
    dialog.ShowModal(QStringLiteral("霁川皮肤编辑器"), 600, 300, 110);
    return 0;
}
