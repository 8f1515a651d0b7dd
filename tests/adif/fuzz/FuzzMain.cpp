// The libFuzzer target of the ADIF tokenizer (built with clang and
// VARNOKE_FUZZ=ON).
#include "TokenizerEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunTokenizerInput(data, size);
}
