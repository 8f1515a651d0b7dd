#include "platform/settings/SettingsStore.h"

#include "platform/core/Error.h"
#include "platform/settings/IniNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QTimer>
#include <QMutex>
#include <QUrl>

#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace platform {

namespace {

const QString kIniSuffix = QStringLiteral(".ini");

// Application names become file names: anything but letters, digits, blank
// and "-._~" is percent-encoded, so no name can reach outside the root folder.
// A leading "." is encoded too, so no application's file is hidden.
QString appFileBase(const QString& app) {
    QString base = QString::fromLatin1(QUrl::toPercentEncoding(app, " "));
    if (base.startsWith(u'.'))
        base.replace(0, 1, QStringLiteral("%2E"));
    return base;
}

QString appFromFileBase(const QString& base) {
    return QUrl::fromPercentEncoding(base.toUtf8());
}

void requireName(const QString& name) {
    if (name.isEmpty())
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
}

// A value read back from a file: text as written. A hand-made file may hold
// an unquoted "a, b", which QSettings reads as a list; keep it as its text.
QString textOf(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

// What an application's file holds, read once per change of the file: reading
// a setting is then a lookup, not a parse of the file.
struct IniEntry {
    QString encoded, name, value;
};
struct IniSection {
    QString encoded, name;
    std::vector<IniEntry> keys;
    // Where each name stands among the keys, by its spelling and by its
    // case-folded spelling (the first key of it in key order): a section of
    // hundreds of keys (the log grid's layout) is read and written by name.
    QHash<QString, qsizetype> exact, folded;
};
struct IniIndex {
    std::vector<IniSection> sections;
};

// The entry of that name, the exact spelling first, else any letter case.
template <class T>
const T* findIn(const std::vector<T>& items, const QString& name) {
    const T* caseless = nullptr;
    for (const T& item : items) {
        if (item.name == name)
            return &item;
        if (!caseless && item.name.compare(name, Qt::CaseInsensitive) == 0)
            caseless = &item;
    }
    return caseless;
}

void indexKeys(IniSection& section) {
    section.exact.clear();
    section.folded.clear();
    for (qsizetype i = 0; i < qsizetype(section.keys.size()); ++i) {
        const QString& name = section.keys[size_t(i)].name;
        if (!section.exact.contains(name))
            section.exact.insert(name, i);
        const QString folded = name.toCaseFolded();
        if (!section.folded.contains(folded))
            section.folded.insert(folded, i);
    }
}

// The key of that name, the exact spelling first, else any letter case.
const IniEntry* findKey(const IniSection& section, const QString& name) {
    const auto exact = section.exact.constFind(name);
    if (exact != section.exact.constEnd())
        return &section.keys[size_t(*exact)];
    const auto folded = section.folded.constFind(name.toCaseFolded());
    return folded != section.folded.constEnd() ? &section.keys[size_t(*folded)] : nullptr;
}

// Identifies one state of a file: any write (QSettings replaces the file)
// changes at least one of these.
struct Signature {
    qint64 inode = 0, size = 0, mtimeNs = 0, ctimeNs = 0;
    bool operator==(const Signature&) const = default;
};

std::optional<Signature> signatureOf(const QString& file) {
    struct stat st{};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Signature{qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// What a read of a file gives: its index, whether any of it could not be
// read, and the entries that could (in the file's own encoded names, values
// as QSettings holds them), to be carried over when the file is set aside.
struct ParsedFile {
    std::shared_ptr<IniIndex> index = std::make_shared<IniIndex>();
    bool damaged = false;
    std::vector<std::pair<QString, QVariant>> readable;
};

// Whether a line (without its line end) reads as what the store writes:
// blank, a ";" comment, a "[section]" header, or "key=value" whose quotes
// pair up and which leaves no escape open at its end (the store writes
// every setting on one line, its control characters escaped), in UTF-8. A
// stray quote or a trailing backslash would make the reader run on into
// the lines after it.
bool readsCleanly(QByteArrayView line) {
    if (line.size() > SettingsStore::kMaxLineBytes)
        return false;
    bool ascii = true;
    for (const char c : line) {
        if (static_cast<uchar>(c) < 0x20 && c != '\t')
            return false;
        ascii = ascii && static_cast<uchar>(c) < 0x80;
    }
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString text = utf8(line);
        if (utf8.hasError())
            return false;
    }
    const QByteArrayView t = line.trimmed();
    if (t.isEmpty() || t.front() == ';')
        return true;
    if (t.front() == '[')
        return t.back() == ']' && t.indexOf(']') == t.size() - 1;
    bool quoted = false;
    qsizetype equals = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\\') {
            if (++i == t.size())
                return false; // runs on into the next line
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '=' && !quoted && equals < 0) {
            equals = i;
        } else if (c == ';' && !quoted && equals < 0) {
            return false; // a comment inside a key
        }
    }
    return !quoted && equals > 0;
}

// The lines of a file that read cleanly, with a section header that junk
// runs into ("junk[Section]") taken from its end; the keys under a header
// that does not read are dropped with it, for they belong to no section the
// file names. Sets damaged when anything was left out, a last line without
// its line end (a file cut short) included.
QByteArray cleanLines(const QByteArray& bytes, bool& damaged) {
    QByteArray out;
    bool dropping = false;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        const bool ended = end >= 0;
        if (!ended)
            end = bytes.size();
        QByteArrayView line = QByteArrayView(bytes).sliced(from, end - from);
        if (line.endsWith('\r'))
            line.chop(1);
        from = end + 1;
        const QByteArrayView t = line.trimmed();
        if (ended && readsCleanly(line)) {
            if (!t.isEmpty() && t.front() == '[')
                dropping = false;
            if (!dropping)
                out.append(line).append('\n');
            continue;
        }
        damaged = true;
        const qsizetype open = t.lastIndexOf('[');
        if (ended && open > 0 && t.endsWith(']') && readsCleanly(t.sliced(open))) {
            out.append(t.sliced(open)).append('\n');
            dropping = false;
        } else if (t.startsWith('[')) {
            dropping = true;
        }
    }
    return out;
}

ParsedFile parse(const QString& file) {
    ParsedFile parsed;
    IniIndex& index = *parsed.index;
    QFile in(file);
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    const QByteArray clean = cleanLines(bytes, parsed.damaged);
    // What reads cleanly of a damaged file is read from a copy that holds
    // only that.
    QTemporaryFile copy;
    if (parsed.damaged && copy.open()) {
        copy.write(clean);
        copy.close();
    }
    QSettings s(parsed.damaged ? copy.fileName() : file, QSettings::IniFormat);
    const QStringList all = s.allKeys(); // sorted, so a section's keys come together
    parsed.damaged = parsed.damaged || s.status() != QSettings::NoError || in.error() != QFileDevice::NoError;
    for (const QString& full : all) {
        const QVariant value = s.value(full);
        const QString text = textOf(value);
        if (text.size() > SettingsStore::kMaxValueLength) {
            parsed.damaged = true;
            continue;
        }
        parsed.readable.emplace_back(full, value);
        const qsizetype slash = full.indexOf(u'/');
        if (slash < 0 || full.indexOf(u'/', slash + 1) >= 0)
            continue; // not a section's key
        const QString group = full.left(slash);
        const QString key = full.mid(slash + 1);
        if (index.sections.empty() || index.sections.back().encoded != group)
            index.sections.push_back(IniSection{group, ini::decodeName(group), {}, {}, {}});
        if (key == ini::kKeyMarker)
            continue;
        index.sections.back().keys.push_back(IniEntry{key, ini::decodeName(key), text});
    }
    for (IniSection& section : index.sections)
        indexKeys(section);
    return parsed;
}

// Guards the cache of read files and the list of unreadable ones.
QMutex& storeMutex() {
    static QMutex mutex;
    return mutex;
}

std::vector<SettingsStore::UnreadableFile>& unreadableFiles() {
    static std::vector<SettingsStore::UnreadableFile> files;
    return files;
}

// The dated name beside the file under which an unreadable one is kept.
QString keptName(const QString& file) {
    const QString base = file + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

// Moves an unreadable file (or whatever stands in its place) aside and
// writes what could be read of it into a new file of its name. The caller
// holds the cache's lock.
void setAside(const QString& file, const std::vector<std::pair<QString, QVariant>>& readable) {
    SettingsStore::UnreadableFile report{file, keptName(file), 0};
    if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(report.keptAs).constData()) != 0) {
        report.keptAs.clear();
    } else if (!readable.empty()) {
        QSettings fresh(file, QSettings::IniFormat);
        for (const auto& [key, value] : readable)
            fresh.setValue(key, value);
        fresh.sync();
        if (fresh.status() == QSettings::NoError)
            report.salvaged = static_cast<int>(std::count_if(readable.begin(), readable.end(), [](const auto& entry) {
                const qsizetype slash = entry.first.indexOf(u'/');
                return slash >= 0 && entry.first.mid(slash + 1) != ini::kKeyMarker;
            }));
    }
    unreadableFiles().push_back(report);
}

// Something other than a regular file stands at the path (a folder).
bool occupiedByOther(const QString& file) {
    struct stat st{};
    return ::lstat(QFile::encodeName(file).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The application files ("*.ini") of a settings folder, listed again only
// when the folder changed: adding, removing or renaming a file there changes
// the folder's modification and change times. A listing taken within the
// timestamp granularity of the folder's last change is not trusted for the
// next read (a change in the same tick would leave the times unchanged).
struct FolderListing {
    Signature signature;
    QStringList files;
    bool settled = false;
};

std::optional<Signature> folderSignatureOf(const QString& folder) {
    struct stat st{};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return Signature{qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

QStringList applicationFilesOf(const QString& folder) {
    static QMutex mutex;
    static QHash<QString, FolderListing> listings;
    QMutexLocker lock(&mutex);
    const auto signature = folderSignatureOf(folder);
    if (!signature) {
        listings.remove(folder);
        return {};
    }
    const auto it = listings.constFind(folder);
    if (it != listings.constEnd() && it->settled && it->signature == *signature)
        return it->files;
    FolderListing listing;
    listing.signature = *signature;
    listing.files = QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDir::Name);
    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    const qint64 newest = std::max(signature->mtimeNs, signature->ctimeNs);
    listing.settled = nowNs - newest > 50 * qint64(1000000);
    listings.insert(folder, listing);
    return listing.files;
}

// The file's contents, from the cache while the file is unchanged; nullptr
// when there is no file. An unreadable file is set aside at its first read.
using IndexCache = QHash<QString, std::pair<Signature, std::shared_ptr<const IniIndex>>>;
IndexCache& indexCache() {
    static IndexCache cache;
    return cache;
}

std::shared_ptr<const IniIndex> loadIndex(const QString& file) {
    IndexCache& cache = indexCache();
    QMutexLocker lock(&storeMutex());
    auto signature = signatureOf(file);
    if (!signature) {
        cache.remove(file);
        if (occupiedByOther(file))
            setAside(file, {});
        return nullptr;
    }
    const auto it = cache.constFind(file);
    if (it != cache.constEnd() && it->first == *signature)
        return it->second;
    ParsedFile parsed = parse(file);
    if (parsed.damaged) {
        setAside(file, parsed.readable);
        // Kept under the new file's state; when the file could not be moved,
        // under the damaged one's, so that it is reported only once.
        if (const auto fresh = signatureOf(file))
            signature = fresh;
        else if (!unreadableFiles().back().keptAs.isEmpty()) {
            cache.remove(file);
            return nullptr;
        }
    }
    cache.insert(file, {*signature, parsed.index});
    return parsed.index;
}

// One key as a write stores it.
struct WrittenEntry {
    QString encoded, name, text;
};

// Puts the keys a write stores in one section into an index, in the order a
// fresh read of the written file gives (names sorted as stored).
void putWritten(IniIndex& index, const QString& group, const QString& section, const std::vector<WrittenEntry>& written) {
    auto& sections = index.sections;
    const QString prefix = group + u'/';
    auto sectionAt = std::find_if(sections.begin(), sections.end(), [&](const IniSection& s) { return s.encoded == group; });
    if (sectionAt == sections.end())
        sectionAt = sections.insert(std::lower_bound(sections.begin(), sections.end(), prefix,
                                                     [](const IniSection& s, const QString& p) { return s.encoded + u'/' < p; }),
                                    IniSection{group, section, {}, {}, {}});
    auto& keys = sectionAt->keys;
    for (const WrittenEntry& w : written) {
        const auto at = std::lower_bound(keys.begin(), keys.end(), w.encoded,
                                         [](const IniEntry& e, const QString& k) { return e.encoded < k; });
        if (at != keys.end() && at->encoded == w.encoded)
            at->value = w.text;
        else
            keys.insert(at, IniEntry{w.encoded, w.name, w.text});
    }
    indexKeys(*sectionAt);
}

// The cached index of a file unchanged since it was read, with the keys this
// process has just written to one section put in, so that the next read need
// not parse the file again. Anything else having touched the file meanwhile
// drops the cached index instead.
void noteWritten(const QString& file, const std::optional<Signature>& before,
                 const std::shared_ptr<const IniIndex>& read, const QString& group, const QString& section,
                 const std::vector<WrittenEntry>& written) {
    IndexCache& cache = indexCache();
    QMutexLocker lock(&storeMutex());
    const auto it = cache.constFind(file);
    const auto after = signatureOf(file);
    if (!read || !before || !after || it == cache.constEnd() || it->second != read || it->first != *before) {
        cache.remove(file);
        return;
    }
    auto index = std::make_shared<IniIndex>(*read);
    putWritten(*index, group, section, written);
    cache.insert(file, {*after, std::move(index)});
}

// The file's cached index dropped: the next read parses the file again.
void uncache(const QString& file) {
    QMutexLocker lock(&storeMutex());
    indexCache().remove(file);
}

struct SectionWrite {
    QString section;
    SettingsStore::Entries entries;
};
struct Planned {
    QString group, section;
    std::vector<WrittenEntry> written;
};

// What writing the sections into a file of that index changes: the keys
// whose stored text differs, under the spelling the file already has for a
// section or key.
std::vector<Planned> planWrites(const IniIndex* index, const std::vector<SectionWrite>& writes) {
    std::vector<Planned> planned;
    for (const SectionWrite& w : writes) {
        const IniSection* found = index ? findIn(index->sections, w.section) : nullptr;
        Planned p{found ? found->encoded : ini::encodeName(w.section), found ? found->name : w.section, {}};
        for (const auto& [key, text] : w.entries) {
            const IniEntry* entry = found ? findKey(*found, key) : nullptr;
            // The file already says so: writing it again (and waiting for the
            // disk) would change nothing.
            if (entry && entry->value == text)
                continue;
            p.written.push_back(WrittenEntry{entry ? entry->encoded : ini::encodeName(key), entry ? entry->name : key, text});
        }
        if (!p.written.empty())
            planned.push_back(std::move(p));
    }
    return planned;
}

// Writes the sections' keys into the file in one replacement of it (only
// what changes). Throws 75 when the file cannot be written.
void writeSections(const QString& file, const std::vector<SectionWrite>& writes) {
    const auto index = loadIndex(file);
    const std::vector<Planned> planned = planWrites(index.get(), writes);
    if (planned.empty())
        return;
    const auto before = signatureOf(file);
    {
        QSettings s(file, QSettings::IniFormat);
        for (const Planned& p : planned)
            for (const WrittenEntry& w : p.written)
                s.setValue(p.group + u'/' + w.encoded, w.text);
        ini::syncOrThrow(s);
    }
    if (planned.size() == 1)
        noteWritten(file, before, index, planned[0].group, planned[0].section, planned[0].written);
    else
        uncache(file);
}

// What the batches of this process gathered: by file, the sections in the
// order first written, each key's last text (names as first written; they
// match without regard to case).
struct Gathered {
    int batches = 0;
    std::vector<std::pair<QString, std::vector<SectionWrite>>> files;
    // Deferral: the delay (0 when off), whether its write is due from the
    // event loop, and where its failures go.
    int deferMs = 0;
    bool deferredWriteDue = false;
    std::function<void(const QString&)> onDeferredFailure;
};
Gathered& gathered() {
    static Gathered g;
    return g;
}
QMutex& gatheredMutex() {
    static QMutex mutex;
    return mutex;
}

bool sameKeyName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void gather(const QString& file, const QString& section, const SettingsStore::Entries& entries) {
    auto& files = gathered().files;
    auto f = std::find_if(files.begin(), files.end(), [&](const auto& e) { return e.first == file; });
    if (f == files.end())
        f = files.insert(files.end(), {file, {}});
    auto w = std::find_if(f->second.begin(), f->second.end(), [&](const SectionWrite& e) { return sameKeyName(e.section, section); });
    if (w == f->second.end())
        w = f->second.insert(f->second.end(), SectionWrite{section, {}});
    for (const auto& [key, text] : entries) {
        auto k = std::find_if(w->entries.begin(), w->entries.end(), [&name = key](const auto& e) { return sameKeyName(e.first, name); });
        if (k == w->entries.end())
            w->entries.emplace_back(key, text);
        else
            k->second = text;
    }
}

std::optional<QString> gatheredText(const QString& file, const QString& section, const QString& key) {
    QMutexLocker lock(&gatheredMutex());
    for (const auto& [name, writes] : gathered().files) {
        if (name != file)
            continue;
        for (const SectionWrite& w : writes)
            if (sameKeyName(w.section, section))
                for (const auto& [k, text] : w.entries)
                    if (sameKeyName(k, key))
                        return text;
    }
    return std::nullopt;
}

// What a file's reader sees: the file's index with what this process holds
// for it put in, as the file will read once that is written (nullptr when
// there is neither), so that listing a section need not write the file.
std::shared_ptr<const IniIndex> viewIndex(const QString& file) {
    std::vector<SectionWrite> held;
    {
        QMutexLocker lock(&gatheredMutex());
        for (const auto& [name, writes] : gathered().files)
            if (name == file)
                held = writes;
    }
    auto index = loadIndex(file);
    if (held.empty())
        return index;
    const std::vector<Planned> planned = planWrites(index.get(), held);
    if (planned.empty())
        return index;
    auto merged = index ? std::make_shared<IniIndex>(*index) : std::make_shared<IniIndex>();
    for (const Planned& p : planned)
        putWritten(*merged, p.group, p.section, p.written);
    return merged;
}

// Whether this process holds a write that would make a file of an
// application not yet on disk.
bool holdsNewFile() {
    QMutexLocker lock(&gatheredMutex());
    for (const auto& [name, writes] : gathered().files)
        if (std::any_of(writes.begin(), writes.end(), [](const SectionWrite& w) { return !w.entries.empty(); }) &&
            !QFileInfo(name).isFile())
            return true;
    return false;
}

// Whether a save may be held by deferral: on the application object's
// thread (whose event loop makes the deferred write), and no protected value
// among its texts (a password or key reaches the disk when it is saved).
bool deferrable(const SettingsStore::Entries& entries) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread())
        return false;
    return std::none_of(entries.begin(), entries.end(),
                        [](const auto& entry) { return SettingsStore::isProtectedText(entry.second); });
}

// The deferred write, from the event loop: what is held goes to its files,
// unless a batch is alive (its end writes it).
void writeDeferred() {
    std::function<void(const QString&)> onFailure;
    {
        QMutexLocker lock(&gatheredMutex());
        Gathered& g = gathered();
        g.deferredWriteDue = false;
        if (g.batches > 0 || g.files.empty())
            return;
        onFailure = g.onDeferredFailure;
    }
    try {
        SettingsStore::writeGathered();
    } catch (const std::exception& e) {
        if (onFailure)
            onFailure(QString::fromUtf8(e.what()));
    }
}

} // namespace

// Calls that change a file otherwise, or list the files, see what was
// gathered once it is written.
void SettingsStore::writeGatheredFirst() {
    {
        QMutexLocker lock(&gatheredMutex());
        if (gathered().files.empty())
            return;
    }
    try {
        SettingsStore::writeGathered();
    } catch (const Error&) {
        // Kept gathered: the batch's end tries again and reports it.
    }
}

SettingsStore::Batch::Batch(std::function<void(const QString&)> onFailure) : onFailure_(std::move(onFailure)) {
    QMutexLocker lock(&gatheredMutex());
    ++gathered().batches;
}

SettingsStore::Batch::~Batch() {
    {
        QMutexLocker lock(&gatheredMutex());
        if (--gathered().batches > 0)
            return;
    }
    try {
        writeGathered();
    } catch (const std::exception& e) {
        if (onFailure_)
            onFailure_(QString::fromUtf8(e.what()));
    }
}

void SettingsStore::writeGathered() {
    std::vector<std::pair<QString, std::vector<SectionWrite>>> files;
    {
        QMutexLocker lock(&gatheredMutex());
        files.swap(gathered().files);
    }
    // Every file is written, the first failure thrown after; what a failed
    // write held stays gathered (for the batch's end to try again).
    std::optional<Error> failure;
    for (const auto& [file, writes] : files) {
        try {
            writeSections(file, writes);
        } catch (const Error& e) {
            if (!failure)
                failure = e;
            QMutexLocker lock(&gatheredMutex());
            for (const SectionWrite& w : writes)
                gather(file, w.section, w.entries);
        }
    }
    if (failure)
        throw *failure;
}

void SettingsStore::deferWrites(int delayMs, std::function<void(const QString&)> onFailure) {
    {
        QMutexLocker lock(&gatheredMutex());
        gathered().deferMs = std::max(0, delayMs);
        gathered().onDeferredFailure = std::move(onFailure);
        if (delayMs > 0 || gathered().batches > 0)
            return;
    }
    writeGathered();
}

bool SettingsStore::writesHeld() {
    QMutexLocker lock(&gatheredMutex());
    return !gathered().files.empty();
}

SettingsStore::SettingsStore() : root_(defaultRootFolder()) {}

std::vector<SettingsStore::UnreadableFile> SettingsStore::takeUnreadableFiles() {
    std::vector<UnreadableFile> out;
    QMutexLocker lock(&storeMutex());
    out.swap(unreadableFiles());
    return out;
}

SettingsStore::SettingsStore(const QString& rootFolder) : root_(QDir::cleanPath(rootFolder)) {}

QString SettingsStore::defaultRootFolder() {
    const QString env = qEnvironmentVariable("VARNOKE_SETTINGS_ROOT");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Varnoke");
}

QString SettingsStore::keyFilePath() const { return root_ + QStringLiteral("/protection.key"); }

QString SettingsStore::registryFolder() const { return root_ + QStringLiteral("/Registry"); }

QStringList SettingsStore::applications() const {
    if (holdsNewFile())
        writeGatheredFirst();
    QStringList out;
    const QStringList files = applicationFilesOf(root_);
    for (const QString& f : files)
        out << appFromFileBase(f.chopped(kIniSuffix.size()));
    return out;
}

QString SettingsStore::applicationFile(const QString& app) const {
    const QStringList files = applicationFilesOf(root_);
    QString caseless;
    for (const QString& f : files) {
        const QString name = appFromFileBase(f.chopped(kIniSuffix.size()));
        if (name == app)
            return root_ + u'/' + f;
        if (caseless.isEmpty() && name.compare(app, Qt::CaseInsensitive) == 0)
            caseless = root_ + u'/' + f;
    }
    if (!caseless.isEmpty())
        return caseless;
    return root_ + u'/' + appFileBase(app) + kIniSuffix;
}

bool SettingsStore::applicationExists(const QString& app) const {
    if (holdsNewFile())
        writeGatheredFirst();
    return !app.isEmpty() && QFileInfo(applicationFile(app)).isFile();
}

QStringList SettingsStore::sections(const QString& app) const {
    QStringList out;
    if (const auto index = viewIndex(applicationFile(app)))
        for (const IniSection& section : index->sections)
            out << section.name;
    return out;
}

bool SettingsStore::sectionExists(const QString& app, const QString& section) const {
    const auto index = viewIndex(applicationFile(app));
    return index && findIn(index->sections, section);
}

QStringList SettingsStore::keys(const QString& app, const QString& section) const {
    QStringList out;
    const auto index = viewIndex(applicationFile(app));
    if (const IniSection* found = index ? findIn(index->sections, section) : nullptr)
        for (const IniEntry& entry : found->keys)
            out << entry.name;
    return out;
}

SettingsStore::Entries SettingsStore::sectionEntries(const QString& app, const QString& section) const {
    Entries out;
    if (app.isEmpty() || section.isEmpty())
        return out;
    const auto index = viewIndex(applicationFile(app));
    if (const IniSection* found = index ? findIn(index->sections, section) : nullptr) {
        out.reserve(found->keys.size());
        for (const IniEntry& entry : found->keys)
            out.emplace_back(entry.name, entry.value);
    }
    return out;
}

std::optional<QString> SettingsStore::getSetting(const QString& app, const QString& section,
                                                 const QString& key) const {
    if (app.isEmpty() || section.isEmpty() || key.isEmpty())
        return std::nullopt;
    const QString file = applicationFile(app);
    if (const auto text = gatheredText(file, section, key))
        return text;
    const auto index = loadIndex(file);
    const IniSection* found = index ? findIn(index->sections, section) : nullptr;
    const IniEntry* entry = found ? findKey(*found, key) : nullptr;
    if (!entry)
        return std::nullopt;
    return entry->value;
}

QString SettingsStore::getSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultText) const {
    return getSetting(app, section, key).value_or(defaultText);
}

void SettingsStore::saveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& text) {
    saveSettings(app, section, {{key, text}});
}

void SettingsStore::saveSettings(const QString& app, const QString& section, const Entries& entries) {
    requireName(app);
    requireName(section);
    for (const auto& [key, text] : entries) {
        requireName(key);
        if (text.size() > kMaxValueLength)
            throw Error(5, QStringLiteral("Invalid procedure call or argument"));
    }
    if (!QDir().mkpath(root_))
        throw Error(75, QStringLiteral("Path/File access error"));
    const QString file = applicationFile(app);
    bool armDeferredWrite = false;
    int delayMs = 0;
    {
        QMutexLocker lock(&gatheredMutex());
        Gathered& g = gathered();
        if (g.batches > 0) {
            gather(file, section, entries);
            return;
        }
        if (g.deferMs > 0 && deferrable(entries)) {
            gather(file, section, entries);
            armDeferredWrite = !g.deferredWriteDue;
            g.deferredWriteDue = true;
            delayMs = g.deferMs;
        }
    }
    if (delayMs > 0) {
        if (armDeferredWrite)
            QTimer::singleShot(delayMs, QCoreApplication::instance(), writeDeferred);
        return;
    }
    // What deferral holds goes first, so that no older text lands after this one.
    writeGatheredFirst();
    writeSections(file, {SectionWrite{section, entries}});
}

bool SettingsStore::deleteSetting(const QString& app, const QString& section, const QString& key) {
    writeGatheredFirst();
    if (app.isEmpty() || section.isEmpty() || key.isEmpty())
        return false;
    const QString file = applicationFile(app);
    const auto index = loadIndex(file);
    const IniSection* found = index ? findIn(index->sections, section) : nullptr;
    const IniEntry* entry = found ? findKey(*found, key) : nullptr;
    if (!entry)
        return false;
    QSettings s(file, QSettings::IniFormat);
    s.remove(found->encoded + u'/' + entry->encoded);
    ini::syncOrThrow(s);
    return true;
}

} // namespace platform
