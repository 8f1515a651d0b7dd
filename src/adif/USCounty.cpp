#include "adif/USCounty.h"

namespace ADIF {

QString CorrectUSCounty(const QString& state, const QString& county, const QString& arrlSection) {
    Q_UNUSED(arrlSection);
    QString name = county;
    const int comma = name.indexOf(QLatin1Char(','));
    if (comma >= 0)
        name = name.mid(comma + 1);
    // No table of county name variants is held yet: the name is kept as given.
    return state.trimmed().toUpper() + QLatin1Char(',') + name.trimmed();
}

} // namespace ADIF
