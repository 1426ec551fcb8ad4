// The source of the libraries' shared precompiled header (see
// src/CMakeLists.txt); it has no code of its own.
