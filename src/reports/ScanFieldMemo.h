#pragma once

#include <QHash>
#include <QString>

// A lookup of a QSO's text (its band, its mode) that a whole-log scan asks
// for again and again with the same few texts: each text's answer is kept
// for the scan's length (up to a few hundred texts; beyond, asked anew).
namespace CorvelModule {

class ScanFieldMemo {
public:
    using Lookup = qint16 (*)(const QString&);
    explicit ScanFieldMemo(Lookup lookup) : lookup_(lookup) {}
    qint16 operator()(const QString& text) {
        const auto kept = memo_.constFind(text);
        if (kept != memo_.constEnd())
            return kept.value();
        const qint16 field = lookup_(text);
        if (memo_.size() < 512)
            memo_.insert(text, field);
        return field;
    }

private:
    Lookup lookup_;
    QHash<QString, qint16> memo_;
};

} // namespace CorvelModule
