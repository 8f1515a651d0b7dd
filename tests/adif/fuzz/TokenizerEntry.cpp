#include "TokenizerEntry.h"

#include "adif/AdifParse.h"
#include "adif/import/ImportState.h"
#include "platform/sys/LineReader.h"

#include <cstdlib>

int RunTokenizerInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const qsizetype n = static_cast<qsizetype>(size);
    const QString text = platform::sys::isValidUtf8(bytes, n) ? QString::fromUtf8(bytes, n)
                                                              : platform::sys::fromWindows1252(bytes, n);
    ADIF::ImportState& s = ADIF::importState();
    s.InputBuffer = text;
    ADIF::ImportContext importing;
    dao::Recordset none;
    // Every call consumes something: more calls than characters is a loop.
    qsizetype calls = 0;
    while (!s.InputBuffer.isEmpty()) {
        if (++calls > text.size() + 1)
            std::abort();
        // No record handler: the tokenizer and the tag table alone.
        ADIF::Parse(importing, s.InputBuffer, none, false, false, ADIF::ImportMode::ClubLogQSL, false, {});
    }
    return 0;
}
