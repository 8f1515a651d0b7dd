#include "adif/ModeMap.h"

#include "common/ErrorLog.h"

#include <QHash>
#include <QStringList>

namespace ADIF {

namespace {

struct ModeFamily {
    const char* mode;
    const char* submodes; // blank-separated; "~" (and "_" in the VARA ones) stands for a blank inside a submode
};

// The MODEs whose SUBMODEs are log modes of their own.
constexpr ModeFamily kModeFamilies[] = {
    {"CHIP", "CHIP64 CHIP128"},
    {"CW", "PCW"},
    {"DIGITALVOICE", "C4FM DMR DSTAR FREEDV M17"},
    {"DIGVOICE", "C4FM DMR DSTAR FREEDV M17"},
    {"DOMINO", "DOMINOEX DOMINOF DOM-M DOM4 DOM5 DOM8 DOM11 DOM16 DOM22 DOM44 DOM88"},
    {"DYNAMIC", "VARA_HF VARA_FM_1200 VARA_FM_9600"},
    {"FSK", "SCAMP_FAST SCAMP_SLOW SCAMP_VSLOW"},
    {"HELL", "FSKHELL FMHELL HELL80 HFSK PSKHELL HELLX5 HELLX9 SLOWHELL FSKH245 FSKH105"},
    {"JT4", "JT4A JT4B JT4C JT4D JT4E JT4F JT4G"},
    {"ISCAT", "ISCAT-A ISCAT-B"},
    {"JT65", "JT65A JT65B JT65C JT65B2 JT65C2"},
    {"JT9", "JT9-1 JT9-2 JT9-5 JT9-10 JT9-30 JT9A JT9B JT9C JT9D JT9E JT9F JT9G JT9H JT9E~FAST JT9F~FAST JT9G~FAST "
            "JT9H~FAST"},
    {"MFSK", "FT2 FT4 JS8 MFSK8 MFSK16 FST4 FST4W JTMS MFSK64L MFSK128L Q65 FSQCALL MFSK4 MFSK11 MFSK22 MFSK31 "
             "MFSK32 MFSK64 MFSK128"},
    {"MTONE", "SCAMP_OO SCAMP_OO_SLW"},
    {"OLIVIA", "OLIVIA~4/125 OLIVIA~4/250 OLIVIA~8/250 OLIVIA~8/500"},
    {"OPERA", "OPERA-BEACON OPERA-QSO"},
    {"PAC", "PAC2 PAC3 PAC4"},
    {"PAX", "PAX2"},
    {"PSK", "FSK31 PSK10 PSK31 PSK63 PSK63F PSK125 PSK220F PSKAM10 PSKAM31 PSKAM50 PSKFEC31 QPSK31 QPSK63 QPSK125 "
            "SIM31 8PSK125 8PSK125F 8PSK125FL 8PSK250 8PSK250F 8PSK250FL 8PSK500 8PSK500F 8PSK1000 8PSK1000F "
            "8PSK1200F PSK63RC10 PSK63RC20 PSK63RC32 PSK63RC4 PSK63RC5 PSK125RC10 PSK125RC12 PSK125RC16 PSK125RC4 "
            "PSK125RC5 PSK250RC2 PSK250RC3 PSK250RC5 PSK250RC6 PSK250RC7 PSK500RC2 PSK500RC3 PSK500RC4 PSK800RC2 "
            "PSK1000RC2 BPSK31 BPSK63 BPSK125 PSK250 PSK500 PSK1000 QPSK250 QPSK500"},
    {"PSK2K", "PSK2K"},
    {"QRA64", "QRA64A QRA64B QRA64C QRA64D QRA64E"},
    {"ROS", "ROS-EME ROS-HF ROS-MF"},
    {"RTTY", "ASCI"},
    {"THOR", "THOR-M THOR4 THOR5 THOR8 THOR11 THOR16 THOR22 THOR25X4 THOR50X1 THOR50X2 THOR100"},
    {"THRB", "THRBX THRBX1 THRBX2 THRBX4 THROB1 THROB2 THROB4"},
    {"TOR", "AMTORFEC GTOR NAVTEX SITORB"},
};

// The listed SUBMODEs' names; "_" in the table is a blank only in the VARA ones.
QString submodeName(const QString& word) {
    QString name = word;
    name.replace(QLatin1Char('~'), QLatin1Char(' '));
    return word.startsWith(QLatin1String("VARA")) ? name.replace(QLatin1Char('_'), QLatin1Char(' ')) : name;
}

struct ModeTables {
    QHash<QString, QStringList> submodesOf;
    QHash<QString, QString> modeOfSubmode; // the first family that lists it
};

const ModeTables& modeTables() {
    static const ModeTables tables = [] {
        ModeTables t;
        for (const ModeFamily& f : kModeFamilies) {
            const QString mode = QString::fromLatin1(f.mode);
            QStringList subs;
            for (const QString& w : QString::fromLatin1(f.submodes).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString name = submodeName(w);
                subs << name;
                if (!t.modeOfSubmode.contains(name) && mode != QLatin1String("DIGVOICE"))
                    t.modeOfSubmode.insert(name, mode);
            }
            t.submodesOf.insert(mode, subs);
        }
        return t;
    }();
    return tables;
}

} // namespace

QString ModeSubmodeToVarnokeMode(const QString& mode, const QString& submode) {
    try {
        const ModeTables& t = modeTables();
        const auto it = t.submodesOf.constFind(mode);
        if (it == t.submodesOf.cend())
            return {};
        if (it->contains(submode))
            return submode;
        if (mode == QLatin1String("DIGITALVOICE") || mode == QLatin1String("DIGVOICE"))
            return QStringLiteral("DIGVOICE");
        if (mode == QLatin1String("DYNAMIC") && submode == QLatin1String("VARA SATELLITE"))
            return QStringLiteral("VARA SAT");
        return {};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ModeSubmodeToVarnokeMode"));
        return {};
    }
}

QString ADIFModeOfSubmode(const QString& logMode) {
    if (logMode == QLatin1String("VARA SAT"))
        return QStringLiteral("DYNAMIC");
    return modeTables().modeOfSubmode.value(logMode);
}

} // namespace ADIF
