#pragma once

#include <QHash>
#include <QString>

// A lookup of a QSO's text (its band, its mode, a QSL letter, its power)
// that a whole-log scan asks for again and again with the same few texts:
// each text's answer is kept for the scan's length (up to a few hundred
// texts; beyond, asked anew).
namespace CorvelModule {

template <typename Answer>
class ScanMemo {
public:
    using Lookup = Answer (*)(const QString&);
    explicit ScanMemo(Lookup lookup) : lookup_(lookup) {}
    Answer operator()(const QString& text) {
        const auto kept = memo_.constFind(text);
        if (kept != memo_.constEnd())
            return kept.value();
        const Answer answer = lookup_(text);
        if (memo_.size() < 512)
            memo_.insert(text, answer);
        return answer;
    }

private:
    Lookup lookup_;
    QHash<QString, Answer> memo_;
};

using ScanFieldMemo = ScanMemo<qint16>;

} // namespace CorvelModule
