// The libFuzzer target of the ADIF tokenizer (built with clang and
// VARNOKE_FUZZ=ON).
#include "TokenizerEntry.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// The application object the program's code expects, and a program folder
// of its own, so that what the tokenizer reports lands in a temporary error
// log instead of the operator's.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QTemporaryDir home;
    qputenv("VARNOKE_HOME", home.path().toLocal8Bit());
    qputenv("VARNOKE_SETTINGS_ROOT", (home.path() + QStringLiteral("/settings")).toLocal8Bit());
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunTokenizerInput(data, size);
}
