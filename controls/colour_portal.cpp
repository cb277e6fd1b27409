/*
 * Asks the desktop portal over the D-Bus session bus to let the user pick one colour, and hands
 * the result to a callback. Start subscribes to the request's Response signal before calling
 * PickColor and waits just for the request's path; the colour arrives later in OnResponse, which
 * decodes it and runs the callback. m_requestPath holds the path listened on and doubles as the
 * running flag: it is empty before a pick and after its answer.
 */
#include "colour_portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// PickColor answers at once with the request's path (the user's pick comes later as a
// signal); a portal that does not answer in this time counts as absent.
constexpr int kPortalCallTimeoutMs = 5000;

// Clamps to 0..1 before rounding, so 0.5 gives lround(127.5) = 128 and 3.0 gives 255.
uint32_t UnitToByte(double value) {
    if (!(value > 0)) // NaN too
        return 0;
    return static_cast<uint32_t>(std::lround(std::min(value, 1.0) * 255));
}

// The request object the portal will make for our token. Listening there before the call
// means an answer cannot come before we listen.
QString ExpectedRequestPath(const QDBusConnection& bus, const QString& token) {
    // An object path element takes only letters, digits and underscores, hence the replaced dots;
    // token must keep to these too.
    QString sender = bus.baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_')); // ":1.42" -> "1_42"
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
           token;
}

} // namespace

// Red goes in the low byte: (1, 0.5, 0) gives 255 | 128 << 8 = 0x000080FF.
uint32_t ColourRefFromUnitRgb(double red, double green, double blue) {
    return UnitToByte(red) | UnitToByte(green) << 8 | UnitToByte(blue) << 16;
}

std::optional<uint32_t> PortalPickedColour(uint32_t response, const QVariantMap& results) {
    const QVariant colour = results.value(QStringLiteral("color"));
    if (response != 0 || colour.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    // Must be const: on a non-const QDBusArgument beginStructure would start writing instead of
    // reading.
    const auto argument = colour.value<QDBusArgument>();
    // The extraction below reports no mismatch, so the signature is checked first.
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return ColourRefFromUnitRgb(red, green, blue);
}

PortalColourPick::PortalColourPick() = default;

PortalColourPick::~PortalColourPick() {
    if (m_requestPath.isEmpty())
        return;
    // Takes the portal's picking interface off the screen; nobody waits for its answer.
    QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(kPortalService, m_requestPath,
                                                                      kRequestInterface,
                                                                      QStringLiteral("Close")),
                                       QDBus::NoBlock);
    // Comes after Close, because it clears the path that call uses.
    StopListening();
}

// Blocks until the portal replies or the timeout passes. On false the given callback is not kept
// and will not run.
bool PortalColourPick::Start(Ended ended) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !m_requestPath.isEmpty())
        return false;
    const QString token =
        QStringLiteral("qiro_pick_") + QString::number(QRandomGenerator::global()->generate());
    Listen(ExpectedRequestPath(bus, token));

    QDBusMessage call = QDBusMessage::createMethodCall(
        kPortalService, kPortalPath, kScreenshotInterface, QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalCallTimeoutMs);
    // An error, a timeout or a reply without arguments all end up as an empty handle.
    const QString handle =
        reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            ? qvariant_cast<QDBusObjectPath>(reply.arguments().first()).path()
            : QString();
    if (handle.isEmpty()) {
        // Clears the path as well; left set, it would make a later Start refuse.
        StopListening();
        return false;
    }
    // Portals older than the handle_token option make a path of their own.
    if (handle != m_requestPath) {
        // Must precede Listen, which overwrites the path needed to unsubscribe.
        StopListening();
        Listen(handle);
    }
    m_ended = std::move(ended);
    return true;
}

void PortalColourPick::Listen(const QString& requestPath) {
    m_requestPath = requestPath;
    QDBusConnection::sessionBus().connect(kPortalService, m_requestPath, kRequestInterface,
                                          QStringLiteral("Response"), this,
                                          SLOT(OnResponse(QDBusMessage)));
}

void PortalColourPick::StopListening() {
    QDBusConnection::sessionBus().disconnect(kPortalService, m_requestPath, kRequestInterface,
                                             QStringLiteral("Response"), this,
                                             SLOT(OnResponse(QDBusMessage)));
    m_requestPath.clear();
}

void PortalColourPick::OnResponse(const QDBusMessage& message) {
    if (m_requestPath.isEmpty() || !m_ended)
        return;
    StopListening(); // the request object is gone after its one answer
    const QList<QVariant> arguments = message.arguments();
    std::optional<uint32_t> colour;
    // Any other argument count leaves colour empty, but the callback still runs, so the owner
    // learns that the pick is over.
    if (arguments.size() == 2)
        colour = PortalPickedColour(arguments[0].toUInt(), qdbus_cast<QVariantMap>(arguments[1]));
    // Moved to a local so the callback stays alive through its own run even if it destroys this
    // object.
    Ended ended = std::move(m_ended);
    ended(colour);
}
