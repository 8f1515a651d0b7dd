/*
 * Takes one ADIF tag at a time and stores its value in the record being built, as a log item, a
 * myQTH field or a record slot. The route is decided by a table built on first use: a tag has
 * either an item with a text conversion or a handler of its own. Other loggers' handling comes
 * first where it may claim the name, then the table, then the myQTH tags, then the captions of
 * user-defined items. Handlers share state through the record's import data, so several of them
 * look at what earlier tags of the same record left there.
 */
#include "adif/import/ImportTags.h"
#include "adif/import/UserItemTags.h"

#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/otherloggers/OtherLoggers.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"

#include <QHash>

#include <cmath>

namespace ADIF {

namespace {

// How a plain tag's value is stored.
enum class TagConversion {
    AsIs,
    Upper,
    // Used for band and call: " k1abc " becomes "K1ABC", so stray blanks around the value do not
    // become part of the item.
    TrimmedUpper,
    SingleSpaced,
    Whole, // a 32-bit whole number, 0 when unreadable
};

// A tag of the table: its item and conversion, or a handler of its own.
struct TagRule {
    // Stays -1 for a tag with a handler. ImportTag must therefore test special before it uses
    // item.
    int item = -1;
    TagConversion conversion = TagConversion::AsIs;
    // When set, item and conversion are not used. It is a plain function pointer, so a handler
    // cannot capture anything; all it works on has to come through value and call.
    void (*special)(const QString& value, const ParseCall& call) = nullptr;
    // The other loggers' handling may take the tag first.
    bool otherLogger = true;
};

// Gives the text to store for a tag without a handler. It does no checking of its own and cannot
// refuse a value; a tag that must be able to reject its value needs a handler instead.
QString convertTagValue(const QString& value, TagConversion conversion) {
    switch (conversion) {
    case TagConversion::AsIs:
        return value;
    case TagConversion::Upper:
        return value.toUpper();
    case TagConversion::TrimmedUpper:
        return value.trimmed().toUpper();
    case TagConversion::SingleSpaced:
        return EliminateDoubleSpaces(value);
    case TagConversion::Whole:
        // The number is written out again from its integer value, so the item holds plain decimal
        // digits, with a minus sign if negative, whatever the text in the tag looked like.
        return QString::number(WholeNumberValue(value));
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new conversion is not handled above.
    return value;
}

// Turns a blank item back into one that was not imported: the valid mark goes and the text is
// cleared, so "  " leaves no trace. It looks at the stored item, not at the tag, so call it after
// ImportField.
void makeAbsentWhenBlank(QSORecord& rec, int item) {
    if (rec.import().ImportedFieldValid[item] && rec[item].trimmed().isEmpty()) {
        rec.import().ImportedFieldValid[item] = false;
        rec[item].clear();
    }
}

// An empty value leaves the slot as it was. A time_on of "1205" followed by an empty time_on in
// the same record therefore keeps "1205".
void setSlot(RecordSlot& slot, const QString& value) {
    if (!value.isEmpty())
        slot.set(value);
}

// A mode as other programs name it, in the log's name.
QString importedModeName(const QString& value) {
    // Trimming and upper case come first because the comparisons below are exact: " usb " becomes
    // "USB" and then "SSB".
    const QString mode = value.trimmed().toUpper();
    if (mode == QLatin1String("BPSK") || mode == QLatin1String("BPSK31"))
        return QStringLiteral("PSK31");
    if (mode == QLatin1String("BPSK63"))
        return QStringLiteral("PSK63");
    if (mode == QLatin1String("BPSK125"))
        return QStringLiteral("PSK125");
    if (mode == QLatin1String("LSB") || mode == QLatin1String("USB"))
        return QStringLiteral("SSB");
    if (mode == QLatin1String("DIGITALVOICE"))
        return QStringLiteral("DIGVOICE");
    // A mode without a translation passes through in its trimmed upper-case form, so "ft8" gives
    // "FT8".
    return mode;
}

// The log's region code of an ADIF REGION.
QString regionCode(const QString& value) {
    // Built once and kept for later calls. The keys are in capitals to match the upper-cased
    // value.
    static const QHash<QString, QString> codes{
        {QStringLiteral("IV"), QStringLiteral("4U1V")}, {QStringLiteral("AI"), QStringLiteral("IG9/IH9")},
        {QStringLiteral("SY"), QStringLiteral("IT9")},  {QStringLiteral("BI"), QStringLiteral("JW/B")},
        {QStringLiteral("SI"), QStringLiteral("GM/S")}, {QStringLiteral("KO"), QStringLiteral("YU8")},
        {QStringLiteral("ET"), QStringLiteral("TA1")}};
    // A code that is not in the table gives an empty string, which the region handler takes as
    // nothing to store. For example "sy" gives "IT9", while "XX" gives an empty result.
    return codes.value(value.toUpper());
}

// Stores a latitude or longitude after converting it to the log's form. The name in what is used
// only for the report text.
void locationTag(int item, const QString& value, const ParseCall& call, const char* what) {
    const QString converted = ConvertLocationToLatLon(value);
    if (converted.isEmpty()) {
        // An unreadable value also wipes what an earlier tag of this record may have put in the
        // item: both the valid mark and the text go, so that neither disagrees with the other.
        call.ctx.record.import().ImportedFieldValid[item] = false;
        call.ctx.record[item].clear();
        ImportReport(QStringLiteral("ignoring invalid ") + QLatin1String(what) + QStringLiteral(": ") + value,
                     call.fromFile);
        return;
    }
    ImportField(call.ctx.record, item, converted);
}

// Does for the myQTH fields what locationTag does for log items. Here tag is an index into the
// record's QTH arrays and not an item number, so the two functions cannot be swapped.
void qthLocationTag(int tag, const QString& value, const ParseCall& call, const char* what) {
    const QString converted = ConvertLocationToLatLon(value);
    if (converted.isEmpty()) {
        call.ctx.record.import().ImportedQTHFieldValid[tag] = false;
        call.ctx.record.import().ImportedQTHFields[tag].clear();
        ImportReport(QStringLiteral("ignoring invalid ") + QLatin1String(what) + QStringLiteral(": ") + value,
                     call.fromFile);
        return;
    }
    ImportQTHField(call.ctx.record, tag, converted);
}

// Takes just the single letters Y and N in either case and stores them as written, so "y" stays
// "y". Any other value, such as "Yes" or an empty one, leaves the item untouched.
void yesNoOnly(QSORecord& rec, int item, const QString& value) {
    if (value == QLatin1String("Y") || value == QLatin1String("y") || value == QLatin1String("N") ||
        value == QLatin1String("n"))
        ImportField(rec, item, value);
}

// A sent status that Logger32's request tags of the same record overrule.
void requestedStatus(QSORecord& rec, int item, bool requested, const QString& value) {
    // The caller reads the flag when the sent tag is handled, so the value is held back only if
    // the flag is set by then.
    if (!requested)
        ImportField(rec, item, value.toUpper());
}

// A reference tag into the user-defined item bound to its reference, when
// one is bound; nothing otherwise.
void referenceTag(int binding, const QString& value, const ParseCall& call) {
    // The range test is what decides whether something is bound: a number outside the user-defined
    // items counts as no binding, and the tag is then dropped without a report. It also keeps the
    // reference from being written over an ordinary item.
    const qint16 item = CorvelModule::GetUserItemBinding(binding);
    if (item >= Item::FirstUserDefined && item <= Item::LastUserDefined)
        ImportField(call.ctx.record, item, value);
}

// The tags with handling of their own.
const QHash<QString, TagRule>& tagRules() {
    // The table is filled the first time it is asked for and is read-only afterwards. Keys are in
    // small letters and are matched exactly. Inserting a name a second time replaces its first
    // rule, so each name should have one entry.
    static const QHash<QString, TagRule> rules = [] {
        QHash<QString, TagRule> t;
        auto item = [&t](const char* name, int i, TagConversion c = TagConversion::AsIs) {
            t.insert(QString::fromLatin1(name), TagRule{i, c, nullptr});
        };
        // Handlers are given as lambdas without captures, since only those convert to the function
        // pointer of the rule.
        auto special = [&t](const char* name, void (*f)(const QString&, const ParseCall& call)) {
            t.insert(QString::fromLatin1(name), TagRule{-1, TagConversion::AsIs, f});
        };
        using C = TagConversion;
        item("band", Item::Band, C::TrimmedUpper);
        item("call", Item::Call, C::TrimmedUpper);
        // The value goes through an integer, so "005" is stored as "5" and codes compare equal as
        // text. A value that is not an integer is ignored and the item keeps what it had.
        special("dxcc", [](const QString& v, const ParseCall& call) {
            if (Common::IsInteger(v))
                ImportField(call.ctx.record, Item::DXCCID, QString::number(v.trimmed().toInt()));
        });
        item("dxccprefix", Item::DXCCPrefix);
        item("app_varnoke_dxccprefix", Item::DXCCPrefix);
        special("freq", [](const QString& v, const ParseCall& call) { ImportField(call.ctx.record, Item::Freq, ImportedFrequencyText(v)); });
        special("freq_rx", [](const QString& v, const ParseCall& call) { ImportField(call.ctx.record, Item::FREQ_RX, ImportedFrequencyText(v)); });
        special("mode", [](const QString& v, const ParseCall& call) { ImportField(call.ctx.record, Item::Mode, importedModeName(v)); });
        item("name", Item::Name);
        item("operator", Item::Operator, C::Upper);
        item("pfx", Item::PFX, C::Upper);
        item("qsl_rcvd", Item::QSL_Rcvd);
        // Logger32's request, once seen in this record, has priority over the plain sent status.
        // Unlike the eQSL and LotW sent tags below, the value keeps its own case.
        special("qsl_sent", [](const QString& v, const ParseCall& call) {
            if (!call.ctx.record.import().Logger32QSLRequested)
                ImportField(call.ctx.record, Item::QSL_Sent, v);
        });
        item("qsl_via", Item::QSL_Via, C::Upper);
        // The date waits in a slot of the record instead of going to an item; time_on, time_off
        // and the QSL dates are treated the same way.
        special("qso_date", [](const QString& v, const ParseCall& call) { setSlot(call.ctx.record.import().ImportedQSODate, v); });
        // When the text does not come from a file, the QTH also serves as the recovered state. It
        // is read back from the record, so ImportField has to run first and must have left the
        // item valid.
        special("qth", [](const QString& v, const ParseCall& call) {
            ImportField(call.ctx.record, Item::QTH, EliminateDoubleSpaces(v));
            if (!call.fromFile && call.ctx.record.import().ImportedFieldValid[Item::QTH])
                call.ctx.record.import().ImportedRecoveredState.set(call.ctx.record[Item::QTH]);
        });
        item("rst_rcvd", Item::RST_Rcvd);
        item("rst_sent", Item::RST_Sent);
        // A state of only blanks counts as no state at all. The check follows the import because
        // it works on the stored item; ve_prov does the same for its own item.
        special("state", [](const QString& v, const ParseCall& call) {
            ImportField(call.ctx.record, Item::State, v);
            makeAbsentWhenBlank(call.ctx.record, Item::State);
        });
        special("ve_prov", [](const QString& v, const ParseCall& call) {
            ImportField(call.ctx.record, Item::PROVINCE, v);
            makeAbsentWhenBlank(call.ctx.record, Item::PROVINCE);
        });
        special("time_off", [](const QString& v, const ParseCall& call) { setSlot(call.ctx.record.import().ImportedTimeOff, v); });
        special("time_on", [](const QString& v, const ParseCall& call) { setSlot(call.ctx.record.import().ImportedTimeOn, v); });
        // Shared by tx_pwr and tx_power. Zero is stored, while a negative number is ignored; NaN
        // would be ignored too, since its comparison is false.
        auto power = [](const QString& v, const ParseCall& call) {
            const double p = LocaleDoubleValue(v);
            if (p >= 0)
                ImportField(call.ctx.record, Item::TX_Power, FormatDecimal(p, 5, 6, 6));
        };
        special("tx_pwr", power);
        special("tx_power", power);
        item("qslmsg", Item::QSLMsg);
        special("qslsdate", [](const QString& v, const ParseCall& call) { setSlot(call.ctx.record.import().ImportedQSLSDate, v); });
        special("qslrdate", [](const QString& v, const ParseCall& call) { setSlot(call.ctx.record.import().ImportedQSLRDate, v); });
        // Kept only for a file import in OQRS mode, as labelled text in the comment: "10" becomes
        // "Donation: 10". In other imports the tag has no effect, and the currency tag follows the
        // same rule.
        special("donation", [](const QString& v, const ParseCall& call) {
            if (call.fromFile && call.importMode == ImportMode::OQRS)
                ImportField(call.ctx.record, Item::Comment, QStringLiteral("Donation: ") + v);
        });
        special("currency", [](const QString& v, const ParseCall& call) {
            if (call.fromFile && call.importMode == ImportMode::OQRS)
                ImportField(call.ctx.record, Item::Comment, QStringLiteral("Currency: ") + v);
        });
        item("comment", Item::Comment);
        item("notes", Item::Comment);
        item("remark", Item::Comment);
        item("cont", Item::CONT);
        item("ituz", Item::ITUZ);
        item("cqz", Item::CQZ);
        item("iota", Item::IOTA, C::Upper);
        item("cnty", Item::CNTY, C::SingleSpaced);
        item("contest_id", Item::CONTEST_ID);
        item("gridsquare", Item::GRIDSQUARE);
        item("srx", Item::SRX);
        item("stx", Item::STX);
        item("address", Item::ADDRESS);
        item("sat_name", Item::SAT_NAME);
        item("sat_mode", Item::SAT_MODE, C::Upper);
        item("band_rx", Item::BAND_RX, C::TrimmedUpper);
        item("prop_mode", Item::PROP_MODE, C::Upper);
        // One handler serves both the program's own tag name and the standard one, so the two
        // spellings cannot drift apart. The LotW pair below is built alike.
        auto eqslSent = [](const QString& v, const ParseCall& call) {
            requestedStatus(call.ctx.record, Item::APP_Varnoke_EQSL_QSL_SENT, call.ctx.record.import().Logger32eQSLRequested, v);
        };
        auto lotwSent = [](const QString& v, const ParseCall& call) {
            requestedStatus(call.ctx.record, Item::APP_Varnoke_LotW_QSL_SENT, call.ctx.record.import().Logger32LoTWRequested, v);
        };
        special("app_varnoke_eqsl_qsl_sent", eqslSent);
        special("eqsl_qsl_sent", eqslSent);
        special("app_varnoke_lotw_qsl_sent", lotwSent);
        special("lotw_qsl_sent", lotwSent);
        // Enters each of these tags under two names, for example "app_varnoke_lotw_qslrdate" and
        // "lotw_qslrdate", with the same item and upper-case conversion. The sent tags are left
        // out because they need the handlers above.
        for (const char* prefix : {"app_varnoke_", ""}) {
            const QString p = QString::fromLatin1(prefix);
            auto named = [&](const char* name, int i) {
                t.insert(p + QString::fromLatin1(name), TagRule{i, C::Upper, nullptr});
            };
            named("eqsl_qsl_rcvd", Item::APP_Varnoke_EQSL_QSL_RCVD);
            named("eqsl_qslsdate", Item::APP_Varnoke_EQSL_QSLSDATE);
            named("eqsl_qslrdate", Item::APP_Varnoke_EQSL_QSLRDATE);
            named("lotw_qsl_rcvd", Item::APP_Varnoke_LotW_QSL_RCVD);
            named("lotw_qslsdate", Item::APP_Varnoke_LotW_QSLSDATE);
            named("lotw_qslrdate", Item::APP_Varnoke_LotW_QSLRDATE);
        }
        // Besides storing the value this sets a flag, which keeps an eqsl_ag tag later in the
        // record from replacing the membership.
        special("app_varnoke_eqsl_member", [](const QString& v, const ParseCall& call) {
            ImportField(call.ctx.record, Item::APP_Varnoke_EQSL_MEMBER, v);
            call.ctx.record.import().ImportedOwnEQSLMember = true;
        });
        special("eqsl_ag", [](const QString& v, const ParseCall& call) {
            // "U" says nothing is known of the station, which an empty item
            // says; the membership this program exported wins (its own tag,
            // before or after this one).
            QString member;
            // "Y" gives membership "A" and "N" gives "Y". The letters are compared exactly, and
            // anything but Y, N or U ends the handler with nothing changed.
            if (v == QLatin1String("Y"))
                member = QStringLiteral("A");
            else if (v == QLatin1String("N"))
                member = QStringLiteral("Y");
            else if (v != QLatin1String("U"))
                return;
            if (!member.isEmpty() && !call.ctx.record.import().ImportedOwnEQSLMember)
                ImportField(call.ctx.record, Item::APP_Varnoke_EQSL_MEMBER, member);
            const int rcvd = Item::APP_Varnoke_EQSL_QSL_RCVD;
            // Both "Y" and "N" also mark the eQSL as received, whether or not the membership was
            // stored. A status that is already "V" is kept, since "Y" would overwrite it with a
            // different one.
            if (v != QLatin1String("U") && !(call.ctx.record.import().ImportedFieldValid[rcvd] && call.ctx.record[rcvd] == QLatin1String("V")))
                ImportField(call.ctx.record, rcvd, QStringLiteral("Y"));
        });
        item("arrl_sect", Item::ARRL_SECT, C::Upper);
        item("app_varnoke_dok", Item::APP_Varnoke_DOK, C::Upper);
        item("darc_dok", Item::APP_Varnoke_DOK, C::Upper);
        // An ADIF code is translated to the log's own, for instance "KO" to "YU8". A code without
        // a translation is ignored, so it cannot disturb a region that is already there.
        special("region", [](const QString& v, const ParseCall& call) {
            const QString code = regionCode(v);
            if (!code.isEmpty())
                ImportField(call.ctx.record, Item::APP_Varnoke_REGION, code);
        });
        // Gives way to a region already imported in this record. The value is taken to be in the
        // log's own codes, so it is only put in upper case and not translated.
        special("app_varnoke_region", [](const QString& v, const ParseCall& call) {
            if (!call.ctx.record.import().ImportedFieldValid[Item::APP_Varnoke_REGION])
                ImportField(call.ctx.record, Item::APP_Varnoke_REGION, v.toUpper());
        });
        // The verification values go to slots of the record and not to items. They are set without
        // the empty test of setSlot, so an empty tag reaches the slot as well.
        special("app_varnoke_qsl_verified", [](const QString& v, const ParseCall& call) { call.ctx.record.import().ImportedQSLVerified.set(v.toUpper()); });
        special("app_varnoke_lotw_verified", [](const QString& v, const ParseCall& call) { call.ctx.record.import().ImportedLotWVerified.set(v.toUpper()); });
        special("app_varnoke_qsl_expired", [](const QString& v, const ParseCall& call) { call.ctx.record.import().ImportedQSLExpired.set(v.toUpper()); });
        item("station_callsign", Item::STATION_CALLSIGN, C::Upper);
        item("app_lotw_owncall", Item::STATION_CALLSIGN, C::Upper);
        item("owner_callsign", Item::OWNER_CALLSIGN, C::Upper);
        // Zero is a usable distance; only a negative one (or NaN) is left out.
        special("distance", [](const QString& v, const ParseCall& call) {
            const double d = LocaleDoubleValue(v);
            if (d >= 0)
                ImportField(call.ctx.record, Item::DISTANCE, FormatDecimal(d, 5, 2, 2));
        });
        special("lat", [](const QString& v, const ParseCall& call) { locationTag(Item::LAT, v, call, "Latitude"); });
        special("lon", [](const QString& v, const ParseCall& call) { locationTag(Item::LON, v, call, "Longitude"); });
        item("ant_path", Item::ANT_PATH);
        item("ant_az", Item::ANT_AZ, C::Whole);
        item("ant_el", Item::ANT_EL, C::Whole);
        item("ms_shower", Item::MS_SHOWER);
        item("max_bursts", Item::MAX_BURSTS, C::Whole);
        item("nr_bursts", Item::NR_BURSTS, C::Whole);
        item("nr_pings", Item::NR_PINGS, C::Whole);
        item("qso_complete", Item::QSO_COMPLETE);
        item("srx_string", Item::SRX_STRING);
        item("stx_string", Item::STX_STRING);
        item("age", Item::AGE);
        item("eq_call", Item::EQ_CALL);
        item("rig", Item::RIG);
        // Power given as a word becomes watts: "kw" is stored as "1000" and "qrp" as "5".
        // Everything else is read as a whole number, so "100" stays "100".
        special("rx_pwr", [](const QString& v, const ParseCall& call) {
            const QString u = v.toUpper();
            if (u == QLatin1String("K") || u == QLatin1String("KW"))
                ImportField(call.ctx.record, Item::RX_PWR, QStringLiteral("1000"));
            else if (u == QLatin1String("QRP"))
                ImportField(call.ctx.record, Item::RX_PWR, QStringLiteral("5"));
            else
                ImportField(call.ctx.record, Item::RX_PWR, QString::number(WholeNumberValue(v)));
        });
        item("sig", Item::SIG);
        item("sig_info", Item::SIG_INFO);
        item("email", Item::EMAIL);
        item("web", Item::WEB);
        item("app_varnoke_file", Item::APP_Varnoke_FILE);
        item("app_varnoke_audiofile", Item::APP_Varnoke_AudioFile);
        item("app_varnoke_lotw_member", Item::APP_Varnoke_LotW_MEMBER);
        item("sota_ref", Item::SOTA_REF);
        item("sfi", Item::SFI, C::Whole);
        item("a_index", Item::A_INDEX, C::Whole);
        item("k_index", Item::K_INDEX, C::Whole);
        // Fills the item only while this record has no value for it, so an "R" from the reply card
        // tag is not replaced when that tag came first.
        special("qsl_sent_via", [](const QString& v, const ParseCall& call) {
            if (!call.ctx.record.import().ImportedFieldValid[Item::QSL_SENT_VIA])
                ImportField(call.ctx.record, Item::QSL_SENT_VIA, v);
        });
        // The presence of the tag is enough; its value is not looked at. It has no check for an
        // earlier value, unlike qsl_sent_via.
        special("app_varnoke_qsl_sent_via_reply_card",
                [](const QString&, const ParseCall& call) { ImportField(call.ctx.record, Item::QSL_SENT_VIA, QStringLiteral("R")); });
        item("qsl_rcvd_via", Item::QSL_RCVD_VIA);
        special("force_init", [](const QString& v, const ParseCall& call) { yesNoOnly(call.ctx.record, Item::FORCE_INIT, v); });
        special("qso_random", [](const QString& v, const ParseCall& call) { yesNoOnly(call.ctx.record, Item::QSO_RANDOM, v); });
        item("app_varnoke_qsl_number", Item::APP_Varnoke_QSL_NUMBER);
        // The number is kept in a slot, trimmed, apart from the items of the record.
        special("app_varnoke_qso_number",
                [](const QString& v, const ParseCall& call) { call.ctx.record.import().ImportedQSONumber.set(v.trimmed()); });
        item("app_varnoke_submode", Item::APP_Varnoke_SUBMODE);
        item("submode", Item::APP_Varnoke_SUBMODE);
        item("app_varnoke_select", Item::APP_Varnoke_SELECT);
        item("app_varnoke_temp", Item::APP_Varnoke_TEMP);
        // Relies on the user-defined items having consecutive numbers:
        // "app_varnoke_user_defined_3" goes to FirstUserDefined + 3. Names run from 0 to 7.
        for (int n = 0; n < 8; ++n)
            t.insert(QStringLiteral("app_varnoke_user_defined_%1").arg(n),
                     TagRule{Item::FirstUserDefined + n, C::AsIs, nullptr});
        // Stores "I" whatever the tag says. The WAS and WPX tags below differ: they store their
        // own value in upper case.
        special("app_varnoke_waz_invalid",
                [](const QString&, const ParseCall& call) { ImportField(call.ctx.record, Item::WAZVerified, QStringLiteral("I")); });
        item("app_varnoke_iota_status", Item::IOTAVerified, C::Upper);
        item("app_varnoke_vucc_status", Item::VUCCVerified, C::Upper);
        item("app_varnoke_was_invalid", Item::WASVerified, C::Upper);
        item("app_varnoke_wpx_invalid", Item::WPXVerified, C::Upper);
        item("app_varnoke_qsl_rcvd_save", Item::APP_Varnoke_QSL_Rcvd_Save, C::Upper);
        item("app_varnoke_marathon_zone_risk", Item::MarathonZoneRisk, C::Upper);
        item("app_varnoke_marathon_country_risk", Item::MarathonCountryRisk, C::Upper);
        // From here on several tags have two or three names, the program's own and those of the
        // online log services, leading to the same item with the same conversion. A change to one
        // name's rule usually belongs in its partners as well.
        item("app_varnoke_clublog", Item::APP_Varnoke_ClubLog, C::Upper);
        item("clublog_qso_upload_status", Item::APP_Varnoke_ClubLog, C::Upper);
        item("app_varnoke_clublogdate", Item::APP_Varnoke_ClubLogDate, C::Upper);
        item("clublog_qso_upload_date", Item::APP_Varnoke_ClubLogDate, C::Upper);
        item("app_varnoke_clublog_qsl_rcvd", Item::APP_Varnoke_ClubLog_QSL_Rcvd, C::Upper);
        item("app_varnoke_clublog_qslrdate", Item::APP_Varnoke_ClubLog_QSLRDate, C::Upper);
        item("qrzcom_qso_upload_status", Item::QRZcom_QSO_Upload_Status, C::Upper);
        item("qrzcom_qso_upload_date", Item::QRZcom_QSO_Upload_Date, C::Upper);
        item("app_varnoke_qrzcom_qsl_rcvd", Item::APP_Varnoke_QRZcom_QSL_Rcvd, C::Upper);
        item("qrzcom_qso_download_status", Item::APP_Varnoke_QRZcom_QSL_Rcvd, C::Upper);
        item("app_qrzlog_status", Item::APP_Varnoke_QRZcom_QSL_Rcvd, C::Upper);
        item("app_varnoke_qrzcom_qslrdate", Item::APP_Varnoke_QRZcom_QSLRDate, C::Upper);
        item("qrzcom_qso_download_date", Item::APP_Varnoke_QRZcom_QSLRDate, C::Upper);
        item("app_qrzlog_qsldate", Item::APP_Varnoke_QRZcom_QSLRDate, C::Upper);
        item("app_varnoke_qrzcom_logid", Item::APP_Varnoke_QRZcom_LogID, C::Upper);
        item("app_qrzlog_logid", Item::APP_Varnoke_QRZcom_LogID, C::Upper);
        item("app_varnoke_creditonly", Item::APP_Varnoke_CreditOnly, C::Upper);
        item("app_varnoke_lotwconfirmation", Item::APP_Varnoke_LotWConfirmation, C::Upper);
        item("app_varnoke_grid2", Item::APP_Varnoke_Grid2, C::Upper);
        item("app_varnoke_grid3", Item::APP_Varnoke_Grid3, C::Upper);
        item("app_varnoke_grid4", Item::APP_Varnoke_Grid4, C::Upper);
        item("app_varnoke_dxcccreditnumber", Item::APP_Varnoke_DXCCCreditNumber, C::Upper);
        special("vucc_grids", [](const QString& v, const ParseCall& call) { call.ctx.record.import().ImportedVUCC_Grids = v.toUpper(); });
        // Looked at only in an eQSL import. "Y" or "y" sets the flag and any other value clears
        // it, so the last such tag of a record decides; app_eqsl_ag works the same way.
        special("app_eqsl_swl", [](const QString& v, const ParseCall& call) {
            if (call.importMode == ImportMode::eQSL)
                call.ctx.record.import().ImportedeQSLSWLReportFlag = v.toLower() == QLatin1String("y");
        });
        special("app_eqsl_ag", [](const QString& v, const ParseCall& call) {
            if (call.importMode == ImportMode::eQSL)
                call.ctx.record.import().ImportedeQSLAGFlag = v.toLower() == QLatin1String("y");
        });
        special("app_lotw_2xqsl", [](const QString& v, const ParseCall& call) { call.ctx.record.import().ImportedLotW2xQSL.set(v); });
        special("app_lotw_qslmode", [](const QString& v, const ParseCall& call) { call.ctx.record.import().ImportedLotWQSLMode.set(v); });
        // Only the arrival of the tag matters, so the value is ignored.
        special("app_lotw_eof", [](const QString&, const ParseCall& call) { call.ctx.record.import().ImportedLotWEOF = true; });
        // Goes to whichever user-defined item is bound to this kind of reference. The binding is
        // looked up at each tag, so a changed binding takes effect without rebuilding the table.
        special("app_lotw_npsunit", [](const QString& v, const ParseCall& call) {
            referenceTag(CorvelModule::NPOTABinding, v, call);
        });
        special("my_sota_ref", [](const QString& v, const ParseCall& call) {
            referenceTag(CorvelModule::MySOTARefBinding, v, call);
        });
        // The myQTH tags (MyQTHTagTable): the ID is the log item MYQTHID.
        item("app_varnoke_my_qthid", Item::MYQTHID);
        // The numbers 6 and 7 are the myQTH tag indexes of latitude and longitude and must agree
        // with the myQTH tag table. These two have handlers because their text must be converted
        // first; the general myQTH branch of ImportTag stores its value unconverted.
        special("my_lat", [](const QString& v, const ParseCall& call) { qthLocationTag(6, v, call, "QTH Latitude"); });
        special("my_lon", [](const QString& v, const ParseCall& call) { qthLocationTag(7, v, call, "QTH Longitude"); });
        // Has to come after the last insert, or a later entry would keep the default of true. The
        // answer is asked once per name and then kept, so it must depend on the name alone.
        for (auto it = t.begin(); it != t.end(); ++it)
            it->otherLogger = OtherLoggerMayHandleTag(it.key());
        return t;
    }();
    return rules;
}

} // namespace

// Tries the possible owners of a tag in a fixed order and stops at the first that takes it. The
// table is searched by exact match, so a name with capitals would miss its rule.
void ImportTag(const QString& fieldName, const QString& tagValue, const ParseCall& call) {
    QString value = tagValue;
    // One look-up for the tags of the table: the other loggers' handling is
    // asked only about the names it may take.
    const auto& rules = tagRules();
    const auto it = rules.constFind(fieldName);
    // A name missing from the table is always offered to the other loggers' handling; one in the
    // table only if its rule allows it. A true result means the tag is dealt with, and the table's
    // own rule is then not applied.
    if ((it == rules.cend() || it->otherLogger) && ImportOtherLoggerTag(fieldName, value, call))
        return;
    if (it != rules.cend()) {
        if (it->special)
            it->special(value, call);
        else
            ImportField(call.ctx.record, it->item, convertTagValue(value, it->conversion));
        return;
    }
    // Only indexes above 0 are accepted here, and the tag must also be one that is read. A tag
    // that fails either test can still match a user-defined item below.
    const int qthTag = MyQTHTagIndex(fieldName);
    if (qthTag > 0 && MyQTHTagIsRead(qthTag)) {
        ImportQTHField(call.ctx.record, qthTag, value);
        return;
    }
    // A user-defined item imported under its caption as ADIF tag.
    const int userItem = UserItemForADIFName(fieldName);
    // Item numbers start at 0, so a negative result means no caption matches. The tag is then
    // dropped silently.
    if (userItem >= 0)
        ImportField(call.ctx.record, userItem, value);
}

} // namespace ADIF
