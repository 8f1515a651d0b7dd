// The DXCC Credits window's selected credit and selected QSO compared, and
// the QSO and credit selections and "Show QSO(s)".
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/CreditOnlyQSO.h"
#include "awards/credits/DXCCCreditCommand.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/VbColor.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"

#include <QStringList>

#include <cmath>
#include <limits>

using namespace DXCCCreditModule;
using Linkage = DXCCCreditUI::DXCCCreditLinkage;

namespace {

// Red marks a difference that counts against a link, blue a frame's normal state or a minor
// difference within an existing link, and dark green the frames of a mutually linked pair.
const long kRed = platform::forms::rgb(255, 0, 0);
const long kBlue = platform::forms::rgb(0, 0, 255);
const long kDarkGreen = platform::forms::rgb(0, 127, 0);

QString field(int item) { return CorvelModule::QSOFieldName(item); }

// A value of the current row as text; a missing, Null or unreadable field
// (or no current row) gives "".
QString rowText(const dao::Recordset& rs, const QString& name) {
    try {
        const dao::Value v = rs.value(name);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// The recordset has to be open before its other states are asked, and an empty one has no row to
// stand on. An exception while asking counts as no row, so SelectedPair then skips that side
// instead of failing.
bool hasCurrentRow(const dao::Recordset& rs) {
    try {
        return rs.isOpen() && !rs.isEmpty() && !rs.eof() && !rs.bof();
    } catch (const std::exception&) {
        return false;
    }
}

// A link status text as a 16-bit whole number (rounded as the program's
// conversions round); empty, unreadable or out of range gives 0.
qint16 linkStatusOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const double rounded = std::nearbyint(value);
    // The range is tested after rounding: 32767.4 becomes 32767 and is kept, while 32767.5 becomes
    // 32768 and gives 0. Casting a double outside the range of qint16 would be undefined
    // behaviour.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(rounded);
}

// The Log Page Display holds at least one QSO.
bool displayHoldsQSOs() {
    // An error while asking counts as an empty display, so the callers then take their "no QSO
    // found" path.
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    try {
        return display.isOpen() && !display.isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

void tellOperator(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, DXCCCreditTexts::kTitle);
}

// Link stays offered but for the cases that name another link or are linked
// already, and for an unlinked pair of different entities.
bool offersLink(Linkage linkage, const DXCCCreditUI::LinkageDifferences& differences) {
    // The two one-sided cases fall to the default: their repair takes away the half link, and Link
    // is then the way to join the pair properly. For an unlinked pair only a different entity
    // withholds the button; a differing call, date, band or mode still lets the operator link, and
    // LinkGrade records the discrepancy.
    switch (linkage) {
    case Linkage::QSOLinkedToOther:
    case Linkage::Mutual:
    case Linkage::CreditLinkedToOther: return false;
    case Linkage::Unlinked: return !differences.entity;
    default: return true;
    }
}

} // namespace

// What one case shows: the frames' captions (null: left as it stands) and,
// for each button and the Dup box, -1 left, 0 hidden (disabled), 1 shown
// (enabled).
struct DXCCCreditUI::LinkageLook {
    // compareSelection fills this struct by position, so the order of the fields is part of its
    // meaning: reordering them would compile and switch the wrong buttons.
    const char* qsoCaption;
    QString creditCaption; // after "Selected DXCC Credit " and the kind; null: left
    int unlink, selectQSO, createQSO, showQSOs, selectCredit, dup;
};

// The kind is the last character of the credit number, in either case: a number ending in "c" or
// "C" gives "(card)", one ending in "L" gives "(LotW)". No number gives no text. compareSelection
// recognises an invalid number by the literal "(error)", so the two must change together.
QString DXCCCreditUI::CreditKindText(const QString& number) {
    if (number.isEmpty())
        return QString();
    const QChar last = number.back().toUpper();
    if (last == u'C')
        return QStringLiteral("(card)");
    if (last == u'L')
        return QStringLiteral("(LotW)");
    return QStringLiteral("(error)");
}

// The three mode groups ask the mode table about the QSO's mode, but a satellite credit ignores
// that mode and looks at the propagation mode alone. A credit mode outside the four groups, an
// empty one included, matches nothing and so is reported as a difference.
bool DXCCCreditUI::ModeMatches(const QString& creditMode, const QString& qsoMode, const QString& qsoPropMode) {
    const QString group = creditMode.toUpper();
    if (group == u"CW")
        return CorvelModule::CountsForDXCCCW(qsoMode);
    if (group == u"PHONE")
        return CorvelModule::CountsForDXCCPhone(qsoMode);
    if (group == u"DATA")
        return CorvelModule::CountsForDXCCDIGI(qsoMode);
    if (group == u"SATELLITE")
        return qsoPropMode.toUpper() == u"SAT";
    return false;
}

// The QSO's side decides first: a QSO that carries a credit number is linked to this credit or to
// another one, whatever the credit row says. Only for a QSO without a number does the credit's own
// status matter. For example, equal numbers with status 0 give QSOOneSided, and no QSO number with
// status 1 gives either CreditOneSided or CreditLinkedToOther, depending on the snapshot.
Linkage DXCCCreditUI::DecideLinkage(const LinkagePair& p) {
    if (!p.credit)
        return Linkage::NoCredit;
    // An empty number on both sides is no link.
    if (!p.qsoNumber.isEmpty())
        return p.qsoNumber != p.number ? Linkage::QSOLinkedToOther
               : p.linkStatus != 0     ? Linkage::Mutual
                                       : Linkage::QSOOneSided;
    if (p.linkStatus <= 0)
        return Linkage::Unlinked;
    // The credit's snapshot names this QSO only when there is one.
    const bool qso = !p.qsoCall.isEmpty() || !p.qsoBegin.isEmpty();
    // Without the test for a QSO, an empty display and a credit with an empty snapshot would
    // compare equal. The result would be CreditOneSided, for which compareSelection clears the
    // credit's link.
    const bool snapshotMatches = qso && p.qsoCall == p.loggedCall && p.qsoBand == p.loggedBand &&
                                 p.qsoMode == p.loggedMode && p.qsoBegin == p.loggedBegin;
    return snapshotMatches ? Linkage::CreditOneSided : Linkage::CreditLinkedToOther;
}

// Expects the texts as SelectedPair delivers them, upper-cased where it does so, because they are
// compared as they stand. The result only steers colours and the Link button; which case applies
// is decided by DecideLinkage.
DXCCCreditUI::LinkageDifferences DXCCCreditUI::CompareLinkage(const LinkagePair& p) {
    LinkageDifferences d;
    d.call = p.qsoCall != p.call;
    // Either a different code or a different prefix is enough to make the entities differ.
    d.entity = p.qsoDXCCID != p.countryCode || p.qsoPrefix != p.prefix;
    // A credit date of up to ten characters holds no time, so only the day part of the QSO's begin
    // is compared: a QSO at any hour of that day matches. A longer date must equal the whole begin
    // time.
    d.begin = p.date.size() <= 10 ? p.qsoBegin.left(10) != p.date.left(10) : p.qsoBegin != p.date;
    d.mode = !ModeMatches(p.mode, p.qsoMode, p.qsoPropMode);
    // A satellite credit is not compared by band; its match rests on the propagation mode checked
    // in ModeMatches.
    d.band = p.mode != u"SATELLITE" && p.qsoBand != p.band;
    return d;
}

// Reads both rows from their recordsets, not from the window's boxes, so the comparison does not
// depend on the boxes having been refreshed. Texts are upper-cased here once, which makes the
// later comparisons blind to case. Without a current display row the QSO's texts stay empty, and
// DecideLinkage relies on that to tell that there is no QSO. The const_cast is needed only to
// reach the recordset from a const method.
DXCCCreditUI::LinkagePair DXCCCreditUI::SelectedPair() const {
    LinkagePair p;
    dao::Recordset& credits = const_cast<DXCCCreditUI*>(this)->DXCCCreditPosition.recordset();
    p.credit = hasCurrentRow(credits);
    if (p.credit) {
        const auto credit = [&](int f) { return rowText(credits, CreditFieldName(f)); };
        p.number = credit(NumberField).toUpper();
        p.linkStatus = linkStatusOf(credit(LinkStatusField));
        p.call = credit(CallField).toUpper();
        p.band = credit(BandField).toUpper();
        p.mode = credit(ModeField).toUpper();
        p.date = credit(DateField).toUpper();
        p.countryCode = credit(CountryCodeField);
        p.prefix = credit(PrefixField).toUpper();
        p.loggedCall = credit(LoggedCallsignField).toUpper();
        p.loggedBand = credit(LoggedBandField).toUpper();
        p.loggedMode = credit(LoggedModeField).toUpper();
        p.loggedBegin = credit(LoggedDateTimeField).toUpper();
    }
    const dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    if (hasCurrentRow(display)) {
        const auto qso = [&](int item) { return rowText(display, field(item)); };
        p.qsoNumber = qso(Item::APP_Varnoke_DXCCCreditNumber).toUpper();
        p.qsoCall = qso(Item::Call).toUpper();
        p.qsoBand = qso(Item::Band).toUpper();
        p.qsoMode = qso(Item::Mode).toUpper();
        const QString begin = qso(Item::QSO_Begin);
        // The begin time is brought to one text form because DecideLinkage compares it as text
        // with the LoggedDateTime that LinkCmd_Click stored. An empty one is not formatted, so
        // that it stays empty for the test whether there is a QSO.
        p.qsoBegin = begin.isEmpty() ? QString() : PanelFormat::FormatDateText(begin, PanelFormat::kISODateTime);
        p.qsoDXCCID = qso(Item::DXCCID);
        p.qsoPrefix = qso(Item::DXCCPrefix).toUpper();
        p.qsoPropMode = qso(Item::PROP_MODE).toUpper();
    }
    return p;
}

// Works on the texts shown in the window's boxes, unlike DecideLinkage, which works on the rows.
// The entity code must agree first; then CW, PHONE and DATA credits need the same band and a
// counting mode, whereas a satellite credit needs only the propagation mode SAT. An error while
// reading is reported and answers no.
bool DXCCCreditUI::Linkable() {
    try {
        // The Selected QSO boxes: 2 the entity code, 4 the band, 6 the mode,
        // 10 the propagation mode.
        if (SelectedQSOField[2].text() != DXCCCreditField[CountryCodeField].text())
            return false;
        const QString group = DXCCCreditField[ModeField].text().toUpper();
        const QString qsoMode = SelectedQSOField[6].text();
        const bool sameBand = SelectedQSOField[4].text() == DXCCCreditField[BandField].text();
        if (group == u"CW")
            return sameBand && CorvelModule::CountsForDXCCCW(qsoMode);
        if (group == u"PHONE")
            return sameBand && CorvelModule::CountsForDXCCPhone(qsoMode);
        if (group == u"DATA")
            return sameBand && CorvelModule::CountsForDXCCDIGI(qsoMode);
        if (group == u"SATELLITE")
            return SelectedQSOField[10].text().toUpper() == u"SAT";
        // A credit whose mode is in none of the four groups asks for nothing beyond the same
        // entity.
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.Linkable"));
        return false;
    }
}

// Tells whether the credit list has rows at all, not whether one is current; hasCurrentRow and
// creditShown answer the narrower questions. SelectCreditCmd_Click needs only this much before it
// searches.
bool DXCCCreditUI::creditsHeld() const {
    dao::Recordset& credits = const_cast<DXCCCreditUI*>(this)->DXCCCreditPosition.recordset();
    try {
        return credits.isOpen() && !credits.isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

// A state of -1 or a null caption keeps what is on screen, so the outcome also depends on what was
// set before the call.
void DXCCCreditUI::applyLook(const LinkageLook& look, const QString& kind) {
    if (look.qsoCaption)
        SelectedQSOFrame.setCaption(QString::fromLatin1(look.qsoCaption));
    // The kind goes between the fixed text and the caption, which is why the captions begin with a
    // colon: "(LotW)" and ": not linked to any QSO" give "Selected DXCC Credit (LotW): not linked
    // to any QSO". The test is for null, not for empty.
    if (!look.creditCaption.isNull())
        CreditFrame.setCaption(QStringLiteral("Selected DXCC Credit ") + kind + look.creditCaption);
    const std::pair<CommandButton*, int> buttons[] = {{&UnlinkCmd, look.unlink},
                                                      {&SelectQSOCmd, look.selectQSO},
                                                      {&CreateQSOCmd, look.createQSO},
                                                      {&CandidateQSOsCmd, look.showQSOs},
                                                      {&SelectCreditCmd, look.selectCredit}};
    for (const auto& [button, state] : buttons)
        if (state >= 0)
            button->setVisible(state == 1);
    if (look.dup >= 0)
        DXCCCreditDupCheck.setEnabled(look.dup == 1);
}

// Paints only the labels that differ, so compareSelection must have set them all back to black
// first. In a mutual link the colours follow LinkGrade: callsign and begin are minor and blue,
// mode and band are major and red. The entity plays no part in that grade and is marked only for
// an unlinked pair.
void DXCCCreditUI::markDifferences(const LinkageDifferences& d, bool mutual) {
    // (QSO label, credit label) of callsign, entity, begin, mode, band.
    const struct {
        bool differs;
        int qsoLabel, creditLabel;
        long colour;
    } marks[] = {
        {d.call, 8, CallField, mutual ? kBlue : kRed},
        {d.entity && !mutual, 1, PrefixField, kRed},
        {d.begin, 9, DateField, mutual ? kBlue : kRed},
        {d.mode, 6, ModeField, kRed},
        {d.band, 4, BandField, kRed},
    };
    for (const auto& m : marks) {
        if (!m.differs)
            continue;
        SelectedQSOLabel[m.qsoLabel].setForeColor(m.colour);
        DXCCCreditFieldLabel[m.creditLabel].setForeColor(m.colour);
    }
}

// Refreshes the whole comparison and repairs a link that only one side holds. It returns true only
// when a credit's one-sided link was removed; the caller then starts the candidate search. While a
// link command runs it does nothing, since the QSO may already be saved with its number and the
// credit row not yet written, which would look like a one-sided link.
bool DXCCCreditUI::compareSelection() {
    if (!visible() || LinkOperationInProgress)
        return false;
    for (int i = 0; i < SelectedQSOLabel.count(); ++i)
        SelectedQSOLabel[i].setForeColor(DXCCCreditTexts::kBlack);
    for (int i = 0; i < DXCCCreditFieldLabel.count(); ++i)
        DXCCCreditFieldLabel[i].setForeColor(DXCCCreditTexts::kBlack);

    // With no credit to compare, even Show Credit and Link are hidden, and the method leaves
    // before the switch.
    if (!creditsHeld() || !creditShown()) {
        for (CommandButton* b : {&LinkCmd, &UnlinkCmd, &SelectQSOCmd, &CreateQSOCmd, &CandidateQSOsCmd, &ShowCreditCmd,
                                 &SelectCreditCmd})
            b->setVisible(false);
        DXCCCreditDupCheck.setEnabled(false);
        CreditFrame.setCaption(QStringLiteral("Selected DXCC Credit"));
        return false;
    }
    // With a credit on show these are the starting states: Show Credit belongs to each case below,
    // while Create QSO appears only where a look asks for it.
    ShowCreditCmd.setVisible(true);
    CreateQSOCmd.setVisible(false);

    const LinkagePair pair = SelectedPair();
    const QString kind = CreditKindText(pair.number);
    // An invalid number is logged but does not stop the comparison; the frame's caption then shows
    // "(error)" as the kind.
    if (kind == u"(error)")
        Common::ReportError(0, QStringLiteral("DXCCCreditUI.UpdateLinkageStatus, invalid Credit: ") + pair.number);
    SelectedQSOFrame.setForeColor(kBlue);
    CreditFrame.setForeColor(kBlue);

    static const char* const kQSOLinkedElsewhere = "Selected QSO: linked, but not to the selected DXCC Credit";
    static const char* const kQSONotLinked = "Selected QSO: not linked to any DXCC Credit";
    const QString creditNotLinked = QStringLiteral(": not linked to any QSO");
    const QString creditLinkedElsewhere = QStringLiteral(": linked, but not to the selected QSO");

    // The case and the differences are fixed here, from the pair as it was read. The repairs below
    // change the rows but not these values, so the Link button at the end follows the case that
    // was found, not the repaired state.
    const Linkage linkage = DecideLinkage(pair);
    const LinkageDifferences differences = CompareLinkage(pair);
    bool searchCandidates = false;
    switch (linkage) {
    case Linkage::NoCredit: break;
    // Select Credit leads to the credit the QSO is really linked to. If the selected credit is
    // still free, it also gets Show QSOs, Create QSO and the Dup box; if it is linked elsewhere,
    // Select QSO leads to its own QSO instead.
    case Linkage::QSOLinkedToOther:
        if (pair.linkStatus <= 0)
            applyLook({kQSOLinkedElsewhere, creditNotLinked, 0, 0, 1, 1, 1, 1}, kind);
        else
            applyLook({kQSOLinkedElsewhere, creditLinkedElsewhere, 0, 1, 0, 0, 1, 0}, kind);
        break;
    case Linkage::Mutual: {
        // The wording comes from the grade stored when the link was made, whereas the labels
        // coloured below come from the values as they are now. An exact link gets no addition and
        // no marks.
        const QString discrepancy = pair.linkStatus == MinorDiscrepancy   ? QStringLiteral(" (minor discrepancy)")
                                    : pair.linkStatus == MajorDiscrepancy ? QStringLiteral(" (major discrepancy)")
                                                                          : QString();
        applyLook({"Selected QSO: linked to the selected DXCC Credit", QStringLiteral(": linked to the selected QSO") +
                                                                           discrepancy,
                   1, 0, 0, 0, 0, 0}, kind);
        SelectedQSOFrame.setForeColor(kDarkGreen);
        CreditFrame.setForeColor(kDarkGreen);
        if (pair.linkStatus == MinorDiscrepancy || pair.linkStatus == MajorDiscrepancy)
            markDifferences(differences, true);
        break;
    }
    case Linkage::QSOOneSided: {
        // A credit-only QSO is saved with its credit's number before the
        // credit row is linked to it: left alone meanwhile.
        if (CorvelModule::CreatingCreditOnlyQSO())
            break;
        tellOperator(QStringLiteral("The selected QSO is linked to the selected DXCC credit, but the selected DXCC "
                                    "credit is not linked to the selected QSO. For consistency, Varnoke will remove the "
                                    "selected QSO's link to the selected credit; if desired, click the Link button to "
                                    "link the selected QSO to the selected credit."));
        TextBox& numberBox = Link<ItemBoxesLink>::current().Fieldbox()[Item::APP_Varnoke_DXCCCreditNumber];
        // The old number is kept because the save can be refused. The box must be emptied before
        // saveCurrentQSO, as the QSO is saved from the item boxes, and saveCurrentQSO answers true
        // only if the modified mark was cleared.
        const QString before = numberBox.text();
        numberBox.setText(QString());
        if (!saveCurrentQSO()) {
            // The save was refused (and said why): the QSO keeps its link.
            numberBox.setText(before);
            UpdateSelectedQSO();
            break;
        }
        UpdateSelectedQSO();
        // The look is that of an unlinked pair. Link stays offered for this case, as the message
        // has promised.
        applyLook({kQSONotLinked, creditNotLinked, 0, 0, 0, 1, 0, 1}, kind);
        break;
    }
    case Linkage::CreditOneSided:
        tellOperator(QStringLiteral("The selected DXCC credit is linked to the selected QSO, but the selected QSO is "
                                    "not linked to the selected DXCC credit. For consistency, Varnoke will remove the "
                                    "link from the selected DXCC credit and filter the Log Page Display to show "
                                    "candidate QSOs in the Log Page Display."));
        // Here it is the credit row that gives way: its snapshot and status are emptied, and the
        // QSO is not touched. The -1 states keep the other buttons, because the candidate search
        // that follows compares again.
        clearCreditLink();
        applyLook({kQSONotLinked, QString(), 0, -1, -1, -1, 0, -1}, kind);
        searchCandidates = true;
        break;
    case Linkage::CreditLinkedToOther:
        applyLook({kQSONotLinked, creditLinkedElsewhere, 0, 1, 0, 0, 0, 0}, kind);
        break;
    case Linkage::Unlinked:
        // Create QSO is offered only while the Dup box is unchecked. The differences are all
        // marked in red, to show the operator what speaks against linking the pair.
        applyLook({kQSONotLinked, creditNotLinked, 0, 0, DXCCCreditDupCheck.value() == 0 ? 1 : 0, 1, 0, 1}, kind);
        markDifferences(differences, false);
        break;
    }
    // Set once after the switch, so the cases that left it early, such as a refused save, get
    // their Link button too.
    LinkCmd.setVisible(offersLink(linkage, differences));
    return searchCandidates;
}

// The counter lets a comparison run inside another one but stops a third: the outer call raises it
// to 1, a nested one to 2, and the next returns at once. That bounds the recursion when a repair
// sets off a new comparison. Errors are caught before the counter is lowered, so a failed
// comparison does not leave it raised.
void DXCCCreditUI::UpdateLinkageStatus() {
    if (ComparisonDepth >= 2)
        return;
    bool searchCandidates = false;
    ++ComparisonDepth;
    try {
        searchCandidates = compareSelection();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.UpdateLinkageStatus"));
    }
    --ComparisonDepth;
    // Started only after the counter is lowered, because CandidateQSOsCmd_Click ends by calling
    // this method again and that comparison needs its own level. After an error the flag is still
    // false, and no search follows.
    if (searchCandidates)
        CandidateQSOsCmd_Click();
}

// Builds the filters in the order in which CandidateQSOsCmd_Click tries them, from the narrowest
// to the widest, each with its caption. Alt asks for the entity alone and Ctrl for the callsign
// alone, as a single stage. The result holds at least one stage in every case.
std::vector<DXCCCreditUI::CandidateStage> DXCCCreditUI::CandidateStages(int shift) const {
    const QString call = creditText(CallField);
    const QString prefix = creditText(PrefixField);
    const QString code = creditText(CountryCodeField);
    // The parentheses keep each condition whole when several are joined with "and".
    const auto term = [](int item, const QString& value) {
        return QLatin1Char('(') + CorvelModule::CriteriaEquals(field(item), value) + QLatin1Char(')');
    };
    const QString entity = term(Item::DXCCID, code);
    if (shift == DXCCCreditTexts::kAlt)
        return {{entity, QStringLiteral("Filter: DXCC = ") + prefix}};
    if (shift == DXCCCreditTexts::kCtrl)
        return {{term(Item::Call, call), QStringLiteral("Filter: Call = ") + call}};

    const QString band = creditText(BandField);
    QString bandCriterion, bandPiece;
    // A missing or UNKNOWN band sets no condition; searching for it literally would shut out QSOs
    // that may well fit the credit.
    if (!band.isEmpty() && band.compare(u"UNKNOWN", Qt::CaseInsensitive) != 0) {
        bandCriterion = term(Item::Band, band);
        bandPiece = QStringLiteral(" and ") + band;
    }
    // The mode lists are built on first use, here from a const method, hence the cast. One filled
    // list is enough to take them as built.
    if (CWModeList.isEmpty() && PhoneModeList.isEmpty() && DataModeList.isEmpty())
        const_cast<DXCCCreditUI*>(this)->buildModeLists();
    const QString mode = creditText(ModeField).toUpper();
    const auto inList = [](const QString& list) {
        return list.isEmpty() ? QString() : QStringLiteral("(MODE in (") + list + QStringLiteral("))");
    };
    QString modeCriterion;
    if (mode == u"CW")
        modeCriterion = inList(CWModeList);
    else if (mode == u"PHONE")
        modeCriterion = inList(PhoneModeList);
    else if (mode == u"DATA")
        modeCriterion = inList(DataModeList);
    else if (mode == u"SATELLITE") {
        // As in CompareLinkage, a satellite credit is matched by propagation mode on any band, so
        // the band condition set above is dropped again.
        modeCriterion = term(Item::PROP_MODE, QStringLiteral("SAT"));
        bandCriterion.clear();
    } else if (!mode.isEmpty() && mode != u"UNKNOWN")
        modeCriterion = term(Item::Mode, mode);
    // Derived from the criterion, not from the mode, so that a mode that sets no condition, such
    // as UNKNOWN or a group with an empty list, is not named in the caption.
    const QString modePiece = modeCriterion.isEmpty() ? QString() : QStringLiteral(" and ") + mode;

    QString base = entity;
    if (!bandCriterion.isEmpty())
        base += QStringLiteral(" and ") + bandCriterion;
    if (!modeCriterion.isEmpty())
        base += QStringLiteral(" and ") + modeCriterion;
    const QString callCriterion = QStringLiteral(" and ") + term(Item::Call, call);
    const QString pieces = bandPiece + modePiece;

    std::vector<CandidateStage> stages;
    double date = 0;
    // A credit date that cannot be read drops only the first stage, leaving two instead of three.
    // The date is parsed and written anew so that the filter gets one fixed form, and the range
    // covers the day because the credit may name no time.
    if (PanelFormat::ReadDate(creditText(DateField), date)) {
        const QString day = PanelFormat::FormatDate(date, PanelFormat::kISODate);
        stages.push_back({base + callCriterion + QStringLiteral(" and (") + field(Item::QSO_Begin) +
                              QStringLiteral(" BETWEEN #") + day + QStringLiteral(" 0:0# and #") + day +
                              QStringLiteral(" 23:59#)"),
                          QStringLiteral("Filter: ") + prefix + QStringLiteral(" and ") + call +
                              QStringLiteral(" and ") + day + pieces});
    }
    stages.push_back({base + callCriterion, QStringLiteral("Filter: ") + prefix + QStringLiteral(" and ") + call + pieces});
    // The last stage leaves out the callsign, so that a QSO logged under a different call can
    // still be found by entity, band and mode.
    stages.push_back({base, QStringLiteral("Filter: ") + prefix + pieces});
    return stages;
}

// Finds the QSO through the credit number it carries, not through the credit's snapshot, so a QSO
// edited since linking is still found. If none carries the number, the credit's link points
// nowhere and is removed.
void DXCCCreditUI::SelectQSOCmd_Click() {
    try {
        if (Busy() || !creditShown())
            return;
        const QString number = creditText(NumberField);
        Link<LogDisplayFilterLink>::current().FilterDisplay(
            CorvelModule::CriteriaEquals(field(Item::APP_Varnoke_DXCCCreditNumber), number),
            QStringLiteral("Filter: DXCC Credit# = ") + number, false);
        if (!displayHoldsQSOs()) {
            tellOperator(QStringLiteral("The selected DXCC credit is linked to a QSO, but no QSO in the current log is "
                                        "linked to the selected DXCC credit. For consistency, Varnoke will remove the "
                                        "link from the selected DXCC credit and filter the Log Page Display to show "
                                        "candidate QSOs"));
            // The link is cleared before the search, so that the comparison at the end of the
            // search sees an unlinked credit.
            clearCreditLink();
            CandidateQSOsCmd_Click();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.SelectQSOCmd_Click"));
    }
    // A try of its own, so the tab is shown and the focus set even if the filtering above failed.
    // The early return for a busy window skips it.
    try {
        shellNotices().showTab(0);
        focusTrap();
    } catch (const std::exception&) {
        // Only where the operator looks next; nothing to report.
    }
}

// The reverse of SelectQSOCmd_Click: it takes the number from the selected QSO's box 7 and moves
// the credit list to the row holding it. Nothing is changed in either record.
void DXCCCreditUI::SelectCreditCmd_Click() {
    try {
        if (Busy())
            return;
        dao::Recordset& credits = DXCCCreditPosition.recordset();
        const QString number = SelectedQSOField[7].text();
        // No match (an unlinked QSO searches for an empty number) leaves the
        // grid where it stands.
        if (creditsHeld())
            credits.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("ARRLQSONumber"), number));
        focusTrap();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.SelectCreditCmd_Click"));
    }
}

void DXCCCreditUI::CandidateQSOsCmd_Click() {
    try {
        if (Busy())
            return;
        focusTrap();
        // Pending events run here and may start another command or change the selection, which is
        // why both conditions are tested a second time below.
        platform::forms::doEvents();
        if (Busy() || !creditShown())
            return;
        // The stages are taken from the credit once, before the first filter is applied, so the
        // display's changes during the loop do not alter them.
        const std::vector<CandidateStage> stages = CandidateStages(CandidateShift);
        for (size_t i = 0; i < stages.size(); ++i) {
            Link<LogDisplayFilterLink>::current().FilterDisplay(stages[i].filter, stages[i].caption, false);
            const bool found = displayHoldsQSOs();
            // An empty result moves on to the next, wider stage. With three stages the first two
            // can be skipped in this way; the third is kept even if it finds nothing, and the
            // Selected QSO boxes are then cleared so that they do not show a QSO the display no
            // longer holds.
            if (!found && i + 1 < stages.size())
                continue;
            if (found)
                UpdateSelectedQSO();
            else
                ClearSelectedQSO();
            shellNotices().showTab(0);
            break;
        }
        // The display's move compares again in the main window; here too,
        // for a display that stayed on its row.
        UpdateLinkageStatus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.CandidateQSOsCmd_Click"));
    }
}
