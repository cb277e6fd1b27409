/*
 * Works out window positions by rectangle arithmetic; CentreWindow picks the screen and area,
 * centres the frame, then corrects it to fit the work area.
 */
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint CentredPosition(const QSize& frame, const QRect& area) {
    return {area.x() + (area.width() - frame.width()) / 2,
            area.y() + (area.height() - frame.height()) / 2};
}

QPoint KeptInside(const QRect& frame, const QRect& workArea) {
    int x = frame.x();
    int y = frame.y();
    // Edges are x + width because QRect::right() is one less. In an area from 0 to 1000, a frame
    // 200 wide at 900 moves to 800.
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    if (x + frame.width() > areaRight)
        x = areaRight - frame.width();
    if (y + frame.height() > areaBottom)
        y = areaBottom - frame.height();
    if (x < workArea.x())
        x = workArea.x();
    if (y < workArea.y())
        y = workArea.y();
    return {x, y};
}

QRect WorkAreaOf(const QWidget* window) {
    QScreen* screen = nullptr;
    if (window) {
        const QRect frame = window->frameGeometry();
        screen = QGuiApplication::screenAt(frame.center());
        // The centre can lie off every screen, and then screenAt gives null.
        if (!screen)
            screen = window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void CentreWindow(QWidget* window, const QWidget* owner) {
    if (!window)
        return;
    const bool overOwner = owner && owner->isVisible() && !owner->isMinimized();
    // A usable owner's screen decides, so the window follows its owner there. With no screen at
    // all the window lands at (0, 0).
    const QRect workArea = WorkAreaOf(overOwner ? owner : window);
    const QRect area = overOwner ? owner->frameGeometry() : workArea;
    const QSize frame = window->frameGeometry().size();
    const QPoint centred = CentredPosition(frame, area);
    window->move(KeptInside(QRect(centred, frame), workArea));
}
