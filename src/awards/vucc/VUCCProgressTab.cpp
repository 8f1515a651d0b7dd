// The VUCC tab's own rules: its filter (band, status, grid square), the
// grid box, the report's head and the Log Page Display filters.
#include "awards/window/AwardBandModeFilter.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/window/AwardCellFilters.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/ProgressStatusFilter.h"
#include "awards/vucc/VUCCModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "reference/locations/Geography.h"

#include "platform/core/OleDate.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/EventLoop.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The grid square the panel's box names (its first four characters, as
// typed: the table's text comparison ignores letter case), "".
QString vuccBoxGrid() {
    const QString text = awardProgressUI().VUCCProgressGridSquare.text().trimmed();
    if (text.size() < 4 || !DXGridModule::IsGridSquare(text.left(4)))
        return QString();
    return text.left(4);
}

} // namespace

namespace VUCCModule {

void WidenVUCCGridColumn(AwardProgressUI& ui) {
    platform::forms::DataGrid& grid = ui.VUCCProgressGrid;
    if (grid.columnCount() < 1)
        return;
    const QFontMetrics metrics(QApplication::font());
    const double letters = 4.0 * metrics.horizontalAdvance(QLatin1Char('A')) * (Options::DisplayRATBoldCheck() ? 1.5 : 1.0);
    const int width = std::max(metrics.horizontalAdvance(QStringLiteral("   ") + grid.columnCaption(0)),
                               static_cast<int>(std::lround(letters)));
    grid.setColumnWidth(0, platform::forms::pixelsToTwipsX(width));
}

QString GetVUCCBandFilter(int column) {
    // A column without a band name gives a term that matches no QSO.
    const QString filter =
        QStringLiteral("(Band = ") + AwardCellFilters::Quoted(VUCCBandName(column)) + QStringLiteral(") ");
    Common::DebugLog(QStringLiteral("VUCCModule.GetVUCCBandFilter"));
    Common::DebugLog(QStringLiteral("   GetVUCCBandFilter = ") + filter);
    return filter;
}

QString GetVUCCGridFilter(const QString& grid) {
    static const char* const items[] = {"GRIDSQUARE", "APP_Varnoke_Grid2", "APP_Varnoke_Grid3", "APP_Varnoke_Grid4"};
    // A grid item starting with the square: a key range on each item's index
    // where the square holds no pattern character.
    const bool plain = !grid.contains(QRegularExpression(QStringLiteral("[*?#\\[\\]]")));
    QStringList terms;
    for (const char* item : items) {
        const QString field = QString::fromLatin1(item);
        if (plain) {
            QString g = grid;
            terms << QLatin1Char('(') + field + QStringLiteral(" like '") + g.replace(QLatin1Char('\''), QStringLiteral("''")) +
                         QStringLiteral("*')");
        } else {
            terms << QStringLiteral("(MID(") + field + QStringLiteral(",1,4)=") + AwardCellFilters::Quoted(grid) +
                         QLatin1Char(')');
        }
    }
    return QLatin1Char('(') + terms.join(QStringLiteral("or")) + QLatin1Char(')');
}

namespace {

// The terms of the ticked boxes 1-5 over one column, joined by " or "; the
// table holds worked squares only, so Unworked has none. A confirmed square
// reads "C" (awards/vucc/VUCCProgressUpdate.cpp).
QString vuccStatusTerms(const QString& f, const ProgressStatusFilter::Boxes& boxes) {
    const auto eq = [&f](const char* letter) {
        return QLatin1Char('(') + f + QStringLiteral(" = '") + QLatin1String(letter) + QStringLiteral("')");
    };
    const QString terms[6] = {
        QString(),
        QLatin1Char('(') + eq("W") + QStringLiteral(" or ") + eq("Q") + QLatin1Char(')'),
        eq("R"),
        eq("C"),
        eq("V"),
        QStringLiteral("(NOT (") + f + QStringLiteral("= 'V'))"),
    };
    QStringList chosen;
    for (size_t box = 1; box < 6; ++box)
        if (boxes[box])
            chosen << terms[box];
    return chosen.join(QStringLiteral(" or "));
}

} // namespace

QString VUCCProgressFilter(AwardProgressUI& ui, QString& description) {
    int state = 0;
    int statusIndex = 0;
    long itemData = 0;
    QString field, expression;
    try {
        // The table holds worked squares only: Unworked is cleared first,
        // which, as every change of a box, runs the box's click (it saves
        // the box and, unless the panel is being reset, applies the filter
        // once more).
        if (ui.VUCCProgressStatusCheck.exists(0) && ui.VUCCProgressStatusCheck[0].value() != 0)
            ui.VUCCProgressStatusCheck[0].setValue(0);
        state = 1;
        ProgressStatusFilter::Boxes boxes{};
        expression = QStringLiteral("FALSE");
        if (AwardBandModeFilter::TickedBoxes(AwardDisplays::VUCC, boxes, description, 1)) {
            state = 3;
            for (statusIndex = 0; statusIndex < 6 && !boxes[static_cast<size_t>(statusIndex)]; ++statusIndex) {
            }
            itemData = AwardBandModeFilter::Selected(ui.VUCCProgressBandFilterCombo,
                                                     AwardKit::descriptor(AwardDisplays::VUCC).noBand);
            field = AwardDisplays::ProgressRecordset(AwardDisplays::VUCC).field(static_cast<int>(itemData)).name;
            expression = vuccStatusTerms(field, boxes);
            description = QStringLiteral(" [Filter: by band and progress]");
        }
        // The grid square narrows "FALSE" too (still nothing matches).
        state = 9;
        const QString grid = vuccBoxGrid();
        if (!grid.isEmpty()) {
            // (a checked grid square: letters and digits only)
            expression = QLatin1Char('(') + expression + QStringLiteral(") and (GRID = '") + grid + QStringLiteral("')");
            description = QStringLiteral(" [Filter: by band, gridsquare, and progress]");
        }
        state = 12;
        return expression;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.GetVUCCProgressFilter State = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   StatusIndex           = ") + QString::number(statusIndex));
        Common::WriteErrorLog(QStringLiteral("   theItemData           = ") +
                              QString::number(ui.VUCCProgressBandFilterCombo.listIndex()));
        Common::WriteErrorLog(QStringLiteral("   BandProgressField      = ") + QString::number(itemData));
        Common::WriteErrorLog(QStringLiteral("   VUCCProgressFieldName  = ") + field);
        Common::WriteErrorLog(QStringLiteral("   theFilter              = ") + expression);
        Common::WriteErrorLog(QStringLiteral("   theGrid                = ") + ui.VUCCProgressGridSquare.text());
        // No filter: every grid square shown.
        return QString();
    }
}

QStringList VUCCReportHead(AwardProgressUI& ui) {
    QStringList head{QStringLiteral("Band: ") + ui.VUCCProgressBandFilterCombo.text()};
    if (!vuccBoxGrid().isEmpty())
        head << QStringLiteral("Gridsquare: ") + vuccBoxGrid();
    return head;
}

} // namespace VUCCModule

void AwardProgressUI::wireVUCCTab() {
    AwardProgressTab(*this, AwardKit::descriptor(AwardDisplays::VUCC)).wire();
    VUCCProgressBandFilterCombo.onClick = [this] { VUCCProgressBandFilterCombo_Click(); };
    VUCCProgressGridLabel.move(120, 720, 495, 255);
    VUCCProgressGridSquare.setToolTipText(
        QStringLiteral("optionally specify a grid square  by which to filter the VUCC Award Progress table; strike "
                       "the Enter key to initiate filtering"));
    VUCCProgressGridSquare.onKeyPress = [this](int& keyAscii) { VUCCProgressGridSquare_KeyPress(keyAscii); };
}

void AwardProgressUI::VUCCProgressBandFilterCombo_Click() {
    try {
        if (CorvelModule::GetIgnoreProgressFilterFlag())
            return;
        awardTab(AwardDisplays::VUCC).filterAgain();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.VUCCProgressBandFilterCombo_Click"));
    }
}

void AwardProgressUI::VUCCProgressGridSquare_KeyPress(int& keyAscii) {
    try {
        if (CorvelModule::GetIgnoreProgressFilterFlag())
            return;
        if (keyAscii == 13) {
            keyAscii = 0;
            awardTab(AwardDisplays::VUCC).filterAgain();
            return;
        }
        keyAscii = QChar(keyAscii).toUpper().unicode();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.VUCCProgressGridSquare_KeyPress"));
    }
}

void VUCCModule::ShowVUCCCellInLog(int c, const QString& grid) {
    // (The start date off the begin index, as nearly every QSO passes it.)
    QString filter = VUCCModule::GetVUCCGridFilter(grid) + QStringLiteral(" and (+QSO_BEGIN >= #") +
                     platform::ole::isoDate(VUCCProgressTableDefinitions::GetVUCCStartDate()) + QStringLiteral("#)");
    QString caption = QStringLiteral("Filter: (Gridquare = '") + grid + QStringLiteral("')");
    if (c == 8) {
        filter += QStringLiteral(" and (PROP_MODE = 'SAT')");
        caption += QStringLiteral(" and (PropMode = 'SAT')");
    } else if (c >= 2) {
        const QString band = VUCCModule::GetVUCCBandFilter(c);
        filter += QStringLiteral(" and ") + band + QStringLiteral(" and (PROP_MODE <> 'SAT')");
        caption += QStringLiteral(" and ") + band + QStringLiteral(" and (PropMode <> 'SAT')");
    }
    AwardCellFilters::ShowInLog(filter, caption, QStringLiteral("VUCCVerified"),
                                AwardCellFilters::MyQTHTerm(QStringLiteral("VUCC"), false));
}
