#include "reference/ItemAccess.h"

#include "logdb/QSOTableDefinitions.h"
#include "platform/sys/Paths.h"

#include <QFile>
#include <QTextStream>
#include <vector>

namespace CorvelModule {

namespace {

struct Band {
    QString name;
    double lower = 0, upper = 0;
};
std::vector<Band> bands;
bool bandsLoaded = false;

QString nullDefault(int item) {
    if (item == 4 || item == 39 || item == 54)
        return QStringLiteral("0");
    const qint16 t = QSOFieldType(item);
    if (t == kDoubleType || t == kSingleType)
        return QStringLiteral("0");
    if (t == kLongType)
        return QStringLiteral("-1");
    return QString();
}

} // namespace

QString GetQSOField(const dao::Recordset& qsoRecordset, int item) {
    if (item < 0 || item >= kQSOFieldCount)
        return QString();
    try {
        const dao::Value v = qsoRecordset.value(QSOFieldName(item));
        return v.isNull() ? nullDefault(item) : v.toString();
    } catch (const std::exception&) {
        return nullDefault(item);
    }
}

void LoadBandTable(const QString& pathname) {
    bands.clear();
    bandsLoaded = true;
    const QString path = pathname.isEmpty()
                             ? platform::sys::joinPath(platform::sys::programFolder(),
                                                       QStringLiteral("Databases/DefaultBands.txt"))
                             : pathname;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(','));
        if (parts.size() < 3)
            continue;
        bool okLow = false, okHigh = false;
        Band b{parts[0].trimmed(), parts[1].trimmed().toDouble(&okLow), parts[2].trimmed().toDouble(&okHigh)};
        if (okLow && okHigh && !b.name.isEmpty())
            bands.push_back(b);
    }
}

QString GetBandNameForFreq(double frequencyMHz) {
    if (frequencyMHz == 0)
        return QString();
    if (!bandsLoaded)
        LoadBandTable();
    for (const Band& b : bands)
        if (frequencyMHz >= b.lower && frequencyMHz <= b.upper)
            return b.name;
    return QString();
}

} // namespace CorvelModule
