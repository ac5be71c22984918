// The single-instance request line: a line taken as a request is one the
// clock can act on, and its own wire form decodes to the same request.
#include "fuzz_check.h"
#include "platform/single_instance.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto r = DecodeInstanceRequest(FuzzBytes(data, size));
    if (!r) return 0;
    if (r->kind == InstanceRequest::LoadSettingsFile) FUZZ_CHECK(r->path.startsWith(u'/'));
    if (r->kind == InstanceRequest::Timer) FUZZ_CHECK(r->value >= 0 && r->value <= 90000000);
    FUZZ_CHECK(DecodeInstanceRequest(EncodeInstanceRequest(*r)) == r);
    return 0;
}
