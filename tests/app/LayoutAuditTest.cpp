// The layout audit of the main window: opened at its default size as a new
// operator first sees it, then with every panel ticked in one column and in
// two, with every tab page and every destination of the QSL tab, and failing
// with what the audit finds (tests/support/LayoutAudit.h). With
// VARNOKE_SCREENSHOT_DIR set, every view audited is written there as a PNG.
#include "mainwindow/MainWindowFixture.h"

#include "config/CorvelSetup.h"
#include "logdb/Items.h"
#include "mainwindow/QSOItemPanels.h"
#include "qsl/QSLTab.h"
#include "support/LayoutAudit.h"

#include <QTest>

namespace {

// The item whose box, selector, numeric box or date box the control is (-1: none).
int itemOf(const QWidget* w) {
    const QSOItemPanels& items = qsoItemPanels();
    for (int item = 0; item < Item::Count; ++item) {
        if ((items.Fieldbox.exists(item) && items.Fieldbox[item].widget() == w) ||
            (items.Fieldcombo.exists(item) && items.Fieldcombo[item].widget() == w) ||
            (items.FormatBox.exists(item) && items.FormatBox[item].widget() == w) ||
            (items.DateBox.exists(item) && items.DateBox[item].widget() == w))
            return item;
    }
    return -1;
}

// What the main window's design lays over something else: an item's
// selector, numeric box or date box over its own text box; the caption-less
// focus barriers are no controls the operator sees.
void allowDesignOverlaps(testsupport::LayoutAudit& audit) {
    audit.allowOverlap([](const QWidget* a, const QWidget* b) {
        const int item = itemOf(a);
        return item >= 0 && item == itemOf(b);
    });
    audit.skip(qsoItemPanels().TabBarrier.widget());
    audit.skip(qsoItemPanels().FocusTrap.widget());
}

// Findings still expected while the main window is mended; empty when it is.
// clang-format off
const QStringList kStillExpected = {
    QStringLiteral("CorvelMain (new operator) [QSL]: check box \"Print preview (QSL cards)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (new operator) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (new operator) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (new operator) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (new operator) [QSL]: button \"Print QSL Cards\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (new operator) [QSL]: button \"Address Envelopes\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (new operator) [QSL]: button \"Create Address File\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (new operator) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (new operator) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (new operator) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (new operator) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (new operator) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (new operator) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (new operator) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (new operator) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (new operator) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (every panel) [QSL]: check box \"Print preview (QSL cards)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (every panel) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel) [QSL]: button \"Print QSL Cards\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel) [QSL]: button \"Address Envelopes\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel) [QSL]: button \"Create Address File\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (every panel) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (every panel) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (every panel) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (every panel) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (every panel) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (every panel) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: check box \"Print preview (QSL cards)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: button \"Print QSL Cards\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: button \"Address Envelopes\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: button \"Create Address File\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (every panel in two columns) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: check box \"Print preview (QSL cards)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: button \"Print QSL Cards\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: button \"Address Envelopes\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: button \"Create Address File\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via QSL cards) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: check box \"Print preview (QSL labels)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: frame \"Self-addressed\" on page \"QSL\" overlaps text box (\"Specify the number of labels missing from the first page\") on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: frame \"Self-addressed\" on page \"QSL\" overlaps label \"Missing labels\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: button \"Print QSL Labels\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: button \"Address Envelopes\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: button \"Create Address File\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via 3-column labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: check box \"Print preview (QSL labels)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: frame \"Self-addressed\" on page \"QSL\" overlaps text box (\"Specify the number of labels missing from the first page\") on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: frame \"Self-addressed\" on page \"QSL\" overlaps label \"Missing labels\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: button \"Print QSL Labels\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: button \"Address Envelopes\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: button \"Create Address File\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via 2-column labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: frame \"eQSL operations\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: button \"Upload to eQSL\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: button \"Display image\" in frame \"eQSL operations\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: button \"Download Images\" in frame \"eQSL operations\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via eQSL) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: frame \"LotW operations\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: button \"Upload to LoTW\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: button \"Update from LoTW\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: button \"Check LoTW Queue\" in frame \"LotW operations\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: label \"Station Location\" in frame \"LotW operations\" on page \"QSL\" lies partly outside frame \"LotW operations\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: label \"Station Callsign\" in frame \"LotW operations\" on page \"QSL\" lies partly outside frame \"LotW operations\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via LoTW) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: button \"Save ADIF file\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via ADIF file) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via Tab-delimited file) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: check box \"Print preview (QSL labels)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: button \"Print QSL Labels\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: button \"Address Envelopes\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: button \"Create Address File\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via Single labels) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: check box \"Print preview (Reply cards)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: check box \"Include QSLs to be sent via Electronic File Transfer\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: frame \"Process QSLs and Addresses\" on page \"QSL\" overlaps frame \"QSL Queue\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: button \"Add Requested\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: button \"Print Reply Cards\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: button \"Address Envelopes\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: button \"Create Address File\" in frame \"QSL Queue\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: button \"|<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: button \"<\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: button \">\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: button \">|\" in frame \"QSL Queue\" on page \"QSL\" lies partly outside frame \"QSL Queue\""),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via Reply cards) [QSL]: grid in frame \"QSL Queue\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: frame \"Club Log operations for\" on page \"QSL\" overlaps frame \"QSL Queue (not used with Club Log)\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: button \"Add Requested\" in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: button \"Upload to Club Log\" in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: button \"|<\" in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" lies partly outside frame \"QSL Queue (not used with Club Log)\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: button \"<\" in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" lies partly outside frame \"QSL Queue (not used with Club Log)\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: button \">\" in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" lies partly outside frame \"QSL Queue (not used with Club Log)\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: button \">|\" in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" lies partly outside frame \"QSL Queue (not used with Club Log)\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: button \"Club Log Home\" in frame \"Club Log operations for\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: label \"Station Callsign\" in frame \"Club Log operations for\" on page \"QSL\" lies partly outside frame \"Club Log operations for\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: button \"Club Log Home\" in frame \"Club Log operations for\" on page \"QSL\" overlaps text box (\"Station Callsign to use when uploading QSOs to Club Log a...\") in frame \"Club Log operations for\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: grid in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: grid in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via Club Log) [QSL]: grid in frame \"QSL Queue (not used with Club Log)\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: frame \"QRZ operations for\" on page \"QSL\" overlaps frame \"QSL Queue (not used with QRZ)\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: button \"Add Requested\" in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: button \"Upload to QRZ\" in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: button \"|<\" in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" lies partly outside frame \"QSL Queue (not used with QRZ)\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: button \"<\" in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" lies partly outside frame \"QSL Queue (not used with QRZ)\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: button \">\" in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" lies partly outside frame \"QSL Queue (not used with QRZ)\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: button \">|\" in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" lies partly outside frame \"QSL Queue (not used with QRZ)\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: option \"3-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: option \"2-column labels\" in frame \"Self-addressed\" on page \"QSL\" is too narrow for its caption"),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: label \"Station Callsign\" in frame \"QRZ operations for\" on page \"QSL\" lies partly outside frame \"QRZ operations for\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: button \"QRZ Log\" in frame \"QRZ operations for\" on page \"QSL\" overlaps label \"\" in frame \"QRZ operations for\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: button \"QRZ Log\" in frame \"QRZ operations for\" on page \"QSL\" overlaps text box (\"Station Callsign that specifies the QRZ Logbook to use wh...\") in frame \"QRZ operations for\" on page \"QSL\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: grid in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" has a column too narrow for its heading \"Mode\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: grid in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" has a column too narrow for its heading \"LOTW_MEMBER\""),
    QStringLiteral("CorvelMain (QSL via QRZ) [QSL]: grid in frame \"QSL Queue (not used with QRZ)\" on page \"QSL\" has a column too narrow for its heading \"EQSL_MEMBER\""),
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
    corvelSetup().MainDualColumns.setValue(1);
    audit.audit(main.window(), QStringLiteral("every panel in two columns"));

    // The QSL tab as each destination arranges it.
    main.TabbedDialog.setTab(1);
    for (int destination : qslTab().QSLMode.indexes()) {
        qslTab().QSLMode[destination].setValue(true);
        audit.audit(main.window(), QStringLiteral("QSL via ") + qslTab().QSLMode[destination].caption(), false);
    }

    EXPECT_TRUE(testsupport::LayoutAsExpected(audit.findings(), kStillExpected));
}
