// For the tests of the program's end, and nothing without them. With
// VOXA_TESTE_FIM_COM_TRABALHADOR_DEIXADO in the environment, once the main
// window is up the program starts a run on its main database whose worker
// stays inside a database call for good, gives the run up (its worker left
// behind, as "Abandonar" leaves it) and closes its main window, as a user who
// abandoned a run and then closed the program. The database library's exit
// handler, which waits for the calls in progress, is made to wait for that
// call as well, and says on standard error that it runs. With
// VOXA_TESTE_FIM_SEM_GUARDA the close arms no guard: a test sees whether the
// close ends by itself.
#pragma once

#include "core/db/Firebird.h"

class QWidget;

namespace voxa::app {

bool ensaioDoFimSemGuarda();
// Called before the event loop runs: the scene above when the environment
// asks for it, nothing otherwise.
void ensaiaFimComTrabalhadorDeixado(QWidget& janela, const db::ConnectionParams& banco);

} // namespace voxa::app
