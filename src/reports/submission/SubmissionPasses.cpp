/*
 * Verifies or resets the submitted QSOs of one award, rewriting their marks row by row.
 * VerifySubmission and ResetSubmission fix the window whose boxes count, then give runBody a
 * lambda that checks the sources, asks the operator and calls runPass with the change for one row.
 * DXCC takes a path of its own through runDXCCPasses, with a question and a pass for each source.
 * The SubmissionPassResult gathers stored and unsaved rows across passes, and runPass reports each
 * stored row to the frame, which decides from that whether an early end restores the display.
 */
#include "reports/submission/SubmissionPasses.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/dxcc/ProgressNotices.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/SubmissionMark.h"
#include "awards/vucc/VUCCModule.h"
#include "awards/vucc/VUCCSubmission.h"
#include "awards/was/WASSubmissionFilter.h"
#include "awards/waz/WAZVerification.h"
#include "awards/wpx/WPXSubmission.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/locations/Geography.h"
#include "reports/submission/DXCCSubmission.h"
#include "reports/submission/DisplayChild.h"

#include <array>
#include <functional>

namespace CorvelModule {

namespace {

namespace Mark = SubmissionMark;

// The window whose boxes the running pass reads.
const DXCCSubmission* sourceWindow_ = nullptr;
// With no scope open, or one opened with a null window, the boxes of the shared dxccSubmission()
// window are read.
const DXCCSubmission& sourceWindow() { return sourceWindow_ ? *sourceWindow_ : dxccSubmission(); }
// The destructor puts back the earlier pointer rather than null, so scopes can nest and an
// exception also restores it. The window is not owned and must outlive the scope.
struct SourceWindowScope {
    explicit SourceWindowScope(const DXCCSubmission* window) : previous(sourceWindow_) { sourceWindow_ = window; }
    ~SourceWindowScope() { sourceWindow_ = previous; }
    const DXCCSubmission* previous;
};

// With every member false any() is false, which is the usual state for IOTA; callers therefore
// exempt IOTA before they treat it as "all disabled".
struct Sources {
    bool cards = false;
    bool lotw = false;
    bool eqsl = false;
    bool any() const { return cards || lotw || eqsl; }
};

// The award named by the window's text, in the order the commands test the
// names; -1 for none.
int awardOf(const QString& text) {
    // Only case is ignored: "dxcc" finds DXCC, but a name with a trailing blank gives -1, for
    // which both commands change no QSO and still run their closing steps.
    const QString name = text.toUpper();
    static const std::array<std::pair<const char*, int>, 6> awards = {{{"DXCC", Mark::DXCC},
                                                                      {"IOTA", Mark::IOTA},
                                                                      {"WPX", Mark::WPX},
                                                                      {"WAZ", Mark::WAZ},
                                                                      {"WAS", Mark::WAS},
                                                                      {"VUCC", Mark::VUCC}}};
    for (const auto& [award, index] : awards)
        if (name == QLatin1String(award))
            return index;
    return -1;
}

QString awardName(int award) {
    switch (award) {
    case Mark::DXCC: return QStringLiteral("DXCC");
    case Mark::IOTA: return QStringLiteral("IOTA");
    case Mark::WPX: return QStringLiteral("WPX");
    case Mark::WAZ: return QStringLiteral("WAZ");
    case Mark::WAS: return QStringLiteral("WAS");
    case Mark::VUCC: return QStringLiteral("VUCC");
    default: return QString();
    }
}

// The sources ticked for the award when the button was pressed: DXCC's are
// the configuration's, IOTA has none, WAS and VUCC take no eQSL.
Sources sourcesOf(int award) {
    if (award == Mark::DXCC)
        return {Options::DXCCSubmitCardsCheck(), Options::DXCCSubmitLotWCheck(), false};
    if (award == Mark::IOTA)
        return {};
    // The same index goes to the window, so the numbers in Mark have to agree with the award
    // indexes SourceMask() expects.
    const int mask = sourceWindow().SourceMask(award);
    // Bit 1 is cards, 2 is LoTW and 4 is eQSL. A mask of 5 gives cards and eQSL for WPX, but only
    // cards for WAS, whose eQSL bit is dropped below.
    Sources s{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
    if (award == Mark::WAS || award == Mark::VUCC)
        s.eqsl = false;
    return s;
}

QString sourcesPhrase(int award, const Sources& s) {
    // If both flags are set all the same, cards win and the phrase is just "QSL card".
    if (award == Mark::VUCC) // its two boxes exclude one another
        return SubmissionSourcesPhrase(s.cards, s.lotw && !s.cards, false, true);
    return SubmissionSourcesPhrase(s.cards, s.lotw, s.eqsl, award == Mark::WPX);
}

// The award's submitted QSOs the sources take, as its filter of the display.
QString submissionFilter(int award, const Sources& s) {
    // DXCC has no case here because its passes use the two fixed filters below. The WAS preference
    // and the VUCC sources are read from the window at this moment, not from `s`, so the source
    // window scope must still be open.
    switch (award) {
    case Mark::IOTA: return QSOFieldName(Item::IOTAVerified) + QStringLiteral("='S'");
    case Mark::WPX: return WPXModule::WPXSubmissionFilter(s.cards, s.eqsl, s.lotw);
    case Mark::WAZ: return WAZModule::WAZSubmissionFilter(s.cards, s.eqsl, s.lotw);
    case Mark::WAS:
        return WASModule::WASSubmissionFilter({s.cards, s.lotw, sourceWindow().GetWASSubmissionPreference()});
    case Mark::VUCC: return VUCCModule::VUCCSubmissionFilter(sourceWindow().VUCCSources());
    default: return QString();
    }
}

const QString kBothDisabled = QStringLiteral("both 'QSL cards' and 'LotW confirmations' are disabled");
const QString kAllDisabled =
    QStringLiteral("'QSL cards', 'eQSL confirmations', and 'LotW confirmations' are all disabled");
const QString kInTheDisplay = QStringLiteral(" in the Log Page Display?");
// DXCC's two marks are selected separately, so a QSO with 'S' in both fields is visited once by
// the card pass and once by the LoTW pass.
const QString kCardFilter = QStringLiteral("QSL_RCVD='S'");
const QString kLotwFilter = QStringLiteral("APP_Varnoke_LOTW_QSL_RCVD='S'");

void tell(const QString& text, const QString& title) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

bool ask(const QString& text, const QString& title) {
    return platform::Dialogs::current().msgBox(text, platform::vbYesNo, title) == platform::vbYes;
}

QString spaced(int award) { return QStringLiteral("Varnoke ") + awardName(award) + QStringLiteral(" Submission"); }

// What a pass does to one row in edit: writes the change and hands back
// the award's work to follow the row's save (empty for none), which runs
// inside one notice to the spot collector.
using RowChange = std::function<std::function<void(dao::Recordset&)>(dao::Recordset&)>;

// One walk over the displayed QSOs the filter selects, each stored by
// itself. A row that cannot be stored is put back and listed; its work runs
// only when `followUnsaved` (Reset's recompute, which reads the row as it
// was and so brings the award's progress up to date either way).
void runPass(SubmissionCommandFrame& frame, const QString& filter, const QString& debugLine, const RowChange& change,
             SubmissionPassResult& result, bool followUnsaved = false) {
    // The walk uses a recordset of its own, opened with the filter, and does not move through the
    // shared display recordset directly.
    dao::Recordset rows = OpenDisplayChild(filter);
    if (!rows.isEmpty()) {
        Common::DebugLog(debugLine);
        SiblingProgressLink& sibling = Link<SiblingProgressLink>::current();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // The order matters: the row must be in edit before `change` writes to it, and
            // `change` must return its follow-up before the save, since a reset captures the old
            // items there.
            rows.edit();
            const std::function<void(dao::Recordset&)> follow = change(rows);
            const bool saved = UpdateQSORecordset(rows);
            if (saved) {
                ++result.changed;
                // Told row by row, so that if the operator answers No to a later question the
                // frame knows the display is out of date.
                frame.rowsChanged();
            } else {
                // The edit is dropped before the call and start time are read for the list, and
                // before moveNext() leaves the row.
                rows.cancelUpdate();
                result.unsaved << GetQSOField(rows, Item::Call) + QLatin1Char(' ') + GetQSOField(rows, Item::QSO_Begin);
            }
            // An empty function, as from DXCC's reset, also skips the notice to the spot
            // collector. For a verify, an unsaved row gets no progress update, because its mark
            // has not changed.
            if (follow && (saved || followUnsaved)) {
                sibling.StartPelvatchProgressUpdate();
                follow(rows);
                sibling.CompletePelvatchProgressUpdate();
            }
            // Pending events are handled between rows. The frame still holds the command flag, so
            // another framed command started from such an event returns without doing anything.
            platform::forms::doEvents();
        }
    }
    rows.close();
}

// Ends a command whose rows could not all be stored with one message.
void tellUnsaved(const SubmissionPassResult& result, const QString& title) {
    // Silent when every row was stored. Otherwise the rows of all passes run so far share one
    // message, one line for each failed save.
    if (result.unsaved.isEmpty())
        return;
    platform::Dialogs::current().msgBox(
        QStringLiteral("These QSOs could not be saved and keep their submission mark:\n") +
            result.unsaved.join(QLatin1Char('\n')),
        platform::vbOKOnly | platform::vbExclamation, title);
}

// Applies each progress view's present filter again, so that it reads the rows the pass has just
// updated. DXCC is refiltered in every case, the other awards only when their display option is
// on.
void refilterProgress(int award) {
    switch (award) {
    case Mark::DXCC: FilterProgress(GetProgressFilter()); return;
    case Mark::IOTA:
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::IOTA))
            IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter());
        return;
    case Mark::WPX:
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::WPX))
            WPXModule::FilterWPXProgress(WPXModule::GetWPXProgressFilter());
        return;
    case Mark::WAZ:
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAZ))
            WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
        return;
    case Mark::WAS:
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAS))
            WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
        return;
    case Mark::VUCC:
        if (AwardDisplays::DisplayOptionOn(AwardDisplays::VUCC))
            VUCCModule::FilterVUCCProgress(VUCCModule::GetVUCCProgressFilter());
        return;
    default: return;
    }
}

// The award's progress update of the stored row (notifying the spot collector).
void updateProgress(int award, dao::Recordset& row) {
    // Called after the save, with the row still current, so the update sees the verified mark
    // already stored.
    switch (award) {
    case Mark::DXCC: UpdateProgress(row, false, true, false); return;
    case Mark::IOTA: IOTAModule::UpdateIOTAProgress(row, false, true); return;
    case Mark::WPX: WPXModule::UpdateWPXProgress(row, false, true); return;
    case Mark::WAZ: WAZModule::UpdateWAZProgress(row, false, true, false); return;
    case Mark::WAS: WASModule::UpdateWASProgress(row, false, true); return;
    case Mark::VUCC: VUCCModule::UpdateVUCCProgress(row, false, true); return;
    default: return;
    }
}

// The award's recompute of a reset QSO from its items before the change.
std::function<void(dao::Recordset&)> recomputeFrom(int award, const dao::Recordset& row) {
    // This lambda holds a reference to the row and is used only while the function runs. The
    // returned functions capture the strings by value, so they keep the old items after the row
    // has been changed and saved.
    const auto item = [&row](int i) { return GetQSOField(row, i); };
    const QString begin = item(Item::QSO_Begin), qsl = item(Item::QSL_Rcvd);
    const QString eqsl = item(Item::APP_Varnoke_EQSL_QSL_RCVD), lotw = item(Item::APP_Varnoke_LotW_QSL_RCVD);
    const QString band = item(Item::Band), mode = item(Item::Mode), prop = item(Item::PROP_MODE);
    // Passed on as the mark the QSO had before the reset; the pass filters select submitted QSOs
    // only.
    const QString& was = Mark::kSubmitted;
    switch (award) {
    case Mark::IOTA: {
        const QString group = item(Item::IOTA), clubLog = item(Item::APP_Varnoke_ClubLog_QSL_Rcvd);
        // IOTA alone looks at the row again when its work runs, for the band and the start time;
        // the other awards rely wholly on captured items.
        return [=](dao::Recordset& stored) {
            IOTAModule::RecomputeIOTAProgress(group, qsl, lotw, clubLog, was, GetQSOField(stored, Item::Band),
                                              GetQSOField(stored, Item::QSO_Begin));
        };
    }
    case Mark::WPX: {
        const QString prefix = item(Item::PFX);
        return [=](dao::Recordset&) {
            WPXModule::RecomputeWPXPrefixProgress(prefix, begin, qsl, eqsl, lotw, band, mode, was);
        };
    }
    case Mark::WAZ: {
        const QString zone = item(Item::CQZ);
        return [=](dao::Recordset&) {
            WAZModule::RecomputeWAZZoneProgress(zone, begin, qsl, eqsl, lotw, band, mode, was);
        };
    }
    case Mark::WAS: {
        const QString state = item(Item::State);
        return [=](dao::Recordset&) {
            WASModule::RecomputeWASStateProgress(state, begin, qsl, eqsl, lotw, band, mode, prop, was);
        };
    }
    case Mark::VUCC: {
        // A QSO can count for up to four grids. With valid squares in the first and third items
        // two recomputes run; blank or malformed squares are left out. Each grid keeps its item
        // number because the recompute needs to know which field it came from.
        std::vector<std::pair<int, QString>> grids;
        for (int gridItem : {int(Item::GRIDSQUARE), int(Item::APP_Varnoke_Grid2), int(Item::APP_Varnoke_Grid3),
                             int(Item::APP_Varnoke_Grid4)}) {
            const QString grid = item(gridItem);
            if (!grid.isEmpty() && DXGridModule::IsGridSquare(grid))
                grids.emplace_back(gridItem, grid);
        }
        return [=](dao::Recordset&) {
            for (const auto& [gridItem, grid] : grids)
                VUCCModule::RecomputeVUCCProgress(gridItem, grid, begin, qsl, eqsl, lotw, band, prop, was);
        };
    }
    // DXCC ends up here, as would an unknown index: the empty function means no work follows the
    // save.
    default: return {};
    }
}

// The closing steps of a body that ran to its end: the display's rows read
// again so that it shows the changed items.
void refreshDisplay() { Link<LogDisplayFilterLink>::current().RefreshLogPosition(); }

// An early end: the display is refreshed (and restored by the frame) only
// when rows were stored before it.
void endEarly(SubmissionCommandFrame& frame, const SubmissionPassResult& result, const QString& title) {
    // If the card pass stored two QSOs and the LoTW question gets a No, the failures are told, the
    // display is refreshed and the frame restores it. With nothing stored, only the frame's early
    // mark is set.
    tellUnsaved(result, title);
    if (result.changed > 0)
        refreshDisplay();
    frame.endEarly();
}

const QString kVerifyDebug = QStringLiteral("DXCCSubmission.MakeVerifiedCmd: updating ");
const QString kResetDebug = QStringLiteral("DXCCSubmission.ResetSubmissionCmd: updating ");

// Club Log is to send a QSO again whose verification changed.
void markForClubLog(dao::Recordset& row) {
    // Only 'Y' turns into 'M'; any other value stays as it is. The change belongs to the edit
    // already open, so it is stored or cancelled together with the verification mark.
    if (GetQSOField(row, Item::APP_Varnoke_ClubLog) == QLatin1String("Y"))
        row.setValue(QSOFieldName(Item::APP_Varnoke_ClubLog), QStringLiteral("M"));
}

// DXCC's card pass and then its LoTW pass, each for its source and after
// its question; false when a No ended the command. Verify updates the
// entity's progress of each stored QSO; Reset recomputes nothing and tells
// the spot collector nothing.
bool runDXCCPasses(SubmissionCommandFrame& frame, const Sources& s, bool verify, SubmissionPassResult& result) {
    // The callers have made sure that at least one source is on. Both passes add to the same
    // `result`, so runBody can report their unsaved rows together.
    const QString title = spaced(Mark::DXCC);
    struct DXCCPass {
        bool on;
        bool lotw;
        QString question;
        QString debugItem;
    };
    const DXCCPass passes[] = {
        {s.cards, false,
         verify ? QStringLiteral("Mark all QSOs submitted with QSL cards as verified by changing QSL_Rcvd from 'S' to "
                                 "'V' in all QSOs in the Log Page Display?")
                : QStringLiteral("Reset the current QSL card submission by changing QSL_Rcvd from 'S' to its previous "
                                 "value?"),
         verify ? QStringLiteral("QSL Rcvd") : QStringLiteral("QSL_RCVD")},
        {s.lotw, true,
         verify ? QStringLiteral("Mark all QSOs submitted with LotW confirmations as verified by changing "
                                 "LotW_QSL_Rcvd from 'S' to 'V' in all QSOs in the Log Page Display?")
                : QStringLiteral("Reset the current LotW confirmation submission by changing LotW_Rcvd from 'S' to "
                                 "'Y' in all QSOs in the Log Page Display?"),
         verify ? QStringLiteral("LotW QSL Rcvd") : QStringLiteral("LOTW_QSL_RCVD")},
    };
    for (const DXCCPass& pass : passes) {
        if (!pass.on)
            continue;
        // The question comes just before its own pass, so a No to the second one leaves what the
        // first pass stored in place.
        if (!ask(pass.question, title)) {
            endEarly(frame, result, title);
            return false;
        }
        const bool lotw = pass.lotw;
        runPass(frame, lotw ? kLotwFilter : kCardFilter, (verify ? kVerifyDebug : kResetDebug) + pass.debugItem,
                [lotw, verify](dao::Recordset& row) -> std::function<void(dao::Recordset&)> {
                    // Returning an empty function keeps runPass from updating progress or
                    // notifying the spot collector for a DXCC reset.
                    if (!verify) {
                        Mark::MarkReset(row, Mark::DXCC, lotw);
                        return {};
                    }
                    // Both changes are made before the single save in runPass; the progress update
                    // is returned instead of called, since it has to read the stored row.
                    markForClubLog(row);
                    Mark::MarkVerified(row, Mark::DXCC, lotw);
                    return [](dao::Recordset& stored) { updateProgress(Mark::DXCC, stored); };
                },
                result);
    }
    refilterProgress(Mark::DXCC);
    return true;
}

bool displayHoldsQSOs() {
    const dao::Recordset& display = LogDisplayRecordset();
    return display.isOpen() && !display.isEmpty();
}

// The body of both commands around the award's work; false from the work
// is an early end, which skips the closing steps.
template <typename Work>
SubmissionPassResult runBody(SubmissionCommandFrame& frame, const QString& award, Work work) {
    // Returned in every case: untouched when the frame did not let the command start, and with the
    // counts reached so far when the work ended early or threw.
    SubmissionPassResult result;
    if (!frame.proceed())
        return result;
    try {
        const int index = awardOf(award);
        // Work that returns false must already have told the frame of the early end; otherwise the
        // frame would treat it as a normal end.
        if (!work(index, result))
            return result;
        // An unknown award arrives here too, with index -1, so the title falls back to the
        // program's name and the display is still refreshed.
        tellUnsaved(result, index >= 0 ? spaced(index) : GetProgramName());
        refreshDisplay();
        if (index == Mark::DXCC)
            UpdateQuindleProgress();
    } catch (const std::exception& e) {
        frame.fail(e);
    }
    return result;
}

} // namespace

// Joins the sources that are on with " and ": all three give "QSL card and LoTW and eQSL", or "QSL
// card and eQSL and LoTW" when eqslBeforeLotw is set. With none on the phrase is empty, so callers
// check for that first.
QString SubmissionSourcesPhrase(bool cards, bool lotw, bool eqsl, bool eqslBeforeLotw) {
    QString phrase;
    // A source after another takes the joined text with its " and "; the first one takes the text
    // that stands alone.
    const auto add = [&phrase](const QString& joined, const QString& alone) {
        phrase += phrase.isEmpty() ? alone : joined;
    };
    if (cards)
        phrase = QStringLiteral("QSL card");
    if (eqslBeforeLotw) {
        if (eqsl)
            add(QStringLiteral(" and eQSL"), QStringLiteral("eQSL"));
        if (lotw)
            add(QStringLiteral(" and LoTW"), QStringLiteral("LotW"));
    } else {
        if (lotw)
            add(QStringLiteral(" and LoTW"), QStringLiteral("LoTW"));
        if (eqsl)
            add(QStringLiteral(" and eQSL"), QStringLiteral("eQSL"));
    }
    return phrase;
}

SubmissionPassResult VerifySubmission(SubmissionCommandFrame& frame, const QString& award,
                                      const DXCCSubmission* window) {
    // Has to live until runBody returns, because the sources and the filter are both read from the
    // window inside the lambda.
    const SourceWindowScope sources(window);
    return runBody(frame, award, [&frame](int index, SubmissionPassResult& result) {
        if (index < 0)
            return true;
        const Sources s = sourcesOf(index);
        // IOTA has no source boxes, so its empty Sources is not a refusal.
        if (index != Mark::IOTA && !s.any()) {
            tell(index == Mark::WPX || index == Mark::WAZ ? kAllDisabled : kBothDisabled, GetProgramName());
            frame.endEarly();
            return false;
        }
        // Branches off before the common question, since DXCC asks once for each source that is
        // on.
        if (index == Mark::DXCC)
            return runDXCCPasses(frame, s, true, result);
        const QString title = spaced(index);
        const QString tip = Mark::MarkTipName(index);
        const QString question =
            index == Mark::IOTA
                ? QStringLiteral("Mark all QSOs submitted with QSL cards as verified by changing IOTA_VFY from 'S' to "
                                 "'V' in all QSOs in the Log Page Display?")
                : QStringLiteral("Mark all QSOs submitted as verified by changing ") + tip +
                      QStringLiteral(" from 'S' to 'V' in all QSOs confirmed by ") + sourcesPhrase(index, s) +
                      kInTheDisplay;
        // No pass has run yet, so the frame's own endEarly() is enough: there is nothing to list
        // and no changed row to show.
        if (!ask(question, title)) {
            frame.endEarly();
            return false;
        }
        // Among the awards handled here only WAZ and VUCC have their QSOs sent to Club Log again;
        // DXCC does the same in its own passes.
        const bool clubLog = index == Mark::WAZ || index == Mark::VUCC;
        runPass(frame, submissionFilter(index, s), kVerifyDebug + tip,
                [index, clubLog](dao::Recordset& row) -> std::function<void(dao::Recordset&)> {
                    if (clubLog)
                        markForClubLog(row);
                    // Written after the Club Log mark but in the same edit. The progress update
                    // below runs only if that edit could be saved.
                    Mark::MarkVerified(row, index);
                    return [index](dao::Recordset& stored) { updateProgress(index, stored); };
                },
                result);
        refilterProgress(index);
        return true;
    });
}

SubmissionPassResult ResetSubmission(SubmissionCommandFrame& frame, const QString& award,
                                     const DXCCSubmission* window) {
    const SourceWindowScope sources(window);
    return runBody(frame, award, [&frame](int index, SubmissionPassResult& result) {
        if (index < 0)
            return true;
        const Sources s = sourcesOf(index);
        if (index == Mark::DXCC) {
            // The frame can be set up to end on an empty display before the body runs; this test
            // makes DXCC's reset hold to the rule whatever options the caller's frame has.
            if (!displayHoldsQSOs()) {
                tell(QStringLiteral("the Log Page Display is empty"), GetProgramName());
                frame.endEarly();
                return false;
            }
            if (!s.any()) {
                tell(kBothDisabled, GetProgramName());
                frame.endEarly();
                return false;
            }
            return runDXCCPasses(frame, s, false, result);
        }
        // The texts differ by award: WPX and WAZ name three sources in their own wording, WAS and
        // VUCC name two, and IOTA passes without a test.
        if (index != Mark::IOTA && !s.any()) {
            tell(index == Mark::WPX   ? kAllDisabled
                 : index == Mark::WAZ ? QStringLiteral("'QSL cards' and 'LoTW confirmations' and 'eQSL "
                                                       "confirmations' are all disabled")
                                      : kBothDisabled,
                 GetProgramName());
            frame.endEarly();
            return false;
        }
        const QString tip = Mark::MarkTipName(index);
        // The questions of these four awards have long been titled so.
        const QString title = index == Mark::IOTA ? spaced(index)
                                                  : QStringLiteral("Varnoke") + awardName(index) +
                                                        QStringLiteral(" Submission");
        const QString question =
            index == Mark::IOTA
                ? QStringLiteral("Reset the current IOTA submission by clearing IOTA_VFY in all submitted QSOs in the "
                                 "Log Page Display?")
                : QStringLiteral("Reset the current ") + awardName(index) + QStringLiteral(" submission by clearing ") +
                      tip + QStringLiteral(" in all submitted QSOs confirmed by ") + sourcesPhrase(index, s) +
                      kInTheDisplay;
        if (!ask(question, title)) {
            frame.endEarly();
            return false;
        }
        runPass(frame, submissionFilter(index, s), kResetDebug + tip,
                [index](dao::Recordset& row) {
                    // Must come before MarkReset(): the recompute needs the confirmation items as
                    // they were while the QSO was submitted, and the reset may overwrite them.
                    std::function<void(dao::Recordset&)> recompute = recomputeFrom(index, row);
                    Mark::MarkReset(row, index);
                    return recompute;
                },
                result, true);
        // Once the pass is over, the progress view is filtered again so that it no longer shows
        // the figures from before the reset.
        refilterProgress(index);
        return true;
    });
}

} // namespace CorvelModule
