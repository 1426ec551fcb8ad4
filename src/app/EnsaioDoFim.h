// For the tests of the program's end, and nothing without them. Each scene
// below is played by the program itself once its main window is up, as a
// user would play it, when the environment names it:
//
// - VOXA_TESTE_FIM_COM_TRABALHADOR_DEIXADO: a run on the main database whose
//   worker stays inside a database call for good is given up (its worker
//   left behind, as "Abandonar" leaves it), then the main window closes, as a
//   user who abandoned a run and then closed the program.
// - VOXA_TESTE_FIM_NA_CONFIRMACAO=<run>:<point>: the run of a window starts
//   as the user starts it, "envio" (the "Licitações" window: entity 1, the
//   termo aditivo file ticked) or "entrega" (the "Movimentos Contábeis"
//   window: the isolated package of entity 1, January, the balancete
//   ticked), and its worker stays for good inside the commit that records
//   the send or the delivery with its pending files, before the commit goes
//   out ("confirmando") or once the database carried it out
//   ("confirmado"); or ("servidor-parado") the server whose process
//   VOXA_TESTE_FIM_SERVIDOR names is stopped (SIGSTOP) just before the
//   commit goes out to it. Then the main window closes with nothing clicked,
//   as a user who closes the program while the run waits for its commit's
//   answer.
// - VOXA_TESTE_FIM_AO_APARECER: once the main window is on screen and has
//   told what the start settled, it closes.
// - VOXA_TESTE_FIM_EXECUCAO_NO_FECHAMENTO: a run on the main database works
//   on a statement that does not end by itself, and the main window closes;
//   the run's end (the close cancels it) starts another run, as a window
//   starts its next run when one ends, which asks a question and then
//   writes. The end of each run is written on standard error ("voxa: the
//   first run ended: " and "voxa: the run started during the close ended: ",
//   then how it ended).
//
// The worker held for good is the one of a database library call that
// never returns: the library's exit handler, which waits for the calls in
// progress, is made to wait for it as well, and says on standard error that
// it runs. In every scene each box the program shows is written on standard
// error ("voxa: box: " and its text on one line) and answered with its
// default (a notice only the user closes is closed, as read), and the close
// is announced there ("... the main window closes"), and so are the moments
// its runs ended ("voxa: the close's runs ended N ms after the close") and
// the process ends ("voxa: the process ends N ms after the close"): what the
// close took after its runs, the windows' and the data module's ends, is the
// difference. With VOXA_TESTE_FIM_SEM_GUARDA the close arms no guard: a test
// sees whether the close ends by itself.
#pragma once

#include "core/db/Firebird.h"

namespace voxa::ui {
class TFrmPrincipalAudesp;
}

namespace voxa::app {

bool ensaioDoFimSemGuarda();
// Called before the event loop runs: the scene the environment names, if
// any.
void ensaiaFim(ui::TFrmPrincipalAudesp& janela, const db::ConnectionParams& banco);

} // namespace voxa::app
