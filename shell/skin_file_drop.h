#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QDropEvent;
class QWidget;

// Lets one ".ims" file dropped anywhere on a window open it. The window shows the drop cursor
// for exactly that; a drag the widget under the pointer refuses (a picture row refuses skin
// files) comes up to the window and is judged here. Files never reach the other widgets that
// take drops of their own: an edit would take a file's address as text. The open runs after
// the drop has ended, so that a question it asks does not hold the program the file came from.
class SkinFileDrop : public QObject {
public:
    using Open = std::function<void(const QString& path)>;
    // Whether a dropped file or folder that is no ".ims" file opens too.
    using AlsoOpens = std::function<bool(const QString& path)>;

    SkinFileDrop(QWidget* window, Open open, AlsoOpens alsoOpens = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps files from the widgets that take drops, except those that take pictures: the
    // window's widgets as they are when a drag comes in (pages come and go).
    void GuardWidgets();
    // Accepts a drag of one skin file, opening it on its drop, and refuses anything else.
    void Judge(QDropEvent& event);

    QWidget* m_window;
    Open m_open;
    AlsoOpens m_alsoOpens;
};
