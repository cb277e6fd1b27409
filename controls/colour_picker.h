#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class PickerSurface;
class PortalColourPick;

// A colour taken from anywhere on the primary screen. While the pick runs the picker writes
// the colour under the pointer's tip into the owner's variable at every move (and at the
// click); the owner shows it live and restores its old colour on cancel.
//
//     m_picker = std::make_unique<CPickerWindow>(&m_pickedColour);
//     if (!m_picker->Create(this))    // nothing shows, no end message will come
//         ShowMessage(CPickerWindow::UnavailableReason());
//     ...
//     intptr_t OnUserMessage(int message, intptr_t wParam, intptr_t) override {
//         if (message == kPickEndedMessage && m_picker) {
//             bool cancelled = wParam == kPickEndedByEscape;
//             m_picker.reset();       // the window is already gone
//         }
//     }
//
// Where the screen can be captured (X11), the capture is taken when the pick starts and shown
// in a frameless window over the primary screen with the eyedropper cursor, so the window never
// paints over what is read; the window grabs mouse and keyboard. In a Wayland session the
// desktop portal's colour pick runs instead: its one colour arrives at the end, which reports as
// a click; a portal pick cancelled or without a colour reports as Escape.

// The end of a pick reaches the owner (a CDialog) as OnUserMessage(kPickEndedMessage, how, 0).
inline constexpr int kPickEndedMessage = 0x0400 + 0x50;
inline constexpr intptr_t kPickEndedByClick = 0;   // posted: arrives after the click's handling
inline constexpr intptr_t kPickEndedByEscape = 27; // sent: handled at once

class CPickerWindow {
public:
    // colourOut gets 0x00BBGGRR at every pointer report over the primary screen during the
    // pick; a portal pick writes its one colour at the end.
    explicit CPickerWindow(uint32_t* colourOut);
    // Ends a running pick without a report: no window stays and no end message comes.
    ~CPickerWindow();
    CPickerWindow(const CPickerWindow&) = delete;
    CPickerWindow& operator=(const CPickerWindow&) = delete;

    // Starts the pick over the primary screen for owner. False when no pick can run (no screen
    // capture and no portal) or one runs already: nothing shows and no end message will come.
    bool Create(QWidget* owner);
    // The same over a given picture of the primary screen, in device pixels with its device
    // pixel ratio set (as QScreen::grabWindow gives it).
    bool Create(QWidget* owner, const QImage& screen);
    // Why Create failed, for the owner's message box.
    static QString UnavailableReason();

    // True from a successful Create until the pick ends.
    bool IsRunning() const;
    // The window over the screen while a capture pick runs, else nullptr.
    QWidget* Window() const;

private:
    friend class PickerSurface;

    bool StartPortalPick(QWidget* owner);
    void ReadColourAt(QPointF globalPosition);
    void EndCapturePick(intptr_t how);
    void EndPortalPick(std::optional<uint32_t> colour);
    void Report(intptr_t how);

    uint32_t* m_colourOut;
    QPointer<QWidget> m_owner;
    QImage m_capture;
    QPoint m_screenOrigin;
    QPointer<PickerSurface> m_window;
    std::unique_ptr<PortalColourPick> m_portal;
};

// The device pixel under a logical pointer position (relative to the screen's origin) at
// devicePixelRatio device pixels per logical pixel.
QPoint DevicePixelAt(QPointF logical, qreal devicePixelRatio);
// Whether a capture of the screen is no use for a pick: null, or all black in a Wayland
// session, where the compositor hides the other windows from it.
bool IsCaptureRefused(const QImage& capture, bool waylandSession);
