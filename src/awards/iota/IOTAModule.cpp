// The IOTA tab's own rules: its filter (continent, band category, deleted
// groups), the caption without the IOTA database, and the report's head.
#include "awards/iota/IOTAModule.h"

#include "awards/window/AwardBandModeFilter.h"
#include "awards/window/AwardReportsLink.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/ProgressStatusFilter.h"
#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"

namespace {

int iotaTableRows() {
    const dao::Recordset progress = AwardDisplays::ProgressRecordset(AwardDisplays::IOTA);
    try {
        return progress.isOpen() ? progress.recordCount() : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// The terms of the ticked boxes over one column, in the boxes' order, joined
// by " or ". An unworked group's cell is the empty text the seeding and the
// rebuild write, which a term for the blank alone would never find: its term
// takes both.
QString iotaStatusTerms(const QString& c, const ProgressStatusFilter::Boxes& boxes) {
    const auto eq = [&c](const char* letter) {
        return QLatin1Char('(') + c + QStringLiteral(" = '") + QLatin1String(letter) + QStringLiteral("')");
    };
    const QString terms[6] = {
        QLatin1Char('(') + eq(" ") + QStringLiteral(" or ") + eq("") + QLatin1Char(')'),
        QLatin1Char('(') + eq("W") + QStringLiteral(" or ") + eq("Q") + QLatin1Char(')'),
        eq("R"),
        eq("C"),
        eq("V"),
        QStringLiteral("(NOT ") + eq("V") + QLatin1Char(')'),
    };
    QStringList chosen;
    for (size_t box = 0; box < 6; ++box)
        if (boxes[box])
            chosen << terms[box];
    return chosen.join(QStringLiteral(" or "));
}

} // namespace

namespace IOTAModule {

// The filter of the boxes and selectors (IOTAProgressFilter reports its failure).
static QString iotaProgressFilter(AwardProgressUI& ui, QString& description);

QString IOTAProgressFilter(AwardProgressUI& ui, QString& description) {
    // A failure gives no filter: every group shown.
    try {
        return iotaProgressFilter(ui, description);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.GetIOTAProgressFilter"));
        return QString();
    }
}

static QString iotaProgressFilter(AwardProgressUI& ui, QString& description) {
    ProgressStatusFilter::Boxes boxes{};
    if (!AwardBandModeFilter::TickedBoxes(AwardDisplays::IOTA, boxes, description))
        return QStringLiteral("FALSE");
    const QString continent =
        ui.IOTAProgressContFilterCombo.listIndex() > 0 ? ui.IOTAProgressContFilterCombo.text() : QString();
    const QString category =
        ui.IOTAProgressCategoryFilterCombo.listIndex() > 0 ? ui.IOTAProgressCategoryFilterCombo.text() : QString();
    QString column = QStringLiteral("MIXED");
    if (!continent.isEmpty()) {
        description = QStringLiteral(" [Filter: by continent and progress]");
    } else if (category == QLatin1String("HF") || category == QLatin1String("VHF")) {
        column = category;
        description = QStringLiteral(" [Filter: by ") + category + QStringLiteral(" and progress]");
    } else {
        description = QStringLiteral(" [Filter: by Mixed and progress]");
    }
    const QString status = iotaStatusTerms(column, boxes);
    // A seeded group's status is never Null (a blank stands for none).
    const QString notDeleted = QStringLiteral(" and (RSGB <> 'D')");
    const bool included = ui.IOTAIncludeDeletedCheck.value() == 1;
    if (continent.isEmpty())
        return included ? status : QLatin1Char('(') + status + QLatin1Char(')') + notDeleted;
    QString code = continent;
    code.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("(MID(GROUP,1,2)='") + code + QStringLiteral("') and (") + status + QLatin1Char(')') +
           (included ? QString() : notDeleted);
}

void GenerateIotaReport(int kind, const QString& pathname) {
    Link<AwardReportsLink>::current().GenerateIotaReport(kind, pathname);
}

void SayIOTADatabaseMissingOnTab(AwardProgressUI& ui) {
    if (ui.visible() && ui.AwardTab.tab() == 1 && CorvelModule::LogOpen() &&
        AwardDisplays::DisplayOptionOn(AwardDisplays::IOTA))
        SayIOTADatabaseMissingOnce();
}

bool IOTACaption(const QString&) {
    // (the caption follows the log's open and every change of the table)
    SayIOTADatabaseMissingOnTab(awardProgressUI());
    if (iotaTableRows() != 0)
        return false;
    awardProgressUI().IOTAProgressFrame.setCaption(
        IOTAReferencePresent() ? QStringLiteral("IOTA Award Progress: the IOTA database is not present")
                               : QStringLiteral("IOTA Award Progress: ") + IOTAMissingText());
    return true;
}

QStringList IOTAReportHead(AwardProgressUI& ui) {
    // A selector on its first entry (every continent, any category) is not named.
    QStringList head;
    if (ui.IOTAProgressContFilterCombo.text() != QLatin1String("ALL"))
        head << QStringLiteral("Continent = ") + ui.IOTAProgressContFilterCombo.text();
    if (ui.IOTAProgressCategoryFilterCombo.text() != QLatin1String("ANY"))
        head << QStringLiteral("Band Categories = ") + ui.IOTAProgressCategoryFilterCombo.text();
    head << (ui.IOTAIncludeDeletedCheck.value() == 1 ? QStringLiteral("Deleted Groups Included")
                                                     : QStringLiteral("Deleted Groups Excluded"));
    return head;
}

} // namespace IOTAModule
