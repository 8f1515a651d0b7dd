// The Log Page Display's sort and cell rules (see LogGridRules.h).
#include "mainwindow/shared/LogGridRules.h"

#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/ProcedureScope.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "platform/forms/RecordsetModel.h"

namespace LogGridRules {

// Works out the Log Page Display's sort texts and the text shown in its cells. ColumnSort keeps
// one direction flag per column (0 ascending, 1 descending) and the column last turned, with Field
// at -1 while there is none. The flags start at 1 so that the first turn of a column yields
// ascending. ColumnSortOrder makes the sort text and caption from a field and a direction. Cell
// text is read from the recordset model, and ColumnFormats rewrites a value by its number format
// first and its value list second.
void ColumnSort::reset() {
    for (qint16& d : Descending)
        d = 1;
    Field = -1;
}

qint16 ColumnSort::descending(int column) const {
    return column >= 0 && column < Item::Count ? Descending[column] : 0;
}

void ColumnSort::setDescending(int column, qint16 value) {
    if (column >= 0 && column < Item::Count)
        Descending[column] = value;
}

// Without a sorted column there is no direction to tell: the error is reported and the answer is
// false, so false alone does not prove a descending sort.
bool ColumnSort::ascending() const {
    if (Field < 0 || Field >= Item::Count) {
        Common::ReportError(9, QStringLiteral("CorvelMain.GetCustomSortAscending"));
        return false;
    }
    return Descending[Field] == 0;
}

// The column must lie in 0 to Item::Count - 1. Taking 1 minus the flag relies on flags of 0 or 1:
// after reset the first turn gives 0 (ascending), the second 1 (descending).
void ColumnSort::turn(int column) {
    Field = column;
    Descending[column] = static_cast<qint16>(1 - Descending[column]);
}

SortOrder ColumnSortOrder(const QString& field, const QString& heading, bool descending) {
    // Band is sorted by its leading number: as text "160M" would come before "20M", while val
    // compares 160 with 20.
    const QString sorted = field.toUpper() == QLatin1String("BAND") ? QStringLiteral("val(Band)") : field;
    if (descending)
        return {sorted + QStringLiteral(" DESC"), QStringLiteral("Sort: ") + heading + QStringLiteral(" desc")};
    return {sorted, QStringLiteral("Sort: ") + heading};
}

QString SortButtonOrder(int kind) {
    if (kind == 0)
        return QStringLiteral("Call");
    if (kind == 1)
        return CorvelModule::GetSortChronDescending() ? QStringLiteral("QSO_Begin Desc") : QStringLiteral("QSO_Begin");
    return CorvelModule::GetCurrentAdvancedSort();
}

void ColumnFormats::setNumberFormat(int column, const QString& format, bool dateColumn) {
    Format& f = Formats[column];
    f.numberFormat = format;
    f.dateColumn = dateColumn;
}

void ColumnFormats::apply(int column, QString& value) const {
    const auto it = Formats.constFind(column);
    if (it == Formats.constEnd())
        return;
    const Format& f = *it;
    // The unformatted text is kept because the value list below is matched against it as well as
    // against the formatted text.
    const QString raw = value;
    if (!raw.isEmpty() && !f.numberFormat.isEmpty() && f.numberFormat != kFormatTextEvent) {
        if (f.dateColumn) {
            value = PanelFormat::FormatDateText(raw, f.numberFormat);
        } else {
            bool ok = false;
            const double number = raw.trimmed().toDouble(&ok);
            if (ok)
                value = PanelFormat::FormatNumberAmongLiterals(number, f.numberFormat);
        }
    }
    if (!f.translate)
        return;
    bool rawIsNumber = false;
    const double rawNumber = raw.trimmed().toDouble(&rawIsNumber);
    for (const auto& [match, shown] : f.valueItems) {
        bool matchIsNumber = false;
        const double matchNumber = match.toDouble(&matchIsNumber);
        // The first item that fits wins. The numeric test lets a stored "1.0" meet an item for
        // "1", which comparing the raw text would miss.
        if (value == match || raw == match || (rawIsNumber && matchIsNumber && rawNumber == matchNumber)) {
            value = shown;
            return;
        }
    }
}

QString LoTWConfirmationText(const std::function<QString(int item)>& c) {
    Common::ProcedureScope scope("CorvelMain", "LoTWConfirmationString");
    try {
        const QString L = c(Item::APP_Varnoke_LotWConfirmation);
        QString S = QStringLiteral("this QSO is confirmed via LoTW for DXCC (") + c(Item::DXCCPrefix) + QLatin1Char(')');
        // Position of the comma that opens the latest clause; -1 while DXCC is the only award.
        qsizetype k = -1;
        auto has = [&L](char letter) { return L.contains(QLatin1Char(letter), Qt::CaseSensitive); };
        if (has('G')) {
            k = S.size();
            S += QStringLiteral(", VUCC (") + c(Item::GRIDSQUARE);
            if (has('2'))
                S += QStringLiteral(", ") + c(Item::APP_Varnoke_Grid2);
            if (has('3'))
                S += QStringLiteral(", ") + c(Item::APP_Varnoke_Grid3);
            if (has('4'))
                S += QStringLiteral(", ") + c(Item::APP_Varnoke_Grid4);
            S += QLatin1Char(')');
        }
        if (has('S')) {
            k = S.size();
            S += QStringLiteral(", WAS (") + c(Item::State);
            if (has('M'))
                S += QStringLiteral(" in ") + c(Item::Mode);
            S += QLatin1Char(')');
        }
        if (has('Z')) {
            k = S.size();
            S += QStringLiteral(", WAZ (CQ zone ") + c(Item::CQZ);
            if (has('D'))
                S += QStringLiteral(" in ") + c(Item::Mode);
            S += QLatin1Char(')');
        }
        if (has('I')) {
            k = S.size();
            S += QStringLiteral(", IOTA (") + c(Item::IOTA) + QLatin1Char(')');
        }
        if (has('N')) {
            k = S.size();
            const qint16 npota = CorvelModule::GetNPOTAField();
            // A negative field number means there is no item to read, so the award is named
            // without a bracketed value.
            S += npota < 0 ? QStringLiteral(", NPOTA") : QStringLiteral(", NPOTA (") + c(npota) + QLatin1Char(')');
        }
        if (k < 0)
            return S;
        // Puts "and" before the last clause: "DXCC (K), WAS (MA)" becomes "DXCC (K), and WAS
        // (MA)". The comma at k stays and the blank after it is dropped. Searching for the last
        // comma instead would split a list of VUCC grids.
        return S.left(k + 1) + QStringLiteral(" and ") + S.mid(k + 2);
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

QString CellText(const platform::forms::RecordsetModel& model, int row, int item) {
    const int column = model.columnOf(CorvelModule::QSOFieldName(item));
    if (column < 0)
        return QString();
    if (CorvelModule::QSOFieldType(item) == static_cast<qint16>(dao::FieldType::Date))
        return model.storedText(row, column);
    return model.cellText(row, column);
}

} // namespace LogGridRules
