/*
 * Copies the rows of subdivision recordsets into combo boxes, one pass over the rows for each
 * fill. The fills open no tables: the right one must be opened for the window first, since a fill
 * reads whatever its recordset holds at that moment. The selector windows' lists share two
 * helpers, while the State and County fills run their own loops. Every fill catches and reports
 * its own exceptions, so a caller can tell a failure only by what the lists and markers hold.
 */
#include "reference/subdivisions/SubdivisionLists.h"

#include "common/ErrorLog.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "platform/dao/jet/Vba.h"
#include "reference/CaptureItemsLink.h"
#include "reference/RefDbHelpers.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

#include <initializer_list>

namespace CorvelModule {

namespace {

using platform::forms::ComboBox;

QString withoutLeadingHash(const QString& code) {
    return code.startsWith(QLatin1Char('#')) ? code.mid(1) : code;
}

// An oblast number as three digits ("007"); a value that is no number as it is.
QString oblastEntry(const QString& oblast) {
    const auto n = dao::jet::vba::toNumber(oblast);
    if (!n)
        return oblast;
    // Three digits are a minimum width: 7 becomes 007, while 1234 keeps its four digits. A value
    // that cannot be rounded within the limits comes back as the original text.
    const auto whole = dao::jet::vba::roundToInteger(*n, -999999, 999999);
    return whole ? QStringLiteral("%1").arg(*whole, 3, 10, QLatin1Char('0')) : oblast;
}

// The empty entry gives a filled list a count of at least one even when its table has no rows, so
// a count of zero means that the list still needs filling.
void clearWithEmptyEntry(std::initializer_list<ComboBox*> lists) {
    for (ComboBox* list : lists) {
        list->clear();
        list->addItem(QString());
    }
}

bool isUSEntity(qint16 dxccId) { return dxccId == 6 || dxccId == 110 || dxccId == 291; }

// Moves to the first row: false (quietly) for an unset or empty recordset
// when the fill may find none; otherwise the move raises its error.
bool firstRow(dao::Recordset& rs, bool rowsExpected) {
    // With rowsExpected true neither test is made: moveFirst then throws for a missing row, and
    // the calling fill reports it.
    if (!rowsExpected && (!rs.isOpen() || rs.recordCount() == 0))
        return false;
    rs.moveFirst();
    return true;
}

void fillPrimaryLists(SubdivisionSelectorWindow& w, dao::Recordset rs, bool rowsExpected, bool dropHash) {
    // The secondary lists are emptied too, because their entries belong to a primary code of the
    // table listed before.
    clearWithEmptyEntry({&w.PrimaryCombo, &w.PrimaryNameCombo, &w.OblastCombo, &w.SecondaryCombo,
                         &w.SecondaryNameCombo});
    if (!firstRow(rs, rowsExpected))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = refdb::text(rs, "Code");
        w.PrimaryCombo.addItem(dropHash ? withoutLeadingHash(code) : code);
        w.PrimaryNameCombo.addItem(refdb::text(rs, "Name"));
        w.OblastCombo.addItem(oblastEntry(refdb::text(rs, "Oblast")));
    }
}

void fillSecondaryLists(SubdivisionSelectorWindow& w, dao::Recordset rs, bool rowsExpected) {
    clearWithEmptyEntry({&w.SecondaryCombo, &w.SecondaryNameCombo});
    if (!firstRow(rs, rowsExpected))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        w.SecondaryCombo.addItem(withoutLeadingHash(refdb::text(rs, "Code")));
        w.SecondaryNameCombo.addItem(refdb::text(rs, "Name"));
    }
}

} // namespace

QString OblastEntry(const QString& oblast) { return oblastEntry(oblast); }

void InitializeMainStateCombo() {
    try {
        ComboBox& state = Link<ItemBoxesLink>::current().Fieldcombo()[Item::State];
        clearWithEmptyEntry({&state});
        dao::Recordset rs = GetMainPrimaryRecordset();
        firstRow(rs, true);
        for (; !rs.eof(); rs.moveNext())
            state.addItem(refdb::text(rs, "Code"));
        // Set only after the last row: when the table is unset or empty, the exception leaves the
        // marker at its former value and the list with just the empty entry.
        SetMainStateComboDXCCID(GetOpenSubdivisionPrimaryDXCCID());
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeMainStateCombo MainStateComboDXCCID = ") +
                         QString::number(GetMainStateComboDXCCID()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeMainStateCombo"));
    }
}

void InitializeMainCountyCombo() {
    try {
        ComboBox& county = Link<ItemBoxesLink>::current().Fieldcombo()[Item::CNTY];
        clearWithEmptyEntry({&county});
        dao::Recordset rs = GetMainSecondaryRecordset();
        // Having no secondary rows is a normal case, so the fill ends without an error; the County
        // marker then keeps its old value.
        if (!firstRow(rs, false))
            return;
        for (; !rs.eof(); rs.moveNext())
            county.addItem(withoutLeadingHash(refdb::text(rs, "Code")));
        SetMainCountyComboState(GetOpenSubdivisionSecondaryStateD());
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeMainCountyCombo MainCountyComboState = ") +
                         GetMainCountyComboState());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeMainCountyCombo"));
    }
}

void InitializeMainSubdivisionPrimarySelector() {
    try {
        fillPrimaryLists(mainSubdivisionSelector(), GetMainPrimaryRecordset(), true, true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeMainSubdivisionPrimarySelector"));
    }
}

void InitializeMainSubdivisionSecondarySelector() {
    try {
        fillSecondaryLists(mainSubdivisionSelector(), GetMainSecondaryRecordset(), true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeMainSubdivisionSecondarySelector"));
    }
}

void InitializeCaptureStateCombo() {
    try {
        ComboBox& state = Link<CaptureItemsLink>::current().State();
        clearWithEmptyEntry({&state});
        dao::Recordset rs = GetCapturePrimaryRecordset();
        firstRow(rs, true);
        for (; !rs.eof(); rs.moveNext())
            state.addItem(refdb::text(rs, "Code"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeCaptureStateCombo"));
    }
}

void InitializeCaptureCountyCombo(qint16 dxccId) {
    try {
        ComboBox& county = Link<CaptureItemsLink>::current().County();
        clearWithEmptyEntry({&county});
        dao::Recordset rs = GetCaptureSecondaryRecordset();
        if (!firstRow(rs, false))
            return;
        // The hash goes first, then the state, so for entity 291 the row MA,Middlesex is listed as
        // Middlesex. The entry no longer tells its state; AddStateToUSCounty needs it passed in.
        for (; !rs.eof(); rs.moveNext())
            county.addItem(RemoveStateFromUSCounty(withoutLeadingHash(refdb::text(rs, "Code")), dxccId));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeCaptureCountyCombo"));
    }
}

void InitializeCaptureSubdivisionPrimarySelector() {
    try {
        // The second false keeps the hash of stored codes in the list, and listedPrimaryCode in
        // the selector's handlers depends on that.
        fillPrimaryLists(captureSubdivisionSelector(), GetCapturePrimaryRecordset(), false, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeCaptureSubdivisionPrimarySelector"));
    }
}

void InitializeCaptureSubdivisionSecondarySelector() {
    try {
        fillSecondaryLists(captureSubdivisionSelector(), GetCaptureSecondaryRecordset(), false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeCaptureSubdivisionSecondarySelector"));
    }
}

QString RemoveStateFromUSCounty(const QString& theCounty, qint16 dxccId) {
    if (!isUSEntity(dxccId))
        return theCounty;
    // Only the first comma counts: in MA,Middlesex it is at index 2, so the text from index 3 on
    // is returned.
    const int comma = theCounty.indexOf(QLatin1Char(','));
    return comma < 0 ? theCounty : theCounty.mid(comma + 1);
}

QString AddStateToUSCounty(const QString& theState, const QString& theCounty, qint16 dxccId) {
    // Tested before the entity, so a county of spaces becomes empty everywhere and no state is
    // left with a bare comma. Trimming serves the test alone; a county that is not blank keeps its
    // spaces.
    if (theCounty.trimmed().isEmpty())
        return QString();
    return isUSEntity(dxccId) ? theState + QLatin1Char(',') + theCounty : theCounty;
}

} // namespace CorvelModule
