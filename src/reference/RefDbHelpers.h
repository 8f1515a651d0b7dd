#pragma once

// Small helpers shared by the entity, subdivision and location database code.

#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Recordset.h"

#include <QSet>
#include <QString>
#include <algorithm>
#include <exception>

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
            complete_ = true;
        } catch (const std::exception&) {
            keys_.clear();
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
            return keys_.contains(QString::fromRawData(folded, key.size()));
        }
        return keys_.contains(dao::foldText(key));
    }
    // The length of the longest key once every key was read (folded, as the
    // keys compare); -1 while any length may be there.
    qsizetype longest() const { return complete_ ? longest_ : -1; }
    void clear() {
        keys_.clear();
        longest_ = 0;
        loaded_ = complete_ = false;
    }

private:
    QSet<QString> keys_;
    qsizetype longest_ = 0;
    bool loaded_ = false;
    bool complete_ = false;
};

// The error a read of a Null field raises where the program needs a value.
inline platform::Error nullError() { return platform::Error(94, QStringLiteral("Invalid use of Null")); }

} // namespace refdb
