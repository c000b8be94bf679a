// The time a program was linked, behind a marker that GetLinkTime (TavoUtils.h)
// finds in any copy of the program file. Not part of any library: just before
// a program embedding it is linked, StampLinkTime.cmake compiles this file with
// SORVO_LINK_TIME set to that moment and hands the object to the linker.
#include <cstdint>

#ifndef SORVO_LINK_TIME
#error "SORVO_LINK_TIME (seconds since 1970, UTC) is set when the program is linked"
#endif

namespace {

struct LinkTimeMark
{
    char marker[16];
    std::int64_t secondsSince1970; // UTC
};

[[gnu::used]] const LinkTimeMark EmbeddedLinkTime = {
    {'S', 'o', 'r', 'v', 'o', 'B', 'u', 'i', 'l', 'd', 'T', 'i', 'm', 'e', ':', ':'},
    SORVO_LINK_TIME,
};

} // namespace
