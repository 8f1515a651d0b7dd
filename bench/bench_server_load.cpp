// The command server under load, on the main window started offscreen on a
// generated log (empty by default): at the same time, 50 clients connect to
// the network service at once, others send their message split, slowly,
// padded to 32,000 bytes or with bytes 128-255, a stream of 100 messages one
// after the other, and misbehaving clients send a message cut short, nothing
// at all, 40,000 bytes (whose parameters end beyond the 32,767 characters a
// message's fields are read within: "log" is queued without them and logs
// nothing), 70,000 bytes or garbage; a sibling sends a storm of 20
// "searchcallbook" commands against a callbook service that answers after
// 300 ms, sending again what the full queue refuses; and the entity-lookup
// sibling the searches and QSOs talk to refuses some executes, holds one
// unanswered and then dies in the middle of one. Every refused connection is
// tried again.
//
// It checks that every valid message the service took in was queued once
// and logged once, that of the malformed ones only the 40,000-byte one was
// queued, that the QSO with bytes
// 128-255 kept them, and that each search ended "S"; and prints the time it
// took and the program's CPU time. The command queue is read from the
// diagnostic log, which is on throughout.
//
// BENCH_VERBOSE set writes what the checks found amiss and the messages shown
// to stderr; BENCH_KEEP_LOG names a file for the diagnostic log. Usage:
//   bench_server_load [sizes, default 0] [cache folder]
#include "BenchGoals.h"
#include "ProgramBench.h"
#include "RemoteLogging.h"
#include "support/FakeDdePeer.h"
#include "support/ServicePort.h"
#include "support/FakeHttpService.h"
#include "support/ProcessFolders.h"
#include "support/SiblingPeers.h"

#include "common/Options.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/tcp/TCPServer.h"

#include <QApplication>
#include <QStringList>
#include <QRegularExpression>
#include <QTcpServer>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const char* const kTag = "load";
const QString kTopic = QStringLiteral("Varnoke|DDEServer");
constexpr int kConcurrent = 50;
constexpr int kStream = 100;
// The valid messages: 0-49 at once, then split, slow, padded, high bytes,
// then the stream.
constexpr int kSplit = kConcurrent, kSlow = kConcurrent + 1, kPadded = kConcurrent + 2, kHigh = kConcurrent + 3;
constexpr int kFirstStream = kConcurrent + 4;
constexpr int kValid = kFirstStream + kStream;
const QByteArray kHighName("\xC4\xE9\xF1\xFC\xDF", 5);

bool verbose() { return qEnvironmentVariableIsSet("BENCH_VERBOSE"); }

QByteArray validMessage(int i) {
    QByteArray record = remotelog::benchRecord(kTag, i);
    if (i == kHigh)
        record.insert(record.size() - 5, "<name:5>" + kHighName);
    if (i == kPadded)
        record += QByteArray(32000 - 60 - record.size(), ' ');
    return remotelog::logMessage(record);
}

// How long a client waits for the service to end its connection. The
// program's event thread may be held for seconds at a time (a sibling that
// holds a command costs ten), longer under the sanitizers on a loaded machine.
constexpr int kAnswerWaitMs = 45000;

struct Client {
    std::atomic<int> taken{0}, refused{0}, lost{0}, malformedTaken{0};
    // Valid messages whose connection the service did not end in time: not
    // sent again (the service may have read them), judged by the log.
    std::mutex mutex;
    QStringList unanswered;
};

// Sends until the service takes the pieces; counts what happened.
void deliverPieces(Client& c, quint16 port, const std::vector<remotelog::Piece>& pieces, bool halfClose,
                   bool valid, const QString& what) {
    for (int attempt = 0; attempt < 100000; ++attempt) {
        remotelog::Answer answer;
        const remotelog::Outcome o = remotelog::sendPieces(port, pieces, halfClose, kAnswerWaitMs, &answer);
        if (o == remotelog::Outcome::Taken) {
            ++(valid ? c.taken : c.malformedTaken);
            return;
        }
        if (o == remotelog::Outcome::NoAnswer) {
            if (verbose()) {
                std::fprintf(stderr, "%s %s: no answer on attempt %d after %lld ms, errno %d (%s), client port %u\n",
                             qPrintable(QDateTime::currentDateTimeUtc().toString(QStringLiteral("hh:mm:ss.zzz"))),
                             qPrintable(what), attempt + 1, static_cast<long long>(answer.waitedMs), answer.error,
                             std::strerror(answer.error), answer.localPort);
            }
            if (valid) {
                const std::lock_guard<std::mutex> lock(c.mutex);
                c.unanswered << what;
                return;
            }
            break;
        }
        ++c.refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ++c.lost;
}

struct Check {
    bool ok = true;
    void expect(bool condition, const QString& what) {
        std::printf("  %s  %s\n", condition ? "ok    " : "FAILED", qPrintable(what));
        ok = ok && condition;
    }
};

} // namespace

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    // The program sees no arguments (it would take them for a log to open).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {0}, 1);
    const QString databases = programbench::prepareProgramFolder(folders.home());
    programbench::BenchOperator operatorAnswers;
    bool allOk = true;

    // The callbook: QRZ XML answering every lookup after 300 ms.
    FakeHttpService callbookService([](const FakeHttpService::Request& r) {
        if (r.query.hasQueryItem(QStringLiteral("username")))
            return FakeHttpService::Reply{200, "<QRZDatabase><Session><Key>loadkey</Key></Session></QRZDatabase>"};
        const QByteArray call = r.query.queryItemValue(QStringLiteral("callsign")).toLatin1();
        return FakeHttpService::Reply{
            200,
            "<QRZDatabase><Callsign><call>" + call + "</call><fname>ANN</fname><name>LEE</name><addr2>TOWN</addr2>"
            "<country>United States</country><geoloc>user</geoloc></Callsign>"
            "<Session><Key>loadkey</Key></Session></QRZDatabase>",
            300};
    });
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QStringLiteral("QRZXMLBaseURL"),
                        callbookService.baseURL());
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Callbook"), QStringLiteral("CallbookKind"),
                        QStringLiteral("4"));
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Callbook"), QStringLiteral("QRZUsername"),
                        QStringLiteral("K1XX"));

    for (const int n : given.sizes) {
        programbench::installLog(given.cache, databases, n);
        const quint16 port = testsupport::unusedServicePort();
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QString::number(port - 1));
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("WinsockRegistered"),
                            QStringLiteral("-1"));
        auto quindle = SiblingPeers::start(SiblingPeers::Sibling::Quindle);
        programbench::startMain();
        programbench::runUntil([] { return tcpServer().TCPServerWinsock.state() == 2; }, 10000);
        programbench::runUntil([] { return false; }, 500);
        Options::SetQRZPassword(QStringLiteral("load-secret"));
        const bool quindleLinked = DDEClientModule::ServerConnected(DDEClientModule::kQuindle);
        const qint64 logStart = QFileInfo(Common::ErrorLogPathname()).size();
        Common::SetDebug(true);

        QElapsedTimer wall;
        wall.start();
        const double cpu0 = programbench::threadCpuMs();
        Client client;
        std::vector<std::thread> threads;
        // Fifty clients at the same moment.
        for (int i = 0; i < kConcurrent; ++i)
            threads.emplace_back(
                [&, i] { deliverPieces(client, port, {{validMessage(i), 0}}, false, true, remotelog::benchNote(kTag, i)); });
        // Split in three pieces with pauses shorter than the service's quiet limit.
        threads.emplace_back([&] {
            const QByteArray m = validMessage(kSplit);
            deliverPieces(client, port, {{m.left(20), 300}, {m.mid(20, 40), 300}, {m.mid(60), 0}}, false, true,
                          remotelog::benchNote(kTag, kSplit));
        });
        // Slowly, a few bytes every 10 ms.
        threads.emplace_back([&] {
            const QByteArray m = validMessage(kSlow);
            std::vector<remotelog::Piece> pieces;
            for (qsizetype at = 0; at < m.size(); at += 4)
                pieces.push_back({m.mid(at, 4), 10});
            deliverPieces(client, port, pieces, false, true, remotelog::benchNote(kTag, kSlow));
        });
        threads.emplace_back([&] {
            deliverPieces(client, port, {{validMessage(kPadded), 0}}, false, true, remotelog::benchNote(kTag, kPadded));
        });
        threads.emplace_back([&] {
            deliverPieces(client, port, {{validMessage(kHigh), 0}}, false, true, remotelog::benchNote(kTag, kHigh));
        });
        // A stream, one message after the other.
        threads.emplace_back([&] {
            for (int i = kFirstStream; i < kValid; ++i)
                deliverPieces(client, port, {{validMessage(i), 0}}, false, true, remotelog::benchNote(kTag, i));
        });
        // Misbehaving clients: cut short (then done sending), silent, too
        // long, garbage.
        threads.emplace_back([&] {
            deliverPieces(client, port, {{"<command:3>log<parameters:500><call:4>K9CU", 0}}, true, false, "cut short");
            deliverPieces(client, port, {}, false, false, "silent");
            QByteArray big = "<command:3>log<parameters:70000>";
            big += QByteArray(70000, 'x');
            deliverPieces(client, port, {{big, 0}}, false, false, "70,000 bytes");
            QByteArray record = remotelog::benchRecord("long", 0);
            record += QByteArray(40000 - 60 - record.size(), ' ');
            deliverPieces(client, port, {{remotelog::logMessage(record), 0}}, false, false, "40,000 bytes");
            deliverPieces(client, port, {{QByteArray("\x01\x02 <garbage \xff\xfe>", 16), 0}}, true, false, "garbage");
        });

        // The entity-lookup sibling refuses three executes, then holds one
        // unanswered, then dies in the middle of one.
        QTimer::singleShot(1000, [&] { quindle->answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Nack, 3); });
        QTimer::singleShot(4000, [&] { quindle->answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Hold, 1); });
        QTimer::singleShot(12000, [&] { quindle->answerNext(QStringLiteral("DDEServer"), FakeDdePeer::Answer::Die, 1); });

        // The search storm, the refused ones sent again.
        FakeDdePeer storm(QStringLiteral("Storm"));
        storm.advise(kTopic, QStringLiteral("LookupCallsign"));
        storm.advise(kTopic, QStringLiteral("SearchComplete"));
        QStringList searches;
        for (int i = 0; i < 20; ++i)
            searches << QStringLiteral("W%1ST%2").arg(i % 10).arg(QChar('A' + i));
        QStringList waiting = searches;
        int stormRefused = 0;
        while (!waiting.isEmpty()) {
            QStringList again;
            for (const QString& call : waiting)
                if (storm.execute(kTopic, QStringLiteral("005searchcallbook") + call) != 0)
                    again << call;
            stormRefused += static_cast<int>(again.size());
            waiting = again;
            if (!waiting.isEmpty())
                programbench::runUntil([] { return false; }, 200);
        }

        std::atomic<int> finished{0};
        std::vector<std::thread> joiners;
        for (std::thread& t : threads)
            joiners.emplace_back([&t, &finished] {
                t.join();
                ++finished;
            });
        const int threadCount = static_cast<int>(threads.size());
        // Each search ends by publishing its callsign (then "S").
        const auto allSearched = [&] {
            const QStringList published = storm.pushed(QStringLiteral("LookupCallsign"));
            for (const QString& call : searches)
                if (!published.contains(call))
                    return false;
            return true;
        };
        const bool done = programbench::runUntil(
            [&] {
                return finished == threadCount && allSearched() && DDEServerModule::GetDDEQueueCount() == 0 &&
                       !DDEServerModule::GetDDEDequeueInProgress();
            },
            300000);
        const double seconds = programbench::ms(wall) / 1000;
        const double cpu = programbench::threadCpuMs() - cpu0;
        for (std::thread& j : joiners)
            j.join();
        Common::SetDebug(false);

        // What the queue took, from the diagnostic log.
        QFile log(Common::ErrorLogPathname());
        log.open(QIODevice::ReadOnly);
        log.seek(logStart);
        const QString diagnostics = QString::fromLatin1(log.readAll());
        if (qEnvironmentVariableIsSet("BENCH_KEEP_LOG")) {
            QFile kept(qEnvironmentVariable("BENCH_KEEP_LOG"));
            if (kept.open(QIODevice::WriteOnly))
                kept.write(diagnostics.toLatin1());
        }
        QHash<QString, int> queued;
        int malformedQueued = 0;
        const QRegularExpression enqueue(QStringLiteral("DDE Enqueue: Command = ([a-z]+), String1 = ([^\\n]*)"));
        for (auto m = enqueue.globalMatch(diagnostics); m.hasNext();) {
            const auto match = m.next();
            if (match.captured(1) == QLatin1String("searchcallbook"))
                continue;
            const qsizetype at = match.captured(2).indexOf(QLatin1String("load-"));
            if (at < 0) {
                ++malformedQueued;
                if (verbose())
                    std::fprintf(stderr, "queued without a bench note: %s\n", qPrintable(match.captured(2).left(200)));
            }
            else
                ++queued[match.captured(2).mid(at, 10)];
        }
        int queuedOnce = 0, queuedTwice = 0;
        for (int i = 0; i < kValid; ++i) {
            const int k = queued.value(remotelog::benchNote(kTag, i));
            queuedOnce += k == 1;
            queuedTwice += k > 1;
            if (k != 1 && verbose())
                std::fprintf(stderr, "%s queued %d times\n", qPrintable(remotelog::benchNote(kTag, i)), k);
        }
        const remotelog::Stored stored = remotelog::countStored(kTag, kValid);
        dao::Recordset high = CorvelModule::GetLogDatabase().openRecordset(
            QStringLiteral("QSOs"), QStringLiteral("Comment = '%1'").arg(remotelog::benchNote(kTag, kHigh)));
        const QString highName = high.eof() ? QString() : high.value(QStringLiteral("Name")).toString();
        high.close();

        std::printf("%d QSOs: %.1f s, program CPU %.1f s; %d connections refused, %d searches refused%s\n", n, seconds,
                    cpu / 1000, client.refused.load(), stormRefused, done ? "" : " (did not settle)");
        // The same load at every size: neither its time nor the program's
        // CPU should grow with the log.
        benchgoals::recordFlat(QStringLiteral("the load served"), n, seconds);
        benchgoals::recordFlat(QStringLiteral("the load served, program CPU"), n, cpu / 1000);
        Check check;
        check.expect(quindleLinked, QStringLiteral("the entity-lookup sibling was linked at the start"));
        // A valid message left unanswered counts as taken late when it is in
        // the log once; missing, it is lost.
        int late = 0;
        QStringList lostNotes;
        for (const QString& note : client.unanswered) {
            if (remotelog::countStoredNote(note) == 1)
                ++late;
            else
                lostNotes << note;
        }
        if (verbose())
            for (const QString& note : client.unanswered)
                std::fprintf(stderr, "%s unanswered, %s\n", qPrintable(note),
                             lostNotes.contains(note) ? "not logged once" : "logged once (taken late)");
        check.expect(client.taken + late == kValid && client.lost == 0 && lostNotes.isEmpty(),
                     QStringLiteral("every valid message taken in (%1 of %2, %3 of them late; %4 given up, %5 "
                                    "unanswered and not logged)")
                         .arg(client.taken.load() + late)
                         .arg(kValid)
                         .arg(late)
                         .arg(client.lost.load())
                         .arg(lostNotes.size()));
        check.expect(queuedOnce == kValid && queuedTwice == 0,
                     QStringLiteral("taken = queued: %1 queued once, %2 more than once").arg(queuedOnce).arg(queuedTwice));
        check.expect(stored.once == kValid && stored.twice == 0 && stored.missing == 0,
                     QStringLiteral("queued = logged: %1 once, %2 twice, %3 missing")
                         .arg(stored.once)
                         .arg(stored.twice)
                         .arg(stored.missing));
        check.expect(malformedQueued == 1,
                     QStringLiteral("of the malformed messages only the one of 40,000 bytes queued, without "
                                    "parameters (%1 were)")
                         .arg(malformedQueued));
        check.expect(remotelog::countStored("long", 1).missing == 1,
                     QStringLiteral("the QSO of the 40,000-byte message not logged"));
        check.expect(highName == QString::fromLatin1(kHighName),
                     QStringLiteral("bytes 128-255 kept one character each (%1)").arg(highName));
        const QStringList completions = storm.pushed(QStringLiteral("SearchComplete"));
        check.expect(allSearched() && !completions.isEmpty() && completions.back() == QLatin1String("S") &&
                         !completions.contains(QStringLiteral("N")),
                     QStringLiteral("each of the 20 searches published its callsign and ended \"S\""));
        check.expect(!DDEClientModule::ServerConnected(DDEClientModule::kQuindle),
                     QStringLiteral("the entity-lookup sibling that died is no longer linked"));
        if (verbose())
            for (const QString& message : operatorAnswers.messages)
                std::fprintf(stderr, "message: %s\n", qPrintable(message.left(300)));
        operatorAnswers.messages.clear();
        allOk = allOk && check.ok;
        std::fflush(stdout);
        programbench::stopMain();
    }
    benchgoals::print();
    return allOk ? 0 : 1;
}
