/*
 * Sets up Exiv2 once per process, however often Begin is called.
 */
#include "ExivSession.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace quorvex::photo::ExivSession {

void Begin() {
    static std::once_flag once;
    // Concurrent first callers wait here until the set-up has finished.
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(true);
#endif
    });
}

} // namespace quorvex::photo::ExivSession
