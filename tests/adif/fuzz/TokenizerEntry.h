#pragma once

#include <cstddef>
#include <cstdint>

// One input of the ADIF tokenizer's fuzzing: the bytes decoded as a file
// line would be, then cut into tags and records until the buffer is empty.
// Aborts when the tokenizer stops making progress.
int RunTokenizerInput(const std::uint8_t* data, std::size_t size);
