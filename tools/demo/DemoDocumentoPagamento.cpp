// The demo's fiscal documents and payments chosen for the next files (see
// DemoDocumentoPagamento.h).
#include "DemoDocumentoPagamento.h"

#include <QDate>

namespace voxa::demo {

using db::Value;

namespace {

// The empenhos of insertProcurement this file builds on: PKEMP 1000 + the
// ajuste, its execução the ajuste's number. All were sent with their ajuste
// and licitação.
struct Empenho {
    int pkemp;
    int execucao;
};
constexpr Empenho kCamara{1001, 1};         // own ajuste 1; the câmara's card
constexpr Empenho kContrato2{1002, 2};      // contract of ajuste 2
constexpr Empenho kContrato3{1003, 3};      // contract of ajuste 3
constexpr Empenho kAjusteProprio5{1005, 5}; // own ajuste 5 (an empenho instrument)

// A liquidação chosen ('X') for the documento fiscal file with its one
// fiscal document: a nota, or a rent receipt.
void liquidacao(Linhas& ins, const Empenho& e, int numsub, bool nota, const QDate& data, long long reais) {
    ins("VIEWLIQ", {{"PKEMP", e.pkemp},
                    {"NUMSUB", numsub},
                    {"DATAE", data},
                    {"VADEM", dinheiro(reais)},
                    {"ANULA", dinheiro(0)},
                    {"AJUSTEEXEC", e.execucao},
                    {"ENVIOU_TCE", u8("X")},
                    {"ENVIOU_DOC_TCE", u8("X")}});
    const QString numero = QString::number(7000 + numsub);
    if (nota)
        ins("NOTA", {{"PKEMP", e.pkemp},
                     {"NUMSUB", numsub},
                     {"NOTA", numero},
                     {"DTLAN", data},
                     {"VALOR", dinheiro(reais)},
                     {"UF_ORIGEM", u8("SP")},
                     {"ENVIOU_TCE", u8("X")}});
    else
        ins("VIEWLIQ_DOCFISCAL", {{"PKEMP", e.pkemp},
                                  {"NUMSUB", numsub},
                                  {"NUMDOC", u8("REC-") + numero},
                                  {"DATADOC", data},
                                  {"VALORDOC", dinheiro(reais)},
                                  {"UF_ORIGEM", u8("SP")},
                                  {"TIPODOC", 1},
                                  {"DESCR", u8("Recibo de aluguel do imóvel da secretaria")},
                                  {"ENVIOU_TCE", u8("X")}});
}

} // namespace

void insertDocumentoPagamento(Linhas& ins, int year) {
    const QDate agosto(year, 8, 10);
    liquidacao(ins, kContrato2, 202, false, agosto, 4500);
    liquidacao(ins, kContrato3, 203, true, agosto.addDays(1), 12800);
    liquidacao(ins, kAjusteProprio5, 205, false, agosto.addDays(2), 3200);
    // The câmara's, chosen for its own run.
    liquidacao(ins, kCamara, 201, true, agosto.addDays(3), 950);

    // A payment chosen of liquidação 2 of empenho 1002 (its receipt already
    // sent), with a discount withheld for social security: the revenue
    // card leads to the extra-budgetary account of the court's
    // withholding account.
    ins("EXTRA", {{"EXTRA", u8("9001")},
                  {"EMPRESA", 1},
                  {"BALCO_TCE", u8("218810102")},
                  {"DESCRICAO", u8("INSS RETIDO DE TERCEIROS")}});
    ins("RECDIS", {{"FICHA", 9001}, {"EMPRESA", 1}, {"EXTRA", u8("S")}, {"FICHA_EXTRA", 9001}});
    ins("DESSUB", {{"PKEMP", kContrato2.pkemp}, {"NUMSUB", 212}, {"NUMLIQ", 2}, {"ENVIOU_TCE", u8("X")}});
    ins("ORDPAG", {{"ORDPG", 201}, {"ORDPGSEQ", 201}});
    ins("SUBORD", {{"PKEMP", kContrato2.pkemp}, {"NUMSUB", 212}, {"ORDPG", 201}});
    ins("VIEWVAPAG",
        {{"PKEMP", kContrato2.pkemp}, {"NUMSUB", 212}, {"VAPAG", dinheiro(2000)}, {"DTPAG", agosto}});
    ins("DESCSUB", {{"PKEMP", kContrato2.pkemp}, {"NUMSUB", 212}, {"FICHA", 9001}, {"COMP", u8("S")}});
}

} // namespace voxa::demo
