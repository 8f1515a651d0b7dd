// The layout audit of the main window: opened at its default size as a new
// operator first sees it, then with every panel ticked in one column and in
// two, with every tab page and every destination of the QSL tab, and failing
// with what the audit finds (tests/support/LayoutAudit.h). With
// VARNOKE_SCREENSHOT_DIR set, every view audited is written there as a PNG.
#include "mainwindow/MainWindowFixture.h"

#include "mainwindow/ItemControls.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportNotices.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "qsl/QSLTab.h"
#include "reference/myqth/MyQTHsTab.h"
#include "reports/ReportProgressNotices.h"
#include "support/LayoutAudit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

// What the main window's design lays over something else: an item's
// selector, numeric box or date box over its own text box; the caption-less
// focus barriers are no controls the operator sees.
void allowDesignOverlaps(testsupport::LayoutAudit& audit) {
    audit.allowOverlap([](const QWidget* a, const QWidget* b) {
        const int item = itemOfControl(a, qsoItemPanels());
        return item >= 0 && item == itemOfControl(b, qsoItemPanels());
    });
    audit.skip(qsoItemPanels().TabBarrier.widget());
    audit.skip(qsoItemPanels().FocusTrap.widget());
    // Dates and numbers are shown whole.
    for (int item : qsoItemPanels().DateBox.indexes())
        audit.wholeText(qsoItemPanels().DateBox[item].widget());
    for (int item : qsoItemPanels().FormatBox.indexes())
        audit.wholeText(qsoItemPanels().FormatBox[item].widget());
}

// Captions name what they show, never a field's internal name: no label,
// button, frame or grid heading of the window holds an underscore, and no
// item label or heading runs words together ("CreditOnly").
void expectNoInternalNames(CorvelMain& main) {
    static const QRegularExpression joined(QStringLiteral("[a-z][A-Z][a-z]"));
    const auto joinedWords = [](const QString& text) { return joined.match(text).hasMatch(); };
    for (QWidget* w : main.window()->findChildren<QWidget*>()) {
        QString caption;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            caption = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            caption = button->text();
        else if (const auto* frame = qobject_cast<const QGroupBox*>(w))
            caption = frame->title();
        // (ADIF tags named in a sentence are no such names.)
        EXPECT_FALSE(caption.contains(QLatin1Char('_')) && !caption.contains(QLatin1Char(' '))) << caption.toStdString();
        // The my QTHs grid is headed by the myQTHs' field names, as its design
        // says; so are the QSL queue's two membership columns, which its layout
        // leaves alone.
        if (const auto* grid = qobject_cast<const QTableView*>(w);
            grid && grid->model() && grid != myQTHsTab().QTHGrid.tableView())
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                if (!grid->isColumnHidden(column)) {
                    const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
                    if (grid == qslTab().QSLGrid.tableView() &&
                        (heading == QLatin1String("LOTW_MEMBER") || heading == QLatin1String("EQSL_MEMBER")))
                        continue;
                    EXPECT_FALSE(heading.contains(QLatin1Char('_')) || joinedWords(heading))
                        << heading.toStdString();
                }
    }
    for (int item = 0; item < Item::Count; ++item) {
        const QString caption = qsoItemPanels().fieldlabel[item].caption();
        EXPECT_FALSE(joinedWords(caption)) << "item " << item << ": " << caption.toStdString();
    }
}

// Findings still expected while the main window is mended; empty when it is.
// clang-format off
const QStringList kStillExpected = {
};
// clang-format on

} // namespace

class LayoutAuditTest : public MainWindowTest {};

TEST_F(LayoutAuditTest, TheMainWindowShowsEveryControlWholeOnEveryTab) {
    CorvelMain& main = start();
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    testsupport::LayoutAudit audit(QStringLiteral("CorvelMain"));
    allowDesignOverlaps(audit);

    audit.audit(main.window(), QStringLiteral("new operator"));

    for (int panel : qsoItemPanels().LogFrameSelect.indexes())
        qsoItemPanels().LogFrameSelect[panel].setValue(1);
    audit.audit(main.window(), QStringLiteral("every panel"));
    // The keys of the partial-credit letters under the QSL panel's buttons.
    Options::SetDXCCPartialCreditCheck(true);
    CorvelModule::InitializeQSLRcvdCombo();
    audit.audit(main.window(), QStringLiteral("every panel, partial DXCC credit"));
    corvelSetup().MainDualColumns.setValue(1);
    audit.audit(main.window(), QStringLiteral("every panel in two columns"));

    // The QSL tab as each destination arranges it.
    main.TabbedDialog.setTab(1);
    for (int destination : qslTab().QSLMode.indexes()) {
        qslTab().QSLMode[destination].setValue(true);
        audit.audit(main.window(), QStringLiteral("QSL via ") + qslTab().QSLMode[destination].caption(), false);
    }
    qslTab().QSLMode[0].setValue(true);

    // The progress lines of an import that strips binary data and of an export.
    main.TabbedDialog.setTab(4);
    emit importNotices().stripProgressShown(12345);
    emit importNotices().stripProgressAdvanced(6789);
    audit.audit(main.window(), QStringLiteral("stripping binary data"), false);
    emit importNotices().stripProgressHidden();
    main.TabbedDialog.setTab(5);
    // As an export writes them: its file, its times (the locale's date with
    // the time) and a six-digit count.
    const auto exportTime = [](int month, int day) {
        return PanelFormat::FormatDate(platform::ole::fromParts(2026, month, day, 23, 59, 59),
                                       QStringLiteral("ddddd hh:nn:ss")) +
               QStringLiteral(" Z");
    };
    exportQSOsTab().StartExportProgress(
        QStringLiteral("Exporting to /home/k1abcd/Documents/Varnoke exports/VP2V-K1ABCD-MM all QSOs.adi"),
        exportTime(12, 31));
    exportQSOsTab().SetExportCounts(QStringLiteral("248316"));
    exportQSOsTab().ExportCompleteTime.setCaption(exportTime(5, 31));
    audit.audit(main.window(), QStringLiteral("exporting"), false);

    // A report in progress: its frame in the place of the tabs.
    main.TabbedDialog.setTab(2);
    reportProgressNotices().show(QStringLiteral("Generating Log Report (12345 QSOs)"),
                                                      QStringLiteral("Progress of Log Report generation"));
    reportProgressNotices().setProgress(400);
    audit.audit(main.window(), QStringLiteral("report in progress"), false);
    reportProgressNotices().hide();

    EXPECT_TRUE(testsupport::LayoutAsExpected(audit.findings(), kStillExpected));
    expectNoInternalNames(main);
}

TEST_F(LayoutAuditTest, TheMainWindowShowsALoggedQSOWhole) {
    CorvelMain& main = startWithLoggedQSOs(
        {{{Item::Call, QStringLiteral("W1AW")},
          {Item::Name, QStringLiteral("Hiram Percy Maxim")},
          {Item::QSLSDATE, dao::Value::date(platform::ole::fromParts(2024, 3, 30))},
          {Item::APP_Varnoke_LotW_QSLRDATE, dao::Value::date(platform::ole::fromParts(2024, 3, 31))}}},
        platform::ole::fromParts(2024, 3, 29) + 0.75);
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    for (int panel : qsoItemPanels().LogFrameSelect.indexes())
        qsoItemPanels().LogFrameSelect[panel].setValue(1);
    testsupport::LayoutAudit audit(QStringLiteral("CorvelMain"));
    allowDesignOverlaps(audit);
    audit.audit(main.window(), QStringLiteral("a QSO logged"), false);
    EXPECT_TRUE(testsupport::LayoutAsExpected(audit.findings()));
    expectNoInternalNames(main);
}
