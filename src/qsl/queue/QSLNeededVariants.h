#pragma once

#include "platform/dao/Recordset.h"

#include <QHash>
#include <QString>

#include <vector>

namespace DXQSLModule {

// The QSOs of the Log Page Display that the same-call and same-manager
// variants take: those whose Call (or QSL_Via) is the key, ends with "/" and
// the key, or begins with the key and "/" (letter case ignored, the key
// taken literally). Indexed, the display is read once, in its order, into
// maps from each callsign's keys to its QSOs; otherwise each question is a
// filter over the display. The candidates of an Add Needed run are made
// once for the run (current() while it lives).
class VariantCandidates {
public:
    explicit VariantCandidates(bool indexed);
    ~VariantCandidates();
    VariantCandidates(const VariantCandidates&) = delete;
    VariantCandidates& operator=(const VariantCandidates&) = delete;

    static VariantCandidates* current();

    // The filter of the candidates: the base callsign in Call and/or the
    // manager in QSL_Via ("" when neither part can match).
    static QString Selection(const QString& base, const QString& manager, bool sameCall, bool sameManager);
    // The candidates in the display's order: rows receives their bookmarks
    // in the recordset returned.
    dao::Recordset candidates(const QString& base, const QString& manager, bool sameCall, bool sameManager,
                              std::vector<dao::Bookmark>& rows);
    // The display's copy the index reads (unset before the first question).
    dao::Recordset indexedDisplay() const { return display_; }
private:
    void build();
    bool indexed_;
    VariantCandidates* previous_;
    bool built_ = false;
    dao::Recordset display_;
    std::vector<dao::Bookmark> rows_;
    QHash<QString, std::vector<int>> byCall_;
    QHash<QString, std::vector<int>> byManager_;
};

} // namespace DXQSLModule
