#pragma once

#include <QString>
#include <QtGlobal>

// The operating system's identity for the error log's header: its name, a
// build number and the word length. Nothing else depends on them.
//
// On Linux the name is the distribution's PRETTY_NAME from os-release
// followed by " [" kernel name and release "]"; the build number packs the
// kernel's version as major*10000 + minor*100 + patch (6.1.0 gives 60100);
// the platform is 2, the family of current desktop systems. Without a
// distribution name the name is "unknown (2." kernel major "." minor ")".
namespace Common {

// What the identity is worked out from.
struct OSSources {
    QString osRelease;      // text of /etc/os-release (empty when unreadable)
    QString kernelName;     // uname sysname, "Linux"
    QString kernelRelease;  // uname release, "6.1.0-18-amd64"
    QString machine;        // uname machine, "x86_64"
};

// Reads the sources of this machine.
OSSources ReadOSSources();

// Fills the identity from this machine's sources.
void GetOSVersion();
// Fills the identity from the given sources.
void GetOSVersion(const OSSources& sources);

// Back to the values before GetOSVersion: "Unknown", build 0, platform 0.
void ResetOSIdentity();

qint32 GetOSPlatform();
qint32 GetOSBuild();
QString GetOSName();
qint16 GetOSWordLength();

// The text without leading and trailing blanks, cut before its first NUL.
QString CSDVersionTrim(const QString& text);

} // namespace Common
