#pragma once

#include <QObject>
#include <QString>

// A field of the entity lookup result written (CorvelModule::WriteLookupResult,
// CallsignLookup.h): the entity-lookup sibling's box of the field
// (LookupResultLink.h) takes the text while the sibling's link serves the
// result. One object serves the program (lookupResultNotices()); connections
// are direct, so the box holds the text when the signal returns.
class LookupResultNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void fieldWritten(int field, const QString& text);
};

LookupResultNotices& lookupResultNotices();
