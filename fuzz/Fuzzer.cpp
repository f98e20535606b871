// One libFuzzer executable per target: INKGUARD_FUZZ_TARGET names the function (see FuzzTargets.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::INKGUARD_FUZZ_TARGET(data, size);
}
