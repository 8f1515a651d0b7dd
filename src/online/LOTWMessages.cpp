/*
 * Turns the numeric states and failure codes of an internet transfer control into text for logs
 * and messages. The state lookup stands alone, while MSInetMessage builds on the code lookup and
 * adds the caller's fallback and the number itself. Nothing is kept between calls. An unlisted
 * value still gives readable text, except from TranslateErrorCode, whose empty result is the sign
 * its callers test for.
 */
#include "online/LOTWMessages.h"

#include "common/ErrorLog.h"

namespace LOTW {

// States count from 1 and the table from 0: state 1 reads names[0], "Resolving Host", and state 12
// reads names[11], "Response Completed". The table's order is therefore the state numbering, and
// inserting or moving a name shifts the text of the states after it.
QString MSInetStateName(qint16 state) {
    try {
        static const char* const names[] = {"Resolving Host", "Host Resolved",      "Connecting", "Connected",
                                            "Requesting",     "Request Sent",       "Receiving Response",
                                            "Response Received", "Disconnecting",   "Disconnected", "Error",
                                            "Response Completed"};
        // The upper bound has to equal the number of names in the table, or the index runs past
        // its end. Zero, negative and larger values fall through, so 13 gives "Unknown: (13)".
        if (state >= 1 && state <= 12)
            return QLatin1String(names[state - 1]);
        return QStringLiteral("Unknown: (") + QString::number(state) + QLatin1Char(')');
    } catch (const std::exception& e) {
        // A failure is reported and answered with an empty text, so it does not interrupt the
        // caller that is building a message.
        Common::ReportError(e, QStringLiteral("LotW.MSInetStateName"));
        return QString();
    }
}

// The case numbers are the error codes of Windows' WinINet library, so the platform fixes them and
// only the texts are free to change.
QString TranslateErrorCode(qint32 code) {
    switch (code) {
    case 12001: return QStringLiteral("No more handles could be generated at this time");
    case 12002: return QStringLiteral("The request has timed out.");
    case 12003: return QStringLiteral("An extended error was returned from the server.");
    case 12004: return QStringLiteral("An internal error has occurred.");
    case 12005: return QStringLiteral("The URL is invalid.");
    case 12006: return QStringLiteral("The URL scheme could not be recognized, or is not supported.");
    case 12007: return QStringLiteral("The server name could not be resolved.");
    case 12008: return QStringLiteral("The requested protocol could not be located.");
    case 12009:
        return QStringLiteral("A request to InternetQueryOption or InternetSetOption specified an invalid option value.");
    case 12010:
        return QStringLiteral("The length of an option supplied to InternetQueryOption or InternetSetOption is "
                              "incorrect for the type of option specified.");
    case 12011: return QStringLiteral("The request option can not be set, only queried. ");
    case 12012: return QStringLiteral("The Win32 Internet support is being shutdown or unloaded.");
    case 12013:
        return QStringLiteral("The request to connect and login to an FTP server could not be completed because the "
                              "supplied user name is incorrect.");
    case 12014:
        return QStringLiteral("The request to connect and login to an FTP server could not be completed because the "
                              "supplied password is incorrect. ");
    case 12015: return QStringLiteral("The request to connect to and login to an FTP server failed.");
    case 12016: return QStringLiteral("The requested operation is invalid. ");
    case 12017:
        return QStringLiteral("The operation was canceled, usually because the handle on which the request was "
                              "operating was closed before the operation completed.");
    case 12018: return QStringLiteral("The type of handle supplied is incorrect for this operation.");
    case 12019:
        return QStringLiteral("The requested operation can not be carried out because the handle supplied is not in "
                              "the correct state.");
    case 12020: return QStringLiteral("The request can not be made via a proxy.");
    case 12021: return QStringLiteral("A required registry value could not be located. ");
    case 12022:
        return QStringLiteral("A required registry value was located but is an incorrect type or has an invalid value.");
    case 12023: return QStringLiteral("Direct network access cannot be made at this time. ");
    case 12024:
        return QStringLiteral("An asynchronous request could not be made because a zero context value was supplied.");
    case 12025:
        return QStringLiteral("An asynchronous request could not be made because a callback function has not been set.");
    case 12026:
        return QStringLiteral("The required operation could not be completed because one or more requests are pending.");
    case 12027: return QStringLiteral("The format of the request is invalid.");
    case 12028: return QStringLiteral("The requested item could not be located.");
    case 12029: return QStringLiteral("The attempt to connect to the server failed.");
    case 12030: return QStringLiteral("The connection with the server has been terminated.");
    case 12031: return QStringLiteral("The connection with the server has been reset.");
    case 12036: return QStringLiteral("The request failed because the handle already exists.");
    // Left empty rather than given a general text, because MSInetMessage takes the empty result as
    // its cue to use the fallback; a text here would hide the caller's own description for every
    // unlisted code.
    default: return QString();
    }
}

// Code 12007 gives "12007[The server name could not be resolved.]" whatever the fallback is. Code
// 5 with the fallback "refused" gives "5[refused]", and with an empty fallback "5[unknown error
// code]".
QString MSInetMessage(qint32 code, const QString& fallback) {
    try {
        QString description = TranslateErrorCode(code);
        if (description.isEmpty())
            description = fallback.isEmpty() ? QStringLiteral("unknown error code") : fallback;
        return QString::number(code) + QLatin1Char('[') + description + QLatin1Char(']');
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("LotW.MSInetMessage"));
        return QString();
    }
}

} // namespace LOTW
