// The browser has no system fonts: the page's data carries the font at a fixed place. Under node
// (the test programs) the host's files are seen as they are, so the installed font serves there.
#include <sys/stat.h>

#include "platform/render/gl/GlFont.h"

namespace flume::gl {

std::string GlFont::findDejaVu(std::string& error) {
    for (const char* path :
         {"/fonts/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
        struct stat st {};
        if (::stat(path, &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    error = "the page's data holds no font (/fonts/DejaVuSans-Bold.ttf); rebuild it with make web";
    return "";
}

}  // namespace flume::gl
