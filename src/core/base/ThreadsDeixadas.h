// The threads left behind inside a call to a library that never gave it
// back (a database call after the run was given up): they stop there for
// good whenever the call returns, so nothing of theirs is waited for, and
// what they left half done (their temporary files) is treated as a dead
// process's.
#pragma once

#include <thread>

namespace voxa {

void marcaThreadDeixada(std::thread::id thread);
bool threadDeixada(std::thread::id thread);
// Whether any thread of the process was left behind so.
bool algumaThreadDeixada();

} // namespace voxa
