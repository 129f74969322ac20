// Compiled by the layering tests with the include folders of one library: it includes the one
// header the test names, so it builds only where that library may use the header.
#include FLUME_PROBE_HEADER

int main() { return 0; }
