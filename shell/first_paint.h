#pragma once

#include <functional>

class QWidget;

// Runs `work` once, from the event loop, right after `window` has first been painted: work that
// the first frame need not wait for. It never runs when the loop ends before, or once the
// window is gone.
//
//     RunAfterFirstPaint(dialog, [] { RegisterFileAssociation(path); });
void RunAfterFirstPaint(QWidget& window, std::function<void()> work);
