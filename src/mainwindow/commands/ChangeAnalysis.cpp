/*
 * Compares a QSO's items before and after an edit and decides which award totals have to be
 * computed again. Analyse runs a short-lived Analysis, which first sets the shared change and
 * confirmation-loss flags, then asks each award's rules in turn. The rules stop at the first
 * reason they find and read those shared flags, so the flags must be set first, and the DXCC rules
 * must run before the WAS rules, which use a flag they set. The rules mostly look for losses,
 * since those are what can make an existing total too high. Step numbers go to an optional
 * callback along the way.
 */
#include "mainwindow/commands/ChangeAnalysis.h"

#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"

#include <initializer_list>

namespace ChangeAnalysis {

namespace {

// The analysis of one write: the snapshot's tests and the award rules.
class Analysis {
public:
    // Both arguments are kept by reference, so they must outlive the object. Analyse meets this by
    // running it within a single expression.
    Analysis(const Inputs& in, const std::function<void(int)>& enterState) : in_(in), enter_(enterState) {}

    Findings run() {
        state(6);
        f_.CallChanged = changed(Item::Call);
        f_.MyQTHChanged = changed(Item::MYQTHID);
        f_.DXCCEntity = wholeNumber(in_.dxccIdBox);
        // Band and mode count as changed only if they had a value before: filling in an empty band
        // is no change here, but 20M to 40M, or 20M to empty, is.
        f_.BandChanged = changed(Item::Band) && !O(Item::Band).isEmpty();
        f_.ModeChanged = changed(Item::Mode) && !O(Item::Mode).isEmpty();
        // Moves within the confirming letters, such as Y to V, are not a loss; Y to N is, and so
        // is a request R that becomes empty. The DXCC rules look separately at moves between the
        // letters.
        f_.CardConfirmationLost =
            captured(Item::QSL_Rcvd) && ((oneOf(O(Item::QSL_Rcvd), {"Y", "S", "V", "E", "B", "M"}) &&
                                          !oneOf(N(Item::QSL_Rcvd), {"Y", "S", "V", "E", "B", "M"})) ||
                                         requestedThenCleared(Item::QSL_Rcvd));
        f_.LotWConfirmationLost = captured(Item::APP_Varnoke_LotW_QSL_RCVD) &&
                                  oneOf(O(Item::APP_Varnoke_LotW_QSL_RCVD), {"Y", "S", "V"}) &&
                                  !oneOf(N(Item::APP_Varnoke_LotW_QSL_RCVD), {"Y", "S", "V"});
        f_.ClubLogConfirmationLost = captured(Item::APP_Varnoke_ClubLog_QSL_Rcvd) &&
                                     O(Item::APP_Varnoke_ClubLog_QSL_Rcvd) == QLatin1String("Y") &&
                                     N(Item::APP_Varnoke_ClubLog_QSL_Rcvd) != QLatin1String("Y");
        f_.PelvatchRecomputeSupported = in_.pelvatchVersion >= 660;

        // The order counts: dxcc() sets DXCCPrefixChanged, which wasRules() reads, and all of them
        // rely on the flags above.
        f_.DXCCRecomputeRequired = dxcc();
        f_.WAZRecomputeRequired = waz();
        f_.MarathonRecomputeRequired = marathon();
        f_.IOTARecomputeRequired = iota();
        f_.VUCCRecomputeRequired = vucc();
        f_.WASRecomputeRequired = was();
        f_.WPXRecomputeRequired = wpx();
        return f_;
    }

private:
    const QString &O(int item) const { return in_.original[item]; }
    const QString &N(int item) const { return in_.current[item]; }
    // "~" in the original marks an item that was not captured. Its old value is then unknown, so a
    // test on it has to be skipped rather than treated as a difference.
    bool captured(int item) const { return O(item) != QLatin1String("~"); }
    bool changed(int item) const { return captured(item) && N(item) != O(item); }
    // Captured and now different from the value before (the rules that look
    // at a status only when it moved).
    bool moved(int i) const { return changed(i); }
    static bool oneOf(const QString& value, std::initializer_list<const char*> letters) {
        for (const char* l : letters)
            if (value == QLatin1String(l))
                return true;
        return false;
    }
    // The callback may be empty, in which case the step is simply not reported.
    void state(int s) {
        if (enter_)
            enter_(s);
    }
    // A verification item's test: "V" withdrawn, "S" withdrawn without
    // becoming "V"; then now "I".
    bool verificationLost(int i) const {
        // The direction matters: S to V is progress and V to S is a loss. The last test looks only
        // at the present value, so an "I" that was there before the edit counts too. Callers check
        // captured() first.
        if ((O(i) == QLatin1String("V") && N(i) != QLatin1String("V")) ||
            (O(i) == QLatin1String("S") && !oneOf(N(i), {"S", "V"})))
            return true;
        return N(i) == QLatin1String("I");
    }
    // LoTW confirmed the letter's credit before the edit and does not now.
    bool letterLost(QChar c) const {
        // With "ZM" before and "Z" now, M is lost and Z is not. Letters that were added never
        // count.
        return captured(Item::APP_Varnoke_LotWConfirmation) && O(Item::APP_Varnoke_LotWConfirmation).contains(c) &&
               !N(Item::APP_Varnoke_LotWConfirmation).contains(c);
    }
    bool showsConfirmation(const QString& selector) const { return oneOf(selector, {"Y", "S", "V"}); }
    // Text that is not an integer gives 0, which callers treat as no usable value: no WAS entity
    // matches it, and a power limit of 0 switches that test off.
    static qint16 wholeNumber(const QString& text) {
        return Common::IsInteger(text) ? static_cast<qint16>(text.trimmed().toInt()) : 0;
    }
    // A power text taken as a number; a text that is not one counts as 0.
    static double power(const QString& text) {
        double value = 0;
        return Common::LocaleTextToNumber(text, value) ? value : 0;
    }
    // Reports a crossing of the 5 limit upwards only, and only while the award option is on. "5 W"
    // to "100 W" crosses it; "50" to "100" does not, as the QSO was already above. An empty
    // original reads as 0 and so counts as within the limit.
    bool qrpLost(bool option) const {
        return option && captured(Item::TX_Power) && LeadingNumber(O(Item::TX_Power)) <= 5 &&
               LeadingNumber(N(Item::TX_Power)) > 5;
    }
    // "R" (requested) taken back to nothing.
    bool requestedThenCleared(int i) const { return O(i) == QLatin1String("R") && N(i).isEmpty(); }
    // The card status now says the card is void, or a request was withdrawn.
    bool cardWithdrawn() const {
        return N(Item::QSL_Rcvd) == QLatin1String("X") || requestedThenCleared(Item::QSL_Rcvd);
    }
    // LoTW confirmed before and no longer does, or now says ignore / void.
    bool lotwWithdrawn() const {
        const int i = Item::APP_Varnoke_LotW_QSL_RCVD;
        return (oneOf(O(i), {"V", "S", "Y"}) && !oneOf(N(i), {"V", "S", "Y"})) || oneOf(N(i), {"I", "X"});
    }
    // eQSL verified or received before and no longer, or now ignore / void.
    bool eqslWithdrawn() const {
        const int i = Item::APP_Varnoke_EQSL_QSL_RCVD;
        return (O(i) == QLatin1String("V") && N(i) != QLatin1String("V")) ||
               (O(i) == QLatin1String("Y") && !oneOf(N(i), {"V", "Y"})) || oneOf(N(i), {"I", "X"});
    }
    // The station was an Authenticity Guaranteed eQSL member and is no longer.
    bool eqslMemberLost() const {
        return captured(Item::APP_Varnoke_EQSL_MEMBER) && O(Item::APP_Varnoke_EQSL_MEMBER) == QLatin1String("A") &&
               N(Item::APP_Varnoke_EQSL_MEMBER) != QLatin1String("A");
    }
    // Compares only whether a satellite name is present. Replacing one name with another is not a
    // toggle.
    bool satelliteToggled() const {
        return captured(Item::SAT_NAME) && O(Item::SAT_NAME).isEmpty() != N(Item::SAT_NAME).isEmpty();
    }

    // No option switches these rules off. The prefix flag is stored before any return because the
    // WAS rules need it later.
    bool dxcc() {
        if (captured(Item::DXCCPrefix)) {
            state(7);
            f_.DXCCPrefixChanged = changed(Item::DXCCPrefix);
            if (f_.DXCCPrefixChanged)
                return true;
        }
        if (f_.BandChanged || f_.ModeChanged || f_.CallChanged || f_.CardConfirmationLost)
            return true;
        state(8);
        // The begin times are tested one way only: valid before and invalid now. A QSO that
        // becomes valid takes nothing away from the totals. The CW test applies only when the mode
        // selector says CW.
        if (in_.modeSelector == QLatin1String("CW") && captured(Item::QSO_Begin) &&
            CorvelModule::ValidCWQSOString(O(Item::QSO_Begin)) && !CorvelModule::ValidCWQSOString(N(Item::QSO_Begin)))
            return true;
        if (captured(Item::QSO_Begin) && CorvelModule::ValidDXCCQSOString(O(Item::QSO_Begin)) &&
            !CorvelModule::ValidDXCCQSOString(N(Item::QSO_Begin)))
            return true;
        if (satelliteToggled() || changed(Item::PROP_MODE) || qrpLost(in_.dxccQRP))
            return true;
        state(9);
        if (moved(Item::QSL_Rcvd)) {
            if (O(Item::QSL_Rcvd) == QLatin1String("V") && N(Item::QSL_Rcvd) != QLatin1String("V"))
                return true;
            if (N(Item::QSL_Rcvd) != QLatin1String("V") &&
                ((O(Item::QSL_Rcvd) == QLatin1String("S") && N(Item::QSL_Rcvd) != QLatin1String("S")) ||
                 (O(Item::QSL_Rcvd) == QLatin1String("E") && N(Item::QSL_Rcvd) != QLatin1String("E")) ||
                 (O(Item::QSL_Rcvd) == QLatin1String("B") && N(Item::QSL_Rcvd) != QLatin1String("B")) ||
                 (O(Item::QSL_Rcvd) == QLatin1String("M") && N(Item::QSL_Rcvd) != QLatin1String("M"))))
                return true;
            if (oneOf(N(Item::QSL_Rcvd), {"I", "X"}) ||
                requestedThenCleared(Item::QSL_Rcvd))
                return true;
        }
        // Treats the letters as a ladder Y, S, V: any step down counts, a step up does not. Y to S
        // passes, S to Y triggers.
        if (moved(Item::APP_Varnoke_LotW_QSL_RCVD)) {
            if ((O(Item::APP_Varnoke_LotW_QSL_RCVD) == QLatin1String("V") &&
                 N(Item::APP_Varnoke_LotW_QSL_RCVD) != QLatin1String("V")) ||
                (O(Item::APP_Varnoke_LotW_QSL_RCVD) == QLatin1String("S") &&
                 !oneOf(N(Item::APP_Varnoke_LotW_QSL_RCVD), {"V", "S"})) ||
                (O(Item::APP_Varnoke_LotW_QSL_RCVD) == QLatin1String("Y") &&
                 !oneOf(N(Item::APP_Varnoke_LotW_QSL_RCVD), {"V", "S", "Y"})) ||
                oneOf(N(Item::APP_Varnoke_LotW_QSL_RCVD), {"I", "X"}) ||
                requestedThenCleared(Item::APP_Varnoke_LotW_QSL_RCVD))
                return true;
        }
        // eQSL statuses matter here only while eQSL confirmations count towards the totals.
        if (in_.counteQSL && moved(Item::APP_Varnoke_EQSL_QSL_RCVD)) {
            if (eqslWithdrawn() || requestedThenCleared(Item::APP_Varnoke_EQSL_QSL_RCVD))
                return true;
        }
        return false;
    }

    // Step 21 is reported only when the answer is no, whether the award is switched off or no rule
    // applied. On a yes, the last step reported stays at the stage where the rule fired. Marathon,
    // VUCC, WAS and WPX follow the same pattern with their own closing numbers.
    bool waz() {
        state(10);
        if (!in_.wazRealtime) {
            state(21);
            return false;
        }
        state(11);
        if (wazRules())
            return true;
        state(21);
        return false;
    }

    // The verified selector gates several rules: while it shows S or V, a lost card confirmation
    // does not matter. Further down, only V exempts the card, eQSL and LoTW tests, so with S they
    // still apply.
    bool wazRules() {
        const QString& verified = in_.wazVerifiedSelector;
        f_.CQZoneChanged = changed(Item::CQZ) && !O(Item::CQZ).isEmpty();
        if (f_.CQZoneChanged || f_.BandChanged || f_.ModeChanged || f_.CallChanged)
            return true;
        if (f_.CardConfirmationLost && !oneOf(verified, {"S", "V"}))
            return true;
        state(12);
        if (satelliteToggled() || changed(Item::PROP_MODE))
            return true;
        if (captured(Item::QSO_Begin) &&
            WAZModule::CQZoneValidityChange(O(Item::QSO_Begin), N(Item::QSO_Begin), in_.bandSelector, in_.modeSelector))
            return true;
        state(13);
        if (captured(Item::WAZVerified)) {
            state(14);
            if (verificationLost(Item::WAZVerified))
                return true;
        }
        state(15);
        // Uses captured() and not moved(), so a card status that was already X before the edit
        // also asks for a recompute.
        if (verified != QLatin1String("V") && captured(Item::QSL_Rcvd)) {
            state(16);
            if (cardWithdrawn())
                return true;
        }
        state(17);
        if (moved(Item::APP_Varnoke_EQSL_QSL_RCVD) && verified != QLatin1String("V")) {
            state(18);
            if ((oneOf(O(Item::APP_Varnoke_EQSL_QSL_RCVD), {"V", "S", "Y"}) &&
                 !oneOf(N(Item::APP_Varnoke_EQSL_QSL_RCVD), {"V", "S", "Y"})) ||
                oneOf(N(Item::APP_Varnoke_EQSL_QSL_RCVD), {"I", "X"}) ||
                requestedThenCleared(Item::APP_Varnoke_EQSL_QSL_RCVD))
                return true;
        }
        state(19);
        // Losing the membership matters only if the QSO leans on an eQSL confirmation and the zone
        // is not already submitted or verified by S or V.
        if (eqslMemberLost()) {
            if (showsConfirmation(in_.eqslRcvdSelector) && !oneOf(verified, {"V", "S"}))
                return true;
        }
        if (moved(Item::APP_Varnoke_LotW_QSL_RCVD) && verified != QLatin1String("V")) {
            state(20);
            if ((oneOf(O(Item::APP_Varnoke_LotW_QSL_RCVD), {"V", "S", "Y"}) &&
                 !oneOf(N(Item::APP_Varnoke_LotW_QSL_RCVD), {"V", "S", "Y"})) ||
                N(Item::APP_Varnoke_LotW_QSL_RCVD) == QLatin1String("X") ||
                requestedThenCleared(Item::APP_Varnoke_LotW_QSL_RCVD))
                return true;
        }
        // Reached only when nothing above fired, so this is the last word: while LoTW still shows
        // a confirmation, losing credit letter Z, M or D is enough.
        if (showsConfirmation(in_.lotwRcvdSelector))
            return letterLost(QLatin1Char('Z')) || letterLost(QLatin1Char('M')) || letterLost(QLatin1Char('D'));
        return false;
    }

    bool marathon() {
        if (!in_.marathonRealtime) {
            state(34);
            return false;
        }
        state(22);
        if (marathonRules())
            return true;
        state(34);
        return false;
    }

    // Unlike the other awards, a changed region or entity number is a reason by itself. A zone
    // counts only if one was there before.
    bool marathonRules() {
        if (f_.BandChanged || f_.ModeChanged || f_.CallChanged)
            return true;
        if ((changed(Item::CQZ) && !O(Item::CQZ).isEmpty()) || changed(Item::DXCCID) ||
            changed(Item::APP_Varnoke_REGION) || changed(Item::PROP_MODE))
            return true;
        if (captured(Item::TX_Power)) {
            state(32);
            // A blank or non-numeric limit reads as 0 and skips the test. With a limit of 100, 50
            // to 200 triggers, but 150 to 200 does not, because that QSO was already over.
            const qint16 limit = wholeNumber(in_.maxPower);
            if (limit > 0 && power(O(Item::TX_Power)) <= limit && power(N(Item::TX_Power)) > limit)
                return true;
        }
        state(33);
        if (captured(Item::QSO_Begin) &&
            MarathonModule::MarathonDateValidityChange(O(Item::QSO_Begin), N(Item::QSO_Begin)))
            return true;
        if (captured(Item::WAZVerified) && O(Item::WAZVerified) != QLatin1String("I") &&
            N(Item::WAZVerified) == QLatin1String("I"))
            return true;
        if (captured(Item::QSL_Rcvd) && O(Item::QSL_Rcvd) != QLatin1String("I") &&
            N(Item::QSL_Rcvd) == QLatin1String("I"))
            return true;
        if (captured(Item::MarathonCountryRisk)) {
            f_.MarathonRiskChecked = true;
            if (atRisk(O(Item::MarathonCountryRisk)) != atRisk(N(Item::MarathonCountryRisk)) ||
                atRisk(in_.writtenZoneRisk))
                return true;
        }
        if (captured(Item::MarathonZoneRisk)) {
            f_.MarathonRiskChecked = true;
            if (atRisk(O(Item::MarathonZoneRisk)) != atRisk(N(Item::MarathonZoneRisk)) ||
                atRisk(in_.writtenCountryRisk))
                return true;
        }
        return false;
    }
    static bool atRisk(const QString& value) { return oneOf(value, {"H", "I"}); }

    // The realtime array is read by position: 0 for IOTA, 1 for VUCC, 2 for WAS, 3 for WPX. This
    // award reports no closing step, and band and mode changes are not reasons for it.
    bool iota() {
        if (!in_.realtime[0])
            return false;
        state(40);
        if (changed(Item::IOTA) || f_.CallChanged || f_.MyQTHChanged)
            return true;
        if ((f_.CardConfirmationLost || f_.LotWConfirmationLost || f_.ClubLogConfirmationLost) &&
            !oneOf(in_.iotaVerifiedSelector, {"S", "V"}))
            return true;
        // Not gated by the verified selector, unlike the lost confirmations above.
        if (letterLost(QLatin1Char('I')))
            return true;
        state(41);
        return captured(Item::IOTAVerified) && verificationLost(Item::IOTAVerified);
    }

    // The band test is given the band before and after the edit, and a no ends the analysis before
    // any rule is tried.
    bool vucc() {
        if (!in_.realtime[1] || !VUCCModule::VUCCImpact(O(Item::Band), N(Item::Band))) {
            state(58);
            return false;
        }
        state(50);
        if (vuccRules())
            return true;
        state(58);
        return false;
    }

    bool vuccRules() {
        // Only the first four characters of the main grid count: FN20xa to FN20xb is no change,
        // FN20 to FN21 is. The further grids below are compared in full.
        if ((captured(Item::GRIDSQUARE) && O(Item::GRIDSQUARE).left(4) != N(Item::GRIDSQUARE).left(4)) ||
            f_.CallChanged || f_.BandChanged || f_.MyQTHChanged)
            return true;
        if (changed(Item::APP_Varnoke_Grid2) || changed(Item::APP_Varnoke_Grid3) || changed(Item::APP_Varnoke_Grid4))
            return true;
        if (!oneOf(in_.vuccVerifiedSelector, {"S", "V"})) {
            if (f_.CardConfirmationLost)
                return true;
            if (showsConfirmation(in_.lotwRcvdSelector)) {
                // Each letter is a separate LoTW credit, so losing one is enough even if the
                // others remain.
                for (QChar c : {QLatin1Char('G'), QLatin1Char('2'), QLatin1Char('3'), QLatin1Char('4')})
                    if (letterLost(c))
                        return true;
            }
        }
        state(51);
        if (captured(Item::QSO_Begin) && VUCCModule::ValidVUCCQSO(O(Item::QSO_Begin)) &&
            !VUCCModule::ValidVUCCQSO(N(Item::QSO_Begin)))
            return true;
        if (changed(Item::PROP_MODE))
            return true;
        state(52);
        if (captured(Item::VUCCVerified)) {
            state(53);
            if (verificationLost(Item::VUCCVerified))
                return true;
        }
        state(54);
        if (moved(Item::QSL_Rcvd)) {
            state(55);
            if (cardWithdrawn())
                return true;
        }
        if (moved(Item::APP_Varnoke_LotW_QSL_RCVD)) {
            state(56);
            if (lotwWithdrawn())
                return true;
        }
        if (in_.counteQSL && moved(Item::APP_Varnoke_EQSL_QSL_RCVD)) {
            state(57);
            if (eqslWithdrawn())
                return true;
        }
        return false;
    }

    // The entity comes from the entity box rather than the before and after values. With any other
    // number, including the 0 of an unreadable box, the rules are skipped and the answer is no.
    bool was() {
        if (!in_.realtime[2]) {
            state(69);
            return false;
        }
        state(60);
        const qint16 entity = f_.DXCCEntity;
        if ((entity == 6 || entity == 110 || entity == 291) && wasRules(entity == 6 || entity == 110))
            return true;
        state(69);
        return false;
    }

    bool wasRules(bool alaskaOrHawaii) {
        const QString& verified = in_.wasVerifiedSelector;
        if (changed(Item::State) || f_.DXCCPrefixChanged || f_.CallChanged || f_.BandChanged || f_.ModeChanged ||
            f_.MyQTHChanged)
            return true;
        if (f_.CardConfirmationLost && !oneOf(verified, {"S", "V"}))
            return true;
        state(61);
        if (captured(Item::QSO_Begin)) {
            state(62);
            // The date test applies only to the two entities flagged by the caller and needs a
            // state. Both begin times are judged against the same state box, so it isolates the
            // effect of the time; a changed state has already returned above.
            if (alaskaOrHawaii && !in_.stateBox.isEmpty() && WASModule::ValidWASQSO(O(Item::QSO_Begin), in_.stateBox) &&
                !WASModule::ValidWASQSO(N(Item::QSO_Begin), in_.stateBox))
                return true;
        }
        state(63);
        if (changed(Item::PROP_MODE) || qrpLost(in_.wasQRP))
            return true;
        if (captured(Item::WASVerified) && verificationLost(Item::WASVerified))
            return true;
        state(64);
        if (moved(Item::QSL_Rcvd)) {
            state(65);
            if (cardWithdrawn())
                return true;
        }
        if (moved(Item::APP_Varnoke_LotW_QSL_RCVD)) {
            state(66);
            if (lotwWithdrawn())
                return true;
        }
        // An S or V in the verified selector makes the loss of the LoTW state credit irrelevant,
        // just as it does for a lost card confirmation.
        if (!oneOf(verified, {"S", "V"})) {
            state(67);
            if (showsConfirmation(in_.lotwRcvdSelector) && letterLost(QLatin1Char('S')))
                return true;
        }
        if (in_.counteQSL && moved(Item::APP_Varnoke_EQSL_QSL_RCVD)) {
            state(68);
            if (eqslWithdrawn())
                return true;
        }
        return false;
    }

    bool wpx() {
        if (!in_.realtime[3]) {
            state(79);
            return false;
        }
        state(70);
        if (wpxRules())
            return true;
        state(79);
        return false;
    }

    // The prefix item is tested instead of the call, so a call edit that leaves the prefix alone
    // is no reason here.
    bool wpxRules() {
        const QString& verified = in_.wpxVerifiedSelector;
        if (changed(Item::PFX) || f_.BandChanged || f_.ModeChanged)
            return true;
        if (!oneOf(verified, {"S", "V"})) {
            if (f_.CardConfirmationLost)
                return true;
            // The mode credit M is looked at only for SSB, and only while LoTW still shows a
            // confirmation.
            if (in_.modeSelector == QLatin1String("SSB") && showsConfirmation(in_.lotwRcvdSelector) &&
                letterLost(QLatin1Char('M')))
                return true;
        }
        if (captured(Item::WPXVerified)) {
            state(71);
            if (verificationLost(Item::WPXVerified))
                return true;
        }
        state(74);
        if (moved(Item::QSL_Rcvd)) {
            state(75);
            if (cardWithdrawn())
                return true;
        }
        if (moved(Item::APP_Varnoke_LotW_QSL_RCVD)) {
            state(76);
            if (lotwWithdrawn())
                return true;
        }
        // Applies whether or not eQSL confirmations are set to count, in contrast to the VUCC and
        // WAS rules.
        if (moved(Item::APP_Varnoke_EQSL_QSL_RCVD)) {
            state(77);
            if (eqslWithdrawn())
                return true;
        }
        if (eqslMemberLost()) {
            state(78);
            if (showsConfirmation(in_.eqslRcvdSelector) && !oneOf(verified, {"V", "S"}))
                return true;
        }
        return false;
    }

    const Inputs& in_;
    const std::function<void(int)>& enter_;
    Findings f_;
};

} // namespace

// Each call starts with fresh findings, so nothing carries over from one edit to the next.
Findings Analyse(const Inputs& in, const std::function<void(int state)>& enterState) {
    return Analysis(in, enterState).run();
}

// Reads as far as the text looks like a number: "5 W" gives 5, "1.5.2" gives 1.5 and "1e3" gives
// 1. Text with no leading number, or a sign alone, gives 0.
double LeadingNumber(const QString& text) {
    // Digits with at most one decimal point, after leading blanks and an
    // optional sign; the text's start only.
    const QString t = text.trimmed();
    int i = 0;
    QString number;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        number += t[i++];
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit())
            number += t[i];
        else if (t[i] == QLatin1Char('.') && !point) {
            point = true;
            number += t[i];
        } else
            break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

} // namespace ChangeAnalysis
