// SPDX-License-Identifier: MIT
#include "AccessibilityBus_p.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "BusConnection_p.h"
#include "DisplayAccessible_p.h"

namespace {

// Where Qt 6's bridge answers for every accessible object, on its connection
// to the accessibility bus.
const auto kConnection = QStringLiteral("a11y");
const auto kObjects = QStringLiteral("/org/a11y/atspi/accessible");

const auto kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const auto kApplication = QStringLiteral("org.a11y.atspi.Application");
const auto kText = QStringLiteral("org.a11y.atspi.Text");
const auto kEditableText = QStringLiteral("org.a11y.atspi.EditableText");
const auto kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The calls whose arguments the bridge reads by their place, and what they
// must bring: one without them would make it read past their end.
struct Signature {
    const char* interface;
    const char* member;
    const char* arguments;
};
// (A table, laid out by hand.)
// clang-format off
constexpr Signature kSignatures[] = {
    {"org.a11y.atspi.Accessible", "GetChildAtIndex", "i"},
    {"org.a11y.atspi.Action", "DoAction", "i"},
    {"org.a11y.atspi.Action", "GetName", "i"},
    {"org.a11y.atspi.Action", "GetDescription", "i"},
    {"org.a11y.atspi.Action", "GetKeyBinding", "i"},
    {"org.a11y.atspi.Application", "GetLocale", "u"},
    {"org.a11y.atspi.Component", "Contains", "iiu"},
    {"org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu"},
    {"org.a11y.atspi.Component", "GetExtents", "u"},
    {"org.a11y.atspi.Component", "GetPosition", "u"},
    {"org.a11y.atspi.Text", "AddSelection", "ii"},
    {"org.a11y.atspi.Text", "GetAttributeRun", "ib"},
    {"org.a11y.atspi.Text", "GetAttributeValue", "is"},
    {"org.a11y.atspi.Text", "GetAttributes", "i"},
    {"org.a11y.atspi.Text", "GetBoundedRanges", "iiiiuuu"},
    {"org.a11y.atspi.Text", "GetCharacterAtOffset", "i"},
    {"org.a11y.atspi.Text", "GetCharacterExtents", "iu"},
    {"org.a11y.atspi.Text", "GetOffsetAtPoint", "iiu"},
    {"org.a11y.atspi.Text", "GetRangeExtents", "iiu"},
    {"org.a11y.atspi.Text", "GetSelection", "i"},
    {"org.a11y.atspi.Text", "GetText", "ii"},
    {"org.a11y.atspi.Text", "GetTextAfterOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextAtOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextBeforeOffset", "iu"},
    {"org.a11y.atspi.Text", "RemoveSelection", "i"},
    {"org.a11y.atspi.Text", "SetCaretOffset", "i"},
    {"org.a11y.atspi.Text", "SetSelection", "iii"},
    {"org.a11y.atspi.EditableText", "CopyText", "ii"},
    {"org.a11y.atspi.EditableText", "CutText", "ii"},
    {"org.a11y.atspi.EditableText", "DeleteText", "ii"},
    {"org.a11y.atspi.EditableText", "InsertText", "isi"},
    {"org.a11y.atspi.EditableText", "PasteText", "i"},
    {"org.a11y.atspi.EditableText", "SetTextContents", "s"},
    // A property's interface and name are the first two arguments of any
    // call to this interface, as the bridge reads them.
    {"org.freedesktop.DBus.Properties", "Get", "ss"},
    {"org.freedesktop.DBus.Properties", "Set", "ssv"},
};
// clang-format on

bool ArgumentsFit(const QDBusMessage& call)
{
    const QString interface = call.interface();
    const QString member = call.member();
    const auto known = std::find_if(std::begin(kSignatures), std::end(kSignatures), [&](const Signature& s) {
        return interface == QLatin1String(s.interface) && member == QLatin1String(s.member);
    });
    if (known != std::end(kSignatures))
        return call.signature() == QLatin1String(known->arguments);
    return interface != kProperties;  // GetAll, for one, has no second argument
}

// The object a call is to, as the bridge finds it by the call's path.
QAccessibleInterface* Target(const QDBusMessage& call)
{
    const QString path = call.path();
    bool number = false;
    const QAccessible::Id id = path.mid(path.lastIndexOf(u'/') + 1).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

// An object the bridge has: the application's root, or one it has named.
bool Known(const QDBusMessage& call)
{
    if (call.path() == kRoot)
        return true;
    const QAccessibleInterface* target = Target(call);
    return target && target->isValid();
}

// What a screen reader sends is a few words at most, a set text at most the
// display's thousand characters: a few megabytes are more than any.
constexpr qsizetype kLargestText = qsizetype {4} << 20;

qsizetype TextBytes(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return TextBytes(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QString>())
        return value.toString().size() * qsizetype {sizeof(QChar)};
    if (value.metaType() == QMetaType::fromType<QByteArray>())
        return value.toByteArray().size();
    if (value.metaType() == QMetaType::fromType<QStringList>()) {
        qsizetype bytes = 0;
        for (const QString& s : value.toStringList())
            bytes += s.size() * qsizetype {sizeof(QChar)};
        return bytes;
    }
    return 0;
}

bool Oversized(const QDBusMessage& call)
{
    qsizetype bytes = 0;
    for (const QVariant& argument : call.arguments())
        bytes += TextBytes(argument);
    return bytes > kLargestText;
}

// The bridge takes a new id for the application and answers nothing, so the
// caller waits out its timeout; any other property it cannot set.
bool SetsApplicationId(const QDBusMessage& call)
{
    return call.path() == kRoot && call.arguments().at(0).toString() == kApplication &&
        call.arguments().at(1).toString() == QLatin1String("Id");
}

// The bridge's log has a line for every call it cannot answer: any client
// could fill the log. Those lines are left out while it answers a call.
QLoggingCategory* bridgeLog = nullptr;
QLoggingCategory::CategoryFilter otherFilter = nullptr;

void FindBridgeLog(QLoggingCategory* category)
{
    if (otherFilter)
        otherFilter(category);
    if (qstrcmp(category->categoryName(), "qt.accessibility.atspi") == 0)
        bridgeLog = category;
}

class QuietBridge {
public:
    QuietBridge() : was(bridgeLog && bridgeLog->isWarningEnabled())
    {
        if (was)
            bridgeLog->setEnabled(QtWarningMsg, false);
    }
    ~QuietBridge()
    {
        if (was)
            bridgeLog->setEnabled(QtWarningMsg, true);
    }
    QuietBridge(const QuietBridge&) = delete;
    QuietBridge& operator=(const QuietBridge&) = delete;

private:
    bool was;
};

int Length(const QDBusMessage& call)
{
    QAccessibleInterface* target = Target(call);
    QAccessibleTextInterface* text = target ? target->textInterface() : nullptr;
    return text ? text->characterCount() : 0;
}

// The call with its arguments changed. (The bridge answers it as received.)
QDBusMessage With(const QDBusMessage& call, const QList<QVariant>& arguments)
{
    QDBusMessage changed = call;
    changed.setArguments(arguments);
    return changed;
}

// The bridge asks for the place of every character of a range, one by one:
// a range of the text's own offsets costs no more than its characters.
QDBusMessage RangeWithinText(const QDBusMessage& call)
{
    QList<QVariant> arguments = call.arguments();
    const int length = Length(call);
    const int end = arguments.at(1).toInt();
    arguments[0] = std::clamp(arguments.at(0).toInt(), 0, length);
    arguments[1] = end == -1 ? end : std::clamp(end, 0, length);  // -1: to the end
    return With(call, arguments);
}

// The bridge makes the text as long as the length given, whatever the text's
// own: no more than what was given is inserted, and no half character.
QDBusMessage InsertionOfWhatWasGiven(const QDBusMessage& call)
{
    QList<QVariant> arguments = call.arguments();
    const QString text = arguments.at(1).toString();
    qsizetype length = std::clamp<qsizetype>(arguments.at(2).toInt(), 0, text.size());
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    arguments[2] = static_cast<int>(length);
    return With(call, arguments);
}

// A range that starts within or past the text and ends no earlier.
bool RangeInOrder(const QDBusMessage& call)
{
    const int start = call.arguments().at(0).toInt();
    return start >= 0 && call.arguments().at(1).toInt() >= start;
}

// A piece of text as the bus describes it, for the one answer sent here.
struct TextRange {
    int start = 0;
    int end = 0;
    QString text;
    QDBusVariant data {QString()};
};

QDBusArgument& operator<<(QDBusArgument& argument, const TextRange& range)
{
    argument.beginStructure();
    argument << range.start << range.end << range.text << range.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TextRange& range)
{
    argument.beginStructure();
    argument >> range.start >> range.end >> range.text >> range.data;
    argument.endStructure();
    return argument;
}

// The bridge's answer to the pieces of text within a rectangle is none, in
// a type it never registers: it fails to send it, and the caller waits for
// good. The same answer, sent.
QDBusMessage NoRanges(const QDBusMessage& call)
{
    static const bool registered = [] {
        qDBusRegisterMetaType<TextRange>();
        qDBusRegisterMetaType<QList<TextRange>>();
        return true;
    }();
    (void)registered;
    return call.createReply(QVariant::fromValue(QList<TextRange>()));
}

// Stands in front of the bridge's own object and hands it every call, with
// its arguments bounded first.
class BoundedAdaptor : public QDBusVirtualObject {
public:
    explicit BoundedAdaptor(QDBusVirtualObject* adaptor) : QDBusVirtualObject(adaptor), adaptor(adaptor) { }

    QString introspect(const QString& path) const override { return adaptor->introspect(path); }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override
    {
        if (!ArgumentsFit(call))
            return false;  // answered as a call the bridge does not know
        if (!Known(call))
            return connection.send(call.createErrorReply(QDBusError::UnknownObject, call.path()));
        const QString member = call.member();
        if (Oversized(call)) {
            // An edit of too much text is refused as the display refuses it.
            if (call.interface() == kEditableText)
                return connection.send(call.createReply(false));
            return connection.send(call.createErrorReply(QDBusError::LimitsExceeded, member));
        }
        const QuietBridge quiet;
        if (call.interface() == kProperties && member == QLatin1String("Set")) {
            if (!SetsApplicationId(call))
                return connection.send(call.createErrorReply(QDBusError::PropertyReadOnly, member));
            adaptor->handleMessage(call, connection);
            return connection.send(call.createReply());
        }
        if (call.interface() == kText && member == QLatin1String("GetRangeExtents"))
            return adaptor->handleMessage(RangeWithinText(call), connection);
        if (call.interface() == kText && member == QLatin1String("GetBoundedRanges"))
            return connection.send(NoRanges(call));
        if (call.interface() == kEditableText) {
            if (member == QLatin1String("InsertText"))
                return adaptor->handleMessage(InsertionOfWhatWasGiven(call), connection);
            // The bridge's own paste reads the clipboard through Qt, which
            // waits seconds on an owner that does not answer.
            if (member == QLatin1String("PasteText"))
                return connection.send(
                    call.createReply(PasteIntoDisplay(Target(call), call.arguments().at(0).toInt())));
            // A cut the display refuses takes nothing to the clipboard either.
            if (member == QLatin1String("CutText") && !RangeInOrder(call))
                return connection.send(call.createReply(false));
        }
        return adaptor->handleMessage(call, connection);
    }

private:
    QDBusVirtualObject* adaptor;
};

// What the window tells the bus, dropped while the bus does not take it:
// it would pile up in the window for as long as the bus is stopped. A screen
// reader has no use for the state of the window minutes ago.
QAccessible::UpdateHandler otherHandler = nullptr;

// The window's focus, given back late by the window system when one menu
// follows another, while the next menu is open: the focus is in that menu.
bool FocusBehindAMenu(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus)
        return false;
    QWidget* popup = QApplication::activePopupWidget();
    auto* widget = qobject_cast<QWidget*>(event->object());
    return popup && widget && popup != widget && !popup->isAncestorOf(widget);
}

void Deliver(QAccessibleEvent* event)
{
    if (Stalled(QDBusConnection(kConnection)) || FocusBehindAMenu(event))
        return;
    if (otherHandler) {
        otherHandler(event);
        return;
    }
    // The bridge is Qt's handler for events none has taken.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Deliver);
}

// Puts the bounds in front of the bridge's object once it is there.
void Bound()
{
    QDBusConnection bus(kConnection);
    if (!bus.isConnected())
        return;
    static const bool connectionBounded = [&bus] {
        KeepReading(bus);
        otherHandler = QAccessible::installUpdateHandler(Deliver);
        otherFilter = QLoggingCategory::installFilter(FindBridgeLog);
        return true;
    }();
    (void)connectionBounded;
    auto* adaptor = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kObjects));
    if (!adaptor || dynamic_cast<BoundedAdaptor*>(adaptor))
        return;
    bus.unregisterObject(kObjects);
    bus.registerVirtualObject(kObjects, new BoundedAdaptor(adaptor), QDBusConnection::SubPath);
}

// The bridge registers its object right after it turns accessibility on:
// the bounds follow once the event loop runs again.
class Activation : public QAccessible::ActivationObserver {
public:
    explicit Activation(QTimer* later) : later(later) { }

    void accessibilityActiveChanged(bool active) override
    {
        if (active && later)
            later->start();
    }

private:
    QPointer<QTimer> later;
};

}  // namespace

void BoundAccessibilityBus()
{
    static const bool observed = [] {
        auto* later = new QTimer(QCoreApplication::instance());
        later->setSingleShot(true);
        later->setInterval(0);
        QObject::connect(later, &QTimer::timeout, &Bound);
        static Activation activation(later);
        QAccessible::installActivationObserver(&activation);
        return true;
    }();
    (void)observed;
    Bound();
}
