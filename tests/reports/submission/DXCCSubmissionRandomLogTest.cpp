// The selection over a random log of 3,000 QSOs against a plain rendering of
// its walks: each entity's QSOs opened from the display with the entity's
// filter and the walk's sort, every pass walking them from the first with
// eligibility and slots read afresh at each QSO, the marks kept in memory.
#include "awards/ProgressLog.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "reports/submission/DXCCSubmissionRules.h"
#include "reports/submission/DXCCSubmissionSelection.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRandomGenerator>

#include <array>
#include <map>
#include <vector>

namespace {

using CorvelModule::DXCCSelectionOptions;

// A kind is the item index of its letter, so qso[kind] reads the letter a walk is concerned with.
constexpr int randomLogCard = Item::QSL_Rcvd;
constexpr int randomLogLoTW = Item::APP_Varnoke_LotW_QSL_RCVD;

// ---- the walks as written out, one QSO at a time ----

struct RandomLogWalk {
    // Held by reference: the options must outlive the walk.
    const DXCCSelectionOptions& options;
    // Indexed by slot number. Only 3 to 16 and 19 are loaded from the progress row; the others
    // stay empty strings.
    std::array<QString, 20> slotStatus;
    // True once the entity itself needs no further QSO: a slot is verified, an earlier submission
    // counts for it, or a QSO has been marked in this run. The singleton and entity walks behave
    // differently after that.
    bool covered = false;

    // The range check lets a negative index, meaning no slot, come out as untracked instead of
    // reading outside the array.
    bool tracked(int slot) const { return slot >= 0 && slot < 20 && options.tracked[static_cast<size_t>(slot)]; }
    // A slot is closed by S or V alone. Empty, W and C all leave it open, and an untracked slot is
    // never open.
    bool open(int slot) const {
        return tracked(slot) && slotStatus[static_cast<size_t>(slot)] != QLatin1String("S") &&
               slotStatus[static_cast<size_t>(slot)] != QLatin1String("V");
    }
    static bool slotLetter(const QString& letter) {
        return letter == QLatin1String("Y") || letter == QLatin1String("E") || letter == QLatin1String("B") ||
               letter == QLatin1String("M");
    }
    bool kindTicked(int kind) const { return kind == randomLogCard ? options.cards : options.lotw; }
    void setS(int slot) { slotStatus[static_cast<size_t>(slot)] = QStringLiteral("S"); }

    // The old card letter has to be saved before S overwrites it: a card at E ends as S with E
    // saved. A LoTW letter is replaced without a saved copy. Either way the entity is covered from
    // here on.
    void markQSO(QSORecord& qso, int kind) {
        if (kind == randomLogCard) {
            qso[Item::APP_Varnoke_QSL_Rcvd_Save] = qso[Item::QSL_Rcvd];
            qso[Item::QSL_Rcvd] = QStringLiteral("S");
        } else {
            qso[Item::APP_Varnoke_LotW_QSL_RCVD] = QStringLiteral("S");
        }
        covered = true;
    }

    // QSOs already at S from an earlier submission claim their slots first, so that no later pass
    // submits a second QSO for them. V is stronger and is not overwritten. Tracking is not asked
    // here, and the entity counts as covered only if such a QSO has both a band and a mode slot.
    void prePass(std::vector<QSORecord>& qsos) {
        for (QSORecord& qso : qsos) {
            if (!CorvelModule::ValidForSubmission(qso))
                continue;
            if (qso[Item::QSL_Rcvd] != QLatin1String("S") && qso[Item::APP_Varnoke_LotW_QSL_RCVD] != QLatin1String("S"))
                continue;
            const int mode = CorvelModule::ARRLSubmissionModeIndex(qso, true);
            if (mode >= 0 && slotStatus[static_cast<size_t>(mode)] != QLatin1String("V"))
                setS(mode);
            const int band = CorvelModule::ARRLSubmissionBandIndex(qso);
            if (band >= 0 && slotStatus[static_cast<size_t>(band)] != QLatin1String("V"))
                setS(band);
            if (mode >= 0 && band >= 0)
                covered = true;
        }
    }

    // The two flags are outputs and mean something only when the result is true; an early return
    // can leave them at the values of the previous QSO. A card qualifies with Y, E, B or M, LoTW
    // with Y alone, and both the band and the mode slot must be open.
    bool idealCandidate(const QSORecord& qso, bool& cardEligible, bool& lotwEligible) const {
        if (!CorvelModule::ValidForSubmission(qso))
            return false;
        cardEligible = slotLetter(qso[Item::QSL_Rcvd]) && options.cards;
        lotwEligible = qso[Item::APP_Varnoke_LotW_QSL_RCVD] == QLatin1String("Y") && options.lotw;
        if (!cardEligible && !lotwEligible)
            return false;
        const int band = CorvelModule::ARRLSubmissionBandIndex(qso);
        const int mode = CorvelModule::ARRLSubmissionModeIndex(qso, true);
        return band >= 0 && mode >= 0 && open(band) && open(mode);
    }

    // Takes QSOs that fill two open slots at once where at least one of the slots has no other
    // candidate. The first loop counts the candidates of each slot, the second takes them in walk
    // order.
    void idealDoubletons(std::vector<QSORecord>& qsos) {
        std::array<int, 20> counts{};
        bool card = false, lotw = false;
        for (const QSORecord& qso : qsos) {
            if (idealCandidate(qso, card, lotw)) {
                ++counts[static_cast<size_t>(CorvelModule::ARRLSubmissionModeIndex(qso, true))];
                ++counts[static_cast<size_t>(CorvelModule::ARRLSubmissionBandIndex(qso))];
            }
        }
        for (QSORecord& qso : qsos) {
            // Asked again because slots close during this loop while the counts stay fixed. Say A
            // is on 40M in CW and B on 40M in another mode: 40M counts 2, each mode 1. A takes 40M
            // and CW, then B fails here because 40M is closed, and its mode is left to the
            // singleton walk.
            if (!idealCandidate(qso, card, lotw))
                continue;
            const int band = CorvelModule::ARRLSubmissionBandIndex(qso);
            const int mode = CorvelModule::ARRLSubmissionModeIndex(qso, true);
            if (counts[static_cast<size_t>(mode)] != 1 && counts[static_cast<size_t>(band)] != 1)
                continue;
            setS(band);
            setS(mode);
            int kind = card ? randomLogCard : randomLogLoTW;
            // The preference matters only when both confirmations qualify. Otherwise the one that
            // does is used, whatever the priority says.
            if (card && lotw)
                kind = options.priority == 0 ? randomLogCard : randomLogLoTW;
            markQSO(qso, kind);
        }
    }

    // Takes the first QSO in walk order that still finds both its slots open, so the sort decides
    // between equal candidates. Each take closes two slots for the rest of the walk and for the
    // passes after it.
    void doubletons(std::vector<QSORecord>& qsos, int kind) {
        for (QSORecord& qso : qsos) {
            if (!CorvelModule::ValidForSubmission(qso) || !slotLetter(qso[kind]))
                continue;
            const int band = CorvelModule::ARRLSubmissionBandIndex(qso);
            const int mode = CorvelModule::ARRLSubmissionModeIndex(qso, true);
            if (band < 0 || mode < 0 || !open(band) || !open(mode))
                continue;
            setS(band);
            setS(mode);
            markQSO(qso, kind);
        }
    }

    void singletons(std::vector<QSORecord>& qsos, int kind) {
        for (QSORecord& qso : qsos) {
            if (!CorvelModule::ValidForSubmission(qso) || !slotLetter(qso[kind]))
                continue;
            const int band = CorvelModule::ARRLSubmissionBandIndex(qso);
            const int mode = CorvelModule::ARRLSubmissionModeIndex(qso, true);
            // One tracked slot is enough here. A QSO on a tracked band whose mode is unticked
            // never passes the doubleton walks, since an untracked slot is not open, so its band
            // can only be claimed in this pass.
            const bool bandCounts = band >= 0 && tracked(band);
            const bool modeCounts = mode >= 0 && tracked(mode);
            if (!bandCounts && !modeCounts)
                continue;
            bool take = false;
            // Once the entity is covered, a QSO must fill an open slot to be worth submitting.
            if (covered) {
                if (bandCounts && open(band)) {
                    setS(band);
                    take = true;
                }
                if (modeCounts && open(mode)) {
                    setS(mode);
                    take = true;
                }
            } else {
                // With the entity uncovered, the first eligible QSO is taken even if its slots are
                // not open. For example, the progress row may show S for 20M while no QSO carries
                // an S: a 20M QSO at Y is still taken, and covers the entity.
                if (bandCounts && slotStatus[static_cast<size_t>(band)] != QLatin1String("V"))
                    setS(band);
                if (modeCounts && slotStatus[static_cast<size_t>(mode)] != QLatin1String("V"))
                    setS(mode);
                take = true;
            }
            if (take)
                markQSO(qso, kind);
        }
    }

    // The last resort, for an entity that no earlier pass has covered. Only a plain Y will do, and
    // the slots need not be tracked, which lets in QSOs that the singleton walk turned down. The
    // first take sets covered, so at most one QSO is marked here over both kinds.
    void entities(std::vector<QSORecord>& qsos, int kind) {
        for (QSORecord& qso : qsos) {
            if (!CorvelModule::ValidForSubmission(qso) || qso[kind] != QLatin1String("Y"))
                continue;
            const int band = CorvelModule::ARRLSubmissionBandIndex(qso);
            const int mode = CorvelModule::ARRLSubmissionModeIndex(qso, false);
            if (band < 0 || mode < 0 || covered)
                continue;
            if (tracked(band) && slotStatus[static_cast<size_t>(band)] != QLatin1String("V"))
                setS(band);
            if (tracked(mode) && slotStatus[static_cast<size_t>(mode)] != QLatin1String("V"))
                setS(mode);
            markQSO(qso, kind);
        }
    }

    void run(std::vector<QSORecord>& qsos) {
        covered = false;
        // Only a verified slot covers the entity at the start. An S in the progress row closes its
        // slot but does not cover.
        for (int slot : {19, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
            if (slotStatus[static_cast<size_t>(slot)] == QLatin1String("V"))
                covered = true;
        // The order of the passes is part of the result: slots already submitted are claimed
        // first, then QSOs worth two slots, then those worth one, and the bare entity last. Each
        // pass works with the slots and the covered flag that the earlier ones left.
        prePass(qsos);
        idealDoubletons(qsos);
        // The preferred kind goes through a whole pass before the other kind starts it, but both
        // kinds finish doubletons before either begins singletons. A kind that is not ticked is
        // skipped without changing the order.
        const std::array<int, 2> kinds = options.priority == 0 ? std::array<int, 2>{randomLogCard, randomLogLoTW}
                                                               : std::array<int, 2>{randomLogLoTW, randomLogCard};
        for (int kind : kinds)
            if (kindTicked(kind))
                doubletons(qsos, kind);
        for (int kind : kinds)
            if (kindTicked(kind))
                singletons(qsos, kind);
        for (int kind : kinds)
            if (kindTicked(kind))
                entities(qsos, kind);
    }
};

// The letters every QSO should end with (card, saved card, LoTW), by callsign.
QHash<QString, QString> randomLogExpectedLetters(const DXCCSelectionOptions& options) {
    // Nothing is written to the database: the QSOs are copied to memory and marked there. QSOs
    // outside the display, or of entities passed over, get no entry, and the caller keeps their
    // stored letters.
    QHash<QString, QString> letters;
    dao::Recordset byPrefix = CorvelModule::GetProgressRecordset().clone();
    // Sort and filter are set on clones and take effect in the recordset opened from them, so the
    // module's own recordsets keep their order and contents.
    byPrefix.setSort(QStringLiteral("Prefix"));
    dao::Recordset entities = byPrefix.openRecordset();
    for (; !entities.eof(); entities.moveNext()) {
        if (!entities.value(QStringLiteral("Valid")).toBool() && !options.submitDeleted)
            continue;
        dao::Recordset display = CorvelModule::LogDisplayRecordset().clone();
        display.setFilter(QStringLiteral("DXCCID='") + entities.value(QStringLiteral("CountryCode")).toString() +
                          QLatin1Char('\''));
        display.setSort(options.lotwOrder ? QStringLiteral("APP_Varnoke_LotW_QSLRDATE, Call")
                                          : QStringLiteral("QSO_Begin DESC, Call"));
        dao::Recordset rows = display.openRecordset();
        std::vector<QSORecord> qsos;
        for (; !rows.eof(); rows.moveNext())
            qsos.push_back(QSORecord::fromRow(rows));
        if (qsos.empty())
            continue;
        RandomLogWalk walk{options, {}, false};
        // The field number in the progress row is the slot number.
        for (int slot : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19})
            walk.slotStatus[static_cast<size_t>(slot)] = entities.value(slot).toString();
        walk.run(qsos);
        for (const QSORecord& qso : qsos)
            letters.insert(qso[Item::Call], qso[Item::QSL_Rcvd] + QLatin1Char('/') +
                                                qso[Item::APP_Varnoke_QSL_Rcvd_Save] + QLatin1Char('/') +
                                                qso[Item::APP_Varnoke_LotW_QSL_RCVD]);
    }
    return letters;
}

// Reads the whole table and not just the display, in the same form as the expected letters, so
// that a mark on a QSO outside the display shows up as a difference.
QHash<QString, QString> randomLogStoredLetters(dao::Database& db) {
    QHash<QString, QString> letters;
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    for (; !rs.eof(); rs.moveNext()) {
        const QSORecord qso = QSORecord::fromRow(rs);
        letters.insert(qso[Item::Call], qso[Item::QSL_Rcvd] + QLatin1Char('/') +
                                            qso[Item::APP_Varnoke_QSL_Rcvd_Save] + QLatin1Char('/') +
                                            qso[Item::APP_Varnoke_LotW_QSL_RCVD]);
    }
    return letters;
}

class DXCCSubmissionRandomLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    }
    void TearDown() override {
        if (CorvelModule::LogDisplayRecordset().isOpen())
            CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    }

    // Twelve entities (one deleted, one without QSOs), their progress rows
    // partly verified, and 3,000 QSOs with every letter the walks look at.
    // Callsigns are unique, so that the walks' orders are total.
    void makeRandomLog(quint32 seed, const QString& name) {
        // A given seed always yields the same log, so a failure can be repeated. Any draw added or
        // removed below changes everything drawn after it.
        QRandomGenerator random(seed);
        db = testsupport::makeProgressLog(
            dir.file(name), {{"1", "VE"},   {"100", "LU"}, {"110", "KH6"}, {"150", "VK"},  {"230", "DL"},
                             {"291", "K"},  {"339", "JA"}, {"6", "KL7"},   {"223", "G"},   {"227", "F"},
                             {"248", "I"},  {"281", "EA"}, {"21", "EA6"},  {"29", "EA8"},  {"40", "SV"},
                             {"45", "SV9"}, {"52", "ES"},  {"54", "UA"},   {"61", "R1FJ"}, {"70", "CM"},
                             {"74", "YS"},  {"75", "4L"},  {"79", "FG"},   {"80", "HR"}});
        // Repeating a choice raises its odds: with two CW among the nine modes, CW comes up twice
        // as often as SSB. The list must not be empty.
        auto pick = [&random](std::initializer_list<const char*> choices) {
            return QString::fromLatin1(*(choices.begin() + random.bounded(static_cast<int>(choices.size()))));
        };
        {
            dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
            for (; !progress.eof(); progress.moveNext()) {
                progress.edit();
                if (progress.value(0).toString() == QLatin1String("150"))
                    progress.setValue(2, false);
                // An S is drawn here without regard to the QSOs, so some entities have a closed
                // slot that no QSO accounts for. Of the other draws, seven in ten leave the slot
                // empty.
                for (int slot : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19})
                    progress.setValue(slot, random.bounded(40) == 0 ? QStringLiteral("S")
                                            : pick({"", "", "", "", "", "", "", "W", "C", "V"}));
                progress.update();
            }
        }
        dao::WriteBatch batch(db);
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        // Entities of a few QSOs as well as of many: the codes are picked
        // from the head of the list more often.
        static const char* const codes[] = {"1",  "100", "110", "150", "230", "291", "339", "6",  "223",
                                            "227", "248", "281", "21",  "29",  "40",  "45",  "52", "54",
                                            "61",  "70",  "74",  "75",  "79",  "80",  "0",   "999"};
        for (int n = 0; n < 3000; ++n) {
            rs.addNew();
            // The hour comes out as 00, 06 or 12, so QSOs of one entity can share a begin time and
            // the callsign then decides their order.
            const QDate day = QDate(1940, 1, 1).addDays(random.bounded(31000));
            const QString begin = day.toString(QStringLiteral("yyyy-MM-dd")) +
                                  QStringLiteral(" %1:00:00").arg(random.bounded(3) * 6, 2, 10, QLatin1Char('0'));
            // The lower of two draws favours the head of the code list: the first code gets 51 of
            // 676 pairs, about 226 QSOs, the last one 1 of 676, about 4. The codes 0 and 999 have
            // no progress row, so their QSOs must stay as they are.
            const std::pair<const char*, QString> items[] = {
                {"Call", QStringLiteral("Q%1").arg(n, 4, 10, QLatin1Char('0'))},
                {"DXCCID", QString::fromLatin1(codes[std::min(random.bounded(26), random.bounded(26))])},
                {"Band", pick({"160M", "80M", "40M", "30M", "20M", "20M", "17M", "15M", "12M", "10M", "6m", "2M",
                               "60M"})},
                {"Mode", pick({"CW", "CW", "SSB", "USB", "FM", "RTTY", "FT8", "OLIVIA", "CWX"})},
                {"QSO_Begin", begin},
                {"QSL_Rcvd", random.bounded(80) == 0
                                 ? QStringLiteral("S")
                                 : pick({"", "", "", "", "Y", "N", "R", "R", "E", "B", "M", "I", "V", "y", "s"})},
                {"APP_Varnoke_LotW_QSL_RCVD", random.bounded(80) == 0
                                                  ? QStringLiteral("S")
                                                  : pick({"", "", "", "", "", "Y", "N", "I", "V"})},
                {"APP_Varnoke_LotW_QSLRDATE",
                 random.bounded(3) == 0 ? QString()
                                        : QDate(2004, 1, 1).addDays(random.bounded(7000)).toString(
                                              QStringLiteral("yyyy-MM-dd"))},
                {"TX_Power", pick({"100", "5", ""})},
                {"PROP_MODE", pick({"", "", "", "", "", "", "", "", "SAT", "TR"})},
            };
            // An empty pick leaves the field unset in the new row instead of storing an empty
            // text.
            for (const auto& [field, value] : items)
                if (!value.isEmpty())
                    rs.setValue(QString::fromLatin1(field), value);
            rs.update();
        }
        rs.close();
        batch.end();
        // The display leaves some QSOs out.
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        // Drops every callsign ending in 7, 300 of the 3,000. They stay in the table and must come
        // through the run unmarked.
        all.setFilter(QStringLiteral("Call NOT LIKE '*7'"));
        CorvelModule::LogDisplayRecordset() = all.openRecordset();
    }

    testsupport::TempDir dir;
    dao::Database db;
};

TEST_F(DXCCSubmissionRandomLogTest, SelectionEqualsTheWalksWrittenOut) {
    // The mode table is shared by the whole process, so it is reset before the two modes are
    // entered and once more at the end of the test.
    CorvelModule::ResetModeTableState();
    CorvelModule::InitializeMode(QStringLiteral("FT8"), false, QStringLiteral("DXCC_DIGI"));
    CorvelModule::InitializeMode(QStringLiteral("CWX"), false, QStringLiteral("DXCC_CW"));
    struct Case {
        const char* name;
        bool cards, lotw;
        int priority;
        bool submitDeleted, lotwOrder;
        // Slots from 3 to 16 to leave unticked; an empty list tracks them all.
        std::vector<int> untracked;
        bool qrp;
    };
    const Case cases[] = {
        {"both kinds, cards preferred", true, true, 0, true, false, {}, false},
        {"both kinds, LoTW preferred, some slots untracked", true, true, 1, false, false, {4, 12, 16}, false},
        {"cards only, QRP", true, false, 0, true, false, {}, true},
        {"LoTW only, by LoTW date", false, true, 0, true, true, {7, 15}, false},
    };
    quint32 seed = 20261228;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new seed gives each case its own log, and through the file name its own database file.
        ++seed;
        makeRandomLog(seed, QStringLiteral("random%1.mdb").arg(seed));
        // The QRP choice is not a member of the options passed in. It goes to the option store,
        // and has to be there before either side judges a QSO.
        Options::SetDXCCQRPCheck(c.qrp);
        DXCCSelectionOptions options;
        options.cards = c.cards;
        options.lotw = c.lotw;
        options.priority = c.priority;
        options.submitDeleted = c.submitDeleted;
        options.lotwOrder = c.lotwOrder;
        for (int slot = 3; slot <= 16; ++slot)
            options.tracked[static_cast<size_t>(slot)] =
                std::find(c.untracked.begin(), c.untracked.end(), slot) == c.untracked.end();

        // Starts from the stored letters of all QSOs, so those that the walks never reach are
        // expected to stay unchanged.
        QHash<QString, QString> expected = randomLogStoredLetters(db);
        const QHash<QString, QString> before = expected;
        // Must come before GenerateARRLSubmission: the walks read the letters from the same table
        // that the selection then marks.
        const QHash<QString, QString> walked = randomLogExpectedLetters(options);
        for (auto it = walked.begin(); it != walked.end(); ++it)
            expected[it.key()] = it.value();
        int marked = 0;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            marked += it.value() != before.value(it.key());
        // Without this, a log that offers nothing to submit would let the comparison pass while
        // testing nothing.
        EXPECT_GT(marked, 30) << "the log gives the walks something to take";

        CorvelModule::GenerateARRLSubmission(options);
        const QHash<QString, QString> stored = randomLogStoredLetters(db);
        // Sorted, so that a difference names its QSOs in order.
        const std::map<QString, QString> want(expected.keyValueBegin(), expected.keyValueEnd());
        const std::map<QString, QString> got(stored.keyValueBegin(), stored.keyValueEnd());
        int differences = 0;
        for (const auto& [call, letters] : want) {
            const QString actual = got.count(call) ? got.at(call) : QStringLiteral("<missing>");
            // The counter rises only on a mismatch, because the second condition is evaluated only
            // then. With 25 differences, ten are printed and the check below reports 25.
            if (actual != letters && ++differences <= 10)
                ADD_FAILURE() << call.toStdString() << ": expected " << letters.toStdString() << ", stored "
                              << actual.toStdString();
        }
        EXPECT_EQ(differences, 0);
        // The recordsets are closed before the database handle is dropped, and all of it before
        // the next case builds its log.
        CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        db = dao::Database();
    }
    // Mismatches are reported without ending the test, so these shared settings are put back after
    // a failed comparison too.
    Options::SetDXCCQRPCheck(false);
    CorvelModule::ResetModeTableState();
}

} // namespace
