// The demo's licitações chosen for the next regular licitação file of the
// prefeitura, all marked 'X' and passing every check of the file:
//  - a concorrência of goods with inverted phases, bidders with a CPF, a
//    CNPJ (partners, administrator) and a foreign one, the edital's
//    publications and participation guarantee, two commissions, a
//    performance certificate, a liquidity index and an "Outro" one, and two
//    appeals;
//  - a tomada de preços of works judged globally, with its guarantee;
//  - a convite with a bidder invited that did not take part;
//  - a pregão eletrônico of IT and a pregão presencial of goods;
//  - a deserted tomada de preços of goods, without bidders;
// the concorrência's ajuste not chosen yet; and the leilão of the modality
// list completed with what its file needs
// (its second commission gives the act data).
#include "DemoLicitacoesRegulares.h"
#include "DemoMunicipality.h"
#include "DemoRows.h"

#include <QDate>
#include <QDateTime>

namespace voxa::demo {

using db::Value;

namespace {

// What differs between the regular licitações; there is no empresa because licitacao() writes them
// all for the prefeitura. It is filled by position, and the two flags at the end are easy to swap
// in a call.
struct Regular {
    int numlic;
    const char* licit;
    const char* objetoTce;
    const char* objeto;
    const char* julgamento;
    // Goes into COMP as it is and also decides POSSUI_PARTICIPANTES_TCE: "5" gives "N", anything
    // else "S". Licitação 66 has "5" and accordingly gets no licitante() call.
    const char* comp;
    // Sets LEI_INVERTFASESTCE and JULGAMENTO_DOC_TCE, and is one of the two ways to get a
    // guarantee.
    bool inverte;
    // Switches the item from goods to works: product "0003" in lote "01", quoted by 101, with type
    // of work and location. It also turns the guarantee on.
    bool obra;
};

// Writes a licitação complete except for its bidders: besides the three main rows it adds the
// resources, a first publication, one item and one quote. Callers follow it with licitante() and
// must not reuse the keys taken here, such as CODPUBL 1.
void licitacao(Linhas& ins, const Regular& l, int year) {
    const QString y = QString::number(year);
    // Number 61 in 2024 gives "000061/24", stored in both CADLIC and CADLICITACAO.
    const QString proclic = QStringLiteral("%1/%2").arg(l.numlic, 6, 10, QLatin1Char('0')).arg(y.right(2));
    // Number 61 in 2024 gives "202400000061"; the two rows that carry it must agree.
    const QString codtce = QStringLiteral("%1%2").arg(year).arg(l.numlic, 8, 10, QLatin1Char('0'));
    // The other dates of this function are counted from this one, which keeps their order when the
    // year or number changes. For 61 the remainder by 28 is 5, so the edital is of 6 April; the
    // quote is then of 17 March, the resources of 27 March, the publication of 7 April, DTREAL of
    // 22 April and DTENC of 6 May.
    const QDate edital(year, 4, l.numlic % 28 + 1);
    // GARANTIA_TCE is "S" with inverted phases or works, so for 61 and 62; the guarantee's topic,
    // percentage (1.0000) and value are filled even when it is "N". In the same way
    // JULGAMENTO_DTDOC_TCE has a date whatever JULGAMENTO_DOC_TCE says. For 61, PROCESSO is
    // "000793" (61 times 13) and VALOR 96100. The comparison of comp goes through QByteArray to
    // look at the text and not at the pointer.
    ins("CADLIC",
        {{"NUMLIC", l.numlic},
         {"PROCLIC", proclic},
         {"EMPRESA", DemoFacts::kPrefeitura},
         {"ANO", y},
         {"NUMERO", l.numlic},
         {"NUMPRO", l.numlic},
         {"LICIT", u8(l.licit)},
         {"COMP", u8(l.comp)},
         {"CARONA", u8("N")},
         {"REGISTROPRECO", u8("N")},
         {"DISCR", u8(l.objeto)},
         {"DISCR7", u8(l.julgamento)},
         {"CODTCE", codtce},
         {"PROCESSO", QStringLiteral("%1").arg(l.numlic * 13, 6, 10, QLatin1Char('0'))},
         {"PROCESSO_ANO", y},
         {"DATAE", QDateTime(edital, QTime(9, 0))},
         {"DTENV", edital.addDays(15)},
         {"DTREAL", QDateTime(edital.addDays(16), QTime(10, 0))},
         {"DTENC", QDateTime(edital.addDays(30), QTime(10, 0))},
         {"VALOR", dinheiro(90000 + l.numlic * 100)},
         {"TIPOOBJETOTCE", u8(l.objetoTce)},
         {"OBJETOLICTCE", l.obra ? u8("3 - Obras e Serviços de Engenharia") : u8("2 - Compras e Serviços")},
         {"JUSTIFCONTRATACAOTCE", u8("Necessidade contínua das secretarias.")},
         {"PERMITE_SUBCONTRATACAOTCE", u8("N")},
         {"NATUREZATCE", u8("1 - Normal")},
         {"MICROEMPRESA", u8("0")},
         {"LEI_INVERTFASESTCE", l.inverte ? u8("S") : u8("N")},
         {"LRF_ESPECIE_TCE", l.numlic % 3 == 0   ? u8("Art. 16")
                             : l.numlic % 3 == 1 ? u8("Art. 17")
                                                 : u8("Não se enquadra nas anteriores")},
         {"LRF_ESTIMATIVA_TCE", u8("S")},
         {"LRF_ADEQUACAO_TCE", u8("S")},
         {"LRF_METAS_TCE", u8("S")},
         {"LRF_MEDIDAS_TCE", u8("N")},
         {"LRF_PPALDO_TCE", u8("S")},
         {"PARECER", u8("S")},
         {"AUDIENCIAPUBLIC_TCE", u8("N")},
         {"AMOSTRAS_TCE", u8("N")},
         {"COMPTI_FINALIDADE_TCE", u8("S")},
         {"COMPTI_COMPATIBLIDADE_TCE", u8("S")},
         {"COMPTI_SUBSTITUICAO_TCE", u8("N")},
         {"COMPTI_MARCAS_TCE", u8("N")},
         {"COMPTI_DESCTECNICA_TCE", u8("S")},
         {"COMPTI_SOFTWARE_TCE", u8("N")},
         {"COMPTI_MANUAIS_TCE", u8("S")},
         {"COMPTI_HOMOLOGACAO_TCE", u8("S")},
         {"VISITATEC_TCE", u8("N")},
         {"GARANTIA_TCE", l.inverte || l.obra ? u8("S") : u8("N")},
         {"GARANTIA_TOPICOITEM_TCE", u8("8.2")},
         {"GARANTIA_PERC_VALOR_TCE", Value(db::Decimal{10000, 4})},
         {"GARANTIA_VALOR_TCE", dinheiro(900)},
         {"TRIBUTOS_FEDERAL_TCE", u8("S")},
         {"JULGAMENTO_DOC_TCE", l.inverte ? u8("S") : u8("N")},
         {"JULGAMENTO_DTDOC_TCE", edital.addDays(18)},
         {"COMPARA_PROPOSTAS_TCE", u8("S")},
         {"SESSAO_PUBLICA_TCE", u8("S")},
         {"HOUVEPUBLIC_HOM_TCE", u8("S")},
         {"DTHOMPUBLIC_TCE", edital.addDays(32)},
         {"HOUVEPUBLIC_ADJ_TCE", u8("N")},
         {"AUTORIZACAO_TCE", u8("Não se aplica")},
         {"DECLARA_DOC_TCE", u8("S")},
         {"POSSUI_PARTICIPANTES_TCE", QByteArray(l.comp) == "5" ? u8("N") : u8("S")}});
    // NLICITACAO is the number the concorrência's ajuste uses further down to point at 61. The 'X'
    // chooses the licitação for the next file.
    ins("CADLICITACAO", {{"NLICITACAO", l.numlic},
                         {"NUMLIC", l.numlic},
                         {"PROCLIC", proclic},
                         {"CODTCE", codtce},
                         {"EMPRESA", DemoFacts::kPrefeitura},
                         {"ENVIOU_TCE", u8("X")},
                         {"GERA_CONTRATO_TCE", u8("S")}});
    // Written for the deserted licitação too; the status row of its item refers to session 1 like
    // the others.
    ins("CADLIC_SESSAO", {{"NUMLIC", l.numlic}, {"SESSAO", 1}});
    // TESOURO is the one source given a value; the remaining source columns are not set. VALOR
    // uses the same formula as the CADLIC row and must change with it.
    ins("RECURSOLIC", {{"NUMLIC", l.numlic},
                       {"CODRECURSO", 1},
                       {"TESOURO", u8("S")},
                       {"DTDECLARACAO", edital.addDays(-10)},
                       {"VALOR", dinheiro(90000 + l.numlic * 100)}});
    // Takes CODPUBL 1, so a further publication of the same licitação has to start at 2, as the
    // concorrência's does.
    ins("PUBLICLIC", {{"NUMLIC", l.numlic},
                      {"CODPUBL", 1},
                      {"DTPUB", edital.addDays(1)},
                      {"TIPOPUBL", u8("Diário Oficial do Estado")},
                      {"NOMPUBL", u8("Aviso de licitação")},
                      {"TIPOPUBL_ATO_OFICIAL", u8("S")}});
    // One item (one lote for works), quoted by the first bidder's supplier.
    ins("CADPROLIC", {{"NUMLIC", l.numlic},
                      {"ITEM", 1},
                      {"LOTELIC", l.obra ? Value(u8("01")) : Value()},
                      {"CADPRO", l.obra ? u8("0003") : u8("0001")},
                      {"QUAN1", Value(db::Decimal{500000, 4})},
                      {"TIPOEXECUCAO", l.obra ? u8("Empreitada por preço global") : u8("Execução direta")},
                      {"FICHA", kFicha},
                      {"ELEMENTO", u8("39")},
                      {"COD_INFOBRAS", l.numlic},
                      {"COD_LATLNG", l.numlic}});
    // Repeats the choice of product made in the CADPROLIC row above; the two must stay equal,
    // since both describe item 1.
    ins("CADPRO", {{"NUMLIC", l.numlic}, {"CADPRO", l.obra ? u8("0003") : u8("0001")}, {"ITEMP", 1}});
    // The status row names either the lote or the item, never both: works are judged by lote "01",
    // the rest by item 1.
    if (l.obra) {
        ins("CADLOTELIC", {{"NUMLIC", l.numlic}, {"LOTELIC", u8("01")}, {"DESCR", u8("Reforma da escola")}});
        ins("CADPRO_STATUS", {{"NUMLIC", l.numlic}, {"SESSAO", 1}, {"ITEMP", 1}, {"LOTELIC", u8("01")}});
        // COD_INFOBRAS is the licitação's number, the same value given to the item above, which is
        // how the item finds its type of work.
        ins("INFOBRAS_TP_LIC", {{"NUMLIC", l.numlic},
                                {"COD_INFOBRAS", l.numlic},
                                {"COD_INFOBRAS_TP", 1},
                                {"DESCTOPICO_INFOBRAS_TP", u8("Construção, reforma ou ampliação de:")},
                                {"DESC_INFOBRAS_TP", u8("Escolas")},
                                {"COD_INFOBRAS_TP_TCE", u8("5")}});
        // Joined to the item through COD_LATLNG in the same way; the coordinates are text with a
        // decimal comma.
        ins("INFOBRAS_LATLNG_LIC", {{"NUMLIC", l.numlic},
                                    {"COD_LATLNG", l.numlic},
                                    {"DESC_LATLNG", u8("Escola Municipal do Centro")},
                                    {"LATITUDE_LATLNG", u8("-22,9071")},
                                    {"LONGITUDE_LATLNG", u8("-47,0632")}});
    } else {
        ins("CADPRO_STATUS", {{"NUMLIC", l.numlic}, {"SESSAO", 1}, {"ITEMP", 1}, {"ITEM", 1}});
    }
    // Ids run from 6061 to 6066, away from those of DemoLicitacoes.cpp, which lie between 1401 and
    // 4501 and share the table.
    ins("CADORC", {{"ID_CADORC", 6000 + l.numlic}, {"DTORC", edital.addDays(-20)}});
    // The supplier depends on the kind of object, not on who bids: 64 is quoted by 102 although
    // its bidder is 103. The price of 180 lies above the 170 and 175 that licitante() writes.
    ins("VCADORC", {{"ID_CADORC", 6000 + l.numlic},
                    {"ITEM", 1},
                    {"CODIF", l.obra ? 101 : 102},
                    {"VLRUNI", dinheiro(180)}});
    // Without this link the quote would not be tied to the licitação, since CADORC and VCADORC
    // have no NUMLIC.
    ins("CADPROLIC_DETALHE",
        {{"NUMLIC", l.numlic}, {"ITEM_CADPROLIC", 1}, {"ID_CADORC", 6000 + l.numlic}, {"ITEMORC", 1}});
}

// A bidder of the session with its final result or its proposal.
void licitante(Linhas& ins, int numlic, int codif, bool vencedor, const char* identificacao = nullptr) {
    // Every bidder is entered as habilitado in session 1, so licitacao() must have run for numlic.
    // 104 is again the ME. A null identificacao leaves IDENTIFIC null; the convite is the one that
    // passes a text.
    ins("PROLICS", {{"NUMLIC", numlic},
                    {"SESSAO", 1},
                    {"CODIF", codif},
                    {"STATUS", u8("A")},
                    {"HABILITADO", u8("S")},
                    {"TIPO_EMPRESA", codif == 104 ? u8("ME") : u8("DEMAIS")},
                    {"USA_PREFERENCIA", u8("S")},
                    {"IDENTIFIC", identificacao ? Value(u8(identificacao)) : Value()}});
    // The winner gets a final row at 170 and no proposal, the others a proposal at 175 and no
    // final row. Both concern item 1, the one item these licitações have.
    if (vencedor)
        ins("CADPRO_FINAL", {{"NUMLIC", numlic},
                             {"ULT_SESSAO", 1},
                             {"CODIF", codif},
                             {"ITEMP", 1},
                             {"VAUNF", dinheiro(170)},
                             {"STATUS", u8("C")},
                             {"SUBEM", 1}});
    else
        ins("CADPRO_PROPOSTA",
            {{"NUMLIC", numlic}, {"SESSAO", 1}, {"CODIF", codif}, {"ITEMP", 1}, {"VAUN1", dinheiro(175)}});
}

} // namespace

// The second commission is written first because the LICITCOMISS rows refer to it. Commission 1,
// licitação 10 and the suppliers are not created here and must already exist.
void insertLicitacoesRegulares(Linhas& ins, int year) {
    // The second commission, designated by a numbered act; the leilão and
    // the concorrência take their act data from it.
    ins("COMISSAO", {{"CODCOMISS", 2},
                     {"PORTARIA", u8("0118")},
                     {"DATA", QDate(year, 2, 1)},
                     {"PUBLIC_ATODESIG", u8("S")},
                     {"DTPUBLIC_ATODESIG", QDate(year, 2, 3)},
                     {"TIPO", u8("e")}});
    // Members hang from the commission by CODCOMISS. The CPF is text and keeps its punctuation.
    ins("MEMBROS", {{"CODCOMISS", 2},
                    {"CPF", u8("714.287.938-60")},
                    {"NOME", u8("CARLOS EDUARDO MOTA")},
                    {"CARGO", u8("pregoeiro")},
                    {"CARGOTP", u8("emprego temporário")},
                    {"CARGO_ENTIDADE", u8("AGENTE DE CONTRATAÇÃO")}});
    // A second member with another CARGO and another CARGOTP, so that the commission shows two
    // different roles.
    ins("MEMBROS", {{"CODCOMISS", 2},
                    {"CPF", u8("862.883.667-57")},
                    {"NOME", u8("BEATRIZ LIMA")},
                    {"CARGO", u8("equipe de apoio")},
                    {"CARGOTP", u8("outra")},
                    {"CARGO_ENTIDADE", u8("AUXILIAR ADMINISTRATIVA")}});
    // Adds the partner and administrator of 103, who is 104 in both roles. The pairs of 102 and
    // 106, which also bid here, come from insertLicitacoes().
    ins("DESFOR_SOCIOS", {{"CODIF", 103}, {"CODIF_SOCIO", 104}});
    ins("DESFOR_ADMIN", {{"CODIF", 103}, {"CODIF_ADMIN", 104}});

    // The leilão of the modality list, chosen for sending.
    ins.transacao().execute(
        QStringLiteral("UPDATE CADLIC SET JUSTIFCONTRATACAOTCE = 'Bens inservíveis', PARECER = 'S',"
                       " SESSAO_PUBLICA_TCE = 'S' WHERE NUMLIC = 10"));
    // The UPDATE above completes a row that already exists, while this link is new; through it the
    // leilão reaches the act data of commission 2.
    ins("LICITCOMISS", {{"NUMLIC", 10}, {"CODCOMISS", 2}});

    // The concorrência of goods, phases inverted.
    licitacao(ins,
              {61, "MAT / SERV - CONCORRENCIA", "Compras e Serviços", "Uniformes da rede municipal",
               "menor preco unitario", "3", true, false},
              year);
    // 104 and 106 lose with 175 and 102 wins with 170, which leaves two losing bidders to lodge
    // the appeals below.
    licitante(ins, 61, 104, false);
    licitante(ins, 61, 102, true);
    licitante(ins, 61, 106, false);
    // Number 2 because licitacao() already wrote publication 1. The date is a literal, one day
    // after that first publication of 7 April, and does not follow if the licitação's number
    // changes.
    ins("PUBLICLIC", {{"NUMLIC", 61},
                      {"CODPUBL", 2},
                      {"DTPUB", QDate(year, 4, 8)},
                      {"TIPOPUBL", u8("Jornal de grande circulação")},
                      {"NOMPUBL", u8("Extrato do edital")}});
    // The licitação is linked to two commissions; the second link is the one that brings the
    // numbered act inserted at the top.
    ins("LICITCOMISS", {{"NUMLIC", 61}, {"CODCOMISS", 1}});
    ins("LICITCOMISS", {{"NUMLIC", 61}, {"CODCOMISS", 2}});
    // The decimals are at scale 4: 300000 is 30.0000 in PERC_OBJ and 2500000 is 250.0000 in QTD.
    // The certificate is tied to item 1 of session 1.
    ins("CADPRO_ATESTADODESEMP", {{"NUMLIC", 61},
                                  {"SESSAO", 1},
                                  {"ITEMP", 1},
                                  {"ID", 6101},
                                  {"DESCRICAO", u8("Fornecimento anterior de uniformes escolares")},
                                  {"TOPICOITEM", u8("10.2")},
                                  {"PERC_OBJ", Value(db::Decimal{300000, 4})},
                                  {"QTD", Value(db::Decimal{2500000, 4})}});
    // The value 10000 at scale 4 is an index of 1.0000. A named index like this one goes without
    // DESCROUTROS.
    ins("INDICESLIC", {{"NUMLIC", 61},
                       {"CODINDICE", 1},
                       {"TOPICOITEM", u8("11.1")},
                       {"TPINDICE", u8("Liquidez geral")},
                       {"VALOR", Value(db::Decimal{10000, 4})}});
    // "Outro" says nothing by itself, so DESCROUTROS carries the name of the index; its value is
    // 1.5000.
    ins("INDICESLIC", {{"NUMLIC", 61},
                       {"CODINDICE", 2},
                       {"TOPICOITEM", u8("11.2")},
                       {"TPINDICE", u8("Outro")},
                       {"DESCROUTROS", u8("Grau de solvência")},
                       {"VALOR", Value(db::Decimal{15000, 4})}});
    // The two appeals come from the two losing bidders, with different results. COD_RECURSO tells
    // them apart within the session.
    ins("RECURSO_INTERPOSICAO_LIC", {{"NUMLIC", 61},
                                     {"SESSAO", 1},
                                     {"COD_RECURSO", 1},
                                     {"CODIF", 104},
                                     {"DT_RECURSO", QDate(year, 4, 20)},
                                     {"PRAZO_RESPEITADO", u8("S")},
                                     {"RESULTADO", u8("desprovido")}});
    ins("RECURSO_INTERPOSICAO_LIC", {{"NUMLIC", 61},
                                     {"SESSAO", 1},
                                     {"COD_RECURSO", 2},
                                     {"CODIF", 106},
                                     {"DT_RECURSO", QDate(year, 4, 21)},
                                     {"PRAZO_RESPEITADO", u8("S")},
                                     {"RESULTADO", u8("provido")}});

    // The concorrência's ajuste, not chosen yet: it waits for its licitação.
    ins("AJUSTE_AUDESP", {{"CODAJUSTE", Value(db::Decimal{year * 100000LL + 961, 0})},
                          {"NLICITACAO", 61},
                          {"INSTRUMENTO", u8("C")}});

    // The tomada de preços of works.
    licitacao(ins,
              {62, "OBRA TOMADA", "Obras e Serviços de Engenharia", "Reforma da escola do centro",
               "menor preco global", "3", false, true},
              year);
    // The winner, 101, is also the supplier licitacao() uses for the quote of works. As sole
    // bidder it leaves the licitação with a final row and no proposal.
    licitante(ins, 62, 101, true);

    // The convite: the winner invited, a supplier invited that did not take
    // part, a CPF not invited.
    licitacao(ins,
              {63, "MAT / SERV - CONVITE", "Compras e Serviços", "Material de limpeza",
               "menor preco unitario", "3", false, false},
              year);
    // The text in IDENTIFIC is what separates the three cases of the convite; the rest of the
    // bidder's row is the same for them.
    licitante(ins, 63, 102, true, "convidado e participante");
    licitante(ins, 63, 103, false, "convidado e não participante");
    licitante(ins, 63, 105, false, "não convidado e participante");

    // The pregões.
    licitacao(ins,
              {64, "PREGÃO ELETRÔNICO", "Compras e Serviços de TI", "Notebooks para as escolas",
               "maior desconto", "3", false, false},
              year);
    // A single bidder, the winner, so there is a final result and no proposal to set beside it.
    licitante(ins, 64, 103, true);
    licitacao(ins,
              {65, "PREGÃO PRESENCIAL", "Compras e Serviços", "Gêneros alimentícios", "menor preco unitario",
               "3", false, false},
              year);
    // The last bidder row of the function: licitação 66, which follows, ends with what licitacao()
    // writes.
    licitante(ins, 65, 102, true);

    // The deserted tomada de preços.
    licitacao(ins,
              {66, "MAT / SERV - TOMADA", "Compras e Serviços", "Mobiliário da biblioteca",
               "menor preco unitario", "5", false, false},
              year);
}

} // namespace voxa::demo
