/*
 * Translates the tags that other logging programs write into QSO items, or into notes kept in the
 * record's import state. ImportOtherLoggerTag first drops unknown names, then takes the tags valid
 * in every mode, and last those that count only in a file's record, most of them tied to the
 * chosen import style. True means the tag is finished; false hands it to the standard handling, in
 * some cases with its value already rewritten. Facts that must outlast one tag, such as ranks,
 * request flags and presence marks, live in r.import(), so tags of one record can arrive in
 * different orders.
 */
#include "adif/otherloggers/OtherLoggers.h"

#include "adif/import/ImportModules.h"
#include "adif/import/ImportOptions.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "common/TextHelpers.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <stdexcept>

namespace ADIF {

namespace {

bool fileRecord(const ParseCall& call) { return call.fromFile && call.importMode == ImportMode::Record; }

int chosenStyle() { return CurrentImportOptions().ImportStyle; }

void reportUnknownQSLAction(const QString& value, const ParseCall& call) {
    ImportReport(QStringLiteral("ignored unknown QSL_ACTION tag ") + value + QStringLiteral(": ") +
                     call.ctx.record.import().ImportedRecordText,
                 call.fromFile);
}

void markPresent(QSORecord& r, int item) { r.import().ImportedFieldValid[item] = true; }

// The first value wins: once an item is marked as present, a later tag is dropped without a
// report.
void setIfAbsent(QSORecord& r, int item, const QString& value) {
    if (!r.import().ImportedFieldValid[item]) {
        ImportField(r, item, value);
        markPresent(r, item);
    }
}

// "Y" or "N" (any case) in capitals to the item; other values ignored.
void yesOrNo(QSORecord& r, int item, const QString& value) {
    const QString v = value.toUpper();
    if (v == QLatin1String("Y") || v == QLatin1String("N"))
        ImportField(r, item, v);
}

// A contest logger's received exchange with its rank (1 wins over 2 over 3,
// whatever their order; the received tag, rank 0, over all of them).
void rankedExchange(QSORecord& r, qint16 rank, const QString& value) {
    // Equal ranks return too, so the first of two tags with the same rank stays. With rank 3
    // stored, a tag of rank 1 replaces it, and a following one of rank 2 is ignored because 1 <=
    // 2. This needs a new record to start with a rank above 3.
    if (r.import().ImportedExchangeRank <= rank)
        return;
    r.import().ImportedExchangeRank = rank;
    ImportField(r, Item::SRX_STRING, value);
}

// Reduces the action text to one letter for QSL_SENT_VIA: " Mngr Buro " becomes "mngr buro" and
// gives B. The texts "no qsl" and "oqrs" return early, with the item neither stored nor marked.
void swisslogQSLAction(const QString& value, const ParseCall& call) {
    QSORecord& r = call.ctx.record;
    const QString v = value.trimmed().toLower();
    QString via;
    if (v == QLatin1String("direct") || v == QLatin1String("mngr direc"))
        via = QStringLiteral("D");
    else if (v == QLatin1String("bureau") || v == QLatin1String("mngr buro"))
        via = QStringLiteral("B");
    else if (v == QLatin1String("lotw") || v == QLatin1String("lotw only") || v == QLatin1String("email rqst") ||
             v == QLatin1String("eqsl only") || v == QLatin1String("eqsl"))
        via = QStringLiteral("E");
    else if (v == QLatin1String("no qsl") || v == QLatin1String("oqrs"))
        return;
    else {
        // An unknown action stores nothing, yet the item is marked as present and the value is
        // reported.
        markPresent(r, Item::QSL_SENT_VIA);
        reportUnknownQSLAction(value, call);
        return;
    }
    ImportField(r, Item::QSL_SENT_VIA, via);
    markPresent(r, Item::QSL_SENT_VIA);
}

// The key is compared in capitals, so "ve3-2" gives "ON". A value that is not in the table comes
// back exactly as it was, in its own case.
QString swisslogProvince(const QString& value) {
    static const QHash<QString, QString> map{{QStringLiteral("VE2-1"), QStringLiteral("QC")},
                                             {QStringLiteral("VE3-2"), QStringLiteral("ON")},
                                             {QStringLiteral("VE5"), QStringLiteral("SK")},
                                             {QStringLiteral("VE6"), QStringLiteral("AB")},
                                             {QStringLiteral("VO1-I1"), QStringLiteral("NL")},
                                             {QStringLiteral("VY2"), QStringLiteral("PE")}};
    return map.value(value.toUpper(), value);
}

// The rest of an ADDRESS line that a non-compliant file did not count.
void continueAddress(QString& value, QString& buffer) {
    // The buffer holds the text after the counted value, and everything before the next '<' is
    // taken as more address. With value "12 Main" and buffer " Street <BAND:3>20m", the '<' is at
    // 8, the value becomes "12 Main Street" and the buffer keeps "<BAND:3>20m".
    const qsizetype lt = buffer.indexOf(QLatin1Char('<'));
    // Cuts only spaces at the end; a leading space stays, as it separates the added text from the
    // value.
    auto rightTrimmed = [](QString text) {
        while (!text.isEmpty() && text.back() == QLatin1Char(' '))
            text.chop(1);
        return text;
    };
    if (lt < 0) {
        value += rightTrimmed(buffer);
        buffer.clear();
    } else if (lt > 0 && !buffer.left(lt).trimmed().isEmpty()) {
        // The moved text is removed from the buffer, so it is not read a second time. A gap of
        // nothing but white space is left where it is.
        value += rightTrimmed(buffer.left(lt));
        buffer.remove(0, lt);
    }
}

QString logger32Position(const QString& value, QChar positive, QChar negative) {
    bool ok = false;
    double degrees = ConvertToStandardDoubleString(value.trimmed()).toDouble(&ok);
    // No number (an empty value too) gives no position, not 0 0': the tag
    // then leaves the QSO's position as it was.
    if (!ok)
        return {};
    // The sign has to be read before fabs drops it: a latitude of -0.25 gives "0 15' S", though
    // its whole degrees are 0.
    const QChar hemisphere = degrees >= 0 ? positive : negative;
    // Read in single precision as Logger32 writes it; minutes to the nearest
    // (halves to even), 60 of them carried into the degree (the program's
    // own check of a position refuses 60 minutes).
    const float angle = std::fabs(static_cast<float>(degrees));
    int whole = static_cast<int>(angle);
    int minutes = static_cast<int>(std::nearbyint((angle - static_cast<float>(whole)) * 60.0f));
    // Example: 47.995 leaves 0.995 of a degree, about 59.7 minutes, which rounds to 60 and is
    // carried to 48 degrees 0 minutes.
    if (minutes >= 60) {
        minutes -= 60;
        ++whole;
    }
    return QString::number(whole) + QLatin1Char(' ') + QString::number(minutes) + QStringLiteral("' ") + hemisphere;
}

// The tags read only in a file's record of the given style (-1: of any
// style), with the style.
const QHash<QString, int>& styledTags() {
    static const QHash<QString, int> styled{
        {QStringLiteral("dxbawd"), Style::DXBase},           {QStringLiteral("dxbval"), Style::DXBase},
        {QStringLiteral("dxblotwr"), Style::DXBase},         {QStringLiteral("dxbqsl_sent"), Style::DXBase},
        {QStringLiteral("dxbqsl_rcvd"), Style::DXBase},      {QStringLiteral("spec1"), Style::DXBase},
        {QStringLiteral("tl4_qsl_accepted"), Style::TurboLog}, {QStringLiteral("qsl_action"), Style::SWISSLOG},
        {QStringLiteral("l_qsl_cardnr"), Style::SWISSLOG},   {QStringLiteral("p_sub_region"), Style::SWISSLOG},
        {QStringLiteral("my_event"), Style::SWISSLOG},       {QStringLiteral("l_lotw_status"), Style::SWISSLOG},
        {QStringLiteral("l_lotw_send_date"), Style::SWISSLOG}, {QStringLiteral("l_lotw_received"), Style::SWISSLOG},
        {QStringLiteral("l_lotw_received_date"), Style::SWISSLOG}, {QStringLiteral("ve_prov"), Style::SWISSLOG},
        {QStringLiteral("lotw_sent"), Style::Logic},         {QStringLiteral("lotw_rcvd"), Style::Logic},
        {QStringLiteral("pref"), Style::Writelog},           {QStringLiteral("app_writelog_pref"), Style::Writelog},
        {QStringLiteral("comment"), -1},                     {QStringLiteral("notes"), -1},
        {QStringLiteral("wl_remarks"), Style::WinLog32},     {QStringLiteral("qsl_sent"), Style::WinLog32}};
    return styled;
}

// Every tag name ImportOtherLoggerTag acts on (besides the Logger32 tags,
// known by their start): any other tag is left to the standard handling at
// once, with one look-up where the names were compared one by one.
bool otherLoggerTagName(const QString& fieldName) {
    // The styled tags are added from their own table, so a new entry there is known here at once.
    // A new tag without a style must be written into this list as well, or ImportOtherLoggerTag
    // returns before it reaches the tag's branch.
    static const QSet<QString> names = [] {
        QSet<QString> set{QStringLiteral("app_tamsel_hq"),      QStringLiteral("app_tamsel_exchange1"),
                          QStringLiteral("app_corvel_rcvd"),    QStringLiteral("app_corvel_recinfo"),
                          QStringLiteral("app_corvel_recinfo2"), QStringLiteral("app_corvel_recinfo3"),
                          QStringLiteral("credit_submitted"),   QStringLiteral("credit_granted"),
                          QStringLiteral("mode"),               QStringLiteral("address"),
                          QStringLiteral("dxbpfx"),             QStringLiteral("app_writelog_iota")};
        for (auto it = styledTags().cbegin(); it != styledTags().cend(); ++it)
            set.insert(it.key());
        return set;
    }();
    return names.contains(fieldName);
}

} // namespace

// Makes the same test as the start of ImportOtherLoggerTag, without needing a record. True is only
// a "maybe": the mode, the style or an unknown ending after "app_logger32_" can still make that
// method return false.
bool OtherLoggerMayHandleTag(const QString& fieldName) {
    return fieldName.startsWith(QLatin1String("app_logger32_")) || otherLoggerTagName(fieldName);
}

QString ConvertLogger32Lat(const QString& value) { return logger32Position(value, u'N', u'S'); }
// A positive longitude is west here: "71.5" gives "71 30' W" and "-71.5" gives "71 30' E".
QString ConvertLogger32Lon(const QString& value) { return logger32Position(value, u'W', u'E'); }

// Keeps the first dot as the decimal point and removes the later ones, so "14.025.30" becomes
// "14.02530". Text with one dot or none comes back unchanged.
QString DXBaseFreq(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return text;
    return text.left(dot + 1) + text.mid(dot + 1).remove(QLatin1Char('.'));
}

// The name must come in lower case, since it is compared exactly. Both value and call.buffer can
// be changed, so a caller that gets false has to go on with the changed value and not with a copy
// taken before.
bool ImportOtherLoggerTag(const QString& fieldName, QString& value, const ParseCall& call) {
    QSORecord& r = call.ctx.record;
    // Tags of other loggers read in every mode and style.
    const bool logger32 = fieldName.startsWith(QLatin1String("app_logger32_"));
    if (!logger32 && !otherLoggerTagName(fieldName))
        return false;
    if (logger32) {
        // 13 is the length of "app_logger32_", so tag holds what follows it.
        const QString tag = fieldName.mid(13);
        const QString upper = value.toUpper();
        if (tag == QLatin1String("lat")) {
            ImportField(r, Item::LAT, ConvertLogger32Lat(value));
        } else if (tag == QLatin1String("lng")) {
            ImportField(r, Item::LON, ConvertLogger32Lon(value));
        } else if (tag == QLatin1String("state")) {
            ImportField(r, Item::State, value);
        } else if (tag == QLatin1String("cnty")) {
            ImportField(r, Item::CNTY, EliminateDoubleSpaces(value));
        } else if (tag == QLatin1String("eqsl_qsl_sent")) {
            // A request outranks the sent status in either order. If "eqsl" came first, its flag
            // blocks this tag; if this tag came first, the "R" stored by "eqsl" overwrites it. The
            // LotW pair below works the same way.
            if (!r.import().Logger32eQSLRequested)
                yesOrNo(r, Item::APP_Varnoke_EQSL_QSL_SENT, value);
        } else if (tag == QLatin1String("eqsl_qsl_rcvd")) {
            yesOrNo(r, Item::APP_Varnoke_EQSL_QSL_RCVD, value);
        } else if (tag == QLatin1String("lotw_qsl_sent")) {
            if (!r.import().Logger32LoTWRequested)
                yesOrNo(r, Item::APP_Varnoke_LotW_QSL_SENT, value);
        } else if (tag == QLatin1String("lotw_qsl_rcvd")) {
            yesOrNo(r, Item::APP_Varnoke_LotW_QSL_RCVD, value);
        } else if (tag == QLatin1String("qsl")) {
            // Any value other than Y changes nothing, but the tag still counts as handled.
            if (upper == QLatin1String("Y")) {
                ImportField(r, Item::QSL_Sent, QStringLiteral("R"));
                r.import().Logger32QSLRequested = true;
            }
        } else if (tag == QLatin1String("eqsl")) {
            if (upper == QLatin1String("Y")) {
                ImportField(r, Item::APP_Varnoke_EQSL_QSL_SENT, QStringLiteral("R"));
                r.import().Logger32eQSLRequested = true;
            }
        } else if (tag == QLatin1String("lotw")) {
            if (upper == QLatin1String("Y")) {
                ImportField(r, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("R"));
                r.import().Logger32LoTWRequested = true;
            }
        } else {
            return false;
        }
        return true;
    }
    // These two neither read nor set the exchange rank; each one simply stores its value over the
    // last.
    if (fieldName == QLatin1String("app_tamsel_hq") || fieldName == QLatin1String("app_tamsel_exchange1")) {
        ImportField(r, Item::SRX_STRING, value);
        return true;
    }
    if (fieldName == QLatin1String("app_corvel_rcvd")) {
        // Always stored: nothing outranks it, a second one of the record included.
        r.import().ImportedExchangeRank = 0;
        ImportField(r, Item::SRX_STRING, value);
        return true;
    }
    if (fieldName == QLatin1String("app_corvel_recinfo")) {
        rankedExchange(r, 1, value);
        return true;
    }
    if (fieldName == QLatin1String("app_corvel_recinfo2")) {
        rankedExchange(r, 2, value);
        return true;
    }
    if (fieldName == QLatin1String("app_corvel_recinfo3")) {
        rankedExchange(r, 3, value);
        return true;
    }
    if (fieldName == QLatin1String("credit_submitted")) {
        ImportCreditSubmitted(value, call);
        return true;
    }
    if (fieldName == QLatin1String("credit_granted")) {
        ImportCreditGranted(value, call);
        return true;
    }
    if (fieldName == QLatin1String("mode")) {
        // Pardew writes phone as "PH", in every mode.
        if (value.trimmed().toUpper() == QLatin1String("PH") && chosenStyle() == Style::Pardew)
            value = QStringLiteral("SSB");
        return false;
    }
    if (fieldName == QLatin1String("address")) {
        // The text that continues the address is taken from the file's buffer, so this applies
        // only to records read from a file, not to external ones, and only in the NonCompliant
        // style.
        if (call.fromFile && !call.external && chosenStyle() == Style::NonCompliant)
            continueAddress(value, call.buffer);
        return false;
    }
    // From here on a tag must come from a file and be imported as a record. In any other call even
    // "comment" and "notes" go straight to the standard handling.
    if (!fileRecord(call))
        return false;

    // Tags of a file's record (import mode 0).
    if (fieldName == QLatin1String("dxbpfx")) {
        // This tag and the next depend on no style and are not in styledTags, so they must be
        // dealt with before the look-up there, which would turn them away.
        r.import().ImportedDXBasePrefix.set(value.toUpper());
        return true;
    }
    if (fieldName == QLatin1String("app_writelog_iota")) {
        ImportField(r, Item::IOTA, value.toUpper());
        return true;
    }
    const QHash<QString, int>& styled = styledTags();
    const auto it = styled.constFind(fieldName);
    if (it == styled.cend())
        return false;
    const int style = chosenStyle();
    const bool dx4win = style == Style::DX4WINv7 || style == Style::DX4WINv8;
    if (fieldName == QLatin1String("comment")) {
        if (dx4win) {
            HandleDX4WINComment(r, value);
            return true;
        }
        // The comment itself passes on unchanged; only the flag records that it contained
        // "dxccsub:" in any case.
        if (style == Style::Logic && value.toLower().contains(QLatin1String("dxccsub:")))
            r.import().ImportedDXCCSubmittedFlag = true;
        return false;
    }
    if (fieldName == QLatin1String("notes")) {
        if (!dx4win)
            return false;
        HandleDX4WINNotes(r, value, style);
        return true;
    }
    // The -1 of "comment" and "notes" never gets here, because both have returned above. Another
    // tag entered with -1 would need its own branch before this line, or it would be refused in
    // every real style.
    if (*it != style)
        return false;

    const QString trimmedLower = value.trimmed().toLower();
    if (fieldName == QLatin1String("dxbawd")) {
        bool ok = false;
        // Only the lowest bit counts: 5 sets the award flag and 6 clears it. Text that is no whole
        // number, an empty value included, throws out of this method, so the caller has to catch
        // it.
        const qint64 bits = value.trimmed().toLongLong(&ok);
        if (!ok)
            throw std::invalid_argument("DXBAWD is not a whole number");
        r.import().ImportedDXBaseAward = (bits % 2) != 0;
    } else if (fieldName == QLatin1String("dxbval")) {
        r.import().ImportedDXBaseValue.set(value);
    } else if (fieldName == QLatin1String("dxblotwr")) {
        ImportField(r, Item::APP_Varnoke_LotW_QSLRDATE, value.toUpper());
    } else if (fieldName == QLatin1String("dxbqsl_sent")) {
        // The codes are compared as they stand, without trimming. Any other code leaves the item
        // alone and raises no report.
        if (value == QLatin1String("2") || value == QLatin1String("3"))
            ImportField(r, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("Y"));
    } else if (fieldName == QLatin1String("dxbqsl_rcvd")) {
        if (value == QLatin1String("2") || value == QLatin1String("3")) {
            // The same two codes also set the member item, which dxbqsl_sent does not do.
            ImportField(r, Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("Y"));
            ImportField(r, Item::APP_Varnoke_LotW_MEMBER, QStringLiteral("Y"));
        }
    } else if (fieldName == QLatin1String("spec1")) {
        if (!value.trimmed().isEmpty())
            r.import().ImportedDXBaseSpec1.set(value);
    } else if (fieldName == QLatin1String("tl4_qsl_accepted")) {
        if (trimmedLower == QLatin1String("y"))
            r.import().ImportedTurboLogQSLAccepted = true;
    } else if (fieldName == QLatin1String("qsl_action")) {
        swisslogQSLAction(value, call);
    } else if (fieldName == QLatin1String("l_qsl_cardnr")) {
        setIfAbsent(r, Item::APP_Varnoke_QSL_NUMBER, value);
    } else if (fieldName == QLatin1String("p_sub_region")) {
        setIfAbsent(r, Item::APP_Varnoke_REGION, value);
    } else if (fieldName == QLatin1String("my_event")) {
        // "DX" in any case is skipped and leaves the contest as it was. Any other event overwrites
        // CONTEST_ID even if it is already marked as present, unlike the two tags above.
        if (value.trimmed().toUpper() != QLatin1String("DX")) {
            ImportField(r, Item::CONTEST_ID, value);
            markPresent(r, Item::CONTEST_ID);
        }
    } else if (fieldName == QLatin1String("l_lotw_status")) {
        if (trimmedLower == QLatin1String("uploaded"))
            ImportField(r, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("U"));
        else if (trimmedLower == QLatin1String("accepted") || trimmedLower == QLatin1String("confirmed"))
            ImportField(r, Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("Y"));
        else
            reportUnknownQSLAction(value, call);
    } else if (fieldName == QLatin1String("l_lotw_send_date")) {
        // Keeps the eight characters of an ADIF date (YYYYMMDD) and drops a time behind it:
        // "20240315 120000" becomes "20240315".
        ImportField(r, Item::APP_Varnoke_LotW_QSLSDATE, value.left(8));
    } else if (fieldName == QLatin1String("l_lotw_received")) {
        if (trimmedLower == QLatin1String("1"))
            ImportField(r, Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("Y"));
        else if (trimmedLower != QLatin1String("0"))
            reportUnknownQSLAction(value, call);
    } else if (fieldName == QLatin1String("l_lotw_received_date")) {
        ImportField(r, Item::APP_Varnoke_LotW_QSLRDATE, value.left(8));
    } else if (fieldName == QLatin1String("ve_prov")) {
        value = swisslogProvince(value);
        return false; // the standard handling stores it
    } else if (fieldName == QLatin1String("lotw_sent")) {
        ImportField(r, Item::APP_Varnoke_LotW_QSL_SENT, value.toUpper());
    } else if (fieldName == QLatin1String("lotw_rcvd")) {
        ImportField(r, Item::APP_Varnoke_LotW_QSL_RCVD, value.toUpper());
    } else if (fieldName == QLatin1String("pref") || fieldName == QLatin1String("app_writelog_pref")) {
        const QString prefix = TranslateWritelogPrefix(value);
        // With no translation the prefix item keeps what it had, and the tag is still finished, so
        // the standard handling does not see the raw value.
        if (!prefix.isEmpty())
            ImportField(r, Item::DXCCPrefix, prefix);
    } else if (fieldName == QLatin1String("wl_remarks")) {
        ImportField(r, Item::Comment, value);
    } else if (fieldName == QLatin1String("qsl_sent")) {
        // "N" ends here without being stored, so it cannot replace a status the record already
        // has. Every other value goes to the standard handling.
        if (value.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            return true;
        return false;
    }
    return true;
}

} // namespace ADIF
