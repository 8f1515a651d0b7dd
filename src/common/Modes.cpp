/*
 * Classifies mode names and derives texts from them: a signal report, an antenna description, a
 * test of family membership and an SQL list. The functions work from their arguments and fixed
 * tables, so they may be called in any order. GetSignalReport picks its half of the pair through
 * IsPhoneMode. The two digital mode functions share kFamilies, where a row's rule decides
 * membership and its list text feeds the SQL list.
 */
#include "common/Modes.h"

#include "common/ErrorLog.h"

#include <QStringList>

namespace Common {

bool IsPhoneMode(const QString& mode) {
    static const QStringList phone = {QStringLiteral("phone"), QStringLiteral("ssb"), QStringLiteral("lsb"),
                                      QStringLiteral("usb"),   QStringLiteral("dsb"), QStringLiteral("am"),
                                      QStringLiteral("fm"),    QStringLiteral("digvoice")};
    return phone.contains(mode.toLower());
}

bool IsWeakSignalMode(const QString& mode) {
    // Whole names are compared, so a sub-mode counts only if it stands here: JT65A is found, Q65A
    // is not.
    static const QStringList weak = {
        QStringLiteral("FT2"),   QStringLiteral("FT4"),    QStringLiteral("FT8"),    QStringLiteral("WSPR"),
        QStringLiteral("JT9"),   QStringLiteral("JT65"),   QStringLiteral("JT65A"),  QStringLiteral("JT65B"),
        QStringLiteral("JT65C"), QStringLiteral("JT65B2"), QStringLiteral("JT65C2"), QStringLiteral("MSK144"),
        QStringLiteral("Q65")};
    return !mode.isEmpty() && weak.contains(mode);
}

// The pair "59/599" gives "59" for ssb and "599" for CW, since a mode that IsPhoneMode rejects
// takes the second half.
QString GetSignalReport(const QString& SpecifiedDefaultSignalReport, const QString& theMode) {
    QString t = SpecifiedDefaultSignalReport;
    while (t.startsWith(u' '))
        t.remove(0, 1);
    while (t.endsWith(u' '))
        t.chop(1);
    const QString pair = t.isEmpty() ? QStringLiteral("59/599") : SpecifiedDefaultSignalReport;
    if (t.isEmpty())
        t = pair;

    QString result;
    qsizetype sep = pair.indexOf(u'/');
    if (sep < 0)
        sep = pair.indexOf(u'\\');
    // A single report without a separator, such as "599", serves phone and other modes alike.
    if (sep < 0) {
        result = t;
    } else {
        const QString phone = pair.left(sep);
        // Positions count from 1: the other report is empty when the separator
        // stands at the length of the trimmed pair.
        const QString other = sep + 1 == t.size() ? QString() : pair.mid(sep + 1);
        result = IsPhoneMode(theMode) ? phone : other;
    }
    DebugLog(QStringLiteral("Common.GetSignalReport, SpecifiedDefaultSignalReport = ") + SpecifiedDefaultSignalReport +
             QStringLiteral(" theMode = ") + theMode + QStringLiteral(", GetSignalReport = ") + result);
    return result;
}

// With key "1" the text "[ant1: Dipole ]" gives from = 6 and end = 14, and the eight characters
// between are trimmed to "Dipole". The search ignores case, but the result keeps its own. The
// first matching tag wins; a blank key, a missing tag or a missing "]" gives an empty string.
QString SelectAntennaDescription(const QString& antennaText, const QString& key) {
    if (key.trimmed().isEmpty())
        return QString();
    // The colon closes the key, so that key "1" does not find "[ant10:".
    const QString tag = QStringLiteral("[ant") + key.toLower() + u':';
    const qsizetype start = antennaText.toLower().indexOf(tag);
    if (start < 0)
        return QString();
    const qsizetype from = start + tag.size();
    const qsizetype end = antennaText.indexOf(u']', from);
    if (end < 0)
        return QString();
    return antennaText.mid(from, end - from).trimmed();
}

} // namespace Common

namespace UserDigiModeModule {

namespace {

struct Family {
    const char16_t* name;
    enum Rule { Prefix, Exact, Listed } rule;
    const char16_t* listTail; // appended after the family's own quoted name
};

const Family kFamilies[] = {
    {u"CHIP", Family::Prefix, u", 'CHIP64', 'CHIP128'"},
    {u"DOMINO", Family::Prefix, u", 'DOMINOEX', 'DOMINOF'"},
    {u"FSK", Family::Exact, u", 'SCAMP_FAST','SCAMP_SLOW','SCAMP_VSLOW'"},
    {u"HELL", Family::Listed,
     u", 'FMHELL','HELL80','HFSK','PSKHELL','FSKHELL', 'HELLX5', 'HELLX9', 'SLOWHELL', 'FSKH245', 'FSKH105'"},
    {u"JT4", Family::Prefix, u", 'JT4A', 'JT4B', 'JT4C', 'JT4D', 'JT4E', 'JT4F', 'JT4G'"},
    {u"JT65", Family::Prefix, u", 'JT65A', 'JT65B', 'JT65C', 'JT65B2', 'JT65C2'"},
    {u"JT9", Family::Prefix,
     u", 'JT9-1','JT9-2','JT9-5','JT9-10','JT9-30','JT9A','JT9B','JT9C','JT9D','JT9E','JT9E FAST','JT9F',"
     u"'JT9F FAST','JT9G','JT9G FAST','JT9H','JT9H FAST'"},
    {u"MFSK", Family::Prefix,
     u", 'MFSK4','MFSK8','MFSK16','MFSK11','MFSK22','MFSK31','MFSK32','MFSK64','MFSK128'"},
    {u"MTONE", Family::Exact, u", 'SCAMP_OO', 'SCAMP_OO_SLW'"},
    {u"ISCAT", Family::Prefix, u", 'ISCAT-A','ISCAT-B'"},
    {u"OLIVIA", Family::Prefix,
     u", 'OLIVIA 4/125','OLIVIA 4/250','OLIVIA 8/250','OLIVIA 8/500','OLIVIA 16/500','OLIVIA 16/1000',"
     u"'OLIVIA 32/1000'"},
    {u"PAC", Family::Prefix, u", 'PAC2', 'PAC3', 'PAC4'"},
    {u"PSK", Family::Prefix,
     u", 'PSK10', 'PSK31', 'PSK63', 'PSK63F', 'PSK125', 'PSK220F', 'PSK250', 'PSK500', 'PSK1000', 'PSKAM10', "
     u"'PSKAM31', 'PSKAM50', 'PSKFEC31', 'QPSK31', 'QPSK63', 'QPSK125', 'QPSK250', 'QPSK500', 'SIM31'"},
    {u"QRA64", Family::Prefix, u", 'QRA64A', 'QRA64B', 'QRA64C', 'QRA64D', 'QRA64E'"},
    {u"Q65", Family::Prefix, u", 'Q65A', 'Q65B', 'Q65C', 'Q65D', 'Q65E'"},
    {u"THRB", Family::Prefix, u", 'THRBX'"},
};

// Only a whole name in upper case finds its row, so callers convert first. The pointer leads into
// the static table and is null for a mode without a family.
const Family* findFamily(const QString& upperName) {
    for (const Family& f : kFamilies)
        if (upperName == QStringView(f.name))
            return &f;
    return nullptr;
}

} // namespace

bool IsUserDigiMode(const QString& mode, const QString& digitalMode) {
    const QString m = mode.toUpper();
    const QString d = digitalMode.toUpper();
    // Equality comes first, so a digital mode outside the table still matches itself, and Exact
    // families need no test of their own below.
    if (m == d)
        return true;
    const Family* family = findFamily(d);
    if (!family)
        return false;
    switch (family->rule) {
    case Family::Prefix:
        if (m.startsWith(d))
            return true;
        // QPSK31 and SIM31 count as PSK but do not begin with it, so they are tested apart.
        return d == u"PSK" && (m.startsWith(QStringLiteral("Q") + d) || m == u"SIM31");
    case Family::Listed: {
        // Names such as FMHELL do not begin with HELL, so this family needs a list. A new member
        // has to go into the table's list text too, which ModeList uses.
        static const QStringList hell = {QStringLiteral("FMHELL"),   QStringLiteral("HELL80"),
                                         QStringLiteral("HFSK"),     QStringLiteral("PSKHELL"),
                                         QStringLiteral("FSKHELL"),  QStringLiteral("HELLX5"),
                                         QStringLiteral("HELLX9"),   QStringLiteral("SLOWHELL"),
                                         QStringLiteral("FSKH245"),  QStringLiteral("FSKH105")};
        return hell.contains(m);
    }
    case Family::Exact:
        return false;
    }
    return false;
}

QString ModeList(const QString& digitalMode) {
    if (digitalMode.isEmpty())
        return QString();
    const QString d = digitalMode.toUpper();
    // The configured name is quoted as an SQL literal, so that a quote in it
    // cannot end the literal.
    QString list = u'\'' + QString(d).replace(u'\'', QStringLiteral("''")) + u'\'';
    // The list text starts with a comma, so it can follow the quoted name directly: "thrb" gives
    // 'THRB', 'THRBX'. A mode without a family gives just its own literal.
    if (const Family* family = findFamily(d))
        list += QStringView(family->listTail);
    return list;
}

} // namespace UserDigiModeModule
