/*
 * Starts a throwaway print server in a temporary folder, points this process at it and reads
 * finished jobs back from its spool files. The constructor goes in a fixed order: write the
 * configuration, start cupsd, set the server name, wait for the socket, add the first queue. A
 * step that fails fills whyNot_ and leaves running_ false. addQueue and setDefault work through
 * lpadmin, which finds the server by the CUPS_SERVER it inherits. completedJobs sends the server
 * no request and relies on the configuration keeping the job files.
 */
#include "support/PrivateCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Both paper sizes have margins of 18 points at the sides and 36 at top and bottom: A4 is 595 by
// 842, so its printable area ends at 595 - 18 = 577 and 842 - 36 = 806. A new size has to go into
// PageSize, PageRegion, ImageableArea and PaperDimension alike.
const char* const kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VARNOKE.PPD"
*Manufacturer: "Varnoke"
*Product: "(Varnoke Test)"
*ModelName: "Varnoke Test Printer"
*ShortNickName: "Varnoke Test Printer"
*NickName: "Varnoke Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*OpenUI *InputSlot/Media Source: PickOne
*OrderDependency: 10 AnySetup *InputSlot
*DefaultInputSlot: Upper
*InputSlot Upper/Upper: "<</MediaPosition 0>>setpagedevice"
*InputSlot Manual/Manual: "<</ManualFeed true>>setpagedevice"
*CloseUI: *InputSlot
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 600dpi
*Resolution 300dpi/300 dpi: "<</HWResolution[300 300]>>setpagedevice"
*Resolution 600dpi/600 dpi: "<</HWResolution[600 600]>>setpagedevice"
*CloseUI: *Resolution
*OpenUI *cupsPrintQuality/Print Quality: PickOne
*OrderDependency: 10 AnySetup *cupsPrintQuality
*DefaultcupsPrintQuality: Normal
*cupsPrintQuality Draft/Draft: ""
*cupsPrintQuality Normal/Normal: ""
*cupsPrintQuality High/High: ""
*CloseUI: *cupsPrintQuality
*DefaultFont: Courier
*Font Courier: Standard "(001.004)" Standard ROM
)PPD";

// A failed write gives -1 and a short one a smaller count, so both compare unequal to the size.
// The file closes on return, which puts the text on disk before cupsd is started to read it.
bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The spool's control file of a job: its IPP attributes.
QMap<QString, QString> readControlFile(const QString& path) {
    // Stays empty when the file cannot be opened or read in full; completedJobs then finds no
    // job-state and passes the job over until its next scan.
    QMap<QString, QString> attributes;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return attributes;
    ipp_t* ipp = ippNew();
    if (ippReadFile(fd, ipp) == IPP_STATE_DATA) {
        for (ipp_attribute_t* a = ippFirstAttribute(ipp); a; a = ippNextAttribute(ipp)) {
            // Attributes without a name only separate the groups of an IPP message.
            if (!ippGetName(a))
                continue;
            // Room for 2047 bytes and the closing zero; a longer value is cut.
            char value[2048];
            ippAttributeString(a, value, sizeof value);
            attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
    }
    ippDelete(ipp);
    ::close(fd);
    return attributes;
}

} // namespace

PrivateCups::PrivateCups() {
    // With folders given, findExecutable looks only there and not in PATH, which for an ordinary
    // user often lacks the sbin folders.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
        whyNot_ = QStringLiteral("cupsd is not installed");
        return;
    }
    if (!dir_.isValid()) {
        whyNot_ = QStringLiteral("no temporary folder");
        return;
    }
    const QString root = dir_.path();
    // Run as root, cupsd's filters run as its user lp, who must reach the spool.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "ppd", "out"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    const QByteArray r = root.toUtf8();
    // An absolute path after Listen makes a local socket, so no port is taken. PreserveJobFiles
    // keeps each document after printing, without which Job::document would name a removed file.
    // The policy asks for no user, so lpadmin can change queues without a password.
    const QByteArray conf = "Listen " + socket().toUtf8() +
                            "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                            "PreserveJobFiles Yes\nPreserveJobHistory Yes\nDirtyCleanInterval 0\nMaxJobs 0\n"
                            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                            "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
    // FileDevice must be on, or cupsd refuses the "file:" devices that addQueue gives its queues.
    const QByteArray files = "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nTempDir " + r + "/spool/tmp\nCacheDir " +
                             r + "/cache\nStateDir " + r + "/state\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                             "/log/access_log\nPageLog " + r + "/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n";
    if (!writeText(dir_.filePath(QStringLiteral("cupsd.conf")), conf) ||
        !writeText(dir_.filePath(QStringLiteral("cups-files.conf")), files) ||
        !writeText(dir_.filePath(QStringLiteral("varnoke.ppd")), kPpd)) {
        whyNot_ = QStringLiteral("the configuration could not be written");
        return;
    }
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // The -f option keeps cupsd in the foreground; if it went to the background, cupsd_ would lose
    // hold of the real server and the destructor could not end it.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), dir_.filePath(QStringLiteral("cupsd.conf")),
                         QStringLiteral("-s"), dir_.filePath(QStringLiteral("cups-files.conf"))});
    if (!cupsd_.waitForStarted(5000)) {
        whyNot_ = QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
        return;
    }
    // libcups in this process, Qt's printer support with it, and the
    // programs started here talk to this cupsd.
    qputenv("CUPS_SERVER", socket().toUtf8());
    // libcups keeps the server name it has once worked out, so the variable alone might come too
    // late for this process; the call replaces the kept name.
    cupsSetServer(socket().toUtf8().constData());
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(socket()) && waited.elapsed() < 10000 && cupsd_.state() == QProcess::Running)
        QThread::msleep(20);
    if (cupsd_.state() != QProcess::Running) {
        whyNot_ = QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(cupsd_.readAll());
        return;
    }
    running_ = addQueue(kQueue);
}

PrivateCups::~PrivateCups() {
    // Asks first with SIGTERM and kills only after ten seconds. This happens before the members
    // go, so cupsd is no longer using the folder when dir_ removes it.
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

bool PrivateCups::run(const QString& program, const QStringList& arguments, QString& output) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(15000);
    output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // A program that could not start, ran past 15 seconds, crashed or returned a nonzero code
    // counts as failed. The exit code means something only after a normal exit, so that is tested
    // first.
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Retries lpadmin until it succeeds. The -E has to follow -p: there it enables the queue and lets
// it accept jobs, while before it the same option asks for encryption. Each queue prints to its
// own file, such as out/VarnokeTestQueue.pdf.
bool PrivateCups::addQueue(const QString& name) {
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (lpadmin.isEmpty()) {
        whyNot_ = QStringLiteral("lpadmin is not installed");
        return false;
    }
    const QString device = QStringLiteral("file://") + dir_.filePath(QStringLiteral("out/") + name + QStringLiteral(".pdf"));
    QString output;
    QElapsedTimer waited;
    waited.start();
    // cupsd takes its first requests a moment after it made its socket.
    while (!run(lpadmin, {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), device, QStringLiteral("-P"),
                          dir_.filePath(QStringLiteral("varnoke.ppd"))},
                output)) {
        // The time is looked at only after a failed try, so there is at least one, and a slow last
        // try can run past the ten seconds. whyNot_ gets the output of that last try.
        if (waited.elapsed() > 10000 || cupsd_.state() != QProcess::Running) {
            whyNot_ = QStringLiteral("lpadmin failed: ") + output;
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

// Makes a single try, as a queue added earlier has already shown that cupsd answers.
bool PrivateCups::setDefault(const QString& name) {
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    QString output;
    if (lpadmin.isEmpty() || !run(lpadmin, {QStringLiteral("-d"), name}, output)) {
        whyNot_ = QStringLiteral("lpadmin -d failed: ") + output;
        return false;
    }
    return true;
}

// Scans the spool afresh on each pass, at least once. count is a floor and not a limit, and when
// time runs out the result may be shorter, so callers check its size. Jobs that ended in another
// state, such as aborted, are left out and do not count.
std::vector<PrivateCups::Job> PrivateCups::completedJobs(int count, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    std::vector<Job> jobs;
    for (;;) {
        jobs.clear();
        const QDir spool(dir_.filePath(QStringLiteral("spool")));
        for (const QString& control : spool.entryList({QStringLiteral("c*")}, QDir::Files, QDir::Name)) {
            // Only a job's control file itself, not the one cupsd is writing.
            bool numbered = false;
            Job job;
            // The name is "c" and the padded job number: "c00012" gives 12, while a name with a
            // suffix after the digits fails to convert and is skipped.
            job.id = control.mid(1).toInt(&numbered);
            if (!numbered)
                continue;
            job.options = readControlFile(spool.filePath(control));
            job.state = job.options.value(QStringLiteral("job-state"));
            const QString uri = job.options.value(QStringLiteral("job-printer-uri"));
            // The queue is the last part of the address: ".../printers/VarnokeTestQueue" gives
            // "VarnokeTestQueue".
            job.queue = uri.section(QLatin1Char('/'), -1);
            // The job's first document, its number padded to five digits: job 12 gives
            // "d00012-001".
            job.document = spool.filePath(QStringLiteral("d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
            if (job.state == QLatin1String("completed"))
                jobs.push_back(job);
        }
        if (int(jobs.size()) >= count || waited.elapsed() > waitMs)
            return jobs;
        QThread::msleep(50);
    }
}

} // namespace testsupport
