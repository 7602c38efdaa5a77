/*
 * Builds the window caption anew on each call from the version parts, joined by dots with none
 * before the first.
 */
#include "core/app/program_version.h"

#include "core/numtext/numtext.h"

namespace quellar::app {

std::string captionVersion() {
    std::string version;
    for (std::size_t part = 0; part < kProgramVersion.size(); ++part) {
        if (part > 0) {
            version += '.';
        }
        version += numtext::cut(kProgramVersion[part], 2);
    }
    return version;
}

std::string windowCaption() {
    return "Vorel CNC Quellar V" + captionVersion();
}

}  // namespace quellar::app
