#pragma once

namespace Program {

// Asks the allocator to keep the memory of one load for the next instead of giving
// it back to the system at once. A large catalogue or sample file is read into
// buffers of many megabytes; by default glibc takes buffers that large from the
// system and returns them when freed, so every Start, Base Register and sample
// list faulted the same pages in again, which cost more than the loading itself.
// Kept, they are reused: the program's resident memory stays near its largest
// load. Where the system gives large pages on request, the room the loads take is
// marked for them, so that even the first load faults few pages in. Returns
// whether the allocator took the settings (only glibc's does; the sanitizers' and
// Windows' keep their own ways).
bool keepFreedMemoryForReuse();

}  // namespace Program
