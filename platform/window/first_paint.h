#pragma once

#include <functional>

class QWidget;

// Runs `work` once, from the event loop, right after `window` has first been painted and the
// frame flushed: work that the first frame need not wait for. With `loopTurns` above 1 it waits
// that many turns of the loop, after what waits fewer turns for the same paint. It never runs
// when the loop ends before, or once the window is gone.
//
//     RunAfterFirstPaint(dialog, [] { RegisterFileAssociation(path); });
void RunAfterFirstPaint(QWidget& window, std::function<void()> work, int loopTurns = 1);
