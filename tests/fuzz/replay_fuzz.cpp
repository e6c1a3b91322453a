// Fuzzes the input-file reader: any bytes give either a script or a refusal, and an accepted script
// written out reads back as the same events in the same order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vorn::InputScript script;
    std::string error;
    if (!vorn::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), script, error))
        return 0;
    vorn::InputScript again;
    if (!vorn::InputScript::parse(script.text(), again, error) || again.events() != script.events())
        __builtin_trap();
    return 0;
}
