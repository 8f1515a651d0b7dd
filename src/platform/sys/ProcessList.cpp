/*
 * Answers whether a program is running by comparing its name with a snapshot of process names. The
 * question goes through ProcessList::current(), which picks an installed list or the /proc reader,
 * and processes() supplies the names that matches() tests. Each question takes a new snapshot, so
 * no result is kept between calls.
 */
#include "platform/sys/ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::sys {

namespace {

// The kernel keeps at most this many characters of a process's short name.
constexpr int kCommLength = 15;

// Returns a reference to the pointer, so install() can assign through it and current() can read
// it.
ProcessList*& installed() {
    static ProcessList* list = nullptr;
    return list;
}

QString withoutExe(const QString& name) {
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return name.chopped(4);
    return name;
}

bool sameName(const QString& candidate, const QString& wanted) {
    return !candidate.isEmpty() &&
           withoutExe(candidate).compare(withoutExe(wanted), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ProcessList::matches(const Process& p, const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return false;
    if (sameName(p.executable, wanted) || sameName(p.command, wanted))
        return true;
    // A cut short name stands for any longer name that begins with it.
    return p.command.size() == kCommLength && wanted.size() > kCommLength &&
           wanted.startsWith(p.command, Qt::CaseInsensitive);
}

bool ProcessList::isProcessRunning(const QString& name) const {
    for (const Process& p : processes())
        if (matches(p, name))
            return true;
    return false;
}

ProcessList& ProcessList::current() {
    if (installed())
        return *installed();
    static ProcFsProcessList system;
    return system;
}

// Only the pointer is stored, so the list must outlive its use here; install nullptr before
// destroying it.
void ProcessList::install(ProcessList* list) { installed() = list; }

bool isProcessRunning(const QString& name) { return ProcessList::current().isProcessRunning(name); }

ProcFsProcessList::ProcFsProcessList(const QString& procRoot) : root_(procRoot) {}

std::vector<ProcessList::Process> ProcFsProcessList::processes() const {
    std::vector<Process> out;
    const QStringList entries = QDir(root_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        // Process folders are named by number; other entries such as "self" are skipped.
        if (!numeric)
            continue;
        const QString dir = root_ + u'/' + entry;
        Process p;
        p.pid = pid;
        QFile comm(dir + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            p.command = QString::fromLocal8Bit(comm.readAll()).trimmed();
        QString exe = QFileInfo(dir + QStringLiteral("/exe")).symLinkTarget();
        // The kernel adds this ending to the link's target; it is 10 characters long with its
        // space, hence the chop.
        if (exe.endsWith(QLatin1String(" (deleted)"))) // replaced since it started
            exe.chop(10);
        if (!exe.isEmpty())
            p.executable = QFileInfo(exe).fileName();
        // A process may end between the listing and these reads, or its link may be unreadable.
        // One name is enough to keep it; with neither it is dropped.
        if (!p.command.isEmpty() || !p.executable.isEmpty())
            out.push_back(p);
    }
    return out;
}

void FakeProcessList::add(const QString& command, const QString& executable) {
    Process p;
    // Numbers run 100, 101 and so on, and start again at 100 after clear().
    p.pid = qint64(list_.size()) + 100;
    p.command = command;
    p.executable = executable;
    list_.push_back(p);
}

} // namespace platform::sys
