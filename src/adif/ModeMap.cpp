#include "adif/ModeMap.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"

#include <QHash>
#include <QStringList>

namespace ADIF {

namespace {

struct ModeFamily {
    const char* mode;
    const char* submodes; // separated by "|"
};

// The ADIF MODEs whose SUBMODEs are log modes of their own: 23 families, 181
// log modes, each named exactly as the log writes it.
constexpr ModeFamily kModeFamilies[] = {
    {"CHIP", "CHIP64|CHIP128"},
    {"DIGITALVOICE", "C4FM|DMR|DSTAR|FREEDV|M17"},
    {"DYNAMIC", "VARA HF|VARA FM 1200|VARA FM 9600|VARA SAT"},
    {"CW", "PCW"},
    {"DOMINO", "DOMINOEX|DOMINOF|DOM-M|DOM4|DOM5|DOM8|DOM11|DOM16|DOM22|DOM44|DOM88"},
    {"HELL", "FMHELL|HELL80|HFSK|PSKHELL|FSKHELL|HELLX5|HELLX9|SLOWHELL|FSKH245|FSKH105"},
    {"JT4", "JT4A|JT4B|JT4C|JT4D|JT4E|JT4F|JT4G"},
    {"JT65", "JT65A|JT65B|JT65C|JT65B2|JT65C2"},
    {"JT9", "JT9-1|JT9-2|JT9-5|JT9-10|JT9-30|JT9A|JT9B|JT9C|JT9D|JT9E|JT9E FAST|JT9F|JT9F FAST|JT9G|JT9G FAST|JT9H|"
            "JT9H FAST"},
    {"MFSK", "FSQCALL|JS8|MFSK4|MFSK8|MFSK16|MFSK11|MFSK22|MFSK31|MFSK32|MFSK64|MFSK128|FT2|FT4|FST4|FST4W|JTMS|"
             "MFSK64L|MFSK128L|Q65"},
    {"ISCAT", "ISCAT-A|ISCAT-B"},
    {"OLIVIA", "OLIVIA 4/125|OLIVIA 4/250|OLIVIA 8/250|OLIVIA 8/500|OLIVIA 16/500|OLIVIA 16/1000|OLIVIA 32/1000"},
    {"PAC", "PAC2|PAC3|PAC4"},
    {"PAX", "PAX2"},
    {"PSK", "FSK31|PSK10|PSK31|PSK63|PSK63F|PSK125|PSK220F|PSK250|PSK500|PSK1000|PSKAM10|PSKAM31|PSKAM50|PSKFEC31|"
            "QPSK31|QPSK63|QPSK125|QPSK250|QPSK500|SIM31|8PSK125|8PSK125F|8PSK125FL|8PSK250|8PSK250F|8PSK250FL|"
            "8PSK500|8PSK500F|8PSK1000|8PSK1000F|8PSK1200F|PSK63RC10|PSK63RC20|PSK63RC32|PSK63RC4|PSK63RC5|"
            "PSK125RC10|PSK125RC12|PSK125RC16|PSK125RC4|PSK125RC5|PSK250RC2|PSK250RC3|PSK250RC5|PSK250RC6|"
            "PSK250RC7|PSK500RC2|PSK500RC3|PSK500RC4|PSK800RC2|PSK1000RC2"},
    {"QRA64", "QRA64A|QRA64B|QRA64C|QRA64D|QRA64E"},
    {"ROS", "ROS-EME|ROS-HF|ROS-MF"},
    {"RTTY", "ASCI"},
    {"FSK", "SCAMP_FAST|SCAMP_SLOW|SCAMP_VSLOW"},
    {"MTONE", "SCAMP_OO|SCAMP_OO_SLW"},
    {"THRB", "THRBX|THRBX1|THRBX2|THRBX4|THROB1|THROB2|THROB4"},
    {"THOR", "THOR-M|THOR4|THOR5|THOR8|THOR11|THOR16|THOR22|THOR25X4|THOR50X1|THOR50X2|THOR100"},
    {"TOR", "AMTORFEC|GTOR|NAVTEX|SITORB"},
};

// Submodes that trustedqsl's configuration names as log modes of their own
// beyond those families: read and written as their MODE and SUBMODE, but not
// among the families' log modes.
constexpr ModeFamily kOtherSubmodes[] = {
    {"OPERA", "OPERA-BEACON|OPERA-QSO"},
    {"PSK", "BPSK31|BPSK63|BPSK125"},
};

// Pairs that trustedqsl's configuration names but ADIF's mode list has not:
// read as the log mode, which ADIF writes as a MODE of its own without a
// SUBMODE.
constexpr ModeFamily kReadOnlyPairs[] = {
    {"PSK2K", "PSK2K"},
};

// The one log mode whose SUBMODE is not its own name.
constexpr const char* kVaraSat = "VARA SAT";
constexpr const char* kVaraSatSubmode = "VARA SATELLITE";

// The SUBMODE written for a log mode of the table.
QString submodeOf(const QString& logMode) {
    return logMode == QLatin1String(kVaraSat) ? QString::fromLatin1(kVaraSatSubmode) : logMode;
}

struct ModeTables {
    // ADIF MODE -> its SUBMODEs as written; DIGVOICE (older files) reads
    // like DIGITALVOICE.
    QHash<QString, QStringList> submodesOf;
    // log mode -> its family's ADIF MODE
    QHash<QString, QString> modeOfLogMode;
    // (MODE, SUBMODE) as written -> log mode
    QHash<QString, QString> logModeOf;
    QStringList logModes;
};

QString pairKey(const QString& mode, const QString& submode) { return mode + QLatin1Char('\n') + submode; }

const ModeTables& modeTables() {
    static const ModeTables tables = [] {
        ModeTables t;
        for (const ModeFamily& f : kModeFamilies) {
            const QString mode = QString::fromLatin1(f.mode);
            QStringList subs;
            for (const QString& logMode : QString::fromLatin1(f.submodes).split(QLatin1Char('|'))) {
                const QString sub = submodeOf(logMode);
                subs << sub;
                t.logModes << logMode;
                t.modeOfLogMode.insert(logMode, mode);
                t.logModeOf.insert(pairKey(mode, sub), logMode);
            }
            t.submodesOf.insert(mode, subs);
        }
        for (const ModeFamily& f : kOtherSubmodes) {
            const QString mode = QString::fromLatin1(f.mode);
            for (const QString& logMode : QString::fromLatin1(f.submodes).split(QLatin1Char('|'))) {
                t.submodesOf[mode] << logMode;
                t.modeOfLogMode.insert(logMode, mode);
                t.logModeOf.insert(pairKey(mode, logMode), logMode);
            }
        }
        for (const ModeFamily& f : kReadOnlyPairs) {
            const QString mode = QString::fromLatin1(f.mode);
            const QString logMode = QString::fromLatin1(f.submodes);
            t.submodesOf[mode] << logMode;
            t.logModeOf.insert(pairKey(mode, logMode), logMode);
        }
        t.submodesOf.insert(QStringLiteral("DIGVOICE"), t.submodesOf.value(QStringLiteral("DIGITALVOICE")));
        return t;
    }();
    return tables;
}

} // namespace

QString ModeSubmodeToVarnokeMode(const QString& mode, const QString& submode) {
    try {
        const ModeTables& t = modeTables();
        if (!t.submodesOf.contains(mode))
            return {};
        const QString family = mode == QLatin1String("DIGVOICE") ? QStringLiteral("DIGITALVOICE") : mode;
        const QString logMode = t.logModeOf.value(pairKey(family, submode));
        // A log mode longer than the Mode item holds stays its family with
        // the SUBMODE kept beside it.
        if (!logMode.isEmpty() && logMode.size() <= CorvelModule::QSOFieldSize(Item::Mode))
            return logMode;
        if (family == QLatin1String("DIGITALVOICE"))
            return QStringLiteral("DIGVOICE");
        return {};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ModeSubmodeToVarnokeMode"));
        return {};
    }
}

QString ADIFModeOfSubmode(const QString& logMode) { return modeTables().modeOfLogMode.value(logMode); }

ModeSubmodePair SplitModeSubmode(const QString& mode, const QString& submode) {
    ModeSubmodePair pair;
    try {
        const QString upper = mode.toUpper();
        const auto it = modeTables().modeOfLogMode.constFind(upper);
        if (it != modeTables().modeOfLogMode.cend()) {
            pair.Mode = *it;
            pair.Submode = submodeOf(upper);
        } else {
            pair.Mode = upper;
            // A SUBMODE of the MODE's own name is no pair of ADIF's mode list.
            const QString sub = submode.toUpper();
            pair.Submode = sub == upper ? QString() : sub;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.SplitModeSubmode"));
    }
    return pair;
}

const QStringList& SplitLogModes() { return modeTables().logModes; }

} // namespace ADIF
