// The log grid's row styles and the distance column's text, worked out for
// each row and cell as the grid draws it, from the row's cells alone.
#include "mainwindow/logpage/LogPageDisplay.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "interop/DDEClientLinks.h"
#include "interop/LogPageColors.h"
#include "logdb/Items.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/RecordsetModel.h"

#include <QLocale>

namespace {

constexpr long kRowTextBlack = 0;
constexpr long kRowTextRed = 255;
constexpr long kRowBackgroundWhite = 16777215;
// The digital-mode sibling's entry in the sibling table.
constexpr int kModeServerIndex = 6;

} // namespace

QString LogPageDisplay::LogGridCellText(int row, int item) const {
    const platform::forms::RecordsetModel* model = LogGrid.model();
    const int column = model->columnOf(CorvelModule::QSOFieldName(item));
    if (column < 0)
        return QString();
    // Dates as they are stored ("4000-01-01" for none), whatever format the
    // column shows them in.
    if (CorvelModule::QSOFieldType(item) == static_cast<qint16>(dao::FieldType::Date))
        return model->storedText(row, column);
    return model->cellText(row, column);
}

void LogPageDisplay::LogGrid_FetchRowStyle(int, int row, long& foreColor, long& backColor) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        try {
            if (LogGrid.model()->rowCount() <= 0 || LogPosition.recordset().recordCount() <= 0)
                return;
        } catch (const std::exception&) {
            return;
        }
        foreColor = kRowTextBlack;
        const bool captureShown =
            platform::forms::hasDefaultInstance<Capture>() && capture().isLoaded() && capture().visible();
        if ((captureShown || DDEClientModule::ServerConnected(kModeServerIndex)) &&
            Options::HighlightCaptureMatchCheck() && platform::forms::hasDefaultInstance<Capture>()) {
            Capture& cap = capture();
            if (LogGridCellText(row, Item::Call).toLower() == cap.Callsign.text().toLower() &&
                LogGridCellText(row, Item::Mode).toLower() == cap.Mode.text().toLower() &&
                LogGridCellText(row, Item::Band).toLower() == cap.GetCaptureBand().toLower())
                foreColor = kRowTextRed;
        }
        backColor = kRowBackgroundWhite;
        if (!Options::DisplayLotWeQSLStatus())
            return;
        backColor = DDEClientModule::MembershipBackgroundColor(
            LogGridCellText(row, Item::APP_Varnoke_LotW_MEMBER).toUpper() == QLatin1String("Y"),
            LogGridCellText(row, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A"),
            DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayBackgroundColorNormal));
    });
}

void LogPageDisplay::LogGrid_FormatText(int column, QString& value, int) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        const QString field = LogGrid.model()->fieldName(column);
        if (PrefixTranslation && field.compare(CorvelModule::QSOFieldName(Item::DXCCPrefix), Qt::CaseInsensitive) == 0) {
            const auto shown = PrefixValueItems.constFind(value);
            if (shown != PrefixValueItems.constEnd())
                value = shown.value();
            return;
        }
        ColumnFormats.apply(column, value);
        if (field.toUpper() != CorvelModule::QSOFieldName(Item::DISTANCE).toUpper())
            return;
        bool ok = false;
        double km = value.trimmed().toDouble(&ok);
        if (!ok)
            km = QLocale().toDouble(value.trimmed(), &ok);
        if (!ok || km == 0) {
            // Nothing recorded: an empty cell.
            if (!ok && !value.trimmed().isEmpty())
                return;
            value.clear();
            return;
        }
        const double shown = Options::DistanceUnit() == 0 ? km * 0.621371 : km;
        value = QLocale().toString(shown, 'f', 1);
    });
}
