#pragma once

// The callbook module's state, shared by its files (CallbookAccess.cpp owns it).
#include "interop/callbook/CallbookAccess.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace CallbookAccess::detail {

struct State {
    qint16 primaryCallbook = -1;
    qint16 secondaryCallbook = -1;
    std::array<QString, 4> pathnames; // 1 RAC, 2 HamCall, 3 QRZ
    QString qslManagerPathname;
    qint32 qslManagerLength = 0;
    std::unique_ptr<QFile> qslManagerFile;

    std::function<CallbookRecord(qint16, const QString&)> lookupSource;
    std::function<CallbookRecord(qint16, const QString&)> sourceOverride;
    bool lookupInProgress = false;
    LookupOrigin origin = LookupOrigin::MainWindow;
    int unattendedScopes = 0;

    WebCallbookTransfer transfer;
    int waitSliceMs = 250;
    int tickMs = 1000;

    QString qrzSessionKey;
    QString hamQTHSessionID;
    bool qrzLibraryInitialized = false;

    bool internetLookupAborted = false;
    std::function<void(int)> sleeper;
    double lastSiblingLookupTime = 0;
    bool siblingLookupTimeValid = false;
};

State& state();

// A failure of a lookup the operator started is shown in a box; one of an
// unattended lookup goes to the Callbook window's ten-second message.
void TellFailure(const QString& text, const QString& title = QString());

// Windows-1252 bytes and texts.
QString FromCp1252(const QByteArray& bytes);
QByteArray ToCp1252(const QString& text);

// A number read as the user's locale writes it; false when it is none.
bool ReadNumber(const QString& text, double& value);
// A number in general format (up to `digits` significant digits) with the
// user's decimal separator.
QString GeneralNumber(double value, int digits = 15);
// A number with at most six decimals ("#.######") in the user's form.
QString SixDecimals(double value);

} // namespace CallbookAccess::detail

namespace CallbookAccess::detail {

// One element of a reply's data block.
struct Element {
    QString tag;   // lower case
    QString value; // as the reply has it
};
// The elements between openTag and the following closeTag (both lower
// case, found in lower): a "<" starts an element whose name runs to ">" and
// whose value runs to the matching closing tag; a malformed element ends the
// reading. found tells whether the block exists.
std::vector<Element> ReadElements(const QString& reply, const QString& lower, const QString& openTag,
                                  const QString& closeTag, bool& found);

// The text between open and the next close at or after it, searched in
// `in` and cut from `from`; nullopt when either is missing.
std::optional<QString> Between(const QString& from, const QString& in, const QString& open, const QString& close);

// The separator and the country, "" for an empty country (an address's last line).
QString IncludeCountry(const QString& country, const QString& separator = QStringLiteral("\r\n"));
// The centre of a grid square as decimal degrees (north and east positive,
// at most six decimals); false for a text that is no grid square.
bool GridCentrePosition(const QString& grid, QString& latitude, QString& longitude);

// Records the credential-free reply for the debug log and the duration line.
void LogReply(const QString& durationLine, const QString& reply, const QStringList& secrets);

} // namespace CallbookAccess::detail
