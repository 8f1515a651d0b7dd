// The Cabrillo header, the closing line and the check of the settings a
// contest needs.
#include "adif/cabrillo/Cabrillo.h"
#include "adif/cabrillo/CabrilloState.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Versions.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Error.h"
#include "platform/ui/Dialogs.h"

#include <QTextStream>

namespace Cabrillo {
namespace {

// Writes the tagged lines that open a Cabrillo log and the line that closes it, and checks that
// the settings a contest needs are filled in. WriteExportHeader takes its values from Options and
// sends them through the item, location and address writers, which all end in WriteCabrilloLine.
// That function throws when the stream fails; the writers report the error and return false, so
// the header still tries its later lines. The choices that depend on the contest read the state
// set by SetContest, which has to run first.
void showMessage(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, CorvelModule::GetProgramName());
}

// The contest must come upper-cased; the listed IDs are converted here and may keep their mixed
// spelling, such as "IL QSO Party".
bool contestIn(const QString& contest, std::initializer_list<const char*> ids) {
    for (const char* id : ids)
        if (QString::fromLatin1(id).toUpper() == contest)
            return true;
    return false;
}

bool arrlOrCQ(const QString& contest) {
    return contest.startsWith(QLatin1String("CQ-")) || contest.startsWith(QLatin1String("ARRL-"));
}

} // namespace

bool WriteCabrilloLine(QTextStream& out, const QString& line) {
    // The line end is spelled out as CR LF, so it does not depend on the platform.
    out << line << QLatin1String("\r\n");
    // Flushed before the status test so that a failure to write buffered text shows up at this
    // line and not at a later one.
    out.flush();
    if (out.status() != QTextStream::Ok)
        throw platform::Error(75, QStringLiteral("the export file could not be written"));
    return true;
}

// Takes a copy of the option: CabrilloCallsign() keeps this value when the option changes, until
// the next capture or reset.
void CaptureCabrilloCallsign() { cabrilloState().CabrilloCallsign = Options::MyCallsign().toUpper(); }

bool WriteHeaderItem(QTextStream& out, const QString& tag, const QString& value) {
    try {
        // An empty optional item is left out and counts as success, so it does not turn the
        // header's result to false.
        if (value.isEmpty())
            return true;
        return WriteCabrilloLine(out, tag + QStringLiteral(": ") + value.toUpper());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.WriteHeaderItem"));
        return false;
    }
}

// For items the contest expects: an empty value brings up a message, yet the tag is still written
// with nothing after it. The value is written as given, so callers upper-case it themselves.
bool NotifyMissing(QTextStream& out, const QString& tag, const QString& value) {
    try {
        if (value.isEmpty())
            showMessage(QStringLiteral("Missing contest setting: ") + tag);
        return WriteCabrilloLine(out, tag + QStringLiteral(": ") + value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.NotifyMissing"));
        return false;
    }
}

bool WriteAddress(QTextStream& out, const QString& address) {
    try {
        bool written = true;
        QString line;
        // Writes the collected line if there is one. CR and LF both call it, so the pair "\r\n"
        // gives one ADDRESS line, and blank lines in the address disappear.
        auto flush = [&] {
            if (!line.isEmpty())
                written = WriteCabrilloLine(out, QStringLiteral("ADDRESS: ") + line) && written;
            line.clear();
        };
        for (const QChar c : address) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                flush();
            else
                line += c;
        }
        // The last line usually has no line break after it and would be lost without this call.
        flush();
        return written;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.WriteAddress"));
        return false;
    }
}

bool WriteExportHeader(QTextStream& out) {
    try {
        CabrilloModuleState& s = cabrilloState();
        CaptureCabrilloCallsign();
        bool written = WriteHeaderItem(out, QStringLiteral("START-OF-LOG"), QStringLiteral("3.0"));
        // The call stands to the left of && on purpose: with the operands swapped, one failed line
        // would keep the later ones from being attempted.
        written = WriteHeaderItem(out, QStringLiteral("CREATED-BY"), QStringLiteral("Varnoke ") + Common::Version()) &&
                  written;
        written = WriteHeaderItem(out, QStringLiteral("CONTEST"), Options::CabrilloContestName()) && written;
        written = WriteHeaderItem(out, QStringLiteral("CALLSIGN"), s.CabrilloCallsign) && written;

        const QString location = QStringLiteral("LOCATION");
        // Tested before the prefix check, because CQ-VHF also begins with "CQ-" and would
        // otherwise get the ARRL section instead of the state. A contest that fits no branch, such
        // as STEW-PERRY, gets no LOCATION line.
        if (s.CurrentContest == QLatin1String("CQ-VHF"))
            written = NotifyMissing(out, location, Options::MyState().toUpper()) && written;
        else if (arrlOrCQ(s.CurrentContest) || s.ARRLSectionLocation)
            written = NotifyMissing(out, location, Options::myARRLSection().toUpper()) && written;
        else if (s.CurrentContest == QLatin1String("RSGB-IOTA"))
            written = NotifyMissing(out, location, Options::myIOTA().toUpper()) && written;

        // The order here is the order of the lines in the file; categories left empty drop out in
        // WriteHeaderItem.
        const std::pair<const char*, QString> categories[] = {
            {"CATEGORY", Options::myCategory()},
            {"CATEGORY-ASSISTED", Options::myCategoryAssisted()},
            {"CATEGORY-BAND", Options::MyBandCategory()},
            {"CATEGORY-MODE", Options::MyModeCategory()},
            {"CATEGORY-OPERATOR", Options::myOperatorCategory()},
            {"CATEGORY-POWER", Options::MyPowerCategory()},
            {"CATEGORY-STATION", Options::myStationCategory()},
            {"CATEGORY-TIME", Options::myTimeCategory()},
            {"CATEGORY-TRANSMITTER", Options::myTransmitterCategory()},
            {"CATEGORY-OVERLAY", Options::myOverlayCategory()},
        };
        for (const auto& [tag, value] : categories)
            written = WriteHeaderItem(out, QString::fromLatin1(tag), value) && written;

        const QString begin = Options::myOfftimeBegin().trimmed();
        const QString end = Options::myOfftimeEnd().trimmed();
        // An off-time needs both ends, so a lone begin or end is left out.
        if (!begin.isEmpty() && !end.isEmpty())
            written = WriteHeaderItem(out, QStringLiteral("OFFTIME"), begin + QLatin1Char(' ') + end) && written;
        const QString score = Options::ClaimedScore();
        // WriteHeaderItem skips only truly empty text, so a score of mere blanks has to be caught
        // here.
        if (!score.trimmed().isEmpty())
            written = WriteHeaderItem(out, QStringLiteral("CLAIMED-SCORE"), score) && written;

        written = WriteHeaderItem(out, QStringLiteral("OPERATORS"), Options::myOperators()) && written;
        written = WriteHeaderItem(out, QStringLiteral("SOAPBOX"), Options::mySoapBox()) && written;
        written = WriteHeaderItem(out, QStringLiteral("CLUB"), Options::myClub()) && written;
        written = WriteHeaderItem(out, QStringLiteral("NAME"), Options::myFullName()) && written;
        written = WriteAddress(out, Options::myAddress()) && written;
        return written;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.WriteExportHeader"));
        return false;
    }
}

bool WriteExportTrailer(QTextStream& out) {
    try {
        // Goes straight to WriteCabrilloLine, since WriteHeaderItem would drop a tag without a
        // value.
        return WriteCabrilloLine(out, QStringLiteral("END-OF-LOG:"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.WriteExportTrailer"));
        return false;
    }
}

// Collects the names of all missing settings and shows them in one message. It changes no setting
// and returns nothing, so a caller cannot tell from it whether something was missing.
void VerifyContestSettings() {
    try {
        const CabrilloModuleState& s = cabrilloState();
        const QString& contest = s.CurrentContest;
        QStringList missing;
        auto requireText = [&missing](const QString& value, const char* name) {
            if (value.isEmpty())
                missing << QString::fromLatin1(name);
        };
        // Blanks count as missing here, whereas requireText accepts them.
        const auto requireExchange = [&missing] {
            if (Options::TxExchange().trimmed().isEmpty())
                missing << QStringLiteral("TX Exchange");
        };
        const auto requireSection = [&] { requireText(Options::myARRLSection(), "Location ARRL section"); };
        const auto requireGrid = [&] { requireText(Options::MyGrid(), "Location grid"); };
        const auto requireState = [&] { requireText(Options::MyState(), "Location State/Province"); };
        const auto requireFirstName = [&] { requireText(Options::myFirstName(), "Operator's first name"); };

        // These three are required whatever the contest is.
        requireText(Options::MyCallsign(), "station callsign");
        requireText(Options::OwnerCallsign(), "owner callsign");
        requireText(Options::CabrilloContestName(), "Contest Name");

        // The first matching branch decides, so contests with special needs stand before the
        // general prefix test at the end. ARRL-SS-CW would otherwise be asked for its section but
        // not for its exchange.
        if (contestIn(contest, {"UKSMG", "EPC-PSK63"})) {
            requireExchange();
        } else if (contestIn(contest, {"ANARTS-RTTY", "VOLTA-RTTY"})) {
            requireText(Options::myCQZone(), "Location CQ zone");
        } else if (contestIn(contest, {"ARRL-SS-CW", "ARRL-SS-SSB"})) {
            requireSection();
            requireExchange();
        } else if (contestIn(contest, {"ARRL-VHF-JAN", "ARRL-VHF-JUN", "ARRL-VHF-SEP"})) {
            requireSection();
            requireGrid();
        } else if (contest == QLatin1String("CQ-VHF")) {
            requireState();
            requireGrid();
        } else if (contest == QLatin1String("CQ-WW-RTTY")) {
            requireSection();
            // The trimmed exchange must have exactly five characters: "05 MA" passes, while "5 MA"
            // with four is reported just like an empty one.
            if (Options::TxExchange().trimmed().size() != 5)
                missing << QStringLiteral("TX Exchange");
        } else if (contestIn(contest, {"NAQP-CW", "NAQP-RTTY", "NAQP-SSB", "NA-SPRINT-CW", "NA-SPRINT-RTTY",
                                       "NA-SPRINT-SSB"})) {
            requireFirstName();
            requireState();
        } else if (contestIn(contest, {"FL-QSO-PARTY", "GA-QSO-PARTY", "IL QSO Party", "MI-QSO-PARTY", "NEQP",
                                       "OH-QSO-PARTY", "ON-QSO-PARTY", "QC-QSO-PARTY", "Virginia QSO Party",
                                       "WA-State-Salmon-Run", "WI-QSO-PARTY"})) {
            requireExchange();
        } else if (contest == QLatin1String("TMC-RTTY")) {
            // Of the general group, CQ-WW-CW gets to its section check by prefix and IARU-HF by
            // the ARRLSectionLocation flag.
            requireGrid();
        } else if (arrlOrCQ(contest) || s.ARRLSectionLocation) {
            requireSection();
        }
        if (!missing.isEmpty())
            showMessage(QStringLiteral("Missing contest setting(s): ") + missing.join(QStringLiteral(", ")));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.VerifyContestSettings"));
    }
}

} // namespace Cabrillo
