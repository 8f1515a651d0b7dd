// The CQ DX Marathon report's text (header, score, analysis, risk table,
// the claimed QSOs) and the submission's XML entry.
#include "reports/awardreports/MarathonReportRun.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/marathon/MarathonProgressTableDefinitions.h"
#include "awards/marathon/MarathonSetup.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/CallbookVerifyLink.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <memory>
#include <tuple>

namespace MarathonModule {

namespace {

// Milliseconds waited after a callbook lookup while Options::CallbookKind() is 0;
// Listing::verified reads it. It is a plain variable, not a constant, so that SetVerifyPauseMs can
// change it, and it holds for the whole process rather than for one run.
int verifyPauseMs = 4000;

} // namespace

// Takes effect from the next lookup on, even in a listing already under way, since the value is
// read anew at each pause.
void SetVerifyPauseMs(int ms) { verifyPauseMs = ms; }

namespace marathonreport {

namespace {

const QString kReplaceTitle = QStringLiteral("Varnoke Marathon Submission Generation");
// Column indexes as ClaimSet::band takes them, not wavelengths or frequencies. They must stay
// below kNoMode, or blockFigures would read a mode slot in their place.
constexpr int kChallengeBands[] = {6, 8, 9, 10, 11, 12, 13, 14};

void left(QTextStream& out, const QString& text, int width) { Common::PrintLeftField(out, text, width); }
// A figure right-aligned in its column; one wider than the column widens it
// (cut to the width, 1000 would read 100).
void figure(QTextStream& out, int n, int width) { out << QString::number(n).rightJustified(width); }

// Deletes the file to be replaced, asking the operator to close it when
// another program holds it. False when the run is abandoned.
bool replaceFile(const QString& path, bool entry) {
    // A file that is gone, however, is replaced; one that stays was refused
    // (on this system: the folder's permissions).
    QFile file(path);
    // The tests run in this order on purpose: a missing file needs no removal, and the last
    // exists() catches a file that vanished between the first test and a failed remove().
    if (!file.exists() || file.remove() || !file.exists())
        return true;
    Common::DebugLog(QStringLiteral("   cannot delete ") + path);
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const QString first = entry ? QStringLiteral("Varnoke cannot update the existing ") + path +
                                      QStringLiteral(", correct this and click OK, or click Cancel to abandon "
                                                     "generating a new submission")
                                : QStringLiteral("Varnoke cannot update the existing ") + path +
                                      QStringLiteral(", possibly because it's open in Excel; correct this and click "
                                                     "OK, or click Cancel to abandon generating a new submission");
    if (dialogs.msgBox(first, platform::vbOKCancel, kReplaceTitle) != platform::vbOK)
        return false;
    // OK buys one more attempt, not a loop: a second refusal ends the run with a message, and the
    // caller returns false without writing.
    QFile again(path);
    if (!again.remove()) {
        dialogs.msgBox(QStringLiteral("Varnoke still cannot update the existing ") + path +
                           QStringLiteral("; a new submission cannot be generated"),
                       platform::vbOKOnly, kReplaceTitle);
        return false;
    }
    return true;
}

// Shared by the report and the XML entry. The reason goes to the operator and the debug log alike,
// so the caller must fetch the error text before the file object is used again.
void tellCannotCreate(const QString& path, const QString& why) {
    platform::Dialogs::current().msgBox(QStringLiteral("Unable to create the file ") + path + QStringLiteral(" because ") + why,
                                        platform::vbOKOnly, QStringLiteral("Varnoke"));
    Common::DebugLog(QStringLiteral("MarathonModule.GenerateMarathonProgressReport: can't create ") + path +
                     QStringLiteral(" due to ") + why);
}

// ---- the score table

struct Figures {
    // Low and high are subsets of total; a claim with any other risk raises total alone. Ten
    // claims, three of them "H" and four "L", give high 3, low 4, total 10, and the three in
    // between show up only in total minus high.
    int high = 0, low = 0, total = 0;
    void add(const Claim& c) {
        // An empty callsign marks a slot nobody has claimed, so it counts nowhere. This lets
        // callers pass whole arrays of slots without testing them first.
        if (c.call.isEmpty())
            return;
        ++total;
        // High is tested first, so a confirmed QSO logged as "H" stays high even with the
        // confirmed-is-low option on. The risk used here is loggedRisk, while the risk table and
        // the listing print the separate field risk.
        if (c.loggedRisk == QLatin1String("H"))
            ++high;
        else if (c.loggedRisk == QLatin1String("L") ||
                 (Options::MarathonConfirmedLowRiskCheck() && c.confirmed == QLatin1String("Y")))
            ++low;
    }
};

struct Block {
    Figures countries, zones;
};

// The block's figures: the mixed slots, one band or mode column, or the
// challenge bands summed.
Block blockFigures(const Run& run, int column, bool challenge) {
    // With challenge set, column is ignored and the challenge bands are summed, so an entity
    // claimed on three of them adds three to the countries. Otherwise one column is counted.
    // Regions are added to the countries, as the score has no row of its own for them.
    Block b;
    // One number picks the slot: 0 is the mixed slot, anything below kNoMode a band, the rest a
    // mode. The band and mode constants must keep that order for the choice to work.
    auto slot = [&](const ClaimSet& set, int c) -> const Claim& {
        return c == 0 ? set.mixed : c < kNoMode ? set.band(c) : set.mode(c);
    };
    std::vector<int> columns;
    if (challenge)
        columns.assign(std::begin(kChallengeBands), std::end(kChallengeBands));
    else
        columns.push_back(column);
    for (const int c : columns) {
        // Validity is kept on the mixed slot for the whole set, so it is tested there even when a
        // band or mode column is counted. The zones below go without this test and rely on their
        // empty callsigns being skipped.
        for (const ClaimSet& set : run.countries)
            if (set.mixed.valid)
                b.countries.add(slot(set, c));
        for (const ClaimSet& set : run.regions)
            if (set.mixed.valid)
                b.countries.add(slot(set, c));
        for (const ClaimSet& set : run.zones)
            b.zones.add(slot(set, c));
    }
    return b;
}

// Prints one heading line and three rows in columns 12 wide. "Low+Nom" is total minus high and
// "Low" is a part of it, so it is High and Low+Nom that add up to Total: 3 high and 4 low of 10
// print as 3, 7, 4, 10.
void writeBlock(Run& run, const QString& label, const Block& b) {
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    QTextStream& out = file.stream();
    left(out, label, 12);
    for (const char* heading : {"High", "Low+Nom", "Low", "Total"})
        Common::PrintRightField(out, QString::fromLatin1(heading), 12, 0);
    file.endLine();
    auto row = [&](const char* name, int high, int rest, int low, int total) {
        left(file.stream(), QString::fromLatin1(name), 12);
        for (const int n : {high, rest, low, total})
            figure(file.stream(), n, 12);
        file.endLine();
    };
    const Figures& c = b.countries;
    const Figures& z = b.zones;
    row("  Countries", c.high, c.total - c.high, c.low, c.total);
    row("  Zones", z.high, z.total - z.high, z.low, z.total);
    row("  Total", c.high + z.high, (c.total - c.high) + (z.total - z.high), c.low + z.low, c.total + z.total);
    file.endLine();
    // Control goes back to the event loop after each block, because the whole report is written in
    // one call.
    platform::forms::TimeSlicedYield().yieldNow();
    (void)run;
}

// Besides printing, this sets run.claimedEntities and run.claimedZones, which the entry's head
// reads later, so it must run before writeEntryHead. Each take() overwrites the one before: when
// mixed and challenge are both selected, the challenge figures, written last, remain.
void writeScore(Run& run) {
    const Selection& s = run.selection;
    auto take = [&](const Block& b) {
        run.claimedEntities = b.countries.total;
        run.claimedZones = b.zones.total;
    };
    if (s.mixed) {
        run.work.counterIndex = 0;
        const Block b = blockFigures(run, 0, false);
        writeBlock(run, QStringLiteral("Mixed"), b);
        take(b);
    }
    // A challenge submission prints the challenge block without the single bands and modes; a
    // progress report with the challenge selected still lists those that are chosen.
    const bool onlyChallenge = run.submission && s.challenge;
    for (int c = kFirstBand; c <= kLastBand && !onlyChallenge; ++c) {
        if (!s.band(c))
            continue;
        // counterIndex tells which block is being counted: 0 for mixed, bands from 1, modes from
        // 13 and 16 for the challenge.
        run.work.counterIndex = c - kFirstBand + 1;
        const Block b = blockFigures(run, c, false);
        writeBlock(run, BandCaption(c).trimmed(), b);
        // A single band or mode supplies the claimed score only when neither a mixed nor a
        // challenge block does, otherwise its smaller figures would replace or precede theirs.
        if (!s.mixed && !s.challenge)
            take(b);
    }
    for (int c = kFirstMode; c <= kLastMode && !onlyChallenge; ++c) {
        if (!s.mode(c))
            continue;
        run.work.counterIndex = c - kFirstMode + 13;
        const Block b = blockFigures(run, c, false);
        writeBlock(run, ModeCaption(c), b);
        if (!s.mixed && !s.challenge)
            take(b);
    }
    if (s.challenge) {
        run.work.counterIndex = 16;
        const Block b = blockFigures(run, 0, true);
        writeBlock(run, QStringLiteral("Challenge"), b);
        take(b);
    }
}

// Prints figures already gathered in the run and counts nothing itself; the caller asks for it
// only when mixed is selected. Unworked is derived as total minus claimed, so 12 claimed of 50
// prints 38 unworked.
void writeMixedAnalysis(const Run& run) {
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    file.writeLine(QStringLiteral("Mixed Analysis"));
    file.writeLine(QString());
    file.writeLine(QStringLiteral("   Mixed Countries By Continent"));
    for (int k = 1; k <= 7; ++k) {
        QTextStream& out = file.stream();
        // Continents are numbered 1 to 7 for ContinentName but stored from 0, hence the k - 1.
        const int claimed = run.continentClaims[static_cast<size_t>(k - 1)];
        const int total = run.continentTotals[static_cast<size_t>(k - 1)];
        left(out, QStringLiteral("      ") + ContinentName(k), 20);
        figure(out, claimed, 3);
        left(out, QStringLiteral(" worked"), 16);
        figure(out, total - claimed, 3);
        left(out, QStringLiteral(" unworked"), 16);
        figure(out, total, 3);
        left(out, QStringLiteral(" total"), 16);
        file.endLine();
    }
    file.writeLine(QString());
    file.writeLine(QStringLiteral("   Mixed Score By Band"));
    for (int b = kFirstBand; b <= kLastBand; ++b) {
        QTextStream& out = file.stream();
        left(out, QStringLiteral("      ") + BandCaption(b).trimmed(), 20);
        // The band figures are stored by their distance from kNoBand, and the mode figures below
        // by theirs from kNoMode. Neither offset is the one counterIndex uses, so the two must not
        // be interchanged.
        figure(out, run.mixedByBand[static_cast<size_t>(b - kNoBand)], 3);
        left(out, QStringLiteral(" worked"), 16);
        file.endLine();
    }
    file.writeLine(QString());
    file.writeLine(QStringLiteral("   Mixed Score By Mode"));
    for (int m = kFirstMode; m <= kLastMode; ++m) {
        QTextStream& out = file.stream();
        // The first mode is headed "Phone" here and in the risk table, not by its ModeCaption as
        // in the score blocks.
        left(out, QStringLiteral("      ") + (m == kFirstMode ? QStringLiteral("Phone") : ModeCaption(m)), 20);
        figure(out, run.mixedByMode[static_cast<size_t>(m - kNoMode)], 3);
        left(out, QStringLiteral(" worked"), 16);
        file.endLine();
    }
}

// One line of the risk table: two name fields, then a cell 6 wide for each band and mode. A slot
// without a claim or outside the selection still prints a blank cell, since leaving it out would
// shift the later columns. Zones pass an empty prefix and get a blank first field.
void riskRow(const Run& run, const QString& prefix, const QString& name, const ClaimSet& set) {
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    QTextStream& out = file.stream();
    left(out, prefix.isEmpty() ? QString() : QStringLiteral("  ") + prefix, 20);
    left(out, name, 40);
    const Selection& s = run.selection;
    auto cell = [&](const Claim& c, bool objective) {
        // With mixed selected, a claim in any band or mode shows its risk; without it, only the
        // bands and modes that were chosen do.
        left(out, !c.call.isEmpty() && (objective || s.mixed) ? QStringLiteral("  ") + RiskCharacter(c.risk) : QString(), 6);
    };
    for (int b = kFirstBand; b <= kLastBand; ++b)
        cell(set.band(b), s.band(b));
    for (int m = kFirstMode; m <= kLastMode; ++m)
        cell(set.mode(m), s.mode(m));
    file.endLine();
}

// The regions placed ahead of a driver row: valid, not yet placed, not YU8,
// sorting before the row's prefix. Each is marked and handed on.
template <class F>
void regionsAhead(Run& run, const DriverRow& row, const F& each) {
    // No region is placed ahead of the row with this code. Those still waiting stay unmarked and
    // are offered to the rows after it.
    if (row.code == 279)
        return;
    // Regions due at the same row come out in the order of the array, not sorted among themselves.
    // The prefix test is strictly "less than": with row "AC" next, a region "AB" is placed now,
    // while a region "AC" waits for a later row.
    for (int r = 0; r < 100; ++r) {
        ClaimSet& set = run.regions[static_cast<size_t>(r)];
        if (!set.mixed.valid || set.mixed.reported || set.mixed.prefix == QLatin1String("YU8") ||
            !(set.mixed.prefix < row.prefix))
            continue;
        // A region the callback turns down stays unmarked, so it is offered again at later rows;
        // the callback must therefore give the same answer each time or have no side effect before
        // refusing.
        if (!each(r, set))
            continue;
        // Without the mark the region would be placed again at each following row, since their
        // prefixes sort after it too.
        set.mixed.reported = true;
    }
}

// Lists claimed counters only, whereas the QSO listing can also show the unworked ones. The driver
// rows set the order and supply prefix and name; the claims themselves are found by the row's
// code.
void writeRiskTable(Run& run) {
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("Risk by Band and Mode"));
    file.writeLine(QString());
    QTextStream& out = file.stream();
    left(out, QStringLiteral("  Prefix"), 20);
    left(out, QStringLiteral("Counter"), 40);
    for (int b = kFirstBand; b <= kLastBand; ++b)
        left(out, BandCaption(b), 6);
    left(out, QStringLiteral("Phone"), 6);
    left(out, QStringLiteral("CW"), 6);
    left(out, QStringLiteral("Digi"), 6);
    file.endLine();
    // The listing uses the same flags, so each of the two passes clears them before it starts.
    // Neither may count on the state the other left.
    for (ClaimSet& set : run.regions)
        set.mixed.reported = false;
    for (const DriverRow& row : run.driver) {
        // The row's position is worked out from its address, which holds only because the loop
        // takes the rows by reference from contiguous storage. With a copied row the subtraction
        // would be meaningless.
        run.work.countryIndex = static_cast<int>(&row - run.driver.data());
        const ClaimSet& country = run.countries[static_cast<size_t>(row.code)];
        if (!country.mixed.valid)
            continue;
        regionsAhead(run, row, [&](int, ClaimSet& set) {
            Common::DebugLog(QStringLiteral("   RegionPrefix = ") + set.mixed.prefix);
            // A region without a claim prints nothing but still returns true, so it counts as
            // placed and is not offered again.
            if (!set.mixed.call.isEmpty())
                riskRow(run, set.mixed.prefix, set.mixed.name, set);
            return true;
        });
        if (!country.mixed.call.isEmpty())
            riskRow(run, row.prefix, row.name, country);
        platform::forms::TimeSlicedYield().yieldNow();
    }
    // Zones are stored under their own number, so element 0 is passed over.
    for (int z = 1; z <= 40; ++z) {
        const ClaimSet& set = run.zones[static_cast<size_t>(z)];
        if (!set.mixed.valid)
            continue;
        Common::DebugLog(QStringLiteral("   Zone = ") + QString::number(z) + QStringLiteral(", theZone.Call = ") +
                         set.mixed.call);
        if (!set.mixed.call.isEmpty())
            riskRow(run, QString(), set.mixed.name, set);
    }
}

// ---- the listing and the entry

class Entry {
public:
    // Must succeed before any other writing method is called. The writer and the raw file_.write()
    // calls share one QFile, so their output falls in call order. The file is not opened in text
    // mode, which keeps the CR LF exactly as written, and auto-formatting is off because the line
    // ends are supplied here.
    bool open(const QString& path) {
        file_.setFileName(path);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file_.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
        xml_.setDevice(&file_);
        xml_.setAutoFormatting(false);
        return true;
    }
    QString errorString() const { return file_.errorString(); }
    // The rest of an element's line: its start tag closed, CR LF.
    void endLine() {
        // QXmlStreamWriter leaves a start tag open so that attributes can follow, and closes it at
        // the next content. Writing an empty text forces that close; without it the CR LF would
        // land inside the tag, before its ">".
        xml_.writeCharacters(QString());
        file_.write("\r\n");
    }
    void instruction(const QString& target, const QString& data) {
        xml_.writeProcessingInstruction(target, data);
        endLine();
    }
    void start(const QString& name) {
        xml_.writeStartElement(name);
        endLine();
    }
    void end() {
        // An end tag leaves nothing pending, so the line end can be written directly. As start()
        // has already closed the start tag, an element without content still gets separate start
        // and end tags, on two lines.
        xml_.writeEndElement();
        file_.write("\r\n");
    }
    void root(const QString& name, const QList<std::pair<QString, QString>>& attributes) {
        // Attributes are accepted only while the start tag is open, so endLine() has to wait until
        // the last of them is written.
        xml_.writeStartElement(name);
        for (const auto& [key, value] : attributes)
            xml_.writeAttribute(key, value);
        endLine();
    }
    // An element with its value escaped, the callsign's and the zone's too:
    // a "&" or "<" written as typed would leave the entry no well-formed XML
    // for the entry service. An empty value gives <NAME/>.
    void field(const QString& name, const QString& value) {
        if (value.isEmpty())
            xml_.writeEmptyElement(name);
        else
            xml_.writeTextElement(name, value);
        endLine();
    }
    // The same for the entrant's free texts, whose apostrophes are written
    // "&apos;" as well (quotes, "<", ">" and "&" are escaped in every field).
    void escapedField(const QString& name, const QString& value) {
        if (value.isEmpty()) {
            // Handed to field() so that an empty free text takes the same <NAME/> form as an empty
            // plain field.
            field(name, value);
            return;
        }
        xml_.writeStartElement(name);
        // The value is cut at its apostrophes and an entity is written between the parts: "DX'ers"
        // becomes DX, &apos; and ers. Putting "&apos;" into the text beforehand would not do, as
        // the writer would escape its "&" and give "&amp;apos;".
        const QStringList parts = value.split(QLatin1Char('\''));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                xml_.writeEntityReference(QStringLiteral("apos"));
            // An apostrophe at either end, or two in a row, yields an empty part. It writes no
            // text, while the entity before it is still written, so no apostrophe is lost.
            if (!parts[i].isEmpty())
                xml_.writeCharacters(parts[i]);
        }
        xml_.writeEndElement();
        endLine();
    }
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }

private:
    QFile file_;
    QXmlStreamWriter xml_;
};

// The "Z" is added without any conversion, so the value passed must already be in UTC. Fields are
// zero-padded: month 3 and hour 7 print as 03 and 07.
QString xmlTime(double when) {
    const platform::ole::DateParts p = platform::ole::toParts(when);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

// The host of the entry's stylesheet: a host name (and port) only.
QString entryHost() {
    const QString fallback = QStringLiteral("www.dxmarathon.com");
    const QString host = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"),
                                                  QStringLiteral("MarathonEntryHost"), fallback)
                             .trimmed();
    // The host goes into a quoted href inside a processing instruction, where the writer escapes
    // nothing, so quotes, spaces, slashes and a scheme must be kept out. "myhost:8080" passes;
    // "myhost/styles" and an empty setting fall back to the default.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    return hostName.match(host).hasMatch() ? host : fallback;
}

// Writes each claimed QSO twice from the same data: as a line of the report and, when there is an
// entry, as a QSO element. write() walks the counters, group() picks the distinct QSOs of one
// counter, row() and element() put them out. It keeps references only, so the run, the frame and
// the entry must outlive it.
class Listing {
public:
    Listing(Run& run, Entry* entry, CorvelModule::ReportRun& frame) : run_(run), entry_(entry), frame_(frame) {}

    void write() {
        Common::DebugLog(QStringLiteral("region, country, and zone arrays populated, UseMarathonRATFilter = ") +
                         Common::TrueFalseText(run_.awardWindow));
        // The risk table has already marked the regions it placed; without this reset they would
        // be missing from the listing and from the entry.
        for (ClaimSet& set : run_.regions)
            set.mixed.reported = false;
        for (const DriverRow& row : run_.driver) {
            ClaimSet& country = run_.countries[static_cast<size_t>(row.code)];
            if (!country.mixed.valid)
                continue;
            regionsAhead(run_, row, [&](int r, ClaimSet& set) {
                // A refused region is left unmarked and tested again at the next row. That costs a
                // few repeated tests but prints nothing twice.
                if (!selected(set.mixed))
                    return false;
                Common::DebugLog(QStringLiteral("   RegionPrefix = ") + set.mixed.prefix);
                // A region has no driver row of its own, so the number in its QSO elements comes
                // from MarathonRegionPseudoEntity; a country uses its row's code.
                group(set, set.mixed.prefix, set.mixed.name,
                      MarathonProgressTableDefinitions::MarathonRegionPseudoEntity(set.mixed.prefix), Region);
                (void)r;
                return true;
            });
            if (selected(country.mixed))
                group(country, row.prefix, row.name, row.code, Country);
            platform::forms::TimeSlicedYield().yieldNow();
        }
        if (entry_) {
            // The entry's head left ENTITIES open for the loop above. It is closed here and ZONES
            // opened, which the caller closes in turn, so the start and end calls must be kept in
            // step across the three places.
            entry_->end();
            entry_->start(QStringLiteral("ZONES"));
        }
        for (int z = 1; z <= 40; ++z) {
            ClaimSet& set = run_.zones[static_cast<size_t>(z)];
            if (set.mixed.valid && selected(set.mixed)) {
                Common::DebugLog(QStringLiteral("   Zone = ") + QString::number(z) + QStringLiteral(", theZone.Call = ") +
                                 set.mixed.call);
                group(set, QString(), set.mixed.name, z, Zone);
            }
        }
    }

private:
    // The award window's status boxes filter the listing only for a report started from there: box
    // 0 admits counters without a claim, box 1 those with one. A submission ignores them, so a box
    // left unchecked cannot drop claims from the entry. A box that does not exist counts as
    // unchecked.
    bool selected(const Claim& slot) const {
        if (run_.submission || !run_.awardWindow)
            return true;
        AwardProgressUI& ui = awardProgressUI();
        auto box = [&](int i) { return ui.MarathonProgressStatusCheck.exists(i) && ui.MarathonProgressStatusCheck[i].value() == 1; };
        return slot.call.isEmpty() ? box(0) : box(1);
    }
    // Call, band and mode decide; the begin time is not compared.
    static bool sameQSO(const Claim& a, const Claim& b) {
        return a.call == b.call && a.band == b.band && a.mode == b.mode;
    }

    enum Kind { Region, Country, Zone };
    // The diagnostics of a group's rows, by its kind.
    static void traceRow(Kind kind, const Claim& c, const QString& prefix, const char* what) {
        if (!Common::GetDebug())
            return;
        const char* const names[] = {"RegionId", "theCode", "theZone"};
        // No text means the group's first row. A zone logs nothing then, because write() has
        // already logged it with its number.
        if (!what) {
            if (kind == Region)
                Common::DebugLog(QStringLiteral("      RegionId.Call = ") + c.call);
            else if (kind == Country)
                Common::DebugLog(QStringLiteral("   Code.Prefix = ") + prefix + QStringLiteral(", Code.Call = ") + c.call);
            return;
        }
        // The text also picks the value: exactly ", Band = " logs the band, any other text the
        // mode. Changing that wording in group() without changing it here would log the mode for
        // band rows.
        Common::DebugLog(QStringLiteral("      ") + QLatin1String(names[kind]) + QStringLiteral(".Call = ") + c.call +
                         QLatin1String(what) + (QLatin1String(what) == QLatin1String(", Band = ") ? c.band : c.mode));
    }

    // The first row is the mixed slot, and it alone carries prefix, name and continent. Band and
    // mode rows follow only when mixed is not selected, and skip a QSO already shown: with a mixed
    // claim on 20m CW, the 20m slot holding that same QSO adds nothing, while another station in
    // the 40m slot adds a row and an element.
    void group(const ClaimSet& set, const QString& prefix, const QString& name, int code, Kind kind) {
        const bool zone = kind == Zone;
        if (!set.mixed.call.isEmpty())
            traceRow(kind, set.mixed, prefix, nullptr);
        // Printed before the test for a claim, so a counter still unworked appears in the report
        // with its name alone; it gets no QSO element.
        row(set.mixed, QStringLiteral("  ") + prefix, name, zone ? QString() : set.mixed.continent);
        if (set.mixed.call.isEmpty())
            return;
        element(set.mixed, code, zone);
        if (run_.selection.mixed)
            return;
        for (int b = kFirstBand; b <= kLastBand; ++b) {
            const Claim& c = set.band(b);
            if (run_.selection.band(b) && !c.call.isEmpty() && !sameQSO(c, set.mixed)) {
                traceRow(kind, c, prefix, ", Band = ");
                row(c, QString(), QString(), QString());
                element(c, code, zone);
            }
        }
        const double yearStart = MarathonProgressTableDefinitions::GetMarathonStartDate();
        for (int m = kFirstMode; m <= kLastMode; ++m) {
            const Claim& c = set.mode(m);
            if (!run_.selection.mode(m) || c.call.isEmpty() || sameQSO(c, set.mixed))
                continue;
            // Claim keeps its band without the unit, so "20" must become "20m" for the lookup. The
            // result is compared with kNoBand before it is used as an index into the set's bands.
            const int bandColumn = MarathonProgressTableDefinitions::MarathonBandIndex(c.band + QLatin1Char('m'), yearStart);
            if (bandColumn == kNoBand || sameQSO(c, set.band(bandColumn)))
                continue;
            traceRow(kind, c, prefix, zone ? ", Mode = " : ", mode = ");
            row(c, QString(), QString(), QString());
            element(c, code, zone);
        }
    }

    // The widths repeat those of the heading line in WriteMarathonReport, so a change to one needs
    // the same change in the other. Only the callbook's remark at the end has no width.
    void row(const Claim& c, const QString& prefix, const QString& name, const QString& continent) {
        CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
        QTextStream& out = file.stream();
        left(out, prefix, 20);
        left(out, name, 40);
        // Without a claim there is no QSO to describe, so the line ends after the name instead of
        // printing a date made from an unset begin.
        if (c.call.isEmpty()) {
            file.endLine();
            return;
        }
        const platform::ole::DateParts p = platform::ole::toParts(c.begin);
        left(out, QString::asprintf("%04d-%02d-%02d", p.year, p.month, p.day), 12);
        left(out, QString::asprintf("%02d%02d", p.hour, p.minute), 6);
        left(out, c.band + QLatin1Char('m'), 6);
        left(out, c.mode, 10);
        left(out, continent, 11);
        left(out, c.call, 16);
        left(out, c.confirmed, 12);
        left(out, RiskCharacter(c.risk), 16);
        // verifyShift 4 checks each claim listed and 1 only those not confirmed with "Y"; other
        // values check none. WriteMarathonReport tests the same two values for its notice.
        if (run_.verifyShift == 4 || (run_.verifyShift == 1 && c.confirmed != QLatin1String("Y")))
            out << verify(c.call);
        file.endLine();
    }

    void element(const Claim& c, int code, bool zone) {
        // A progress report has no entry, so group() can call this for each row without asking
        // which kind of run it is.
        if (!entry_)
            return;
        entry_->start(QStringLiteral("QSO"));
        entry_->field(QStringLiteral("CALL"), c.call);
        entry_->field(QStringLiteral("TIME"), xmlTime(c.begin));
        entry_->field(QStringLiteral("BAND"), c.band + QLatin1Char('m'));
        entry_->field(QStringLiteral("MODE"), c.mode);
        // The same number is written under a different name by kind: a zone as CQZ, a country or
        // region as DXCC.
        entry_->field(zone ? QStringLiteral("CQZ") : QStringLiteral("DXCC"), QString::number(code));
        entry_->end();
    }

    // The callbook's word on a callsign: "" when it was found, and after a
    // failure, which goes to the error log.
    QString verify(const QString& call) {
        // A failed lookup costs one remark, not the listing: an exception let through here would
        // leave the report and the entry half written.
        try {
            return verified(call);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("MarathonModule.VerifyCallsign"));
            return QString();
        }
    }

    // Tries the callsign as logged, then, if it has a "/" and was not found, its base callsign. An
    // error other than 1101 is reported as such at either step; 1101 is treated as not found.
    // "XX1XX/P" can thus need two lookups, which with callbook kind 0 and the default pause means
    // 8 seconds of waiting.
    QString verified(const QString& call) {
        CallbookVerifyLink& callbook = Link<CallbookVerifyLink>::current();
        if (!callbook.Enabled())
            return QString();
        frame_.setCaption(QStringLiteral("verifying ") + call);
        auto lookup = [&](const QString& c) {
            CallbookVerifyLink::Answer a = callbook.Lookup(c);
            if (Options::CallbookKind() == 0)
                platform::forms::doEventsWait(verifyPauseMs);
            frame_.progress(0, 1);
            // An answer without an error is not enough: it must be for the callsign asked about,
            // ignoring case and surrounding blanks. An answer for another callsign is handled as
            // not found.
            const bool matched = a.callsign.trimmed().toUpper() == c.toUpper();
            return std::pair{a, matched};
        };
        const auto [answer, matched] = lookup(call);
        if (answer.errorCode == 0 && matched)
            return QString();
        if (answer.errorCode != 0 && answer.errorCode != 1101)
            return QStringLiteral("callbook error: ") + answer.errorText;
        if (!call.contains(QLatin1Char('/')))
            return QStringLiteral("callbook: callsign not found");
        const auto [base, baseMatched] = lookup(Common::BaseCallsign(call).trimmed());
        if (base.errorCode == 0 && baseMatched)
            return QStringLiteral("callbook: callsign not found, base callsign found");
        if (base.errorCode == 0 || base.errorCode == 1101)
            return QStringLiteral("callbook: callsign not found, base callsign not found");
        return QStringLiteral("callbook error: ") + base.errorText;
    }

    Run& run_;
    // Not owned, and null for a progress report.
    Entry* entry_;
    CorvelModule::ReportRun& frame_;
};

// Needs the claimed figures from writeScore. It closes ENTRY but returns with DXMARATHON and
// ENTITIES open, ready for the listing's QSO elements.
void writeEntryHead(const Run& run, Entry& entry) {
    const MarathonSetup& setup = marathonSetup();
    entry.instruction(QStringLiteral("xml-stylesheet"), QStringLiteral("href=\"https://") + entryHost() +
                                                            QStringLiteral("/xml-styles/v1-2024.css\" type=\"text/css\""));
    // The claimed score is the plain sum of both counts: 150 entities and 35 zones claim 185.
    const int score = run.claimedEntities + run.claimedZones;
    // The year of the QSOs claimed: a year typed for this run (Ctrl) may
    // differ from the Marathon window's, which would date the claims wrongly.
    entry.root(QStringLiteral("DXMARATHON"), {{QStringLiteral("year"), QString::number(run.year)},
                                              {QStringLiteral("generated_on"), xmlTime(run.startUtc)},
                                              {QStringLiteral("claimed_score"), QString::number(score)},
                                              {QStringLiteral("claimed_entities"), QString::number(run.claimedEntities)},
                                              {QStringLiteral("claimed_zones"), QString::number(run.claimedZones)}});
    entry.start(QStringLiteral("ENTRY"));
    // The box numbers do not follow the order of the elements; the table below sets that order.
    // CLASS is taken from the run, so it agrees with the class printed in the report.
    auto info = [&](int box) { return setup.MarathonInfo[box].text(); };
    // The callsign and zone as plain fields, the rest as free texts.
    const std::tuple<const char*, QString, bool> fields[] = {
        {"CALL", info(0), false},    {"NAME", info(1), true},         {"EMAIL", info(7), true},
        {"CQZ", info(6), false},     {"CLUB", info(8), true},         {"CITY", info(2), true},
        {"STATE", info(3), true},    {"COUNTRY", info(4), true},      {"OVERLAY", info(12), true},
        {"CLASS", run.className, true}, {"CLASS_COMMENTS", info(11), true}};
    for (const auto& [name, value, escaped] : fields) {
        if (escaped)
            entry.escapedField(QString::fromLatin1(name), value);
        else
            entry.field(QString::fromLatin1(name), value);
    }
    entry.end();
    entry.start(QStringLiteral("ENTITIES"));
}

} // namespace

// Gives the heading and one line per reason that applies, or an empty text when nothing was left
// out, so a caller can append it without further tests.
QString LeftOutText(const Run& run) {
    const Run::LeftOut& out = run.leftOut;
    if (out.qsos == 0)
        return QString();
    const QString year = QString::number(run.year);
    QStringList lines{out.qsos == 1 ? QStringLiteral("1 QSO of ") + year + QStringLiteral(" was left out:")
                                    : QString::number(out.qsos) + QStringLiteral(" QSOs of ") + year +
                                          QStringLiteral(" were left out:")};
    // The reasons are composed before the count is looked at and thrown away when it is zero, so
    // they must be harmless to build from empty lists.
    const auto line = [&lines](int count, const QString& why) {
        if (count > 0)
            lines << QStringLiteral("   ") + QString::number(count) + QLatin1Char(' ') + why;
    };
    // A few of the values that failed, as logged.
    const auto some = [](const QStringList& values) {
        // At most three values are shown: five give the first three and ", ...", exactly three
        // give no dots.
        return QStringLiteral(" (") + values.mid(0, 3).join(QStringLiteral(", ")) +
               (values.size() > 3 ? QStringLiteral(", ...)") : QStringLiteral(")"));
    };
    const QString awardsTab = QStringLiteral(" on the Configuration window's Awards tab");
    line(out.noPropagation, QStringLiteral("without a propagation mode (PROP_MODE): they count only while "
                                           "\"Include no prop\" is checked") + awardsTab);
    line(out.propagation, QStringLiteral("with a propagation mode the Marathon does not count") + some(out.propagations));
    line(out.band, QStringLiteral("on a band the Marathon does not count in ") + year + some(out.bands));
    line(out.wazInvalid, QStringLiteral("marked invalid for WAZ (\"WAZ vfy\" is I)"));
    line(out.begin, QStringLiteral("without a begin date"));
    line(out.mode, QStringLiteral("in a mode that is neither phone, CW nor digital") + some(out.modes));
    line(out.myQTH, QStringLiteral("made from a myQTH that is not valid for the Marathon (its \"Valid for\" boxes on "
                                   "the main window's my QTHs tab)"));
    line(out.calls, QStringLiteral("with a callsign to be ignored, or maritime or aeronautical mobile"));
    line(out.awardFilter, QStringLiteral("outside the band or mode chosen on the award window's Marathon tab"));
    const QString watts = QString::number(run.selection.maxPower) + QStringLiteral(" watts");
    // The wording names where the power limit came from, the submission's class or the configured
    // option, so that the operator knows what to change.
    line(out.power, run.submission ? QStringLiteral("made with more than the ") + watts +
                                         QStringLiteral(" of the Marathon class")
                                   : QStringLiteral("made with more than the ") + watts +
                                         QStringLiteral(" of \"Max TX power\"") + awardsTab);
    // The selection likewise has three sources, and submission is tested first, so a submission is
    // described by its category even if awardWindow is also set.
    line(out.selection, run.submission    ? QStringLiteral("outside the submission's category")
                        : run.awardWindow ? QStringLiteral("outside the band and mode chosen on the award window's "
                                                           "Marathon tab")
                                          : QStringLiteral("on bands and in modes whose Marathon boxes are not checked "
                                                           "on the Configuration window's Bands & Modes tab, while "
                                                           "\"Mixed\" is not checked") +
                                                awardsTab);
    return lines.join(QStringLiteral("\r\n"));
}

// Runs on claims already gathered in the run. The order matters: old files are replaced before new
// ones are opened, the score is written before the entry's head that quotes it, and the head
// before the listing that fills it. True means everything was written; each false follows a dialog
// with the operator.
bool WriteMarathonReport(Run& run) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const QString year = QString::number(run.year);
    // Checked before any file is touched, so a run with nothing to report leaves an earlier report
    // and entry as they were.
    if (!run.conformingQSOFound) {
        QString text = run.filterText.isEmpty()
                           ? QStringLiteral("There are no logged QSOs in ") + year +
                                 QStringLiteral(" that conform to current settings and Marathon rules")
                           : QStringLiteral("There are no logged QSOs in ") + year +
                                 QStringLiteral(" that match the filter \r\n\r\n") + run.filterText +
                                 QStringLiteral("\r\n\r\nthat conform to current settings and Marathon rules");
        // Which rules and options left the year's QSOs out.
        if (const QString why = LeftOutText(run); !why.isEmpty())
            text += QStringLiteral("\r\n\r\n") + why;
        dialogs.msgBox(text, platform::vbOKOnly, QStringLiteral("CQ DX Marathon Progress Report"));
        Common::DebugLog(QStringLiteral("MarathonModule.GenerateMarathonProgressReport: complete (no conforming QSOs"));
        return false;
    }
    const bool append = CorvelModule::GetReportAppendFlag();
    // When appending, the existing report must be kept, so it is not deleted. The entry further
    // down is replaced in either case.
    if (!append && !replaceFile(run.reportFilename, false)) {
        Common::DebugLog(QStringLiteral("MarathonModule.GenerateMarathonProgressReport: complete (Report AbortCreation = true)"));
        return false;
    }
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    if (!CorvelModule::OpenReportFile(run.reportFilename)) {
        // OpenReportFile tells only that it failed, so the file is opened once more just to learn
        // the system's reason. Append mode keeps this attempt from truncating whatever is there.
        QFile probe(run.reportFilename);
        probe.open(QIODevice::WriteOnly | QIODevice::Append);
        tellCannotCreate(run.reportFilename, probe.errorString());
        return false;
    }
    const CorvelModule::ReportFileCloser closer;
    // Stays null for a progress report, and that null is what the later steps test. On an early
    // return the QFile inside closes itself when the entry is destroyed.
    std::unique_ptr<Entry> entry;
    if (run.submission) {
        if (!replaceFile(run.submissionFilename, true)) {
            Common::DebugLog(
                QStringLiteral("MarathonModule.GenerateMarathonProgressReport: complete (Submission AbortCreation = true)"));
            return false;
        }
        entry = std::make_unique<Entry>();
        if (!entry->open(run.submissionFilename)) {
            tellCannotCreate(run.submissionFilename, entry->errorString());
            return false;
        }
    }
    file.writeLine(Options::MyCallsign().toUpper() + QLatin1Char(' ') + run.title + QStringLiteral(" Report ") +
                   CorvelModule::ReportDateFormat(run.reportDate, QString()));
    file.writeLine(QString());
    if (run.year == 2006) {
        file.writeLine(QStringLiteral("Year: 2006 (no 60m or WARC band QSOs)"));
        file.writeLine(QString());
    } else {
        file.writeLine(QStringLiteral("Year: ") + year);
    }
    if (run.submission) {
        file.writeLine(QStringLiteral("Class: ") + run.className);
        file.writeLine(QStringLiteral("Category: ") + run.category);
    }
    // A maxPower of -1 stands for no limit and must not be printed as a number of watts.
    file.writeLine(run.selection.maxPower == -1
                       ? QStringLiteral("Maximum Transmit Power: unlimited")
                       : QStringLiteral("Maximum Transmit Power: ") + QString::number(run.selection.maxPower) +
                             QStringLiteral(" watts"));
    file.writeLine(run.filterText.isEmpty() ? QStringLiteral("Filter: none") : QStringLiteral("Filter: ") + run.filterText);
    for (int i = 0; i < 3; ++i)
        file.writeLine(QString());
    writeScore(run);
    if (run.selection.mixed)
        writeMixedAnalysis(run);
    writeRiskTable(run);
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("QSOs"));
    file.writeLine(QString());
    QTextStream& out = file.stream();
    left(out, QStringLiteral("  Prefix"), 20);
    left(out, QStringLiteral("Name"), 40);
    left(out, QStringLiteral("Date"), 12);
    left(out, QStringLiteral("Time"), 6);
    left(out, QStringLiteral("Band"), 6);
    left(out, QStringLiteral("Mode"), 10);
    left(out, QStringLiteral("Continent"), 11);
    left(out, QStringLiteral("Call"), 16);
    left(out, QStringLiteral("Confirmed"), 12);
    left(out, QStringLiteral("Risk"), 16);
    file.endLine();
    const bool verifying = run.verifyShift == 1 || run.verifyShift == 4;
    // Said once above the rows, because with the callbook disabled verified() returns an empty
    // remark, the same as for a callsign that was found.
    if (verifying && !Link<CallbookVerifyLink>::current().Enabled())
        file.writeLine(QStringLiteral("(callsigns not verified: no callbook is enabled)"));
    if (run.submission && Common::GetDebug()) {
        Common::WriteErrorLog(QStringLiteral("   Claimed Entities = ") + QString::number(run.claimedEntities));
        Common::WriteErrorLog(QStringLiteral("   ClaimedZones     = ") + QString::number(run.claimedZones));
        Common::WriteErrorLog(QStringLiteral("   ClaimedScore     = ") +
                              QString::number(run.claimedEntities + run.claimedZones));
    }
    // Placed after writeScore, which sets the claimed figures, and before the listing, whose first
    // QSO elements belong inside the ENTITIES opened here.
    if (entry)
        writeEntryHead(run, *entry);
    {
        // The report's frame as the scan left it, still without Abort: the
        // run cannot be stopped.
        CorvelModule::ReportRun frame(run.scanCaption,
                                      run.submission ? QStringLiteral("Progress of Marathon Submission generation")
                                                     : QStringLiteral("Progress of Marathon Progress Report generation"),
                                      false);
        // A temporary, gone at the end of the statement and so before the frame and the entry it
        // refers to.
        Listing(run, entry.get(), frame).write();
    }
    if (entry) {
        // Closes what the listing and the head left open, innermost first; ENTRY and ENTITIES were
        // closed earlier.
        entry->end(); // ZONES
        entry->end(); // DXMARATHON
        entry->close();
    }
    CorvelModule::AppendSeparator();
    file.close();
    return true;
}

} // namespace marathonreport

} // namespace MarathonModule
