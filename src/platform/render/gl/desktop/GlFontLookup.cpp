// The desktop finds the UI's font through fontconfig, wherever the system installed it.
#include <fontconfig/fontconfig.h>

#include "platform/render/gl/GlFont.h"

namespace flume::gl {

// Returns the font file's path, or an empty string with error set.
std::string GlFont::findDejaVu(std::string& error) {
    std::string found;
    if (!FcInit()) {
        error = "fontconfig could not start, so no font can be found";
        return "";
    }
    // The plain query runs only when the bold one yielded no DejaVu file.
    for (const char* query : {"DejaVu Sans:style=Bold", "DejaVu Sans"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
        // Fontconfig expects both substitutions to be made on a pattern before it is matched.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) continue;
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // Matching returns the closest font installed, which may be of quite another family, so
        // the family name is checked.
        bool dejaVu = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                      std::string(reinterpret_cast<char*>(family)).find("DejaVu") != std::string::npos;
        // The file name belongs to the match pattern, so it is copied into found before that
        // pattern is destroyed.
        if (dejaVu && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
        if (!found.empty()) break;
    }
    // The lookup is done once; fontconfig's caches are not needed afterwards.
    FcFini();
    if (found.empty())
        error =
            "no DejaVu font found through fontconfig; install fonts-dejavu-core (apt-get install "
            "fonts-dejavu-core)";
    return found;
}

}  // namespace flume::gl
