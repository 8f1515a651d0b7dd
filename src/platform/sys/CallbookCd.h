#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The callbook CD-ROM libraries (1 RAC, 2 HamCall, 3 QRZ): their entry
// points over byte strings in the Windows code page, with result buffers the
// caller supplies. No library ships with this build: the default backend
// reports every library absent, and each of its calls fails with error 48
// ("Error in loading DLL") as calling a missing library does. Tests install
// a backend of their own.
namespace platform::sys::CallbookCd {

class Backend {
public:
    virtual ~Backend() = default;

    // The library of the source (1 RAC, 2 HamCall, 3 QRZ) is installed.
    virtual bool present(int kind);

    // RAC: the call information of a callsign (lower case) into the buffer
    // (500 bytes), the result code into code; the version number.
    virtual void sGetCallInfo(const QByteArray& path, const QByteArray& callsign, QByteArray& buffer, qint16& code);
    virtual void sGetVersionNr(qint16& version);
    // HamCall: the entry of a callsign (upper case) into the buffer (2000
    // bytes, capacity announced); the result code.
    virtual qint16 LookupCallSign(const QByteArray& path, const QByteArray& callsign, qint16 capacity,
                                  QByteArray& buffer);
    // QRZ: initialise with the folder; search (format 1 selects the entry, 2
    // writes its mailing address into the buffer); count of entries found;
    // field n of the entry into the buffer with its length; the e-mail
    // address; exit.
    virtual qint16 QRZInit(const QByteArray& path);
    virtual qint32 QRZSearch(qint16 mode, const QByteArray& callsign, const QByteArray& name,
                             const QByteArray& city, QByteArray& buffer, qint16 format);
    virtual qint32 QRZGetCount();
    virtual void QRZField(qint16 field, QByteArray& buffer, qint16& length);
    virtual qint32 QRZGetEmail(const QByteArray& callsign, QByteArray& buffer, qint32 capacity);
    virtual void QRZExit();
};

// The backend in use; install(nullptr) restores the default one.
Backend& backend();
void install(Backend* backend);

bool libraryPresent(int kind);

// A folder or file name as the configuration gives it ("D:\RAC\data\x.dat")
// in the form this system opens.
QString localPath(const QString& pathname);

} // namespace platform::sys::CallbookCd
