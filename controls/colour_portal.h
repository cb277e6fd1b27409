#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <optional>

// The desktop portal's colour pick (org.freedesktop.portal.Screenshot PickColor) on the
// session bus, for desktops that keep the screen from a program's capture. The portal runs
// its own picking interface and answers once:
//
//     auto pick = std::make_unique<PortalColourPick>();
//     if (!pick->Start([](std::optional<uint32_t> colour) { ... }))   // no portal
//         ...
//
// The callback gets the colour (0x00BBGGRR) when the user picked one, nothing when the pick
// was cancelled or failed. The object may be deleted from within the callback only by
// deleteLater; deleting it earlier closes the portal's request and no callback comes.
class PortalColourPick : public QObject {
    Q_OBJECT
public:
    using Ended = std::function<void(std::optional<uint32_t> colour)>;

    PortalColourPick();
    ~PortalColourPick() override;

    // Asks the portal for a pick; false when there is no session bus or the portal refuses.
    bool Start(Ended ended);

private Q_SLOTS:
    void OnResponse(const QDBusMessage& message);

private:
    void Listen(const QString& requestPath);
    void StopListening();

    Ended m_ended;
    QString m_requestPath;
};

// A colour with channels of 0..1 as 0x00BBGGRR: rounded to the nearest step, values outside
// 0..1 (and NaN) brought to the nearest end.
uint32_t ColourRefFromUnitRgb(double red, double green, double blue);
// The colour of a portal's Response(response, results): only response 0 with a "color" of
// three doubles is a pick.
std::optional<uint32_t> PortalPickedColour(uint32_t response, const QVariantMap& results);
