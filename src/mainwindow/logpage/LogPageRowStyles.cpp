// The log grid's row styles and the distance column's text, worked out for
// each row and cell as the grid draws it, from the row's cells alone.
#include "mainwindow/shared/LogPageDisplay.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/LogPageColors.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/RecordsetModel.h"

#include <QLocale>

namespace {

// Colours are single numbers with red in the lowest byte: 255 is full red, and 16777215 (0xFFFFFF)
// has all three parts full.
constexpr long kRowTextBlack = 0;
constexpr long kRowTextRed = 255;
constexpr long kRowBackgroundWhite = 16777215;
// The digital-mode sibling's entry in the sibling table.
constexpr int kModeServerIndex = 6;

} // namespace

// Fills in the two colours for one row; the column is not used. With no rows, or a recordset that
// cannot be read, both keep the values passed in.
void LogPageDisplay::LogGrid_FetchRowStyle(int, int row, long& foreColor, long& backColor) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        try {
            if (LogGrid.model()->rowCount() <= 0 || LogPosition.recordset().recordCount() <= 0)
                return;
        } catch (const std::exception&) {
            return;
        }
        foreColor = kRowTextBlack;
        // Reads the grid's model at the row being drawn, so the current record does not have to
        // move.
        const auto cell = [&](int item) { return LogGridRules::CellText(*LogGrid.model(), row, item); };
        const bool captureShown =
            platform::forms::hasDefaultInstance<Capture>() && capture().isLoaded() && capture().visible();
        // The instance is tested a second time because a connected server can satisfy the first
        // part while no Capture window exists.
        if ((captureShown || DDEClientModule::ServerConnected(kModeServerIndex)) &&
            Options::HighlightCaptureMatchCheck() && platform::forms::hasDefaultInstance<Capture>()) {
            Capture& cap = capture();
            // Call, mode and band must all match; letter case is ignored, so "ssb" equals "SSB".
            if (cell(Item::Call).toLower() == cap.Callsign.text().toLower() &&
                cell(Item::Mode).toLower() == cap.Mode.text().toLower() &&
                cell(Item::Band).toLower() == cap.GetCaptureBand().toLower())
                foreColor = kRowTextRed;
        }
        // The background stays white unless the option to show the membership status is on.
        backColor = kRowBackgroundWhite;
        if (!Options::DisplayLotWeQSLStatus())
            return;
        backColor = DDEClientModule::MembershipBackgroundColor(
            cell(Item::APP_Varnoke_LotW_MEMBER).toUpper() == QLatin1String("Y"),
            cell(Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A"),
            DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayBackgroundColorNormal));
    });
}

// Rewrites value in place. A prefix column showing names returns early and skips ColumnFormats; a
// prefix without a known name keeps its text.
void LogPageDisplay::LogGrid_FormatText(int column, QString& value, int) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        const QString field = LogGrid.model()->fieldName(column);
        if (PrefixNames.shown() && field.compare(CorvelModule::QSOFieldName(Item::DXCCPrefix), Qt::CaseInsensitive) == 0) {
            if (const QString* name = PrefixNames.nameOf(value))
                value = *name;
            return;
        }
        ColumnFormats.apply(column, value);
        if (field.toUpper() != CorvelModule::QSOFieldName(Item::DISTANCE).toUpper())
            return;
        bool ok = false;
        // The plain form with a decimal point is tried first, then the user's locale, which may
        // write 12,5.
        double km = value.trimmed().toDouble(&ok);
        if (!ok)
            km = QLocale().toDouble(value.trimmed(), &ok);
        // Zero and blank give an empty cell, while a text that is no number stays as it is.
        if (!ok || km == 0) {
            // Nothing recorded: an empty cell.
            if (!ok && !value.trimmed().isEmpty())
                return;
            value.clear();
            return;
        }
        // Distances are taken as kilometres; unit 0 shows miles, so 100 becomes 62.1.
        const double shown = Options::DistanceUnit() == 0 ? km * 0.621371 : km;
        value = QLocale().toString(shown, 'f', 1);
    });
}
