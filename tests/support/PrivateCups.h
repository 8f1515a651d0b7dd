#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A cupsd of the test's own: its configuration, spool and socket in a
// temporary folder, and libcups in this process (and so Qt's printer support)
// talking to it alone. It offers queues on "file:" devices with a small PPD
// written here (bins Upper and Manual, 300 and 600 dpi, three qualities) whose
// filter passes the job's PDF through unchanged, and reads back each job's
// options and document from its spool. Nothing outside the folder is touched;
// the cupsd ends with the object.
namespace testsupport {

class PrivateCups {
public:
    // Starts cupsd and makes one queue, kQueue.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    static inline const QString kQueue = QStringLiteral("VarnokeTestQueue");

    // Whether cupsd runs with its queue; why not when it does not.
    bool running() const { return running_; }
    QString whyNot() const { return whyNot_; }
    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
    // Another queue like the first; false (and why in whyNot) when lpadmin refused it.
    bool addQueue(const QString& name);
    // Makes the queue the server's default destination; false (and why in
    // whyNot) when lpadmin refused it.
    bool setDefault(const QString& name);

    struct Job {
        int id = 0;
        QString queue;
        QString state;
        // The job's attributes as the spool holds them, by name ("InputSlot",
        // "print-quality", "media", ...), values as text.
        QMap<QString, QString> options;
        // The document as the queue received it.
        QString document;
    };
    // The jobs completed so far, in order; waits up to the time for at least count.
    std::vector<Job> completedJobs(int count, int waitMs = 15000);

private:
    bool run(const QString& program, const QStringList& arguments, QString& output);
    QTemporaryDir dir_;
    QProcess cupsd_;
    bool running_ = false;
    QString whyNot_;
};

} // namespace testsupport

// Skips the test, saying why, when the private cupsd could not start.
#define SKIP_WITHOUT_PRIVATE_CUPS(cups)                                                  \
    do {                                                                                  \
        if (!(cups).running())                                                           \
            GTEST_SKIP() << "the private cupsd could not start: " << (cups).whyNot().toStdString(); \
    } while (false)
