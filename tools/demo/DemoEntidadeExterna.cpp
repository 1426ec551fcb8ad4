// The entity the system does not generate and its staged cadastres (see
// DemoEntidadeExterna.h).
#include "DemoEntidadeExterna.h"

#include <QDate>

namespace voxa::demo {

// Registers the entity, then stages its rows through two lambdas: one joins the common columns to
// those of a table, the other inserts the result. The rows refer to each other only by repeated
// literals and by numbers built from `year`, so a supplier, contract or application code changed
// in one row must be changed in the others that quote it.
void insertEntidadeExterna(Linhas& ins, int year) {
    using E = DemoEntidadeExterna;
    // The two codes come from DemoEntidadeExterna, as they do in every staged row below, so the
    // entity and its rows cannot drift apart. GERA_AUDESP 'N' is what marks its files as coming
    // from elsewhere.
    ins("TABEMPRESA", {{"EMPRESA", E::kEmpresa},
                       {"NOME", u8("CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO VALE")},
                       {"MNOME", u8("CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO VALE")},
                       {"CGC", u8("12.345.681/0001-02")},
                       {"TIPO", 4},
                       {"CODAUDESP", E::kAudesp},
                       {"GERA_AUDESP", u8("N")}});
    // Years are kept as text because the staged columns take them that way, whole or cut to the
    // last two digits: 2025 gives "2025" and "25", and 2009 would keep its zero as "09".
    const QString ano = QString::number(year);
    const QString anoAnterior = QString::number(year - 1);
    // The columns every staged row has: entity, month and year, operation.
    const auto comuns = [&](std::initializer_list<std::pair<const char*, db::Value>> proprias) {
        // MES is fixed at March while EXERC follows `year`, so a row for another month can't go
        // through this helper unchanged. CODIGO is 0 in every row.
        std::vector<std::pair<const char*, db::Value>> r = {{"CODIGO", 0},
                                                            {"ENTIDADE_VOXA", E::kEmpresa},
                                                            {"ENTIDADE_AUDESP", E::kAudesp},
                                                            {"MES", u8("03")},
                                                            {"EXERC", ano},
                                                            {"OPERACAO", u8("INCLUSAO")}};
        // Copying into the vector matters: the array behind an initializer_list lasts only as long
        // as the call that created it, while the vector can be returned. The column names are
        // string literals, so their pointers stay valid.
        r.insert(r.end(), proprias.begin(), proprias.end());
        return r;
    };
    // Calls inserir because the columns arrive as a vector assembled at run time, not as a braced
    // list. The first call below, for instance, passes four columns and inserts ten.
    const auto insere = [&](const char* tabela,
                            std::initializer_list<std::pair<const char*, db::Value>> proprias) {
        ins.inserir(tabela, comuns(proprias));
    };
    insere("ADP_CAD_APLICACAO",
           {{"FIXO", u8("310")}, {"VARIAVEL", u8("0")}, {"FUNDEB", u8("N")}, {"NOME", u8("SAÚDE - GERAL")}});
    // The check digits of agency and account go in columns of their own, not at the end of the
    // numbers. Source "02" and application "310000" appear again in the convênio row.
    insere("ADP_CAD_BANCARIO", {{"CODIGOBANCO", u8("001")},
                                {"CODIGOAGENCIA", u8("01234")},
                                {"DVCODIGOAGENCIA", u8("5")},
                                {"NOMEAGENCIA", u8("AGÊNCIA CENTRO")},
                                {"CONTACORRENTE", u8("44556")},
                                {"DVCONTACORRENTE", u8("7")},
                                {"TIPOCONTACORRENTE", u8("1")},
                                {"NOMECONTACORRENTE", u8("CONSÓRCIO - MOVIMENTO")},
                                {"CODFONTEREC", u8("02")},
                                {"CODIGOAPLICACAO", u8("310000")}});
    // The convênio and contract rows quote this TIPO and NUMERO as TIPODOCUMENTO and
    // NUMERODOCUMENTO, so this is the party they both point to.
    insere("ADP_CAD_FORNECEDOR", {{"TIPO", u8("01")},
                                  {"NUMERO", u8("11222333000144")},
                                  {"NOME", u8("DISTRIBUIDORA DE MEDICAMENTOS VALE LTDA")},
                                  {"LOGRADOURO", u8("RUA DAS FLORES, 20")},
                                  {"BAIRRO", u8("CENTRO")},
                                  {"CIDADE", u8("VILA DEMONSTRAÇÃO")},
                                  {"UF", u8("SP")},
                                  {"CEP", u8("01002-000")},
                                  {"FORNECIMENTO", u8("MEDICAMENTOS")}});
    // NUMERO is fixed text and does not follow `year`, unlike the contract and convênio numbers.
    insere("ADP_CAD_GENERICA",
           {{"TIPO", u8("09")}, {"NUMERO", u8("2024001")}, {"NOME", u8("CREDORES DIVERSOS DO CONSÓRCIO")}});
    // Describes the contract staged further down, and must build its number the same way: for 2025
    // both give "0003/25" with year "2025".
    insere("ADP_CAD_HISTORICO", {{"NUMERO", u8("12")},
                                 {"ANO", ano},
                                 {"UO", 1},
                                 {"UE", 1},
                                 {"NUMEROCONTRATO", u8("0003/") + ano.right(2)},
                                 {"ANOCONTRATO", ano},
                                 {"HISTORICO", u8("AQUISIÇÃO DE MEDICAMENTOS DA FARMÁCIA BÁSICA")}});
    // The convênio belongs to the previous exercise but is still running in this one. For 2025 it
    // is number "005/24", signed 2024-11-10 and ending 2025-12-31. Dates are written as ISO text,
    // not as QDate values.
    insere("ADP_CAD_CONVENIOINICIAL", {{"NUMEROCONVENIO", u8("005/") + anoAnterior.right(2)},
                                       {"ANOCONVENIO", anoAnterior},
                                       {"TIPOCONVENIO", u8("1")},
                                       {"ORGAOCONCEDENTE", u8("SECRETARIA ESTADUAL DE SAÚDE")},
                                       {"FONTERECURSO", u8("02")},
                                       {"CODIGOAPLICACAO", u8("310000")},
                                       {"TIPODOCUMENTO", u8("01")},
                                       {"NUMERODOCUMENTO", u8("11222333000144")},
                                       {"TIPOLEGISLACAO", u8("3")},
                                       {"NUMEROLEGISLACAO", u8("15/") + anoAnterior},
                                       {"NUMEROPROCESSOORGAO", u8("88/") + anoAnterior},
                                       {"DATAASSINATURA", QDate(year - 1, 11, 10).toString(Qt::ISODate)},
                                       {"DATATERMINIO", QDate(year, 12, 31).toString(Qt::ISODate)},
                                       {"OBJETO", u8("CUSTEIO DO PRONTO-SOCORRO REGIONAL")},
                                       {"VALOR", dinheiro(350000)}});
    // The value and the signing date matter to the amendment below: 120000 is the base of its 25%
    // increase, and 12 February comes before the amendment's 20 March.
    insere("ADP_CAD_CONTRATOINICIAL", {{"NUMEROCONTRATO", u8("0003/") + ano.right(2)},
                                       {"ANOCONTRATO", ano},
                                       {"TIPOCONTRATACAO", u8("1")},
                                       {"TIPODOCUMENTO", u8("01")},
                                       {"NUMERODOCUMENTO", u8("11222333000144")},
                                       {"NUMEROPROCESSOORGAO", u8("3/") + ano},
                                       {"OBJETO", u8("MEDICAMENTOS DA FARMÁCIA BÁSICA")},
                                       {"DATAASSINATURA", QDate(year, 2, 12).toString(Qt::ISODate)},
                                       {"DATATERMINO", QDate(year, 12, 31).toString(Qt::ISODate)},
                                       {"VALCON", dinheiro(120000)}});
    // The amendments: the convênio's term extended, the contract's value.
    insere("ADP_CAD_ADCONVENIO", {{"NUMEROTERMO", u8("01")},
                                  {"ANOEMISSAO", ano},
                                  {"NUMEROCONVENIO", u8("5/") + anoAnterior},
                                  {"ANOCONVENIO", anoAnterior},
                                  {"DESCRICAOALTERACAO", u8("PRORROGAÇÃO DO PRAZO DE VIGÊNCIA")},
                                  {"DATAASSINATURA", QDate(year, 3, 14).toString(Qt::ISODate)},
                                  {"VALOR", dinheiro(0)}});
    // This table names its key columns after the convênio, yet they hold the contract's number and
    // year here, "0003/25" and "2025" for 2025. VALOR is the increase alone, 25% of 120000 =
    // 30000, not the new total.
    insere("ADP_CAD_ADCONTRATO", {{"NUMEROTERMO", u8("01")},
                                  {"ANOEMISSAO", ano},
                                  {"NUMEROCONVENIO", u8("0003/") + ano.right(2)},
                                  {"ANOCONVENIO", ano},
                                  {"DESCRICAOALTERACAO", u8("ACRÉSCIMO DE 25% DO VALOR")},
                                  {"DATAASSINATURA", QDate(year, 3, 20).toString(Qt::ISODate)},
                                  {"VALOR", dinheiro(30000)}});
}

} // namespace voxa::demo
