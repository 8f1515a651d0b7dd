/*
 * Takes apart messages made of length-prefixed tags and decodes their values. One private search
 * finds a field and classifies it; TagValue and GetFieldState are two views of its result, the
 * first giving the value and reporting errors, the second giving just the state in silence. A
 * message stays at one character per byte until its fields are cut out, because the declared
 * lengths count bytes, and ReadMessage decodes afterwards. Apart from that, the code names socket
 * states and shows a registration dialog that leads to shutdown.
 */
#include "interop/tcp/TCPCommon.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEServer.h"
#include "platform/core/Error.h"
#include "platform/sys/LineReader.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <algorithm>

#include <limits>

namespace {

// Held as 64-bit values, so that sums of a position and a declared length are compared without
// wrapping first.
constexpr qint64 kMaxPosition = std::numeric_limits<qint16>::max();
constexpr qint64 kMinPosition = std::numeric_limits<qint16>::min();

[[noreturn]] void overflow() { throw platform::Error(platform::err::Overflow, QStringLiteral("Overflow")); }

// The start and length count only in the states Short and Complete. The length can be zero or
// negative in Complete, so a user of it must test for that.
struct Field {
    TCPCommon::FieldState state = TCPCommon::FieldState::Absent;
    qsizetype start = 0; // of the value, 0-based
    qint32 length = 0;
};

// Finds a field; throws an overflow when it lies beyond 16-bit positions.
Field locate(const QString& message, const QString& tagName) {
    using TCPCommon::FieldState;
    Field f;
    // The tags are found in a lower-case copy; the value comes from the message.
    const qsizetype tag = message.toLower().indexOf(tagName);
    if (tag < 0)
        return f;
    // The tag name is there from here on, so each early return below means a header that is cut
    // off or malformed.
    f.state = FieldState::Unreadable;
    const qsizetype from = tag + tagName.size();
    const qsizetype colon = message.indexOf(QLatin1Char(':'), from);
    const qsizetype close = message.indexOf(QLatin1Char('>'), from);
    // Positions count from 1 and must fit a 16-bit integer.
    for (qsizetype position : {tag, colon, close})
        if (position + 1 > kMaxPosition)
            overflow();
    // A missing mark is -1, which passed the range test above as position 0. In "<command>a:b" the
    // bracket is at 8 and the colon at 10, so the tag declares no length.
    if (colon < 0 || close < 0 || close < colon)
        return f;
    bool number = false;
    // Blanks around the number are dropped, and a minus sign is accepted as part of it.
    const qint32 length = message.mid(colon + 1, close - colon - 1).trimmed().toInt(&number);
    if (!number)
        return f;
    // The 1-based position of the value's last character. For "<command:4>abcd" the bracket is at
    // 10, so the end is 10 + 1 + 4 = 15, the size of the message.
    const qint64 end = static_cast<qint64>(close) + 1 + length;
    if (end > kMaxPosition || end < kMinPosition)
        overflow();
    f.start = close + 1;
    f.length = length;
    // With "<command:4>ab" 2 characters remain of 4, which is Short. A length of 0 or less has
    // nothing to wait for and is Complete at once.
    f.state = length > 0 && message.size() - f.start < length ? FieldState::Short : FieldState::Complete;
    return f;
}

} // namespace

namespace TCPCommon {

QString TagValue(const QString& message, const QString& tagName) {
    try {
        const Field f = locate(message, tagName);
        // The length must be tested before the cut: mid takes -1 as "up to the end" and would
        // return the rest of the message as the value.
        if ((f.state != FieldState::Complete && f.state != FieldState::Short) || f.length <= 0)
            return {};
        return message.mid(f.start, f.length);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPCommon.TagValue"));
        return {};
    }
}

TCPMessage ParseMessage(const QString& message) {
    TCPMessage parsed;
    try {
        parsed.Command = TagValue(message, QStringLiteral("<command"));
        parsed.Parameters = TagValue(message, QStringLiteral("<parameters"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPCommon.ParseMessage"));
    }
    return parsed;
}

QString DecodeText(const QString& bytes) {
    // Gives each character back its byte, so the text must not have been decoded before: a
    // character above 255 has no byte to return to.
    const QByteArray raw = bytes.toLatin1();
    // The bytes C3 A9 are well-formed UTF-8 and give one "é"; a lone E9 is not, and gives the same
    // letter through Windows-1252.
    if (platform::sys::isValidUtf8(raw.constData(), raw.size()))
        return QString::fromUtf8(raw);
    return platform::sys::fromWindows1252(raw.constData(), raw.size());
}

TCPMessage ReadMessage(const QByteArray& received) {
    // Decoding before the cut would shrink multi-byte characters and shift the positions that the
    // byte lengths rely on.
    TCPMessage message = ParseMessage(QString::fromLatin1(received));
    message.Command = DecodeText(message.Command);
    message.Parameters = DecodeText(message.Parameters);
    return message;
}

FieldState GetFieldState(const QString& message, const QString& tagName) {
    try {
        return locate(message, tagName).state;
    } catch (const std::exception&) {
        // A field beyond the 16-bit range thus never counts as complete. The error is left to
        // TagValue, which reports it when the value is taken.
        return FieldState::Unreadable;
    }
}

bool MessageComplete(const QString& message) {
    return GetFieldState(message, QStringLiteral("<command")) == FieldState::Complete &&
           GetFieldState(message, QStringLiteral("<parameters")) == FieldState::Complete;
}

QString WinsockStatus(qint16 state) {
    static const char* const kNames[] = {"Closed",         "Open",       "Listening", "Connection pending",
                                         "Resolving host", "Host resolved", "Connecting", "Connected",
                                         "Peer is closing the connection", "Error"};
    // The state is the index into the table, so the order of the names is fixed and this bound
    // must follow their number.
    if (state >= 0 && state <= 9)
        return QString::fromLatin1(kNames[state]);
    return QStringLiteral("unknown: ") + QString::number(state);
}

} // namespace TCPCommon

namespace TCPCommon {

void DisplayMSWINSCKWorkaround() {
    try {
        const QString p = QStringLiteral("Varnoke");
        QString folder = QDir::toNativeSeparators(platform::sys::installedFolder());
        // A trailing separator would leave the last component empty. "C:\Apps\Log\" becomes
        // "C:\Apps\Log", the cut falls at 7 and the last component is "Log". A lone "/" is kept.
        while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
            folder.chop(1);
        const qsizetype cut = std::max(folder.lastIndexOf(QLatin1Char('/')), folder.lastIndexOf(QLatin1Char('\\')));
        const QString last = folder.mid(cut + 1);
        const QString br = QStringLiteral("\r\n");
        const QString text =
            p + QStringLiteral(" is being prevented from registering the component MSWINSCK.OCX with Windows") + br +
            br + br + QStringLiteral("To work around this") + br + br + QStringLiteral("   1. after ") + p +
            QStringLiteral(" terminates, start Windows Explorer and navigate to ") + folder + br + br +
            QStringLiteral("   2. right-click the entry for ") + last +
            QStringLiteral(".exe and select Run as Administrator from the popup menu") + br + br +
            QStringLiteral("   3. after ") + p + QStringLiteral(" starts, terminate it") + br + br + br +
            QStringLiteral("You should now be able to start ") + p +
            QStringLiteral(" normally (without Administrator privileges)") + br + br +
            QStringLiteral("Click the OK button below to terminate ") + p +
            QStringLiteral(" so that you can apply the work around described above") + br + br;
        // The text promises that OK ends the program, so the shutdown follows the box. If the box
        // throws, the shutdown is skipped and the error reported.
        platform::Dialogs::current().msgBox(text, platform::vbOKOnly, p + QStringLiteral(": component not registered"));
        ddeServer().Shutdown();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPCommon.DisplayMSWINSCKWorkaround"));
    }
}

} // namespace TCPCommon
