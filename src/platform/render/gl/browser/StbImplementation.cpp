// The desktop links the stb implementations from Debian's libstb; the browser build compiles them
// from the same headers here.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
