// The demo's amendments for the termo aditivo file: the prefeitura's contract
// whose amendment is chosen gets a second amendment signed the same day,
// which was given its court code before (sent, then unlocked), both chosen
// and passing every check of the file: signers of both sides, the contract's
// amendment publications. The contract's ajuste and licitação were sent. (No
// empenho of its own: the demo's empenhos also feed the monthly files.)
#include "DemoTermoAditivo.h"

namespace voxa::demo {

using db::Value;

namespace {

void assinantes(Linhas& ins, const ContratoDoTermo& c, const QString& termo) {
    ins("CPFCONTRATOS", {{"CONTRATO", c.contrato},
                         {"TIPO", u8("A")},
                         {"TIPOASSINATURA", u8("E")},
                         {"DTLAN", c.dataTermo},
                         {"TERMO", termo},
                         {"CPF", u8("111.222.333-96")},
                         {"NOME", u8("JOÃO BATISTA LIMA")},
                         {"CARGO", u8("SECRETÁRIO")},
                         {"EMAILPRO", u8("joao@vilademo.sp.gov.br")},
                         {"EMAILPES", u8("joao.lima@email.com.br")},
                         {"ASSINATURA", u8("S")}});
    ins("CPFCONTRATOS", {{"CONTRATO", c.contrato},
                         {"TIPO", u8("A")},
                         {"TIPOASSINATURA", u8("F")},
                         {"DTLAN", c.dataTermo},
                         {"TERMO", termo},
                         {"CPF", u8("222.333.444-05")},
                         {"NOME", u8("PEDRO ALVES")},
                         {"CARGO", u8("SÓCIO-GERENTE")},
                         {"EMAILPRO", u8("pedro@fornecedor.com.br")},
                         {"ASSINATURA", u8("S")}});
}

} // namespace

void insertTermosAditivos(Linhas& ins, const ContratoDoTermo& c) {
    const QString yy = QString::number(c.year).right(2);
    const QString segundo = QStringLiteral("00003/%1").arg(yy);
    assinantes(ins, c, c.termo);
    ins("CONTRATOSADITAMENTO", {{"CONTRATO", c.contrato},
                                {"TERMO", segundo},
                                {"DTLAN", c.dataTermo},
                                // Coded when it was first sent; unlocked and chosen again.
                                {"CODTCE", QString::number(c.year) + u8("000000007")},
                                {"VALOR", dinheiro(-3500)},
                                {"DESCRICAO", u8("Supressão de itens não utilizados")},
                                {"TIPO_TCE", 99},
                                {"TIPOHIST", u8("Supressão parcial do objeto")},
                                {"JUSTIF", u8("Redução da demanda das unidades atendidas.")},
                                {"DATAABERTURA", c.dataTermo},
                                {"DATAENCERRAMENTO", c.dataTermo.addYears(1)},
                                {"POSSUIGARANTIA", u8("S")},
                                {"POSSUIAUTORIZTERMO", u8("S")},
                                {"DTAUTORIZ", c.dataTermo.addDays(-2)},
                                {"ENVIOU_TCE", u8("X")}});
    assinantes(ins, c, segundo);
    ins("CONTRATOS_PUBLICACOES", {{"CONTRATO", c.contrato},
                                  {"TIPO", u8("A")},
                                  {"VEICPUB", u8("1")},
                                  {"DTPUB", c.dataTermo.addDays(3)},
                                  {"DESCR", u8("Extrato dos termos aditivos")},
                                  {"FOLHA_PUBL", u8("120")},
                                  {"PUBVEIOFICIAL", u8("S")}});
    ins("CONTRATOS_PUBLICACOES", {{"CONTRATO", c.contrato},
                                  {"TIPO", u8("A")},
                                  {"VEICPUB", u8("3")},
                                  {"DTPUB", c.dataTermo.addDays(4)},
                                  {"DESCR", u8("Extrato em jornal de circulação regional")},
                                  {"FOLHA_PUBL", u8("121")},
                                  {"PUBVEIOFICIAL", u8("N")}});
}

} // namespace voxa::demo
