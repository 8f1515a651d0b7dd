#include "adif/import/StripBinary.h"

#include "adif/import/FileImport.h"
#include "adif/import/ImportNotices.h"
#include "common/ErrorLog.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace ADIF {

namespace {

// A tab and every other control byte is binary; a byte above 127 is text
// (kept (b): counted as binary, every name or QTH written with an accented
// letter, and each multi-byte character, was lost with its tag).
bool isBinaryByte(unsigned char b) { return b < 32 && b != 10 && b != 13; }
bool isTagByte(unsigned char b) { return b >= 32 && b <= 127; }

class Stripper {
public:
    explicit Stripper(QFile& out) : out_(out) {}

    void feed(unsigned char b) {
        switch (state_) {
        case 0: inValue(b); break;
        case 1:
            if (b == ':') {
                tag_ += ':';
                length_.clear();
                state_ = 2;
            } else if (b == '>') {
                closeTag(false);
            } else if (isTagByte(b)) {
                tag_ += static_cast<char>(b);
            }
            break;
        case 2:
            if (b == ':') {
                tag_ += ':';
                state_ = 3;
            } else if (b == '>') {
                closeTag(true);
            } else if (isTagByte(b)) {
                tag_ += static_cast<char>(b);
                length_ += static_cast<char>(b);
            }
            break;
        default:
            if (b == '>')
                closeTag(true);
            else if (isTagByte(b))
                tag_ += static_cast<char>(b);
            break;
        }
    }

    void finish() {
        if (state_ == 0)
            flush();
    }

private:
    void inValue(unsigned char b) {
        if (remaining_ > 0) {
            --remaining_;
            take(b);
        } else if (b == '<') {
            flush();
            data_.clear();
            tag_ = "<";
            state_ = 1;
        } else {
            take(b);
        }
    }
    void take(unsigned char b) {
        if (isBinaryByte(b))
            binary_ = true;
        else if (!binary_)
            data_ += static_cast<char>(b);
    }
    void closeTag(bool hasLength) {
        tag_ += '>';
        remaining_ = 0;
        if (hasLength) {
            // The whole part of the length; none when it is no number or
            // does not fit 16 bits.
            bool ok = false;
            const double n = std::trunc(QString::fromLatin1(length_).trimmed().toDouble(&ok));
            remaining_ = ok && n >= -32768 && n <= 32767 ? static_cast<qint64>(n) : 0;
        }
        data_.clear();
        state_ = 0;
    }
    // The last tag and what followed it: written as one line, or left out
    // when binary.
    void flush() {
        if (binary_) {
            binary_ = false;
        } else if (!tag_.isEmpty() || !data_.isEmpty()) {
            if (out_.write(tag_ + data_ + "\r\n") < 0)
                throw std::runtime_error(out_.errorString().toStdString());
        }
        tag_.clear();
        data_.clear();
    }

    QFile& out_;
    int state_ = 0;
    QByteArray tag_;
    QByteArray data_;
    QByteArray length_;
    qint64 remaining_ = 0;
    bool binary_ = false;
};

} // namespace

QString TemporaryBinaryImportPath() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/TemporaryBinaryImport.txt"));
}

StripResult StripBinary(const QString& inputPath, const QString& outputPath, QString* failure) {
    Common::DebugLog(QStringLiteral("ADIF.StripBinary, InputFilename = ") + inputPath +
                     QStringLiteral(", OutputFilename = ") + outputPath);
    QFile in(inputPath);
    QFile out(outputPath);
    // The tab's progress line while the copy runs, whichever way it ends.
    ImportNotices& tab = importNotices();
    struct ProgressLine {
        ImportNotices& tab;
        bool shown = false;
        ~ProgressLine() {
            if (shown)
                emit tab.stripProgressHidden();
        }
    } line{tab};
    auto kilobytes = [](qint64 bytes) { return (bytes + 500) / 1000; };
    try {
        if (QFile::exists(outputPath))
            QFile::remove(outputPath);
        QDir().mkpath(QFileInfo(outputPath).absolutePath());
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + inputPath + ": " + in.errorString()).toStdString());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(("cannot write " + outputPath + ": " + out.errorString()).toStdString());
        Stripper stripper(out);
        emit tab.stripProgressShown(kilobytes(in.size()));
        line.shown = true;
        // Events, Abort and the progress are seen between blocks, not before
        // every byte: the copy is the same, and a large file is not slowed by
        // an event pass per byte.
        platform::forms::TimeSlicedYield yield;
        for (;;) {
            emit tab.stripProgressAdvanced(kilobytes(in.pos()));
            yield.yield();
            if (ImportAbortRequested())
                return StripResult::Aborted;
            const QByteArray block = in.read(1 << 16);
            if (block.isEmpty()) {
                if (in.error() != QFileDevice::NoError)
                    throw std::runtime_error(("cannot read " + inputPath + ": " + in.errorString()).toStdString());
                break;
            }
            for (const char c : block)
                stripper.feed(static_cast<unsigned char>(c));
        }
        stripper.finish();
        if (!out.flush())
            throw std::runtime_error(("cannot write " + outputPath + ": " + out.errorString()).toStdString());
        return StripResult::Copied;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.StripBinary"));
        if (failure)
            *failure = Common::ErrorDescription(e);
        return StripResult::Failed;
    }
}

} // namespace ADIF
