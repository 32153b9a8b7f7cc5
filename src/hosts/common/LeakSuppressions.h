#pragma once

// Include in one file of each program. The GL drivers and the sound and video libraries keep
// some memory until the process ends, by design; the sanitizer is told to look past it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\n"
           "leak:_dri.so\n"
           "leak:libgallium\n"
           "leak:libglapi\n"
           "leak:libLLVM\n"
           "leak:libSDL2\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libopenal\n"
           "leak:libfontconfig\n"
           "leak:libglib\n"
           "leak:libgio\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
