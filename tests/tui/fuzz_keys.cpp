// libFuzzer entry for the key decoder: the first byte picks where the input is cut.
#include <cstddef>
#include <cstdint>

#include "key_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<size_t> cuts;
    uint32_t s = data[0] + 1u;
    for (size_t i = 0; i < bytes.size(); ++i) {
        s = s * 1103515245u + 12345u;
        if (((s >> 16) & 3) == 0) cuts.push_back(i);
    }
    const auto whole = kb::test::Decode(bytes);
    if (kb::test::DecodeChunks(bytes, cuts) != whole) __builtin_trap();
    for (const auto& k : whole)
        if (!kb::test::IsKeyName(k)) __builtin_trap();
    return 0;
}
