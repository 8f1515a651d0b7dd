#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::sys {

// The processes running on this machine, as names. Behind an interface so
// tests can put a fake in place of the system's list.
class ProcessList {
public:
    struct Process {
        qint64 pid = 0;
        QString command;    // the kernel's short name (at most 15 characters)
        QString executable; // base name of the executable, empty when unreadable
    };

    virtual ~ProcessList() = default;
    virtual std::vector<Process> processes() const = 0;

    // Whether a process of that name runs: "Quindle.exe" and "Quindle" both
    // match a process named Quindle or Quindle.exe, in any letter case. A
    // 15-character short name matches a longer wanted name it begins.
    bool isProcessRunning(const QString& name) const;
    static bool matches(const Process& process, const QString& name);

    // The list in use: the /proc list unless a test installed another.
    static ProcessList& current();
    // nullptr restores the /proc list. The caller keeps ownership.
    static void install(ProcessList* list);
};

// Reads <procRoot>/<pid>/comm and the link <procRoot>/<pid>/exe.
class ProcFsProcessList : public ProcessList {
public:
    explicit ProcFsProcessList(const QString& procRoot = QStringLiteral("/proc"));
    std::vector<Process> processes() const override;

private:
    QString root_;
};

class FakeProcessList : public ProcessList {
public:
    void add(const QString& command, const QString& executable = QString());
    void clear() { list_.clear(); }
    std::vector<Process> processes() const override { return list_; }

private:
    std::vector<Process> list_;
};

// Convenience: ProcessList::current().isProcessRunning(name).
bool isProcessRunning(const QString& name);

} // namespace platform::sys
