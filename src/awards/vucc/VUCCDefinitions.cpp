// The VUCC definitions beside the band tables: the columns' captions and
// band names.
#include "awards/vucc/VUCCModule.h"

#include "awards/window/AwardCellFilters.h"

#include <QStringList>

namespace VUCCProgressTableDefinitions {

QString VUCCBandFieldName(int column) {
    return AwardCellFilters::ColumnName({"6M", "2M", "1.25M", "70CM", "33CM", "23CM", "SAT"}, 2, column);
}

} // namespace VUCCProgressTableDefinitions

namespace VUCCModule {

QString VUCCBandName(int column) {
    return AwardCellFilters::ColumnName({"6M", "2M", "1.25M", "70CM", "33CM", "23CM", "Sat"}, 2, column);
}


} // namespace VUCCModule
