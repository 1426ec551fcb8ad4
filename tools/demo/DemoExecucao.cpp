// The demo's execuções (see DemoExecucao.h).
#include "DemoExecucao.h"

#include <QDate>

namespace voxa::demo {

using db::Value;

// Writes one execução and then its responsible people, tied to it by `id`. The number 103 keeps it
// apart from execução 3, which the liquidação of empenho 1003 in insertDocumentoPagamento still
// refers to.
void insertExecucoes(Linhas& ins, int year) {
    // Ajuste 3 is the contract of the IT tomada de preços, sent with its
    // licitação. Its own execução (ID 3) was never chosen; this one, of a
    // later measurement, is.
    const int id = 103;
    // The code is the year followed by a five-digit number: 2025 gives 202500003. It has to match
    // the code under which ajuste 3 was stored.
    const Value ajuste = Value(db::Decimal{year * 100000LL + 3, 0});
    // The later dates are counted from this one: receipt on 25 June and measurement on 30 June. A
    // later base day would push the measurement into July.
    const QDate entrega(year, 6, 20);
    ins("AJUSTE_AUDESP_EXECUCAO",
        {{"ID", id},
         {"CODAJUSTE", ajuste},
         {"PROCLIC", QStringLiteral("000003/%1").arg(year % 100, 2, 10, QLatin1Char('0'))},
         {"SITUACAO", u8("1")},
         {"HOUVEMEDICAO", u8("S")},
         {"ENVIOU_TCE", u8("X")},
         {"DATAENTREGA", entrega},
         {"ACORDOCRONOGRAMA", u8("N")},
         {"CRONOGRAMAMOTIVO", u8("Atraso na instalação dos equipamentos")},
         {"MOTIVOACEITOADM", u8("S")},
         {"OBRAPARALISADA", u8("NA")},
         {"FORMARECEBIMENTO", u8("2")},
         {"FORMARECEBIMENTODT", entrega.addDays(5)},
         {"EXISTETERMOASSPARTE", u8("S")},
         {"EXISTEVISTORIA", u8("S")},
         {"INEXECUCAOCONTRATO", u8("P")},
         {"INEXECUCAOMOTIVO", u8("Dois equipamentos entregues fora da especificação")},
         {"TIPOENTREGA", u8("2")},
         {"OBJETODEIMPORTADO", u8("N")},
         {"RESPAREATI", u8("S")},
         {"PRESTACAOSERVICO", u8("S")},
         {"EMPRESACONTRATADA", u8("N")},
         {"EMPREGADOSEDITAL", u8("S")},
         {"CONTROLESERVICO", u8("S")},
         {"NUMEROMEDICAO", 2},
         {"DATAMEDICAO", entrega.addDays(10)},
         {"PERCEXECUTADO", Value(db::Decimal{875000, 4})},
         {"SUPRESSAOOBRA", u8("N")}});
    // Fields are read by position: TIPORESP, CPF, NOME, CARGO, AREATI. Both values of TIPORESP and
    // of AREATI used here occur at least once, so keep that mix when editing the rows.
    const char* pessoas[][5] = {{"R", "444.555.666-09", "ANA PAULA ROCHA", "ANALISTA DE SISTEMAS", "S"},
                                {"R", "111.222.333-96", "JOÃO BATISTA LIMA", "SECRETÁRIO", "N"},
                                {"C", "777.888.999-72", "MARCOS TEIXEIRA", "COORDENADOR DE TI", "S"}};
    for (const auto& p : pessoas)
        ins("AJUSTE_EXEC_RESP", {{"IDEXEC", id},
                                 {"TIPORESP", u8(p[0])},
                                 {"CPF", u8(p[1])},
                                 {"NOME", u8(p[2])},
                                 {"CARGO", u8(p[3])},
                                 {"AREATI", u8(p[4])}});
}

} // namespace voxa::demo
