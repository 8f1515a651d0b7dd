#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The per-user settings store: one INI file per application name ("Varnoke",
// and the siblings' "Quindle", "Pelvatch", "OstrimIndependent"), holding
// sections of keys with text values, the model of GetSetting/SaveSetting.
//
// Application, section and key names match without regard to case; a name
// keeps the spelling it was first written with. An absent key has no value
// (std::nullopt), which differs from a stored empty text. Values are any text
// (line breaks, "=", ";", "[", any Unicode) and come back as they were written.
// Every write is on disk when the call returns, except inside a Batch or
// while writes are deferred (deferWrites).
//
// A store is a cheap value naming its root folder; the files are read afresh
// on every call, so values written by another process are seen at once.
//
// A file that cannot be read in full (not a settings file, a line of junk, a
// line the reader would run on from into the next ones (a stray quote, an
// escape at its end), a last line without its line end (a file cut short),
// a value longer than kMaxValueLength, a folder or an unreadable file in its
// place) is never written over: at its first read it is renamed beside
// itself to "<file>.unreadable-<yyyyMMdd-hhmmss>", a new file takes the
// settings of every line that reads cleanly, and the change is reported once
// through takeUnreadableFiles().
class SettingsStore {
public:
    // The longest value the store keeps, in characters. A longer value is
    // not written (error 5) and, found in a file, is junk.
    static constexpr qsizetype kMaxValueLength = 64 * 1024;
    // The longest line a file may hold, in bytes; a longer one is junk.
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;

    // A settings file that could not be read in full, and what became of it.
    struct UnreadableFile {
        QString file;   // the application's file, as the store names it
        QString keptAs; // the unreadable file's new name beside it; empty when it could not be moved
        int salvaged = 0; // settings carried over into the new file
    };
    // The files set aside since the last call, each reported once.
    static std::vector<UnreadableFile> takeUnreadableFiles();

    // The store under defaultRootFolder().
    SettingsStore();
    explicit SettingsStore(const QString& rootFolder);

    // $VARNOKE_SETTINGS_ROOT when set, else <GenericConfigLocation>/Varnoke.
    static QString defaultRootFolder();
    QString rootFolder() const { return root_; }

    // The stored text, or nullopt when the application, section or key is absent.
    std::optional<QString> getSetting(const QString& app, const QString& section, const QString& key) const;
    // The stored text, or defaultText when absent.
    QString getSetting(const QString& app, const QString& section, const QString& key,
                       const QString& defaultText) const;
    // Creates the application, section and key as needed and replaces any value.
    // Throws platform::Error 5 for an empty application, section or key name or
    // a text longer than kMaxValueLength, and 75 when the file cannot be written.
    void saveSetting(const QString& app, const QString& section, const QString& key, const QString& text);
    // Several keys of one section in one write, as saveSetting does each;
    // nothing is written when any name or text would be refused.
    using Entries = std::vector<std::pair<QString, QString>>;
    void saveSettings(const QString& app, const QString& section, const Entries& entries);
    // Removes a key; false when it was absent. Throws 75 when the file cannot be written.
    bool deleteSetting(const QString& app, const QString& section, const QString& key);

    // Names as stored, in the store's order.
    QStringList applications() const;
    QStringList sections(const QString& app) const;
    QStringList keys(const QString& app, const QString& section) const;
    // The keys of a section with their stored texts, in the store's order, in
    // one read (protected values in their protected form); empty when the
    // application or the section is absent.
    Entries sectionEntries(const QString& app, const QString& section) const;
    bool applicationExists(const QString& app) const;
    bool sectionExists(const QString& app, const QString& section) const;

    // Protected values (passwords, keys): stored encrypted and authenticated
    // under a per-user key file (keyFilePath(), mode 0600, created on first use).
    // The clear text is never written anywhere.
    // Throws platform::Error 5 for an empty name, 70 when the key file is unsafe
    // (readable by group or others, not ours) or cannot be made, 75 on a write failure.
    void setProtected(const QString& app, const QString& section, const QString& key, const QString& secret);
    // The clear text, or nullopt when absent, not in protected form, or when it
    // fails to decrypt (tampered, other key, unsafe key file). Never garbage.
    std::optional<QString> protectedValue(const QString& app, const QString& section, const QString& key) const;
    // True when a stored text has the protected form.
    static bool isProtectedText(const QString& stored);
    // The protected form of a secret under this store's key, for secrets kept
    // elsewhere (a log's own settings); errors as setProtected.
    QString protectText(const QString& secret) const;
    // The clear text of a protected form; nullopt as for protectedValue.
    std::optional<QString> unprotectText(const QString& stored) const;
    // Why the key file cannot be used ("can be read or written by other users
    // (mode 0644)", "belongs to another user", ...); nullopt when it can, or
    // when there is none yet.
    std::optional<QString> keyFileProblem() const;

    // Writes gathered into one write of each file, for a sequence of many
    // writes (the program's end saves some seventy settings, each of which
    // would replace the file and wait for the disk). While a batch of this
    // process is alive, saveSetting and saveSettings keep their texts in
    // memory, getSetting and the listings of sections and keys give them
    // (as the files will read once written), a call that removes a key or
    // lists the files while one is still to be made writes them first;
    // when the last batch ends, each file is written once (a failure is
    // reported through the error given to Batch, else ignored: the values
    // that were on disk stay).
    class Batch {
    public:
        explicit Batch(std::function<void(const QString& failure)> onFailure = {});
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::function<void(const QString&)> onFailure_;
    };
    // Writes what the batches gathered now (their end does it too), and
    // what deferral holds.
    static void writeGathered();
    // The same before a change made to a file other than through a save (a
    // key or a whole section or file removed): a failure leaves the texts
    // held, for the batch's end or the deferred write to report.
    static void writeGatheredFirst();

    // Writes held back a moment and made together, for settings saved on
    // every keystroke (a box whose change writes its group), each of which
    // would otherwise replace the file and wait for the disk twice. While
    // deferral is on, saveSetting and saveSettings called on the application
    // object's thread keep their texts in memory as a batch does (reads and
    // listings give them), and delayMs after the first of them
    // one write of each file follows from the event loop. Protected values,
    // and saves on another thread or without an application object, are
    // written at once, as are the held texts when one of those is saved. A
    // file is only ever replaced whole, so a crash before the deferred write
    // loses the texts held, never the file. A failure of the deferred write
    // goes to onFailure; its texts stay held for the next write. Off again
    // with delayMs 0, which writes what is held (a failure thrown).
    static void deferWrites(int delayMs, std::function<void(const QString& failure)> onFailure = {});
    // Texts saved and not yet in their files (held by deferral or a batch).
    static bool writesHeld();

    // The INI file of an application (the existing file's spelling, else the one a write would create).
    QString applicationFile(const QString& app) const;
    QString keyFilePath() const;
    // The folder holding the registry tree's root files (see RegistryTree).
    QString registryFolder() const;

private:
    QString root_;
};

} // namespace platform
