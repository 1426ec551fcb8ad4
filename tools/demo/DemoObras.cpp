// The demo's works chosen for the exigências de obras file (see DemoObras.h).
#include "DemoObras.h"

#include "DemoMunicipality.h"

#include <QDate>

namespace voxa::demo {

using db::Value;

// Adds two works and ties each to an ajuste already sent, by two different routes. Work 70 gets
// its whole chain here: the ajuste, the contract that names it, the work, the link between
// contract and work, and three licences. Work 71 gets only its own row; its empenho and ajuste
// must already be in the database, because they are updated and not inserted. Both routes mark the
// ajuste with 'X' in ENVIOU_TCE_CADOBRA.
void insertObras(Linhas& ins, int year) {
    const QString y = QString::number(year);
    const QString yy = y.right(2);
    // Ajuste codes are the year followed by five digits: 70 in 2024 gives 202400070. The scale of
    // 0 makes it a whole number.
    const auto codigo = [&](int ajuste) { return Value(db::Decimal{year * 100000LL + ajuste, 0}); };

    // By contract: the works tomada de preços (licitação 7, sent).
    const QString contrato = QStringLiteral("0070/%1").arg(yy);
    // The other dates of the contract hang on this one: for 2024 the ajuste is sent on 12 April
    // and the contract runs until 2 April 2025.
    const QDate assinatura(year, 4, 2);
    ins("AJUSTE_AUDESP", {{"CODAJUSTE", codigo(70)},
                          {"NLICITACAO", 7},
                          {"INSTRUMENTO", u8("C")},
                          {"ENVIOU", u8("S")},
                          {"DTENVIO", assinatura.addDays(10)},
                          {"ENVIOU_TCE_CADOBRA", u8("X")}});
    ins("CONTRATOS", {{"CODIGO", contrato},
                      {"ANO", y},
                      {"EMPRESA", DemoFacts::kPrefeitura},
                      {"CODIF", 101},
                      {"TIPOCO", u8("01")},
                      {"NUMLIC", 7},
                      {"OBJETO", u8("Rede coletora de esgoto e drenagem da Vila Esperança")},
                      {"DTASSI", assinatura},
                      {"VIGENI", assinatura},
                      {"VIGENF", assinatura.addYears(1)},
                      {"VALCON", dinheiro(480000)},
                      {"PROCLIC", QStringLiteral("000007/%1").arg(yy)},
                      {"AJUSTE_AUDESP", codigo(70)}});
    // SEQUENCIAL is the number by which CONTRATOS_OBRA and CADOBRA_LICENCA refer to the work as
    // CODOBRA, so 70 must agree in all of them.
    ins("CADOBRA", {{"SEQUENCIAL", 70},
                    {"EMPRESA", DemoFacts::kPrefeitura},
                    {"ANO", y},
                    {"DESCRICAO", u8("Rede coletora de esgoto e drenagem da Vila Esperança")},
                    {"REL_IMPACTO_AMBIENTAL", u8("S")},
                    {"ART_ESTADUAL_11263_02", u8("S")},
                    {"ALVARA_CONST_OBRA", u8("NA")},
                    {"OBRA_SANEAMENTO", u8("S")},
                    {"COND_FISICAS_AREAS", u8("S")},
                    {"TEC_ART6IXLEI866693", u8("S")},
                    {"TIPO_CLASSE_ART11LEI866693", u8("N")},
                    {"ART_RESP_TECNICOOBRA", u8("S")}});
    ins("CONTRATOS_OBRA", {{"CONTRATO", contrato}, {"CODOBRA", 70}});
    const struct {
        const char* tipo;
        const char* numero;
        QDate data;
    } licencas[] = {{"Licença Prévia", "LP-0031", QDate(year - 1, 11, 20)},
                    {"Licença de Instalação", "LI-0107", QDate(year, 2, 14)},
                    {"autorização ambiental", "AA-0009", QDate(year, 3, 1)}};
    // Licences are numbered from 1 within the work, in the order of the array.
    int id = 0;
    for (const auto& l : licencas)
        ins("CADOBRA_LICENCA", {{"CODOBRA", 70},
                                {"ID", ++id},
                                {"TIPO_LICENCIAMENTO", u8(l.tipo)},
                                {"NUMLICENCA", QStringLiteral("%1/%2").arg(u8(l.numero), y)},
                                {"DTLICENCA", l.data}});

    // By empenho: the ajuste of the purchases dispensa (licitação 1, sent),
    // whose instrument is its empenho 1001, now naming the work. An empenho
    // the demo already has, so the demo's monthly files keep their contents.
    ins("CADOBRA", {{"SEQUENCIAL", 71},
                    {"EMPRESA", DemoFacts::kPrefeitura},
                    {"ANO", y},
                    {"DESCRICAO", u8("Reforma da cobertura da EMEF Monteiro Lobato")},
                    {"REL_IMPACTO_AMBIENTAL", u8("NA")},
                    {"ART_ESTADUAL_11263_02", u8("S")},
                    {"ALVARA_CONST_OBRA", u8("S")},
                    {"OBRA_SANEAMENTO", u8("N")},
                    {"TIPO_CLASSE_ART11LEI866693", u8("NA")},
                    {"ART_RESP_TECNICOOBRA", u8("S")}});
    // The rows below exist already, so they need UPDATE statements, run in the same transaction as
    // the inserts.
    db::Transaction& tx = ins.transacao();
    // Both the empenho number and the ajuste code must match. An UPDATE that finds no row raises
    // no error, so running this before those rows are inserted would silently leave work 71
    // without its empenho.
    tx.execute(QStringLiteral("UPDATE DESPES SET CODOBRA = ? WHERE PKEMP = ? AND AJUSTE_AUDESP = ?"),
               {71, 1001, codigo(1)});
    tx.execute(QStringLiteral("UPDATE AJUSTE_AUDESP SET ENVIOU_TCE_CADOBRA = 'X' WHERE CODAJUSTE = ?"),
               {codigo(1)});
}

} // namespace voxa::demo
