#include "server/localtimezone.h"

#include <cstdlib>

namespace rivomar::server {

void pinLocalTimeZone()
{
    // The leading colon asks for a zone file by path, the very file the C library falls
    // back to without TZ (and the same UTC when it is missing).
    ::setenv("TZ", ":/etc/localtime", 0);
}

} // namespace rivomar::server
