#pragma once

namespace rivomar::server {

// Names the system's time-zone file in TZ when TZ is not set, so that the C library reads
// it once rather than again for every local time it converts: the database driver turns
// each timestamp it fetches into local time, and without TZ every such conversion costs a
// look at /etc/localtime. Local times stay exactly what they were; a change of the
// system's time zone is seen after a restart. Call first thing in main, before any thread
// starts, as it changes the environment.
void pinLocalTimeZone();

} // namespace rivomar::server
