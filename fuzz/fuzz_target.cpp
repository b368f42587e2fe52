#include "fuzz_inputs.h"

// libFuzzer's entry, built once per target with TILVEX_FUZZ_INPUT naming one of
// the functions of fuzz_inputs.h.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tilvex::fuzz::TILVEX_FUZZ_INPUT(data, size);
    return 0;
}
