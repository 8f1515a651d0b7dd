// The DXCC credit download: the award account's pages of both views read
// for their credit links, then each credit's detail page read and matched
// with the stored credits.
#include "awards/credits/DXCCCreditDownload.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditDetail.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/Link.h"
#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ServiceAddresses.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace CorvelModule {

namespace {

const QString kBoxTitle = QStringLiteral("Download DXCC Award Credit");
const QString kTrace = QStringLiteral("CorvelModule.DownloadDXCCCredit: ");
// These two phrases mark a page that arrives as an ordinary download but holds no credits.
// refusedPage looks for them as they stand, letter case included.
const QString kMaintenance = QStringLiteral("the system is off-line for maintenance");
const QString kRejected = QStringLiteral("Username/password incorrect");
// The text between one of these markers and the next double quote is the credit's number. Each
// marker ends right after "=", so marker position plus marker length is the number's first
// character.
const QString kCardMarker = QStringLiteral("A HREF=\"carddetail?card=");
const QString kQSOMarker = QStringLiteral("A HREF=\"qsodetail?qso=");
constexpr int kMaxTries = 5;

void debug(const QString& text) { Common::DebugLog(kTrace + text); }

void box(const QString& text) { platform::Dialogs::current().msgBox(text, platform::vbOKOnly, kBoxTitle); }

// An empty text fails, because at least one digit is needed; signs, spaces inside the text and
// decimal points fail as well.
bool isDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// A query value percent-encoded in full ("+" and "&" included), so that the
// site reads it back exactly.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// base + path + the query of the pairs in their order.
QString lotwAddress(const QString& base, const QString& path, const QList<std::pair<QString, QString>>& items) {
    QStringList parts;
    for (const auto& [key, value] : items)
        parts << key + QLatin1Char('=') + encoded(value);
    // The values are already percent-encoded here, so a "&" inside one cannot split its pair: the
    // password "a&b" enters as "a%26b". FullyEncoded on the way out keeps it in that form.
    QUrlQuery query(parts.join(QLatin1Char('&')));
    return base + path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

// The download with up to five tries while the page is not found, pending
// events run between them; the operator's Abort ends a wait on the site
// ("aborted").
QString fetch(const QString& address, const QString& file, const std::function<bool()>& aborted) {
    // Both sides are lowered before they are compared, so the letter case of the description does
    // not matter.
    const QString notFound =
        Common::GetFileErrorDescription(Common::DownloadCode::INET_E_RESOURCE_NOT_FOUND).toLower();
    QString answer;
    for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
        answer = Common::GetFileFromURL(address, file, Common::MaskURLCredentials(address), aborted);
        // Only the not-found answer leads to another try. Everything else returns at once: the
        // empty text, which the callers take as success, "aborted", and other errors. After the
        // fifth try the not-found text itself is returned and handled as a failure.
        if (answer.toLower() != notFound)
            return answer;
        platform::forms::doEvents();
    }
    return answer;
}

// A file that cannot be opened throws, which ends the whole run through the catch in
// DownloadDXCCCredit. An award page that may be absent is therefore tested with fileExists first.
QString readPage(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + file).toStdString());
    return DXCCPageText(f.readAll());
}

// The maintenance and rejection pages: the operator told, true (the run
// ends).
bool refusedPage(const QString& text, const QString& maskedAddress) {
    if (text.contains(kMaintenance)) {
        box(QStringLiteral("the ARRL web site is offline for maintenance"));
        debug(QStringLiteral("down for maintenance:") + maskedAddress);
        return true;
    }
    if (text.contains(kRejected)) {
        box(QStringLiteral("the specified LoTW username/password combination has been rejected"));
        debug(QStringLiteral("LoTW username/password combination rejected:") + maskedAddress);
        return true;
    }
    return false;
}

// The count is taken through a recordset opened and closed here, not through the one
// MatchDXCCCredit moves about in.
int storedCreditCount() {
    dao::Recordset credits = GetLogDatabase().openRecordset(QStringLiteral("DXCCCredit"));
    const int count = credits.recordCount();
    credits.close();
    return count;
}

// The credit folder there and holding no page of an earlier run; false,
// with the operator told, when it cannot be so.
bool prepareFolder(const QString& folder) {
    if (!platform::sys::folderExists(folder)) {
        QString description;
        try {
            platform::sys::createFolder(folder, true);
        } catch (const std::exception& e) {
            description = QString::fromUtf8(e.what());
            box(QStringLiteral("Varnoke cannot create the folder ") + folder + QStringLiteral(" - ") + description);
            debug(QStringLiteral("cannot create the folder ") + folder + QStringLiteral(" - ") + description);
            return false;
        }
        if (!platform::sys::folderExists(folder)) {
            box(QStringLiteral("Varnoke failed to create the folder ") + folder + QStringLiteral(" - ") + description);
            debug(QStringLiteral("failed to create the folder ") + folder + QStringLiteral(" - ") + description);
            return false;
        }
    }
    // Both kinds of page go: the award lists and the credit details. The extraction phase reads
    // whatever award file exists under the expected name, so an old page left here could pass for
    // one of this run. One file that cannot be removed stops the run before anything is requested.
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("DXCC-*.htm"), QStringLiteral("Credit-*.htm")}, QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (!file.remove()) {
            const QString description = name + QStringLiteral(": ") + file.errorString();
            box(QStringLiteral("Varnoke cannot delete existing credit files - ") + description);
            debug(QStringLiteral("cannot delete existing credit files - ") + description);
            return false;
        }
    }
    return true;
}

QString stamp(const QDateTime& utc) { return utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A download run: the state its steps share.
class Download {
public:
    // Both references are kept for the whole run, so the run and outcome objects must outlive this
    // one.
    Download(DXCCCreditRun& run, DXCCCreditDownloadOutcome& outcome) : run_(run), outcome_(outcome) {}

    // Runs the steps in order and answers true only when the end was reached without an Abort.
    bool go();
    // The step reached, reported when an exception ends the run: 1 to 4 for the preparation, 10
    // and 15 for the two phases of pass 1, 20 and 25 for those of pass 2, 30 to 35 for the credit
    // details and 40 for the closing work.
    int state = 0;
    // The number of the credit last taken up, without its kind letter, for the same error report.
    // It is empty until the detail phase starts.
    QString cardNumber;

private:
    bool pass(int pass);
    void detailPhase();
    void end();

    DXCCCreditRun& run_;
    DXCCCreditDownloadOutcome& outcome_;
    QString base_, user_, password_, account_, folder_;
    QDateTime start_;
    // Filled by both passes and read by the detail phase, which handles the credits in the order
    // they were found.
    DXCCCreditKeyList keys_;
};

// Checks come first, so nothing is created on disk or sent before the login, the service address
// and the folder are in order. An Abort during a pass returns early and skips end(). An Abort in
// the detail phase still runs end(), since credits may have been stored by then, but the answer is
// false all the same.
bool Download::go() {
    state = 1;
    user_ = Options::LotWName().trimmed();
    password_ = Options::LotWPassword().trimmed();
    // This case leaves only a trace note and shows no message box.
    if (user_.isEmpty() || password_.isEmpty()) {
        debug(QStringLiteral("no LoTW username or password"));
        return false;
    }
    account_ = DXCCAccountNumber(Options::DXCCAccount());
    base_ = Common::ServiceBaseURL(QStringLiteral("LoTWBaseURL"), QStringLiteral("https://lotw.arrl.org"));
    if (!Common::ServiceMayCarryCredentials(base_, kBoxTitle))
        return false;
    state = 2;
    folder_ = DXCCCreditFoldername();
    if (!prepareFolder(folder_))
        return false;
    state = 4;
    start_ = platform::Clock::current().nowUtc();
    // The existing credits are counted before the first one is stored, so the summary shows the
    // table as it was before the download.
    outcome_.tally = DXCCCreditDownloadTally();
    outcome_.tally.existing = storedCreditCount();
    // The progress shows on the main window.
    Common::BringWindowToFront(QStringLiteral("CorvelMain"));
    for (int p = 1; p <= 2; ++p)
        if (!pass(p))
            return false;
    detailPhase();
    if (!outcome_.reachedEnd)
        return false;
    end();
    return !outcome_.aborted;
}

// Pass 1 asks for the "pend" view and pass 2 for the "allc" view. Each pass first downloads every
// award's page and then extracts the keys from the files. The order of the passes matters, because
// CollectDXCCCreditKeys uses the pending keys of pass 1 to leave out the same QSOs in pass 2.
bool Download::pass(int pass) {
    const QString passText = QStringLiteral("Pass %1 of 2, ").arg(pass);
    const QStringList& awards = DXCCAwardIds();
    const int count = static_cast<int>(awards.size());
    state = 10 * pass;
    run_.SetCaption(passText + QStringLiteral("phase 1 of 3: downloading DXCC Award Credits"));
    run_.SetProgress(0);
    // A request left over from before this point would otherwise end the pass at its first check.
    run_.ClearAbort();
    QString lastMasked;
    for (int i = 0; i < count; ++i) {
        if (run_.AbortRequested())
            return false;
        const QString& award = awards[i];
        // Both passes use the same file names, so pass 2 writes over the pages of pass 1. The keys
        // of a pass must be extracted before the next pass begins.
        const QString file = platform::sys::joinPath(folder_, award + QStringLiteral(".htm"));
        const QString address = lotwAddress(base_, QStringLiteral("/lotwuser/accountcredits"),
                                            {{QStringLiteral("awg_id"), QStringLiteral("DXCC")},
                                             {QStringLiteral("login"), user_},
                                             {QStringLiteral("password"), password_},
                                             {QStringLiteral("ac_acct"), account_},
                                             {QStringLiteral("ac_view"), pass == 1 ? QStringLiteral("pend") : QStringLiteral("allc")},
                                             {QStringLiteral("aw_id"), award},
                                             {QStringLiteral("ac_order"), QStringLiteral("1")}});
        // The full address carries the user name and password; only this masked form goes into
        // traces and messages. After the loop it holds the last award's address, which phase 2
        // uses when it reports a refused page.
        lastMasked = Common::MaskURLCredentials(address);
        debug(QStringLiteral("theFilename = ") + file);
        platform::forms::doEvents();
        Common::DebugLog(QStringLiteral("CorvelModule.RCorvelModule.DownloadDXCCCredit: initiating download from ") +
                         lastMasked);
        run_.SetCaption(passText + QStringLiteral("phase 1 of 3: downloading DXCC Award Credits for ") + award);
        const QString answer = fetch(address, file, [this] { return run_.AbortRequested(); });
        if (answer == u"aborted")
            return false;
        // One award page that fails ends the whole run, unlike a failed detail page, which only
        // counts as an error.
        if (!answer.isEmpty()) {
            debug(QStringLiteral("cannot download ") + lastMasked);
            if (Common::DownloadErrorOccurred()) {
                // The site's own explanation, from the copy our client kept:
                // the address with the password never goes to the browser.
                Common::ShowLastDownloadErrorPage(file);
                MessageModule::DisplayMessageBox(
                    QStringLiteral("Unable to download DXCC Credits; see the error message displayed in your web browser"),
                    0, QStringLiteral("Varnoke DXCC Credit Download"), true);
            } else {
                box(QStringLiteral("Varnoke cannot download ") + lastMasked + QStringLiteral(" - operation aborted"));
            }
            return false;
        }
        Common::DebugLog(QStringLiteral("CorvelModule.CorvelModule.DownloadDXCCCredit: download complete"));
        // Progress runs from 0 to 1000. With 17 awards the first page gives 1000 * 1 / 17 = 58 and
        // the last gives 1000.
        run_.SetProgress(1000 * (i + 1) / count);
    }

    state = 10 * pass + 5;
    debug(QStringLiteral("extracting card numbers from downloaded files"));
    run_.SetCaption(passText + QStringLiteral("phase 2 of 3: extracting DXCC Award credits"));
    run_.SetProgress(0);
    for (int i = 0; i < count; ++i) {
        if (run_.AbortRequested())
            return false;
        const QString& award = awards[i];
        const QString file = platform::sys::joinPath(folder_, award + QStringLiteral(".htm"));
        debug(QStringLiteral("theFilename = ") + file);
        // A missing file costs only this award: the note is written and the other awards are still
        // read.
        if (!platform::sys::fileExists(file)) {
            run_.ReportLine(QStringLiteral("Error: ") + file + QStringLiteral(" does not exist; credits for ") + award +
                            QStringLiteral(" cannot be analyzed"));
            platform::forms::doEvents();
            continue;
        }
        run_.SetCaption(passText + QStringLiteral("phase 2 of 3: extracting DXCC credits for ") + award);
        const QString text = readPage(file);
        // The site's maintenance and rejection pages download without an error, so they show up
        // only when the text is read.
        if (refusedPage(text, lastMasked))
            return false;
        CollectDXCCCreditKeys(text, pass, award, keys_, run_);
        run_.SetProgress(1000 * (i + 1) / count);
        debug(QStringLiteral("credit granted to %1 QSOs").arg(keys_.size()));
    }
    return true;
}

// Goes through the keys one by one: download the page, read its values, match them with the table.
// A failure of one credit is counted and the loop goes on. An Abort leaves the loop but still sets
// reachedEnd, while a refused page returns without it.
void Download::detailPhase() {
    state = 30;
    // The login pairs come first so that each credit only needs its "&card=" or "&qso=" pair
    // appended. The number needs no encoding, as CollectDXCCCreditKeys lets through digits only.
    const QString cardBase = lotwAddress(base_, QStringLiteral("/lotwuser/carddetail"),
                                         {{QStringLiteral("login"), user_}, {QStringLiteral("password"), password_}});
    const QString qsoBase = lotwAddress(base_, QStringLiteral("/lotwuser/qsodetail"),
                                        {{QStringLiteral("login"), user_}, {QStringLiteral("password"), password_}});
    const QStringList& keys = keys_.keys();
    const int total = keys_.size();
    run_.SetCaption(QStringLiteral("Phase 3 of 3: Downloading DXCC Credit (%1 QSOs)").arg(total));
    run_.SetProgress(0);
    run_.ClearAbort();
    DXCCCreditDownloadTally& tally = outcome_.tally;
    // All the outcome counts start again from zero here, while the number of credits held before
    // the download is carried over.
    const int existing = tally.existing;
    tally = DXCCCreditDownloadTally();
    tally.existing = existing;
    QSet<QString> storedThisRun;
    storedThisRun.reserve(total);
    int done = 0;
    for (const QString& key : keys) {
        state = 31;
        if (run_.AbortRequested()) {
            run_.ReportLine(QStringLiteral("Operation aborted before completion"));
            outcome_.aborted = true;
            break;
        }
        // A key is the number followed by one kind letter: "12345C" gives number "12345" and kind
        // 'C'. Keys are built only in CollectDXCCCreditKeys, so this last letter is there.
        const QString number = key.chopped(1);
        const QChar kind = key.back();
        cardNumber = number;
        const bool card = kind == u'C';
        // An address without the login, used for the captions on the screen.
        const QString shown = base_ + (card ? QStringLiteral("/lotwuser/carddetail?card=")
                                            : QStringLiteral("/lotwuser/qsodetail?qso=")) + number;
        // A pending credit is counted but neither downloaded nor stored. It also does not add to
        // `done`, while `total` includes it: with 10 keys, 3 of them pending, progress ends at
        // 1000 * 7 / 10 = 700.
        if (kind == u'P') {
            run_.SetCaption(QStringLiteral("Phase 3 of 3: Ignoring pending DXCC Credit from ") + shown);
            ++tally.pending;
            continue;
        }
        run_.SetCaption((card ? QStringLiteral("Phase 3 of 3: Downloading DXCC Credit (card) from ")
                              : QStringLiteral("Phase 3 of 3: Downloading DXCC Credit (LotW) from ")) + shown);
        // Counted before the download, so a credit that fails later appears both here and in the
        // error count.
        ++(card ? tally.card : tally.lotw);
        const QString requestBase = card ? cardBase : qsoBase;
        const QString address = requestBase + (card ? QStringLiteral("&card=") : QStringLiteral("&qso=")) + number;
        // The kind letter stays in the file name, so a card and a QSO with the same number get
        // separate files.
        const QString file = platform::sys::joinPath(folder_, QStringLiteral("Credit-") + key + QStringLiteral(".htm"));
        bool error = false;
        state = 32;
        if (platform::sys::fileExists(file)) {
            QFile::remove(file);
            // Whether the file is really gone decides, not the answer of remove(). Reading a page
            // that could not be replaced might store values from another download.
            if (platform::sys::fileExists(file)) {
                run_.ReportLine(QStringLiteral("Error: unable to delete ") + file);
                error = true;
            }
        }
        if (!error) {
            state = 33;
            const QString answer = fetch(address, file, [this] { return run_.AbortRequested(); });
            if (answer == u"aborted") {
                run_.ReportLine(QStringLiteral("Operation aborted before completion"));
                outcome_.aborted = true;
                break;
            }
            if (!answer.isEmpty()) {
                if (Common::DownloadErrorOccurred()) {
                    Common::ShowLastDownloadErrorPage(file);
                    MessageModule::DisplayMessageBox(QStringLiteral("Error: unable to obtain details for DXCC credit# ") +
                                                         key +
                                                         QStringLiteral("; see the error message displayed in your web browser"),
                                                     0, QStringLiteral("Varnoke DXCC Credit Detail Download"), true);
                }
                run_.ReportLine(QStringLiteral("Error: unable to obtain details for DXCC credit# ") + key +
                                QStringLiteral(": ") + answer);
                error = true;
            }
        }
        if (!error) {
            state = 34;
            const QString text = readPage(file);
            // Returning here leaves reachedEnd false, so go() skips end(): no summary is written
            // and the date of the last download stays as it was.
            if (refusedPage(text, Common::MaskURLCredentials(requestBase)))
                return;
            DXCCCreditValues values;
            // The reader has already written its own note to the run when it answers false, so
            // only the count is left to do.
            if (!ReadDXCCCreditValues(key, kind, text, values, run_))
                error = true;
            else {
                state = 35;
                // A database error thrown from here is not counted as a credit error; it ends the
                // run with state 35 in the report.
                MatchDXCCCredit(key, kind, values, tally, outcome_.logChanged, storedThisRun, run_);
            }
        }
        if (error)
            ++tally.error;
        platform::forms::doEvents();
        ++done;
        // The product is computed in 64 bits, since 1000 * done would pass the 32-bit limit above
        // about 2.1 million credits. `total` cannot be zero inside the loop.
        run_.SetProgress(static_cast<int>(1000LL * done / total));
    }
    outcome_.reachedEnd = true;
}

// Closes the run once the detail phase has reached its end. The credits are sorted first and the
// filter is applied last, after every change to the table and the log display.
void Download::end() {
    state = 40;
    SortDXCCCredits();
    // One reading of the clock serves the caption, the summary and the stored setting, so the
    // three cannot show different days. The date is in UTC.
    const QDateTime endUtc = platform::Clock::current().nowUtc();
    const QString lastDownload = endUtc.toString(QStringLiteral("yyyy-MM-dd"));
    dxccCreditUI().LastUpdate.setCaption(lastDownload);
    for (const QString& line : DXCCCreditDownloadSummary(outcome_.tally, start_, endUtc))
        run_.ReportLine(line);
    // Also after an Abort in the detail phase: the run reached its end.
    CreateUpdateLogSetting(QStringLiteral("LastDXCCCreditDownload"), lastDownload);
    // Set only when a QSO linked to a renumbered credit was changed. Changes to the credit table
    // alone leave the log display as it is.
    if (outcome_.logChanged) {
        logSession().display().announceQSOsChanged();
        logDisplayNotices().formatLogGrid();
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
    }
    FilterDXCCCredit(GetDXCCCreditFilter());
    platform::forms::doEvents();
    debug(QStringLiteral("DXCC Credit Download is complete"));
}

} // namespace

QString DXCCCreditFoldername() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("DXCC Award Credit"));
}

// Each id serves as the aw_id value of the request and as the name of the page's file. The "DXCC-"
// start must stay in step with the pattern prepareFolder deletes by, or old pages would remain.
const QStringList& DXCCAwardIds() {
    static const QStringList ids{
        QStringLiteral("DXCC-M"),   QStringLiteral("DXCC-CW"),  QStringLiteral("DXCC-PH"),  QStringLiteral("DXCC-RTTY"),
        QStringLiteral("DXCC-160"), QStringLiteral("DXCC-80"),  QStringLiteral("DXCC-40"),  QStringLiteral("DXCC-30"),
        QStringLiteral("DXCC-20"),  QStringLiteral("DXCC-17"),  QStringLiteral("DXCC-15"),  QStringLiteral("DXCC-12"),
        QStringLiteral("DXCC-10"),  QStringLiteral("DXCC-6"),   QStringLiteral("DXCC-2"),   QStringLiteral("DXCC-CHAL"),
        QStringLiteral("DXCC-SAT")};
    return ids;
}

// Brings the operator's text to a plain number for the ac_acct value. Empty or non-numeric text
// gives "1".
QString DXCCAccountNumber(const QString& text) {
    const QString t = text.trimmed();
    if (!isDigits(t))
        return QStringLiteral("1");
    qsizetype first = 0;
    // Stops before the last digit, so a text of zeros keeps one: "007" gives "7" and "000" gives
    // "0".
    while (first < t.size() - 1 && t[first] == u'0')
        ++first;
    return t.mid(first);
}

// Joins the non-blank lines with nothing between them. The markers sought in a page span several
// tags, and a line break between two of those tags would otherwise keep them from matching. Spaces
// at the start and end of a kept line remain.
QString DXCCPageText(const QByteArray& page) {
    QString text;
    // UTF-8 text never takes more UTF-16 units than it has bytes, so the byte count is enough
    // room.
    text.reserve(page.size());
    const QString all = QString::fromUtf8(page);
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            text += line;
    }
    return text;
}

// The set answers quickly whether a key is held, and the list keeps the order of finding, so both
// must change together. False means the key was there already, as when a credit is listed on
// several award pages.
bool DXCCCreditKeyList::add(const QString& key) {
    if (held_.contains(key))
        return false;
    held_.insert(key);
    keys_.append(key);
    return true;
}

// Walks the page from link to link, whatever their kind, and turns each number into a key. It
// stops when no marker is left or when a link has no closing quote.
void CollectDXCCCreditKeys(const QString& pageText, int pass, const QString& awardId, DXCCCreditKeyList& keys,
                           DXCCCreditRun& run) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype cardAt = pageText.indexOf(kCardMarker, from);
        const qsizetype qsoAt = pageText.indexOf(kQSOMarker, from);
        if (cardAt < 0 && qsoAt < 0)
            return;
        // The nearer marker is taken, so the links keep their page order. With a card link at 500
        // and a QSO link at 300 the QSO comes first; the card is found again on the next round.
        const bool card = cardAt >= 0 && (qsoAt < 0 || cardAt < qsoAt);
        const qsizetype start = card ? cardAt + kCardMarker.size() : qsoAt + kQSOMarker.size();
        const qsizetype quote = pageText.indexOf(u'"', start);
        if (quote < 0)
            return;
        const QString number = pageText.mid(start, quote - start);
        // Moved on before the number is checked, so that a rejected number does not bring the loop
        // back to the same link.
        from = quote + 1;
        platform::forms::doEvents();
        // The number names a file and goes into an address: digits only.
        if (!isDigits(number)) {
            run.ReportLine(QStringLiteral("Error: unable to collect card# ") + number + QStringLiteral(" for ") + awardId);
            continue;
        }
        // A card link gets 'C' in both passes. A QSO link gets 'P' in pass 1 and 'L' in pass 2.
        const QChar kind = card ? u'C' : pass == 1 ? u'P' : u'L';
        // A QSO found pending in pass 1 is not taken as granted in pass 2: with "123P" held, 123
        // in the second view adds no "123L" and is not downloaded.
        if (kind == u'L' && keys.contains(number + u'P'))
            continue;
        keys.add(number + kind);
    }
}

// A number wider than the field is kept whole rather than cut: 1234567 in width 6 gives all seven
// digits.
QString RightAlignLong(qint64 value, int width) {
    const QString text = QString::number(value);
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// The two parts of the updated credits may add up to more than their total. A credit that changed
// both number and content counts in each part but once in the total. Pending credits are not
// listed.
QStringList DXCCCreditDownloadSummary(const DXCCCreditDownloadTally& t, const QDateTime& startUtc,
                                      const QDateTime& endUtc) {
    // Totals end in column 77 (71 + 6) and the parts above them in column 67 (61 + 6), so parts
    // and totals form two separate columns.
    const auto total = [](const char* label, qint64 count) {
        return QString::fromLatin1(label).leftJustified(71) + RightAlignLong(count, 6);
    };
    const auto part = [](const char* label, qint64 count) {
        return QString::fromLatin1(label).leftJustified(61) + RightAlignLong(count, 6);
    };
    return {QString(),
            QString(),
            QStringLiteral("Download operation initiated at ") + stamp(startUtc),
            QStringLiteral("Download operation completed at ") + stamp(endUtc),
            QString(),
            total("Existing Credits", t.existing),
            QString(),
            part("Downloaded Card Credits", t.card),
            part("Downloaded LotW credits", t.lotw),
            total("Total downloaded Credits", qint64(t.card) + t.lotw),
            QString(),
            total("Downloaded Credits that exactly matched an existing Credit", t.exact),
            QString(),
            part("Downloaded Credits that updated an existing Credit's number", t.numberUpdated),
            part("Downloaded Credits that updated an existing Credit's content", t.contentUpdated),
            total("Downloaded Credits that updated an existing Credit", t.updated),
            QString(),
            part("Downloaded Card Credits that are new", t.newCard),
            part("Downloaded LotW Credits that are new", t.newLotw),
            total("Downloaded Credits that are new", t.added),
            QString(),
            total("Credits not downloaded due to error", t.error),
            total("Downloaded credits that match multiple existing Credits", t.multiple)};
}

bool DownloadDXCCCredit(DXCCCreditRun& run) {
    DXCCCreditDownloadOutcome outcome;
    return DownloadDXCCCredit(run, outcome);
}

// The outcome is reset first, so a caller may pass one used before. No standard exception leaves
// this function: it is reported with the step and credit reached, and the answer is false.
bool DownloadDXCCCredit(DXCCCreditRun& run, DXCCCreditDownloadOutcome& outcome) {
    outcome = DXCCCreditDownloadOutcome();
    Download download(run, outcome);
    try {
        return download.go();
    } catch (const std::exception& e) {
        // The detail phase may already have set this when end() throws, so it is taken back here.
        outcome.reachedEnd = false;
        Common::ReportError(e, QStringLiteral("CorvelModule.DownloadDXCCCredit, State = %1, CardNumber = %2")
                                   .arg(download.state)
                                   .arg(download.cardNumber));
        return false;
    }
}

} // namespace CorvelModule
