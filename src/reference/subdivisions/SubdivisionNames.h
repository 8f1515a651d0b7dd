#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The names of subdivision codes, for the award reports' listings: the
// Primary_<nnn> and Secondary_<nnn> tables of the subdivision databases
// (SubdivisionDatabases.h), each read once, the first time a run asks for
// one of its entity's codes, into a map keyed by the code folded as the
// database layer's collation folds text (case ignored). A code of digits is
// found as written or in the "#" form the generated databases store ("01"
// finds "#01"). A table that is missing, or that lacks the Code or Name
// field, gives empty names and is told once per run (message window and
// error log); it is never an error. A run whose reports list such names
// empty without a word (the subdivision reports of provinces, districts,
// counties and prefectures) asks for the missing tables and the missing
// oblast numbers to go untold. One object serves one run.
namespace CorvelModule {

class SubdivisionNames {
public:
    explicit SubdivisionNames(bool tellMissing = true) : tellMissing_(tellMissing) {}

    // A Primary_<nnn> row's Name, or "" when none.
    QString primaryName(int dxccId, const QString& code);
    // "Name (Oblast)" of a Primary_<nnn> row, or "" when the row lacks
    // either (the oblast numbers have no source: told once per run).
    QString primaryNameWithOblast(int dxccId, const QString& code);
    // A Secondary_<nnn> row's Name, or "" when none.
    QString secondaryName(int dxccId, const QString& code);

    // What was told, in order (tests).
    const QStringList& notices() const { return notices_; }

private:
    struct Entry {
        QString name, oblast;
    };
    struct Table {
        QHash<QString, Entry> rows;
        bool oblastMissing = false; // some row has no Oblast value
    };
    const Entry* find(bool primary, int dxccId, const QString& code);
    Table& load(bool primary, int dxccId);
    void tell(const QString& notice);

    bool tellMissing_ = true;
    QHash<int, Table> primaries_, secondaries_;
    bool oblastsTold_ = false;
    QStringList notices_;
};

} // namespace CorvelModule
