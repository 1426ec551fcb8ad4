// A thread of the test program with a mount namespace of its own: the
// mounts made for it (a folder bound at a second path, a folder made
// read-only where it stands) are seen by that thread alone and go with it.
// So a test reaches one folder by two paths whose canonical paths differ (a
// bind mount), or meets a folder that refuses every change whoever asks (a
// read-only mount holds for root, which no permission bits stop).
//
// A thread may also get a new, empty file system of its own (a tmpfs): two
// of them made alike number their files alike, as two disks, snapshots or
// images of one do.
//
// Only a process that may mount (root) can make one: a process with threads
// cannot enter a user namespace of its own. The answer then says why, for
// GTEST_SKIP(). The environment stays the process's own (XDG_DATA_HOME set
// for the thread is set for every thread).
//
//   const QString porque = test::naMontagemPropria({{real, outroCaminho}}, [&] { ... });
//   if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace voxa::test {

struct Montagem {
    QString origem;  // the folder mounted; with `sistema`, the new file system's name
    QString destino; // an existing folder where it appears: origem itself to make it read-only in place
    bool somenteLeitura = false;
    const char* sistema = nullptr; // a new file system of this type ("tmpfs") instead of a folder
};

// Runs `f` on a new thread whose mount namespace holds `montagens`, and
// waits for it; answers empty, or why no such thread could be made (`f` not
// run).
QString naMontagemPropria(const std::vector<Montagem>& montagens, const std::function<void()>& f);

// Runs `f(i)` for each i below `inicios` on as many threads at once (once
// all of them are ready), each of which reaches the folder `pasta` at
// caminhoDosInicios(base) by a canonical path of its own: in thread i's
// mount namespace `<base>/vista` is `<base>/vista-i`, whose "dados" leads to
// `<base>/alvo-i`, where `pasta` is bound. So several starts of one program,
// each given the same XDG_DATA_HOME, reach one folder by as many paths at
// once. `base` is an existing folder of the caller's, used once. Answers
// empty, or why the threads could not be made (`f` not run).
QString porCaminhosProprios(const QString& pasta, const QString& base, int inicios,
                            const std::function<void(int)>& f);
QString caminhoDosInicios(const QString& base);

// Runs `f` while `pasta` refuses every change made from it: on a thread
// where it is a read-only mount (root), or, for another user, on this
// thread with the folder's write permission taken away meanwhile. Answers
// empty, or why neither could be made (`f` not run).
QString comPastaSomenteLeitura(const QString& pasta, const std::function<void()>& f);

} // namespace voxa::test
