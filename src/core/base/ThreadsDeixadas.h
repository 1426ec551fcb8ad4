// The threads left behind inside a call to a library that never gave it
// back (a database call after the run was given up): they stop there for
// good whenever the call returns, so nothing of theirs is waited for, what
// they left half done (their temporary files) is treated as a dead
// process's, and a run lock they hold is named as this station's run given
// up.
//
// A thread is known here by the life it runs (vidaDestaThread), never by its
// std::thread::id: the system gives a thread started after another ended
// that one's id again, and a live run on it must never be taken for the
// worker left behind. Whoever keeps something of a thread (a file it
// writes, a lock it holds, the run it goes through) keeps its life with it,
// and asks threadDeixada of that. A mark on a life needs no forgetting when
// the worker's call returns: no later thread has that life, and what the
// worker left stays the settling's.
#pragma once

#include <cstdint>

namespace voxa {

// One thread's life in the process: no other thread ever has it.
enum class VidaDaThread : std::uint64_t {};
VidaDaThread vidaDestaThread();

void marcaThreadDeixada(VidaDaThread thread);
bool threadDeixada(VidaDaThread thread);
// The end of a process whose work is over (its windows gone, its
// attachments closed, or given up with their threads left behind),
// `resultado` its exit status: it ends here, without its exit handlers.
// Nothing of the program is left for them, and they would meet the database
// library on its way out: the library unloads its engine on a thread of its
// own while the handlers the engine registered still run (a crash at the
// end, on a loaded machine), and a thread left behind would have the library
// wait for its call, or go down under its last calls.
[[noreturn]] void fimDoProcesso(int resultado);

} // namespace voxa
