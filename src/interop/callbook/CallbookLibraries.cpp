// The callbook CD-ROM libraries: RAC (call information and the QSL-manager
// file), HamCall and QRZ.
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/callbook/CallbookState.h"
#include "platform/sys/CallbookCd.h"
#include "reference/entities/CallsignLookup.h"

namespace CallbookAccess {

using detail::state;

namespace {

constexpr int kRACBufferSize = 500;
constexpr int kHamCallBufferSize = 2000;
constexpr int kQRZBufferSize = 1024;
constexpr int kQSLManagerRecordSize = 53;

QString racErrorText(qint16 code, const QString& callsign) {
    const QString path = state().pathnames[1];
    switch (code) {
    case 1101: return QStringLiteral("Callsign ") + callsign + QStringLiteral(" not found");
    case 32000: return QStringLiteral("Callbook memory allocation error");
    case 21: return QStringLiteral("Callbook not available from expected pathname: ") + path;
    case 2: return QStringLiteral("File not found: ") + path;
    case 3: return QStringLiteral("Path not found: ") + path;
    case 5: return QStringLiteral("File access denied: ") + path;
    case -2: return QStringLiteral("Callbook unexpected result");
    case -3: return QStringLiteral("Callbook CD doesn't match current DLL version: ") + QString::number(GetVersion());
    case -4: return QStringLiteral("Callbook decode error");
    case -5: return QStringLiteral("Callbook error");
    default: return QStringLiteral("Callbook unknown error code: ") + QString::number(code);
    }
}

// The QSL manager of record n of the RAC file, "" when there is none.
QString qslManager(const QString& value) {
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    const detail::State& s = state();
    if (!ok || n <= 0 || s.qslManagerLength <= 0 || !s.qslManagerFile)
        return {};
    // The record must lie inside the file, the last one included.
    if (n * kQSLManagerRecordSize + kQSLManagerRecordSize > s.qslManagerLength)
        return {};
    if (!s.qslManagerFile->seek(n * kQSLManagerRecordSize))
        return {};
    const QByteArray record = s.qslManagerFile->read(kQSLManagerRecordSize);
    if (record.size() < kQSLManagerRecordSize)
        return {};
    const int length = static_cast<unsigned char>(record[14]);
    return length < 14 ? detail::FromCp1252(record.mid(15, length)) : QString();
}

CallbookRecord tooLong(CallbookRecord r) {
    r.ErrorNumber = -6;
    r.ErrorText = QStringLiteral("Callsign too long");
    return r;
}

} // namespace

CallbookRecord RACLookup(const QString& callsign) {
    CallbookRecord r;
    int step = 0, code = 0;
    QString value;
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.RACLookup: ") + callsign);
        r.Callsign = callsign;
        const QString call = WithoutCallAreaSuffix(callsign);
        step = 1;
        if (call.size() > 15)
            return tooLong(r);
        step = 2;
        r = CallbookRecord();
        QByteArray buffer(kRACBufferSize, '\0');
        qint16 result = 0;
        Common::DebugLog(QStringLiteral("CallbookAccess.RACLookup: invoking DLL"));
        try {
            platform::sys::CallbookCd::backend().sGetCallInfo(detail::ToCp1252(state().pathnames[1]),
                                                              detail::ToCp1252(call.toLower()), buffer, result);
        } catch (const std::exception& e) {
            r.ErrorNumber = -5;
            r.ErrorText = Common::ErrorDescription(e);
            return r;
        }
        Common::DebugLog(QStringLiteral("CallbookAccess.RACLookup: DLL invocation complete"));
        r.ErrorNumber = result;
        if (result != 0) {
            r.ErrorText = racErrorText(result, call);
            return r;
        }
        buffer.resize(kRACBufferSize);
        qsizetype i = 0;
        for (;;) {
            step = 3;
            if (i >= buffer.size())
                throw std::runtime_error("the call information has no end");
            code = static_cast<unsigned char>(buffer[i]);
            if (code == 0)
                break;
            if (code >= 32) {
                r.ErrorNumber = -5;
                r.ErrorText = QStringLiteral("Callbook field index error: ") + QString::number(code);
                return r;
            }
            step = 4;
            const qsizetype start = ++i;
            while (i < buffer.size() && static_cast<unsigned char>(buffer[i]) >= 32)
                ++i;
            value = detail::FromCp1252(buffer.mid(start, i - start));
            switch (code) {
            case 1: r.Callsign = value; break;
            case 2: r.Street = value; break;
            case 3: r.Name = value; break;
            case 4: r.QTH = value; break;
            case 5: r.PostalCode = value; break;
            case 6: r.State = value; break;
            case 7: r.Extra14 = value; break;
            case 8: r.Extra15 = value; break;
            case 9: r.Extra16 = value; break;
            case 10: {
                double longitude = 0;
                if (detail::ReadNumber(LocaleInfo::ConvertLocaleNumericString(value), longitude))
                    r.Longitude = detail::GeneralNumber(-static_cast<float>(longitude), 7);
                break;
            }
            case 11: r.Latitude = LocaleInfo::ConvertLocaleNumericString(value); break;
            case 12: r.Extra19 = value; break;
            case 13: r.County = value; break;
            case 14: r.Extra20 = value; break;
            case 15: r.Extra21 = value; break;
            case 16: r.Extra22 = value; break;
            case 17: r.Country = value.toUpper(); break;
            case 18: r.QSLVia = qslManager(value); break;
            case 19: r.Extra23 = value; break;
            case 20: r.Extra24 = value; break;
            case 21: r.Extra25 = value; break;
            case 22: r.Extra26 = value; break;
            case 23: r.Extra27 = value; break;
            case 24: r.Email = value; break;
            case 25: {
                QString name = value;
                r.FirstName = ExtractFirstName(name);
                break;
            }
            default: break;
            }
        }
        if (r.Country.isEmpty())
            r.Country = CorvelModule::GetCountry(callsign);
        const qsizetype blank = r.Street.indexOf(QLatin1Char(' '));
        if (!r.State.isEmpty()) {
            r.Address = ReformatQTH(r.Street) + QStringLiteral(", ") + r.State + QLatin1Char(' ') + r.PostalCode +
                        detail::IncludeCountry(r.Country);
        } else if (blank >= 1) {
            QString first = r.Street.left(blank);
            r.FirstName = ExtractFirstName(first);
            r.Address = ReformatQTH(r.Street) + detail::IncludeCountry(r.Country);
            r.QTH = ExtractRACCity(r.Street);
        }
        r.Grid = CBGrid(r.Latitude, r.Longitude);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.RACLookup, State = ") + QString::number(step) +
                                   QStringLiteral(", FieldIndex = ") + QString::number(code) +
                                   QStringLiteral(", FieldValue = ") + value);
        r.ErrorNumber = -5;
        r.ErrorText = QStringLiteral("Program error: ") + Common::ErrorDescription(e);
    }
    return r;
}

CallbookRecord HamCallLookup(const QString& callsign) {
    CallbookRecord r;
    QByteArray buffer;
    HamCallScan scan;
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.HamCallLookup: ") + callsign);
        r.Callsign = callsign;
        const QString call = WithoutCallAreaSuffix(callsign);
        if (call.size() > 15)
            return tooLong(r);
        r = CallbookRecord();
        buffer = QByteArray(kHamCallBufferSize, '\0');
        const QString path = state().pathnames[2];
        Common::DebugLog(QStringLiteral("CallbookAccess.HamCallLookup: invoking DLL, thePath = ") + path);
        qint16 result = 0;
        try {
            result = platform::sys::CallbookCd::backend().LookupCallSign(
                detail::ToCp1252(path), detail::ToCp1252(call.toUpper()), kHamCallBufferSize - 1, buffer);
        } catch (const std::exception& e) {
            r.ErrorNumber = -5;
            r.ErrorText = Common::ErrorDescription(e);
            return r;
        }
        Common::DebugLog(QStringLiteral("CallbookAccess.HamCallLookup: DLL invocation complete, Result = ") +
                         QString::number(result));
        switch (result) {
        case -1:
            r.ErrorNumber = 1101;
            r.ErrorText = QStringLiteral("Callsign ") + call + QStringLiteral(" not found");
            return r;
        case -2:
            r.ErrorNumber = 3;
            r.ErrorText = QStringLiteral("Path not found: ") + path;
            return r;
        case -3:
            r.ErrorNumber = -7;
            r.ErrorText = QStringLiteral("Callbook index error");
            return r;
        case -4:
            r.ErrorNumber = 32000;
            r.ErrorText = QStringLiteral("Callbook insufficient memory");
            return r;
        default: break;
        }
        const qsizetype end = buffer.indexOf('\0');
        QString recordType;
        DecodeHamCallRecord(end < 0 ? buffer : buffer.left(end), r, recordType, &scan);
        FinishHamCallRecord(r, recordType, callsign);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.HamCallLookup, callsign = ") + callsign +
                                   QStringLiteral(", FieldIndex = ") + QString::number(scan.marker) +
                                   QStringLiteral(", FieldValue = ") + scan.value);
        Common::WriteErrorLog(QStringLiteral("I = ") + QString::number(scan.position) + QStringLiteral(", Info = ") +
                              detail::FromCp1252(buffer.left(buffer.indexOf('\0'))));
        r.ErrorNumber = -5;
        r.ErrorText = QStringLiteral("Program error: ") + Common::ErrorDescription(e);
    }
    return r;
}

QString GetQRZField(qint32 n, QByteArray& buffer) {
    qint16 length = 0;
    try {
        platform::sys::CallbookCd::backend().QRZField(static_cast<qint16>(n), buffer, length);
    } catch (const std::exception&) {
        length = 0;
    }
    return length <= 0 ? QString() : detail::FromCp1252(buffer.left(length));
}

CallbookRecord QRZLookup(const QString& callsign) {
    CallbookRecord r;
    auto& cd = platform::sys::CallbookCd::backend();
    detail::State& s = state();
    const QString notFound = QStringLiteral("Callsign ") + callsign + QStringLiteral(" not found");
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZLookup: ") + callsign);
        if (callsign.contains(QLatin1Char('/'))) {
            r.ErrorNumber = 1101;
            r.ErrorText = notFound;
            return r;
        }
        r.Callsign = callsign;
        QByteArray buffer(kQRZBufferSize, '\0');
        qint16 init = 2;
        if (!s.qrzLibraryInitialized) {
            Common::DebugLog(QStringLiteral("CallbookAccess.QRZLookup: invoking QRZInit"));
            try {
                init = cd.QRZInit(detail::ToCp1252(s.pathnames[3].toUpper()));
            } catch (const std::exception& e) {
                r.ErrorNumber = -5;
                r.ErrorText = Common::ErrorDescription(e);
                return r;
            }
            s.qrzLibraryInitialized = true;
            Common::DebugLog(QStringLiteral("CallbookAccess.QRZLookup: QRZInit invocation complete"));
        }
        if (callsign.size() > 15)
            return tooLong(r);
        if (init == -1) {
            r.ErrorNumber = -8;
            r.ErrorText = QStringLiteral("QRZ is in use by another application");
            return r;
        }
        if (init == 0) {
            r.ErrorNumber = 3;
            r.ErrorText = QStringLiteral("QRZ database not found");
            return r;
        }
        const QByteArray call = detail::ToCp1252(callsign);
        qint32 found = 0, count = 0;
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZLookup: invoking QRZSearch QRZ_DISP_FMT"));
        try {
            found = cd.QRZSearch(1, call, QByteArray(), QByteArray(), buffer, 1);
            count = cd.QRZGetCount();
        } catch (const std::exception& e) {
            r.ErrorNumber = -5;
            r.ErrorText = Common::ErrorDescription(e);
            return r;
        }
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZLookup: QRZSearch QRZ_DISP_FMT invocation complete"));
        if (count == 0 || static_cast<qint16>(found) == 0 || GetQRZField(0, buffer).toUpper() != callsign.toUpper()) {
            r.ErrorNumber = 1101;
            r.ErrorText = notFound;
            return r;
        }
        r.Street = GetQRZField(8, buffer);
        r.Name = GetQRZField(1, buffer);
        r.QTH = GetQRZField(9, buffer);
        r.PostalCode = GetQRZField(11, buffer);
        r.State = GetQRZField(10, buffer);
        r.Extra14 = GetQRZField(12, buffer);
        r.Extra15 = GetQRZField(6, buffer);
        r.Extra16 = GetQRZField(7, buffer);
        r.Extra21 = GetQRZField(5, buffer);
        r.Extra23 = GetQRZField(13, buffer);
        r.Extra24 = GetQRZField(14, buffer);
        QString first = GetQRZField(3, buffer);
        r.FirstName = ExtractFirstName(first);
        // A failing library call is the library's failure, not a program
        // error: its description, and the library is left as it is.
        auto libraryFailed = [&r](const std::exception& e) {
            r.ErrorNumber = -5;
            r.ErrorText = Common::ErrorDescription(e);
            return r;
        };
        if (GetQRZField(2, buffer).startsWith(QLatin1Char('.'))) {
            qint32 n = 0;
            try {
                n = cd.QRZGetEmail(call, buffer, 128);
            } catch (const std::exception& e) {
                return libraryFailed(e);
            }
            r.Email = detail::FromCp1252(buffer.left(qMax(0, n)));
        }
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZLookup: invoking QRZSearch QRZ_MAIL_FMT"));
        qint16 length = 0;
        try {
            length = static_cast<qint16>(cd.QRZSearch(1, call, QByteArray(), QByteArray(), buffer, 2));
        } catch (const std::exception& e) {
            return libraryFailed(e);
        }
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZLookup: QRZSearch QRZ_MAIL_FMT invocation complete"));
        r.Address = detail::FromCp1252(buffer.left(qMax<qint16>(0, length)));
        cd.QRZExit();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.QRZLookup"));
        r.ErrorNumber = -5;
        r.ErrorText = QStringLiteral("Program error: ") + Common::ErrorDescription(e);
        try {
            cd.QRZExit();
        } catch (const std::exception&) {
        }
    }
    return r;
}

} // namespace CallbookAccess
