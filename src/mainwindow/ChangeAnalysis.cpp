/*
 * Decides which award totals need recomputing after a QSO is written, by comparing its item values
 * before and after and reading some current selectors. Analyse builds a short-lived Analysis whose
 * run() first derives general change flags, then asks one rule method per award and collects the
 * answers in a Findings. The order is part of the logic: the award methods read those flags, and
 * was() also reads the prefix flag that dxcc() sets. Rules stop at the first match, so a later
 * test can rely on the earlier ones having failed. Step numbers go to the optional enterState
 * callback along the way.
 */
#include "mainwindow/ChangeAnalysis.h"

#include "awards/AwardUpdates.h"
#include "awards/DXCCProgressUpdate.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"

#include <initializer_list>

namespace ChangeAnalysis {

namespace {

// The analysis of one write: the snapshot's tests and the award rules.
class Analysis {
public:
    // Both arguments are kept as references, not copies, so they must outlive the object.
    Analysis(const Inputs& in, const std::function<void(int)>& enterState) : in_(in), enter_(enterState) {}

    // The general flags must be filled before the award calls, because those methods read f_
    // rather than comparing the items again.
    Findings run() {
        state(6);
        f_.CallChanged = changed(1);
        f_.MyQTHChanged = changed(33);
        f_.DXCCEntity = wholeNumber(in_.dxccIdBox);
        // A first entry does not count as a band change: empty to "20M" leaves the flag false,
        // "20M" to "40M" sets it. The mode flag works the same way.
        f_.BandChanged = changed(0) && !O(0).isEmpty();
        f_.ModeChanged = changed(5) && !O(5).isEmpty();
        // Moving between two letters of the confirmed set is not a loss here: "Y" to "S" stays
        // false, "Y" to empty is true. Clearing a pending "R" also counts.
        f_.CardConfirmationLost = captured(8) && ((oneOf(O(8), {"Y", "S", "V", "E", "B", "M"}) &&
                                                   !oneOf(N(8), {"Y", "S", "V", "E", "B", "M"})) ||
                                                  (O(8) == QLatin1String("R") && N(8).isEmpty()));
        f_.LotWConfirmationLost =
            captured(46) && oneOf(O(46), {"Y", "S", "V"}) && !oneOf(N(46), {"Y", "S", "V"});
        f_.ClubLogConfirmationLost = captured(119) && O(119) == QLatin1String("Y") && N(119) != QLatin1String("Y");
        f_.PelvatchRecomputeSupported = in_.pelvatchVersion >= 660;

        // dxcc() has to run before was(), which tests the DXCCPrefixChanged value set there.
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
    const QString& O(int i) const { return in_.original[i]; }
    const QString& N(int i) const { return in_.current[i]; }
    // "~" in the original snapshot marks an item whose earlier value was not recorded. Rules that
    // compare old with new must exclude it, or the marker itself would look like a former value.
    bool captured(int i) const { return O(i) != QLatin1String("~"); }
    bool changed(int i) const { return captured(i) && N(i) != O(i); }
    // Captured and now different from the value before (the rules that look
    // at a status only when it moved).
    bool moved(int i) const { return changed(i); }
    // Exact, case-sensitive comparison with each candidate; an empty value matches none of the
    // letters used here.
    static bool oneOf(const QString& value, std::initializer_list<const char*> letters) {
        for (const char* l : letters)
            if (value == QLatin1String(l))
                return true;
        return false;
    }
    void state(int s) {
        if (enter_)
            enter_(s);
    }
    // A verification item's test: "V" withdrawn, "S" withdrawn without
    // becoming "V"; then now "I".
    bool verificationLost(int i) const {
        // Callers check captured() first, because the final test looks at the new value alone. "S"
        // to "V" is an upgrade and passes, "V" to "S" is a loss, and a present "I" counts even if
        // it was there before.
        if ((O(i) == QLatin1String("V") && N(i) != QLatin1String("V")) ||
            (O(i) == QLatin1String("S") && !oneOf(N(i), {"S", "V"})))
            return true;
        return N(i) == QLatin1String("I");
    }
    // LoTW confirmed the letter's credit before the edit and does not now.
    bool letterLost(QChar c) const { return captured(108) && O(108).contains(c) && !N(108).contains(c); }
    bool showsConfirmation(const QString& selector) const { return oneOf(selector, {"Y", "S", "V"}); }
    static qint16 wholeNumber(const QString& text) {
        // Text that is not an integer gives 0, which matches no entity in was() and switches off
        // the power limit in marathonRules().
        return Common::IsInteger(text) ? static_cast<qint16>(text.trimmed().toInt()) : 0;
    }
    // A power text taken as a number; a text that is not one counts as 0.
    static double power(const QString& text) {
        double value = 0;
        return Common::LocaleTextToNumber(text, value) ? value : 0;
    }
    bool qrpLost(bool option) const {
        // Only crossing the 5 limit upwards counts: "5" to "100" is a loss, "10" to "100" is not.
        // A blank old power reads as 0 and so counts as within the limit.
        return option && captured(18) && LeadingNumber(O(18)) <= 5 && LeadingNumber(N(18)) > 5;
    }
    // Only going from blank to filled or back matters; replacing one non-blank value with another
    // does not.
    bool satelliteToggled() const { return captured(35) && O(35).isEmpty() != N(35).isEmpty(); }

    bool dxcc() {
        // Unlike the other awards, DXCC has no realtime switch and is evaluated on each run.
        // Without a captured item 2, the prefix flag keeps its initial value.
        if (captured(2)) {
            state(7);
            f_.DXCCPrefixChanged = changed(2);
            if (f_.DXCCPrefixChanged)
                return true;
        }
        if (f_.BandChanged || f_.ModeChanged || f_.CallChanged || f_.CardConfirmationLost)
            return true;
        state(8);
        if (in_.modeSelector == QLatin1String("CW") && captured(19) && CorvelModule::ValidCWQSOString(O(19)) &&
            !CorvelModule::ValidCWQSOString(N(19)))
            return true;
        // The date tests are one-directional: they match when the old date qualified and the new
        // one does not, never when a date becomes valid.
        if (captured(19) && CorvelModule::ValidDXCCQSOString(O(19)) && !CorvelModule::ValidDXCCQSOString(N(19)))
            return true;
        if (satelliteToggled() || changed(40) || qrpLost(in_.dxccQRP))
            return true;
        state(9);
        if (moved(8)) {
            if (O(8) == QLatin1String("V") && N(8) != QLatin1String("V"))
                return true;
            // Stricter than CardConfirmationLost, which returned earlier: leaving one of these
            // letters for anything but "V" counts, even when the new letter still confirms. "B" to
            // "Y" matches here, "B" to "V" does not.
            if (N(8) != QLatin1String("V") &&
                ((O(8) == QLatin1String("S") && N(8) != QLatin1String("S")) ||
                 (O(8) == QLatin1String("E") && N(8) != QLatin1String("E")) ||
                 (O(8) == QLatin1String("B") && N(8) != QLatin1String("B")) ||
                 (O(8) == QLatin1String("M") && N(8) != QLatin1String("M"))))
                return true;
            if (oneOf(N(8), {"I", "X"}) || (O(8) == QLatin1String("R") && N(8).isEmpty()))
                return true;
        }
        // The letters are ranked here: V above S above Y. Stepping down matches, so "S" to "Y"
        // requires a recompute while "Y" to "S" does not.
        if (moved(46)) {
            if ((O(46) == QLatin1String("V") && N(46) != QLatin1String("V")) ||
                (O(46) == QLatin1String("S") && !oneOf(N(46), {"V", "S"})) ||
                (O(46) == QLatin1String("Y") && !oneOf(N(46), {"V", "S", "Y"})) || oneOf(N(46), {"I", "X"}) ||
                (O(46) == QLatin1String("R") && N(46).isEmpty()))
                return true;
        }
        if (in_.counteQSL && moved(42)) {
            if ((O(42) == QLatin1String("V") && N(42) != QLatin1String("V")) ||
                (O(42) == QLatin1String("Y") && !oneOf(N(42), {"V", "Y"})) || oneOf(N(42), {"I", "X"}) ||
                (O(42) == QLatin1String("R") && N(42).isEmpty()))
                return true;
        }
        return false;
    }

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

    bool wazRules() {
        const QString& verified = in_.wazVerifiedSelector;
        // Recorded before the first return, so the zone flag is right even when another change
        // decides the result. It is not evaluated at all when WAZ realtime is off.
        f_.CQZoneChanged = changed(24) && !O(24).isEmpty();
        if (f_.CQZoneChanged || f_.BandChanged || f_.ModeChanged || f_.CallChanged)
            return true;
        // An award verification of "S" or "V" stands on its own, so losing the card does not
        // affect the credit.
        if (f_.CardConfirmationLost && !oneOf(verified, {"S", "V"}))
            return true;
        state(12);
        if (satelliteToggled() || changed(40))
            return true;
        // Band or mode changes have already returned, apart from first entries, so the current
        // selectors can serve for both the old and the new date.
        if (captured(19) &&
            WAZModule::CQZoneValidityChange(O(19), N(19), in_.bandSelector, in_.modeSelector))
            return true;
        state(13);
        if (captured(101)) {
            state(14);
            if (verificationLost(101))
                return true;
        }
        state(15);
        if (verified != QLatin1String("V") && captured(8)) {
            state(16);
            if (N(8) == QLatin1String("X") || (O(8) == QLatin1String("R") && N(8).isEmpty()))
                return true;
        }
        state(17);
        // Here the confirming letters are equal, unlike in dxcc(): "S" to "Y" is no loss, "S" to
        // "N" is.
        if (moved(42) && verified != QLatin1String("V")) {
            state(18);
            if ((oneOf(O(42), {"V", "S", "Y"}) && !oneOf(N(42), {"V", "S", "Y"})) || oneOf(N(42), {"I", "X"}) ||
                (O(42) == QLatin1String("R") && N(42).isEmpty()))
                return true;
        }
        state(19);
        // Losing the "A" matters only while eQSL still shows a confirmation and no verification
        // covers the QSO.
        if (captured(71) && O(71) == QLatin1String("A") && N(71) != QLatin1String("A")) {
            if (showsConfirmation(in_.eqslRcvdSelector) && !oneOf(verified, {"V", "S"}))
                return true;
        }
        if (moved(46) && verified != QLatin1String("V")) {
            state(20);
            if ((oneOf(O(46), {"V", "S", "Y"}) && !oneOf(N(46), {"V", "S", "Y"})) || N(46) == QLatin1String("X") ||
                (O(46) == QLatin1String("R") && N(46).isEmpty()))
                return true;
        }
        // Lost credit letters are considered only while LoTW still shows a confirmation; this last
        // test decides the result.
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

    bool marathonRules() {
        if (f_.BandChanged || f_.ModeChanged || f_.CallChanged)
            return true;
        if ((changed(24) && !O(24).isEmpty()) || changed(3) || changed(100) || changed(40))
            return true;
        if (captured(18)) {
            state(32);
            const qint16 limit = wholeNumber(in_.maxPower);
            // Matches when the power rises past the limit: with a limit of 100, 50 to 200 matches
            // but 150 to 200 does not. A limit of 0 disables the test.
            if (limit > 0 && power(O(18)) <= limit && power(N(18)) > limit)
                return true;
        }
        state(33);
        if (captured(19) && MarathonModule::MarathonDateValidityChange(O(19), N(19)))
            return true;
        // Requires a transition to "I", whereas verificationLost() also accepts an "I" that was
        // already there.
        if (captured(101) && O(101) != QLatin1String("I") && N(101) == QLatin1String("I"))
            return true;
        if (captured(8) && O(8) != QLatin1String("I") && N(8) == QLatin1String("I"))
            return true;
        if (captured(116)) {
            // Set before the comparison so that it also holds when the rule matches. An earlier
            // match in this method returns without reaching it.
            f_.MarathonRiskChecked = true;
            // "H" and "I" form one risk class, so moving between them is no difference; a written
            // risk in that class still forces the recompute.
            if (atRisk(O(116)) != atRisk(N(116)) || atRisk(in_.writtenZoneRisk))
                return true;
        }
        if (captured(115)) {
            f_.MarathonRiskChecked = true;
            if (atRisk(O(115)) != atRisk(N(115)) || atRisk(in_.writtenCountryRisk))
                return true;
        }
        return false;
    }
    static bool atRisk(const QString& value) { return oneOf(value, {"H", "I"}); }

    bool iota() {
        if (!in_.realtime[0])
            return false;
        state(40);
        if (changed(25) || f_.CallChanged || f_.MyQTHChanged)
            return true;
        if ((f_.CardConfirmationLost || f_.LotWConfirmationLost || f_.ClubLogConfirmationLost) &&
            !oneOf(in_.iotaVerifiedSelector, {"S", "V"}))
            return true;
        // Applies whatever the IOTA verification is, because the verified selector guards only the
        // preceding test.
        if (letterLost(QLatin1Char('I')))
            return true;
        state(41);
        return captured(102) && verificationLost(102);
    }

    bool vucc() {
        // The band pair is checked first: if VUCCImpact() rejects the old and new band, none of
        // the rules below are consulted.
        if (!in_.realtime[1] || !VUCCModule::VUCCImpact(O(0), N(0))) {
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
        // Only the first four characters of the grid count: "FN42AB" to "FN42CD" is no change,
        // "FN42" to "FN43" is.
        if ((captured(28) && O(28).left(4) != N(28).left(4)) || f_.CallChanged || f_.BandChanged || f_.MyQTHChanged)
            return true;
        if (changed(109) || changed(110) || changed(111))
            return true;
        if (!oneOf(in_.vuccVerifiedSelector, {"S", "V"})) {
            if (f_.CardConfirmationLost)
                return true;
            if (showsConfirmation(in_.lotwRcvdSelector)) {
                for (QChar c : {QLatin1Char('G'), QLatin1Char('2'), QLatin1Char('3'), QLatin1Char('4')})
                    if (letterLost(c))
                        return true;
            }
        }
        state(51);
        if (captured(19) && VUCCModule::ValidVUCCQSO(O(19)) && !VUCCModule::ValidVUCCQSO(N(19)))
            return true;
        if (changed(40))
            return true;
        state(52);
        if (captured(103)) {
            state(53);
            if (verificationLost(103))
                return true;
        }
        state(54);
        // Not shielded by a verification: with "V" verified, "Y" to "X" still matches here, while
        // "Y" to empty does not.
        if (moved(8)) {
            state(55);
            if (N(8) == QLatin1String("X") || (O(8) == QLatin1String("R") && N(8).isEmpty()))
                return true;
        }
        if (moved(46)) {
            state(56);
            if ((oneOf(O(46), {"V", "S", "Y"}) && !oneOf(N(46), {"V", "S", "Y"})) || oneOf(N(46), {"I", "X"}))
                return true;
        }
        if (in_.counteQSL && moved(42)) {
            state(57);
            if ((O(42) == QLatin1String("V") && N(42) != QLatin1String("V")) ||
                (O(42) == QLatin1String("Y") && !oneOf(N(42), {"V", "Y"})) || oneOf(N(42), {"I", "X"}))
                return true;
        }
        return false;
    }

    bool was() {
        if (!in_.realtime[2]) {
            state(69);
            return false;
        }
        state(60);
        const qint16 entity = f_.DXCCEntity;
        // Entities other than these three never reach the rules. 6 and 110 also turn on the date
        // test in wasRules().
        if ((entity == 6 || entity == 110 || entity == 291) && wasRules(entity == 6 || entity == 110))
            return true;
        state(69);
        return false;
    }

    bool wasRules(bool alaskaOrHawaii) {
        const QString& verified = in_.wasVerifiedSelector;
        if (changed(15) || f_.DXCCPrefixChanged || f_.CallChanged || f_.BandChanged || f_.ModeChanged ||
            f_.MyQTHChanged)
            return true;
        if (f_.CardConfirmationLost && !oneOf(verified, {"S", "V"}))
            return true;
        state(61);
        if (captured(19)) {
            state(62);
            // Both dates are tested against the same current state, so a match reflects the date
            // alone; a changed item 15 has already returned.
            if (alaskaOrHawaii && !in_.stateBox.isEmpty() && WASModule::ValidWASQSO(O(19), in_.stateBox) &&
                !WASModule::ValidWASQSO(N(19), in_.stateBox))
                return true;
        }
        state(63);
        if (changed(40) || qrpLost(in_.wasQRP))
            return true;
        if (captured(113) && verificationLost(113))
            return true;
        state(64);
        if (moved(8)) {
            state(65);
            if (N(8) == QLatin1String("X") || (O(8) == QLatin1String("R") && N(8).isEmpty()))
                return true;
        }
        if (moved(46)) {
            state(66);
            if ((oneOf(O(46), {"V", "S", "Y"}) && !oneOf(N(46), {"V", "S", "Y"})) || oneOf(N(46), {"I", "X"}))
                return true;
        }
        // A verification of "S" or "V" makes the loss of the LoTW state credit irrelevant.
        if (!oneOf(verified, {"S", "V"})) {
            state(67);
            if (showsConfirmation(in_.lotwRcvdSelector) && letterLost(QLatin1Char('S')))
                return true;
        }
        if (in_.counteQSL && moved(42)) {
            state(68);
            if ((O(42) == QLatin1String("V") && N(42) != QLatin1String("V")) ||
                (O(42) == QLatin1String("Y") && !oneOf(N(42), {"V", "Y"})) || oneOf(N(42), {"I", "X"}))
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

    bool wpxRules() {
        const QString& verified = in_.wpxVerifiedSelector;
        if (changed(37) || f_.BandChanged || f_.ModeChanged)
            return true;
        if (!oneOf(verified, {"S", "V"})) {
            if (f_.CardConfirmationLost)
                return true;
            // The "M" credit is tested only when the current mode is SSB.
            if (in_.modeSelector == QLatin1String("SSB") && showsConfirmation(in_.lotwRcvdSelector) &&
                letterLost(QLatin1Char('M')))
                return true;
        }
        if (captured(114)) {
            state(71);
            if (verificationLost(114))
                return true;
        }
        state(74);
        if (moved(8)) {
            state(75);
            if (N(8) == QLatin1String("X") || (O(8) == QLatin1String("R") && N(8).isEmpty()))
                return true;
        }
        if (moved(46)) {
            state(76);
            if ((oneOf(O(46), {"V", "S", "Y"}) && !oneOf(N(46), {"V", "S", "Y"})) || oneOf(N(46), {"I", "X"}))
                return true;
        }
        // Runs whatever counteQSL says, unlike the matching tests in dxcc(), vuccRules() and
        // wasRules().
        if (moved(42)) {
            state(77);
            if ((O(42) == QLatin1String("V") && N(42) != QLatin1String("V")) ||
                (O(42) == QLatin1String("Y") && !oneOf(N(42), {"V", "Y"})) || oneOf(N(42), {"I", "X"}))
                return true;
        }
        if (captured(71) && O(71) == QLatin1String("A") && N(71) != QLatin1String("A")) {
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

Findings Analyse(const Inputs& in, const std::function<void(int state)>& enterState) {
    // The temporary lives until run() has returned its Findings by value, so the stored references
    // stay valid.
    return Analysis(in, enterState).run();
}

// Gives 0 when no number can be read. "5W" gives 5, "1.5.2" gives 1.5, and "1,5" gives 1 because a
// comma ends the number.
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
            // Remembers the first point, so that a second one ends the scan instead of spoiling
            // the conversion.
            point = true;
            number += t[i];
        } else
            break;
    }
    // An empty text or a lone sign fails to convert, which is what yields the 0.
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

} // namespace ChangeAnalysis
