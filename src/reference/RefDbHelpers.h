#pragma once

// Small helpers shared by the entity, subdivision and location database code.

#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"

#include <QSet>
#include <QString>
#include <algorithm>
#include <exception>
#include <vector>

namespace refdb {

// The engine's description of a failure (for the messages that quote it).
inline QString describe(const std::exception& e) {
    if (const auto* pe = dynamic_cast<const platform::Error*>(&e))
        return pe->description();
    return QString::fromUtf8(e.what());
}

// Opens a reference database as the program opens every one of them: read
// only, for a file that does not change while the program runs, so that its
// reads take no lock and ask nothing of the file (dao::Access::ReadOnly).
// Every open of the same file must be of this kind while one is open.
inline dao::Database openReference(const QString& path) {
    return dao::Engine::instance().openDatabase(path, dao::Access::ReadOnly);
}

// Closes and unsets; errors are ignored.
inline void closeQuietly(dao::Recordset& rs) {
    try {
        if (rs.isOpen())
            rs.close();
    } catch (const std::exception&) {
    }
    rs = dao::Recordset();
}

inline void closeQuietly(dao::Database& db) {
    try {
        if (db.isOpen())
            db.close();
    } catch (const std::exception&) {
    }
    db = dao::Database();
}

// The engine's failure to find a table (a reference table missing from its file).
inline bool isMissingTable(const std::exception& e) {
    const auto* pe = dynamic_cast<const platform::Error*>(&e);
    return pe && pe->number() == dao::err::TableNotFound;
}

// A field of the current row as text; Null gives the empty text.
inline QString text(const dao::Recordset& rs, const QString& field) {
    const dao::Value v = rs.value(field);
    return v.isNull() ? QString() : v.toString();
}
inline QString text(const dao::Recordset& rs, const char* field) { return text(rs, QLatin1String(field)); }

// The keys of one text field of a reference table, read once, compared as the
// table's index compares them (dao::foldText). A key it does not hold is not
// in the table, so a search that tries many keys (the longest prefix of a
// callsign) seeks only those that are there. A set whose reading failed holds
// every key.
class KeySet {
public:
    void load(dao::Database& db, const QString& table, const QString& field) {
        keys_.clear();
        longest_ = 0;
        complete_ = false;
        loaded_ = true;
        try {
            // Each key once, read in one statement: the table's collation
            // groups the cases of a text as the folding makes them one.
            for (const dao::GroupRow& group : db.groupRows(table, QString(), {field})) {
                const dao::Value& v = group.keys.front();
                if (v.isNull())
                    continue;
                QString key = dao::foldText(v.toString());
                longest_ = std::max(longest_, key.size());
                keys_.insert(std::move(key));
            }
            fillFilter();
            complete_ = true;
        } catch (const std::exception&) {
            keys_.clear();
            filter_.clear();
        }
    }
    bool loaded() const { return loaded_; }
    bool mayHave(QStringView key) const {
        if (!complete_)
            return true;
        // A short ASCII key is folded on the stack (the search of a
        // callsign's prefix asks for each of its lengths).
        constexpr qsizetype kShort = 32;
        if (key.size() <= kShort && std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            QChar folded[kShort];
            for (qsizetype i = 0; i < key.size(); ++i) {
                const char16_t c = key[i].unicode();
                folded[i] = QChar(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
            }
            const QStringView text(folded, key.size());
            return filterMayHave(text) && keys_.contains(QString::fromRawData(folded, key.size()));
        }
        const QString text = dao::foldText(key);
        return filterMayHave(text) && keys_.contains(text);
    }
    // The length of the longest key once every key was read (folded, as the
    // keys compare); -1 while any length may be there.
    qsizetype longest() const { return complete_ ? longest_ : -1; }
    void clear() {
        keys_.clear();
        filter_.clear();
        longest_ = 0;
        loaded_ = complete_ = false;
    }

private:
    // Two bits of a filter for each key, taken from the hash of its folded
    // text: a text whose two bits are not both set is none of the keys,
    // answered without a look into the set (most of the keys a prefix
    // search tries are not there; the filter's few hundred KiB stay in the
    // cache where the set's nodes do not).
    static quint64 filterHash(QStringView folded) {
        quint64 h = 14695981039346656037ULL; // FNV-1a, then mixed
        for (const QChar c : folded) {
            h ^= c.unicode();
            h *= 1099511628211ULL;
        }
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }
    void fillFilter() {
        size_t bits = 1024;
        while (bits < static_cast<size_t>(keys_.size()) * 16)
            bits *= 2;
        filter_.assign(bits / 64, 0);
        filterMask_ = bits - 1;
        for (const QString& key : keys_) {
            const quint64 h = filterHash(key);
            const size_t a = static_cast<size_t>(h) & filterMask_;
            const size_t b = static_cast<size_t>(h >> 32) & filterMask_;
            filter_[a / 64] |= quint64(1) << (a % 64);
            filter_[b / 64] |= quint64(1) << (b % 64);
        }
    }
    bool filterMayHave(QStringView folded) const {
        const quint64 h = filterHash(folded);
        const size_t a = static_cast<size_t>(h) & filterMask_;
        const size_t b = static_cast<size_t>(h >> 32) & filterMask_;
        return (filter_[a / 64] >> (a % 64) & 1) && (filter_[b / 64] >> (b % 64) & 1);
    }

    QSet<QString> keys_;
    std::vector<quint64> filter_; // (filled whenever the set is complete)
    size_t filterMask_ = 0;
    qsizetype longest_ = 0;
    bool loaded_ = false;
    bool complete_ = false;
};

// The error a read of a Null field raises where the program needs a value.
inline platform::Error nullError() { return platform::Error(94, QStringLiteral("Invalid use of Null")); }

} // namespace refdb
