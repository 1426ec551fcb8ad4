// The demo's procurement: a licitação of each modality with items, bidders,
// proposals, publications and commission, and the contracts with their
// empenhos, amendments, works, executions, fiscal documents and payments.
#include "DemoDocumentoPagamento.h"
#include "DemoExecucao.h"
#include "DemoLicitacoes.h"
#include "DemoLicitacoesRegulares.h"
#include "DemoMunicipality.h"
#include "DemoObras.h"
#include "DemoRows.h"
#include "DemoTermoAditivo.h"

#include <QDate>
#include <QDateTime>

#include <iterator>

namespace voxa::demo {

using db::Value;

namespace {

// The modalities of the licitação cadastre, each with a licitação.
struct Modalidade {
    // Besides going into MODLIC, the code is compared by its text: the prefixes DIS and INE mark a
    // direct contracting, CCO fills IDENTIFIC for the bidders, PE01 earns a REGPRECO row, and LEIL
    // and CS01 end their pass before any contract. A new code that starts with one of these
    // prefixes takes on that behaviour.
    const char* codigo;
    // Copied unchanged to CADLIC.LICIT, CONTRATOS.MODALI and DESPES.LICIT, so the three rows of
    // one process agree on the modality text.
    const char* licit;
    // Stored as it stands in TIPOOBJETOTCE and in lower case inside the descriptions of the
    // licitação and of the contract. OBJETOLICTCE does not come from it but from the obra flag, so
    // the two TI entries still get "1 - Compras e Serviços" there.
    const char* objeto; // court object type text
    bool obra;
};
// The order is part of the data, because the position (from 1) becomes NUMLIC and the loop tests
// fixed positions: 4 has the appeal, 9 is the inexigibilidade, 10 the leilão, 12 the carona, 13
// the other price registration, and 5 to 8 are the works. Inserting or moving an entry shifts
// those cases onto other modalities, so new ones belong at the end, with the number tests checked
// again.
const Modalidade kModalidades[] = {
    {"DIS1", "DISPENSA", "Compras e Serviços", false},
    {"CCO2", "MAT / SERV - CONVITE", "Compras e Serviços", false},
    {"TOM3", "MAT / SERV - TOMADA", "Compras e Serviços de TI", false},
    {"CON4", "MAT / SERV - CONCORRENCIA", "Compras e Serviços", false},
    {"DIS8", "OBRA DISPENSA", "Obras e Serviços de Engenharia", true},
    {"CCO5", "OBRA CONVITE", "Obras e Serviços de Engenharia", true},
    {"TOM6", "OBRA TOMADA", "Obras e Serviços de Engenharia", true},
    {"CON7", "OBRA CONCORRENCIA", "Obras e Serviços de Engenharia", true},
    {"INE9", "INEXIGIBILIDADE", "Compras e Serviços", false},
    {"LEIL", "LEILÃO", "Compras e Serviços", false},
    {"CS01", "CONCURSO", "Compras e Serviços", false},
    {"PP01", "PREGÃO PRESENCIAL", "Compras e Serviços", false},
    {"PE01", "PREGÃO ELETRÔNICO", "Compras e Serviços de TI", false},
};

} // namespace

// Makes one pass per modality, writing the licitação first and then, unless it is the leilão or
// the concurso, the chain of contract, empenho, execution, liquidation, fiscal document and
// payment. Rows are tied together by keys computed from the loop number and four counters, not
// read back from the database. The helpers called at the end add their rows after the whole loop
// has run.
void insertProcurement(Linhas& ins, int year) {
    // Two-digit year for the process, contract and amendment numbers: 2024 gives "24". The full
    // year in y fills the ANO columns.
    const QString yy = QString::number(year).right(2);
    const QString y = QString::number(year);
    // One commission serves the whole demo: its CODCOMISS 1 is repeated in both MEMBROS rows and
    // in the LICITCOMISS row of each licitação.
    ins("COMISSAO", {{"CODCOMISS", 1},
                     {"PORTARIA", u8("045/") + y},
                     {"DATA", QDate(year, 1, 5)},
                     {"PUBLIC_ATODESIG", u8("Diário Oficial do Município")},
                     {"DTPUBLIC_ATODESIG", QDate(year, 1, 6)},
                     {"FOLHASPUBLIC_ATODESIG", u8("12")},
                     {"TIPO", u8("p")}});
    ins("MEMBROS", {{"CODCOMISS", 1},
                    {"CPF", u8("111.222.333-96")},
                    {"NOME", u8("JOÃO BATISTA LIMA")},
                    {"CARGO", u8("PRESIDENTE DA COMISSÃO")},
                    {"CARGOTP", u8("servidor efetivo")},
                    {"CARGO_ENTIDADE", u8("ANALISTA")}});
    ins("MEMBROS", {{"CODCOMISS", 1},
                    {"CPF", u8("444.555.666-09")},
                    {"NOME", u8("ANA PAULA ROCHA")},
                    {"CARGO", u8("MEMBRO")},
                    {"CARGOTP", u8("cargo comissão")},
                    {"CARGO_ENTIDADE", u8("ASSESSORA")}});
    // Code, type and description of the catalogue items. The loop picks among the first three;
    // 0004 is not used by a licitação written in this function.
    const char* itens[][3] = {{"0001", "MATERIAL", "CADERNO UNIVERSITÁRIO 200 FOLHAS"},
                              {"0002", "MATERIAL", "MICROCOMPUTADOR DESKTOP"},
                              {"0003", "SERVICO", "SERVIÇO DE PAVIMENTAÇÃO ASFÁLTICA (M2)"},
                              {"0004", "SERVICO", "SERVIÇO DE MANUTENÇÃO PREDIAL"}};
    // TIPOPRO keeps just the first letter of the type, so "MATERIAL" is stored as "M" and
    // "SERVICO" as "S".
    for (const auto& i : itens)
        ins("CADEST",
            {{"CADPRO", u8(i[0])}, {"TIPOPRO", u8(i[1]).left(1)}, {"DISC1", u8(i[2])}, {"UNID1", u8("UN")}});

    // Counts contracts, not licitações. It equals n up to 9, but the leilão (10) and the concurso
    // (11) are skipped, so n 12 is ajuste 10 and n 13 is ajuste 11. Status tests below use one
    // number or the other, and mixing them up moves a marker to the wrong row.
    int ajuste = 0;
    // Raised before use, so the first empenho gets PKEMP 1001, and NEMPG, which subtracts the 1000
    // again, is 1. Changing this start means changing that subtraction too.
    int pkemp = 1000;
    // Raised once per ajuste and never reset, so it runs in step with ajuste and is unique across
    // empenhos, although the rows also carry PKEMP.
    int numsub = 0;
    int ordpg = 0;
    // n counts from 1 because it is stored as a key (NUMLIC, NLICITACAO, ID_CADORC, CODOBRA); the
    // table lookup takes one off. The cast keeps the comparison between signed integers.
    for (int n = 1; n <= static_cast<int>(std::size(kModalidades)); ++n) {
        const Modalidade& m = kModalidades[n - 1];
        // Process number padded to six digits: n 3 in 2024 gives "000003/24". The same string is
        // written to CADLIC, CADLICITACAO, CONTRATOS, DESPES and the execution record.
        const QString proclic = QStringLiteral("%1/%2").arg(n, 6, 10, QLatin1Char('0')).arg(yy);
        // True for DIS1, DIS8 and INE9, which are n 1, 5 and 9. It fills the legal article and the
        // justification of the licitação, and later helps decide whether the ajuste stands on its
        // empenho.
        const bool direta = QByteArray(m.codigo).startsWith("DIS") || QByteArray(m.codigo).startsWith("INE");
        const bool carona = n == 12; // a price registration adhered to by carona
        // The base of nearly all dates in the pass. The remainder spreads the openings over
        // January to October: n 1 opens on 10 February, n 9 on 10 October, n 10 on 10 January and
        // n 13 on 10 April. Day 10 exists in each month, so the date is valid.
        const QDate abertura(year, 1 + n % 10, 10);
        // The sent licitações are n 1 to 8 and 12, which are the ones whose ajustes (1 to 8 and
        // 10) are marked sent further down. Change both conditions together, or an ajuste would
        // show as sent under a licitação that was not.
        const bool licitacaoEnviada = n <= 8 || n == 12;
        // The supplier that wins, signs the contract and is paid: 101 for works, otherwise 102 for
        // odd n and 103 for even n. It must differ from 105, the second bidder of each licitação,
        // or both PROLICS rows would carry the same keys.
        const int codif = m.obra ? 101 : n % 2 ? 102 : 103;
        // Follows the same split as the supplier: works buy 0003, odd n buys 0001 and even n buys
        // 0002. The code is repeated in the item rows of the licitação, the contract and the
        // empenho.
        const QString cadpro = m.obra ? u8("0003") : n % 2 ? u8("0001") : u8("0002");
        // The dates follow a fixed timeline from the opening: proposals close on day 20,
        // homologation is on day 30, its publication on day 31, and the contract is signed on day
        // 35. Fields that apply only to carona, direct contracting or works receive an empty
        // Value() elsewhere, so the column is NULL rather than blank text.
        ins("CADLIC",
            {{"NUMLIC", n},
             {"PROCLIC", proclic},
             {"EMPRESA", DemoFacts::kPrefeitura},
             {"ANO", y},
             {"NUMERO", n},
             {"NUMPRO", n},
             {"LICIT", u8(m.licit)},
             {"MODLIC", u8(m.codigo)},
             {"COMP", u8("3")},
             {"DISCR", u8("Aquisição/contratação de ") + u8(m.objeto).toLower()},
             {"CODTCE", QStringLiteral("%1%2").arg(year).arg(n, 8, 10, QLatin1Char('0'))},
             {"PROCESSO", QStringLiteral("%1").arg(n * 11, 6, 10, QLatin1Char('0'))},
             {"PROCESSO_ANO", y},
             {"DATAE", QDateTime(abertura, QTime(9, 0))},
             {"HORABE", u8("09:00")},
             {"DTENC", QDateTime(abertura.addDays(20), QTime(10, 0))},
             {"HORENC", u8("10:00")},
             {"DTREAL", QDateTime(abertura.addDays(20), QTime(10, 0))},
             {"HORREAL", u8("10:00")},
             {"DTENV", abertura.addDays(19)},
             {"DTHOM", abertura.addDays(30)},
             {"REGISTROPRECO", carona || n == 13 ? u8("S") : u8("N")},
             {"CARONA", carona ? u8("S") : u8("N")},
             {"CONTROLE_ATA_RP", carona ? Value(u8("ATA 007/") + y) : Value()},
             {"NOME_ORGAO_CARONA_RP", carona ? Value(u8("CONSÓRCIO INTERMUNICIPAL DE SAÚDE")) : Value()},
             {"DTAUTORIZA_CARONA_RP", carona ? Value(QDateTime(abertura, QTime(8, 0))) : Value()},
             {"ARTIGO_INCISO", direta ? Value(u8("Art. 24, inciso II")) : Value()},
             {"VALOR", dinheiro(150000 + n * 10000)},
             {"VALOR1", dinheiro(140000 + n * 10000)},
             {"TIPOOBJETOTCE", u8(m.objeto)},
             {"OBJETOLICTCE",
              m.obra ? u8("3 - Obras e Serviços de Engenharia") : u8("1 - Compras e Serviços")},
             {"NATUREZATCE", u8("1 - Normal")},
             {"MICROEMPRESA", u8("N")},
             {"JUSTIFCONTRATACAOTCE", direta ? Value(u8("Valor abaixo do limite legal.")) : Value()},
             {"LRF_ESPECIE_TCE", n % 3 == 0   ? u8("Art. 16")
                                 : n % 3 == 1 ? u8("Não se enquadra nas anteriores")
                                              : u8("Art. 17")},
             {"LRF_FOLHAS_TCE", u8("15")},
             {"LRF_ESTIMATIVA_TCE", u8("S")},
             {"LRF_ESTIMATIVAFOLHAS_TCE", u8("16")},
             {"LRF_ADEQUACAO_TCE", u8("S")},
             {"LRF_ADEQUACAOFOLHAS_TCE", u8("17")},
             {"LRF_METAS_TCE", u8("S")},
             {"LRF_METASFOLHAS_TCE", u8("18")},
             {"LRF_MEDIDAS_TCE", u8("N")},
             {"LRF_MEDIDASFOLHAS_TCE", u8("19")},
             {"LRF_PPALDO_TCE", u8("S")},
             {"LRF_PPALDOFOLHAS_TCE", u8("20")},
             {"AUTORIZACAO_TCE", n % 2 ? u8("não se aplica") : u8("tratamento diferenciado / simplificado")},
             {"AMOSTRAS_TCE", u8("N")},
             {"VISITATEC_TCE", m.obra ? u8("S") : u8("N")},
             {"VISITATEC_QTDEMP_TCE", m.obra ? Value(3) : Value()},
             {"VISITATEC_TOPICOITEM_TCE", m.obra ? Value(u8("7.1")) : Value()},
             {"VISITATEC_PRAZO_TCE", m.obra ? Value(5) : Value()},
             {"GARANTIA_TCE", m.obra ? u8("S") : u8("N")},
             {"GARANTIA_TOPICOITEM_TCE", m.obra ? Value(u8("8.2")) : Value()},
             {"GARANTIA_PERC_VALOR_TCE", m.obra ? Value(db::Decimal{10000, 4}) : Value()},
             {"GARANTIA_VALOR_TCE", m.obra ? dinheiro(1500) : Value()},
             {"DECLARA_DOC_TCE", u8("S")},
             {"POSSUI_PARTICIPANTES_TCE", u8("S")},
             {"HOUVEPUBLIC_HOM_TCE", u8("S")},
             {"DTHOMPUBLIC_TCE", abertura.addDays(31)},
             {"HOUVEPUBLIC_ADJ_TCE", u8("S")},
             {"DTADJPUBLIC_TCE", abertura.addDays(31)}});
        // The sending record of the licitação, with NLICITACAO equal to NUMLIC. CODTCE is built by
        // the same expression as in CADLIC and must stay identical: year 2024 and n 7 give
        // "202400000007". DTENVIO_TCE is filled exactly when the marker is "S". The remaining
        // markers are "X" for n 9 and 10, NULL for 11 and "N" for 13.
        ins("CADLICITACAO", {{"NLICITACAO", n},
                             {"NUMLIC", n},
                             {"PROCLIC", proclic},
                             {"CODTCE", QStringLiteral("%1%2").arg(year).arg(n, 8, 10, QLatin1Char('0'))},
                             {"EMPRESA", DemoFacts::kPrefeitura},
                             // Most already sent, the others chosen, waiting or
                             // never touched (NULL).
                             {"ENVIOU_TCE", licitacaoEnviada ? Value(u8("S"))
                                            : n <= 10        ? Value(u8("X"))
                                            : n == 11        ? Value()
                                                             : Value(u8("N"))},
                             {"DTENVIO_TCE", licitacaoEnviada ? Value(abertura.addDays(40)) : Value()},
                             {"CADLIC", u8("S")},
                             {"GERA_CONTRATO_TCE", u8("S")}});
        // Each licitação has the single session 1. The bidder, proposal, status, opinion and
        // appeal rows below repeat that number, and CADPRO_FINAL names it as the last session.
        ins("CADLIC_SESSAO", {{"NUMLIC", n}, {"SESSAO", 1}});
        // Selects n 13 by its code and n 12 by the carona flag, the same two that have
        // REGISTROPRECO "S" in CADLIC. The code is wrapped in a QByteArray so that its text is
        // compared; comparing the plain pointers would compare addresses.
        if (QByteArray(m.codigo) == "PE01" || carona)
            ins("REGPRECO", {{"NUMLIC", n},
                             {"DTPRAZO", QDateTime(abertura.addYears(1), QTime(0, 0))},
                             {"ULTIMA", u8("S")}});
        ins("LICITCOMISS", {{"NUMLIC", n}, {"CODCOMISS", 1}});
        // One lot per licitação; its "001" is repeated in CADPROLIC and CADPRO_STATUS, which place
        // the item in it.
        ins("CADLOTELIC", {{"NUMLIC", n}, {"LOTELIC", u8("001")}, {"DESCR", u8("LOTE ÚNICO")}});
        // The single item of the licitação, numbered 1 as ITEM here and as ITEMP in the session
        // rows. FICHA cycles through 1 to 8 (n 7 gives 8, n 8 gives 1), and the empenho and
        // DESCSUB use the same formula. For works, COD_INFOBRAS and COD_LATLNG hold n and point to
        // the INFOBRAS rows written further down.
        ins("CADPROLIC", {{"NUMLIC", n},
                          {"ITEM", 1},
                          {"LOTELIC", u8("001")},
                          {"CADPRO", cadpro},
                          {"QUAN1", Value(db::Decimal{1000000, 4})},
                          {"TIPOEXECUCAO", m.obra ? u8("empreitada por preço global") : u8("não se aplica")},
                          {"FICHA", 1 + n % 8},
                          {"ELEMENTO", m.obra ? u8("4.4.90.51") : u8("3.3.90.30")},
                          {"DESDOBRO", u8("00")},
                          {"COD_INFOBRAS", m.obra ? Value(n) : Value()},
                          {"COD_LATLNG", m.obra ? Value(n) : Value()}});
        ins("CADPRO", {{"NUMLIC", n}, {"CADPRO", cadpro}, {"ITEMP", 1}});
        ins("CADPRO_STATUS", {{"NUMLIC", n},
                              {"SESSAO", 1},
                              {"ITEMP", 1},
                              {"ITEM", 1},
                              {"LOTELIC", u8("001")},
                              {"COMPATIVEL_MERCADO", u8("S")},
                              {"FONTE_MERCADO", u8("Cotação com três fornecedores")}});
        // Two bidders per licitação, both accepted and qualified: first the winner, then the fixed
        // supplier 105 with the dearer proposal.
        for (int b = 0; b < 2; ++b) {
            const int bidder = b == 0 ? codif : 105;
            // The winner asks 900 + n and the other 990 + n, so n 3 gives 903 against 993.
            // CADPRO_FINAL repeats the first formula, which must stay the lower of the two for the
            // result to make sense.
            const Value unit = dinheiro(b == 0 ? 900 + n : 990 + n);
            ins("PROLICS",
                {{"NUMLIC", n},
                 {"SESSAO", 1},
                 {"CODIF", bidder},
                 {"STATUS", u8("A")},
                 {"HABILITADO", u8("S")},
                 {"INABILITADO", u8("N")},
                 {"FOLHAS_DOCUM", u8("40-55")},
                 {"TIPO_EMPRESA", b == 0 ? u8("epp") : u8("me")},
                 {"USA_PREFERENCIA", u8("S")},
                 {"IDENTIFIC",
                  QByteArray(m.codigo).startsWith("CCO") ? Value(u8("convidado e participante")) : Value()}});
            // SUBEM numbers the proposals 1 and 2 in the order of the loop, which is also the
            // order of price. The final row carries the 1 of the winner.
            ins("CADPRO_PROPOSTA", {{"NUMLIC", n},
                                    {"SESSAO", 1},
                                    {"CODIF", bidder},
                                    {"ITEMP", 1},
                                    {"VAUN1", unit},
                                    {"VATO1", unit},
                                    {"STATUS", u8("C")},
                                    {"SUBEM", b + 1},
                                    {"PERC", Value(db::Decimal{0, 4})},
                                    {"STATUSFOR", u8("H")}});
        }
        // The outcome of the item: supplier and price must match the proposal written when b was
        // 0, since nothing here derives them from that row.
        ins("CADPRO_FINAL", {{"NUMLIC", n},
                             {"ULT_SESSAO", 1},
                             {"CODIF", codif},
                             {"ITEMP", 1},
                             {"VAUNF", dinheiro(900 + n)},
                             {"VATOF", dinheiro(900 + n)},
                             {"STATUS", u8("C")},
                             {"SUBEM", 1},
                             {"PERCF", Value(db::Decimal{0, 4})}});
        // Ties item 1 of the licitação to item 1 of the quotation numbered n, whose header and
        // price follow in CADORC and VCADORC.
        ins("CADPROLIC_DETALHE", {{"NUMLIC", n}, {"ITEM_CADPROLIC", 1}, {"ID_CADORC", n}, {"ITEMORC", 1}});
        // Thirty days before the opening can fall in the previous year: the leilão opens on 10
        // January, so its quotation is dated 11 December.
        ins("CADORC", {{"ID_CADORC", n}, {"DTORC", abertura.addDays(-30)}});
        // The quoted price lies between the two proposals: for n 3 it is 953, with bids of 903 and
        // 993.
        ins("VCADORC", {{"ID_CADORC", n}, {"ITEM", 1}, {"CODIF", codif}, {"VLRUNI", dinheiro(950 + n)}});
        // Picked by n % 3, so the vehicles rotate: n 1 uses the newspaper, n 2 the municipal
        // gazette and n 3 the state one.
        const char* veiculos[] = {"diário oficial do estado", "jornal de grande circulação",
                                  "diário oficial do município"};
        ins("PUBLICLIC", {{"NUMLIC", n},
                          {"CODPUBL", 1},
                          {"NROPUBL", QString::number(100 + n)},
                          {"DTPUB", abertura.addDays(-10)},
                          {"TIPOPUBL", u8(veiculos[n % 3])},
                          {"NOMPUBL", u8("Aviso de licitação")},
                          {"EDITAL", u8("S")},
                          {"FOLHAS", u8("21")},
                          {"TIPOPUBL_ATO_OFICIAL", u8("S")},
                          {"SITUACAOTCE", u8("A")}});
        // VALOR repeats the formula of CADLIC.VALOR, so the declared resources cover exactly the
        // estimated value: 160000 for n 1.
        ins("RECURSOLIC", {{"NUMLIC", n},
                           {"CODRECURSO", 1},
                           {"TESOURO", u8("S")},
                           {"TRANSFCONV_EST", n % 4 == 0 ? u8("S") : u8("N")},
                           {"DTDECLARACAO", abertura.addDays(-15)},
                           {"FOLHAS", u8("8")},
                           {"VALOR", dinheiro(150000 + n * 10000)}});
        // Must use the same condition as TRANSFCONV_EST above: n 4, 8 and 12 declare a state
        // transfer, and each of them needs its agreement row here, joined by NUMLIC and CODRECURSO
        // 1.
        if (n % 4 == 0)
            ins("RECURSOCONVLIC", {{"ID", n},
                                   {"NUMLIC", n},
                                   {"CODRECURSO", 1},
                                   {"TIPOCONV", u8("E")},
                                   {"CONVENIO", 1},
                                   {"NUMCONV", u8("000045")},
                                   {"ANOCONV", y},
                                   {"VALORREPASSE", dinheiro(100000)},
                                   {"VALORCONTRAP", dinheiro(10000)}});
        ins("PARECERLIC", {{"NUMLIC", n}, {"SESSAO", 1}, {"CODPARECER", 1}, {"FOLHAS", u8("60")}});
        ins("INDICESLIC", {{"NUMLIC", n},
                           {"CODINDICE", 1},
                           {"TOPICOITEM", u8("9.1")},
                           {"FOLHAS", u8("30")},
                           {"TPINDICE", u8("liquidez geral")},
                           {"VALOR", Value(db::Decimal{10000, 4})}});
        // Runs for n 5 to 8. The codes in the first two rows equal the COD_INFOBRAS and COD_LATLNG
        // given to the item in CADPROLIC; if one side is renumbered, the item loses its work type
        // or its location.
        if (m.obra) {
            ins("INFOBRAS_TP_LIC", {{"NUMLIC", n},
                                    {"COD_INFOBRAS", n},
                                    {"COD_INFOBRAS_TP", 1},
                                    {"DESCTOPICO_INFOBRAS_TP", u8("Edificações")},
                                    {"DESC_INFOBRAS_TP", u8("Escola")},
                                    {"COD_INFOBRAS_TP_TCE", u8("0101")}});
            ins("INFOBRAS_LATLNG_LIC", {{"NUMLIC", n},
                                        {"COD_LATLNG", n},
                                        {"DESC_LATLNG", u8("Rua das Flores, 100")},
                                        {"LATITUDE_LATLNG", u8("-22.9056")},
                                        {"LONGITUDE_LATLNG", u8("-47.0608")}});
            ins("CADPRO_ATESTADODESEMP", {{"NUMLIC", n},
                                          {"SESSAO", 1},
                                          {"ITEMP", 1},
                                          {"ID", n},
                                          {"DESCRICAO", u8("Execução de obra similar")},
                                          {"TOPICOITEM", u8("10.2")},
                                          {"FOLHAS", u8("33")},
                                          {"PERC_OBJ", Value(db::Decimal{500000, 4})},
                                          {"QTD", Value(db::Decimal{10000, 4})}});
        }
        // The one licitação with an appeal, lodged by the losing bidder 105 two days after the
        // session of day 20 and before the homologation of day 30. It is rejected, so the winner
        // and the final price stay as written above.
        if (n == 4)
            ins("RECURSO_INTERPOSICAO_LIC", {{"NUMLIC", n},
                                             {"SESSAO", 1},
                                             {"COD_RECURSO", 1},
                                             {"CODIF", 105},
                                             {"DT_RECURSO", abertura.addDays(22)},
                                             {"HR_RECURSO", u8("14:00")},
                                             {"DESC_RECURSO", u8("Recurso contra a habilitação")},
                                             {"FOLHAS_RECURSO", u8("70")},
                                             {"PRAZO_RESPEITADO", u8("S")},
                                             {"RESULTADO", u8("desprovido")},
                                             {"DESC_RESULTADO", u8("Mantida a decisão")},
                                             {"FOLHAS_RESULTADO", u8("75")}});

        // Contract (ajuste), its empenho, liquidation, fiscal document and
        // payment; the works licitações also carry the work cadastre.
        if (QByteArray(m.codigo) == "LEIL" || QByteArray(m.codigo) == "CS01") continue;
        // Raised only after the skip, so the leilão and the concurso leave no gap in the contract
        // numbers.
        ++ajuste;
        // "0001/24" for the first contract of 2024, exactly seven characters. The cut changes
        // nothing up to ajuste 9999; with five digits it would drop part of the year. The
        // contract's child rows and the empenho use this string as their key.
        const QString contrato = QStringLiteral("%1/%2").arg(ajuste, 4, 10, QLatin1Char('0')).arg(yy).left(7);
        // Day 35, after the homologation and its publication. For n 4, opened on 10 May, the
        // signature falls on 14 June; the later steps count from this date.
        const QDate assinatura = abertura.addDays(35);
        // The direct contractings stand on their empenho, but the
        // inexigibilidade's, which has a contract.
        const bool porEmpenho = direta && n != 9;
        // One amount runs through the contract, the empenho, the liquidation, the fiscal document
        // and the main payment, and it uses the formula of CADLIC.VALOR1: 150000 for n 1. Because
        // these rows share it, the empenho is fully liquidated.
        const Value valor = dinheiro(140000 + n * 10000);
        // The selection lists show every marker: the ajustes of the sent
        // licitações were sent but one chosen and one waiting; the works of
        // ajustes 5 to 8 sent, chosen, waiting and never touched.
        const bool ajusteEnviado = ajuste <= 8 || ajuste == 10;
        // Indexed by ajuste - 5, so ajustes 5, 6, 7 and 8 receive "S", "X", "N" and no marker. The
        // null pointer stands for a NULL column.
        const char* const obraEnviada[] = {"S", "X", "N", nullptr};
        // The order of the tests matters: the range check comes before the indexing, which would
        // otherwise read outside the four entries, and the pointer is tested before its text is
        // converted. Contracts that are not works end with an empty Value.
        const Value marcaObra = m.obra && ajuste >= 5 && ajuste <= 8 && obraEnviada[ajuste - 5]
                                    ? Value(u8(obraEnviada[ajuste - 5]))
                                    : Value();
        // CODAJUSTE joins year and counter in one number: ajuste 3 of 2024 is 202400003. The
        // contract, the execution record and some empenhos repeat the same expression. INSTRUMENTO
        // is "E" for n 1 and 5 and "C" for the rest. The date for the works goes only to ajuste 5,
        // the one whose works marker is "S".
        ins("AJUSTE_AUDESP",
            {{"CODAJUSTE", Value(db::Decimal{year * 100000LL + ajuste, 0})},
             {"NLICITACAO", n},
             {"INSTRUMENTO", porEmpenho ? u8("E") : u8("C")},
             {"ENVIOU", ajusteEnviado ? u8("S")
                        : ajuste == 9 ? u8("X")
                                      : u8("N")},
             {"DTENVIO", ajusteEnviado ? Value(assinatura.addDays(10)) : Value()},
             {"ENVIOU_TCE_CADOBRA", marcaObra},
             {"DTENVIO_TCE_CADOBRA", ajuste == 5 ? Value(assinatura.addDays(20)) : Value()}});
        // Written for each ajuste, including the two that stand on their empenho, so CONTRATO has
        // a target in all the empenhos. Ajuste 1 also carries a resend request of type ALTERACAO;
        // the others leave both resend columns NULL.
        ins("CONTRATOS",
            {{"CODIGO", contrato},
             {"ANO", y},
             {"EMPRESA", DemoFacts::kPrefeitura},
             {"CODIF", codif},
             {"NUMLIC", n},
             {"CONTRATO_XML", QString::number(ajuste)},
             {"TIPOCO", u8("01")},
             {"OBJETO", u8("Contrato de ") + u8(m.objeto).toLower()},
             {"OBJETO_COMPLETO", u8("Contrato de ") + u8(m.objeto).toLower() + u8(", conforme edital.")},
             {"DTASSI", assinatura},
             {"DTPUBL", assinatura.addDays(3)},
             {"VIGENI", assinatura},
             {"VIGENF", assinatura.addYears(1)},
             {"VALCON", valor},
             {"MODALI", u8(m.licit)},
             {"PROCLIC", proclic},
             {"AJUSTE_AUDESP", Value(db::Decimal{year * 100000LL + ajuste, 0})},
             {"FOLHA_CONTRATO", u8("80")},
             {"FOLHA_FINAN", u8("81")},
             {"FOLHA_ELEMENTO", u8("82")},
             {"FOLHA_VIGCONTRATO", u8("83")},
             {"FOLHA_CIENCIA", u8("84")},
             {"FOLHA_RESPON", u8("85")},
             {"CLAUFINAN", u8("Cláusula quinta")},
             {"ELEMENTO", u8("3.3.90.30")},
             {"EXIGARANTIA", m.obra ? u8("S") : u8("N")},
             {"VALGARANTIA", m.obra ? dinheiro(7500) : Value()},
             {"PERCGARANTIA", m.obra ? Value(db::Decimal{50000, 4}) : Value()},
             {"EXICLAUPENAL", u8("S")},
             {"CLAUPENAL", u8("Cláusula décima")},
             {"RESPON_DOC", u8("111.222.333-96")},
             {"RESPON_CARGO", u8("SECRETÁRIO")},
             {"REENVIO", ajuste == 1 ? Value(3) : Value()},
             {"TIPOREENVIO", ajuste == 1 ? Value(u8("ALTERACAO")) : Value()}});
        ins("CONTRATOSITEMLICIT", {{"CONTRATO", contrato}, {"CADPRO", cadpro}});
        ins("CONTRATOS_PUBLICACOES", {{"CONTRATO", contrato},
                                      {"TIPO", u8("C")},
                                      {"VEICPUB", u8("1")},
                                      {"DTPUB", assinatura.addDays(3)},
                                      {"DESCR", u8("Extrato do contrato")},
                                      {"FOLHA_PUBL", u8("90")},
                                      {"PUBVEIOFICIAL", u8("S")}});
        // Each contract gets two signers, told apart by TIPOASSINATURA: "E" for this one, from the
        // municipality, and "F" for the next.
        ins("CPFCONTRATOS", {{"CONTRATO", contrato},
                             {"TIPO", u8("C")},
                             {"TIPOASSINATURA", u8("E")},
                             {"DTLAN", assinatura},
                             {"CPF", u8("111.222.333-96")},
                             {"NOME", u8("JOÃO BATISTA LIMA")},
                             {"CARGO", u8("SECRETÁRIO")},
                             {"EMAILPRO", u8("joao@vilademo.sp.gov.br")}});
        // The contracted side's signer.
        ins("CPFCONTRATOS", {{"CONTRATO", contrato},
                             {"TIPO", u8("C")},
                             {"TIPOASSINATURA", u8("F")},
                             {"DTLAN", assinatura},
                             {"CPF", u8("123.456.789-09")},
                             {"NOME", u8("ANTÔNIO CARLOS PEREIRA")},
                             {"CARGO", u8("SÓCIO ADMINISTRADOR")},
                             {"EMAILPRO", u8("antonio@fornecedor.com.br")}});
        ++pkemp;
        // AJUSTE_AUDESP is filled only when the ajuste stands on the empenho (n 1 and 5); the
        // others reach their ajuste through CONTRATO. Markers go by ajuste: 1 to 5 sent with type
        // and date, 6 waiting, 7 NULL, 8 to 11 chosen. Ajuste 2 carries the resend request, of
        // type INCLUSAO.
        ins("DESPES", {{"PKEMP", pkemp},
                       {"NEMPG", pkemp - 1000},
                       {"NEMPG_XML", QString::number(pkemp - 1000)},
                       {"FICHA", 1 + n % 8},
                       {"DATAE", assinatura.addDays(2)},
                       {"TPEM", m.obra ? u8("GL") : u8("OR")},
                       {"VADEM", valor},
                       {"ANULA", dinheiro(0)},
                       {"PRODU", u8("Empenho do contrato ") + contrato},
                       {"CATEC", m.obra ? u8("4.4.90.51.00") : u8("3.3.90.30.00")},
                       {"CODIF", codif},
                       {"LICIT", u8(m.licit)},
                       {"NUMLIC", n},
                       {"PROCLIC", proclic},
                       {"CONTRATO", contrato},
                       {"AJUSTE_AUDESP", porEmpenho ? Value(db::Decimal{year * 100000LL + ajuste, 0}) : Value()},
                       {"CODOBRA", m.obra ? Value(n) : Value()},
                       {"FOLHA_EMPCOMPRAS", u8("95")},
                       {"REFORCO", u8("N")},
                       {"RESTOS", u8("N")},
                       {"EXTRA", u8("N")},
                       // Sent, waiting, never touched, and chosen with its
                       // ajuste and licitação sent.
                       {"ENVIOU_TCE", ajuste <= 5   ? Value(u8("S"))
                                      : ajuste == 6 ? Value(u8("N"))
                                      : ajuste == 7 ? Value()
                                                    : Value(u8("X"))},
                       {"ENVIO_TIPO_TCE", ajuste <= 5 ? Value(u8("E")) : Value()},
                       {"DTENVIO_TCE", ajuste <= 5 ? Value(assinatura.addDays(12)) : Value()},
                       {"REENVIO", ajuste == 2 ? Value(3) : Value()},
                       {"TIPOREENVIO", ajuste == 2 ? Value(u8("INCLUSAO")) : Value()}});
        ins("DESPESITEM", {{"PKEMP", pkemp}, {"CADPRO", cadpro}});
        // Ajustes 1, 4, 7 and 10 get a first amendment four months after signing. Ajuste 7 is
        // signed on 14 September, so its term falls on 14 January of the next year. Ajuste 1 uses
        // type 99 and is the one that fills TIPOHIST with a description; the others use type 3.
        if (ajuste % 3 == 1)
            ins("CONTRATOSADITAMENTO",
                {{"CONTRATO", contrato},
                 {"TERMO", QStringLiteral("00001/%1").arg(yy)},
                 {"DTLAN", assinatura.addMonths(4)},
                 {"VALOR", dinheiro(14000)},
                 {"DESCRICAO", u8("Acréscimo de 10% no objeto")},
                 {"TIPO_TCE", ajuste == 1 ? 99 : 3},
                 {"TIPOHIST", ajuste == 1 ? Value(u8("Alteração da razão social da contratada")) : Value()},
                 {"JUSTIF", u8("Necessidade da administração")},
                 {"DATAABERTURA", assinatura.addMonths(4)},
                 {"DATAENCERRAMENTO", assinatura.addYears(1)},
                 {"POSSUIGARANTIA", u8("N")},
                 {"POSSUIAUTORIZTERMO", u8("S")},
                 {"DTAUTORIZ", assinatura.addMonths(4)},
                 // Terms of the exercise: sent (ajuste 1), chosen (4), waiting (10);
                 // ajuste 7's falls in the next year.
                 {"ENVIOU_TCE", ajuste == 1   ? Value(u8("S"))
                                : ajuste == 4 ? Value(u8("X"))
                                : ajuste == 7 ? Value()
                                              : Value(u8("N"))},
                 {"DTENVIO_TCE", ajuste == 1 ? Value(assinatura.addMonths(4).addDays(5)) : Value()},
                 {"REENVIO", ajuste == 1 ? Value(3) : Value()},
                 {"TIPOREENVIO", ajuste == 1 ? Value(u8("INCLUSAO")) : Value()}});
        // A second term on the same contract, one month after the first, so that one contract has
        // two. Its number must differ from "00001", and its sending columns are not supplied.
        if (ajuste == 4)
            ins("CONTRATOSADITAMENTO", {{"CONTRATO", contrato},
                                        {"TERMO", QStringLiteral("00002/%1").arg(yy)},
                                        {"DTLAN", assinatura.addMonths(5)},
                                        {"VALOR", dinheiro(7000)},
                                        {"DESCRICAO", u8("Prorrogação do prazo de vigência")},
                                        {"TIPO_TCE", 3},
                                        {"JUSTIF", u8("Necessidade da administração")},
                                        {"DATAABERTURA", assinatura.addMonths(5)},
                                        {"DATAENCERRAMENTO", assinatura.addYears(1)},
                                        {"POSSUIGARANTIA", u8("N")},
                                        {"POSSUIAUTORIZTERMO", u8("S")},
                                        {"DTAUTORIZ", assinatura.addMonths(5)}});
        // Receives the contract, the number and the date of the first term of ajuste 4, not of the
        // second one just written. These values repeat the TERMO and DTLAN expressions above and
        // have to change with them.
        if (ajuste == 4)
            insertTermosAditivos(
                ins, {contrato, QStringLiteral("00001/%1").arg(yy), assinatura.addMonths(4), year});
        if (m.obra) {
            // SEQUENCIAL is n, the value already given as CODOBRA to the empenho and repeated in
            // CONTRATOS_OBRA and CADOBRA_LICENCA. Using ajuste instead would give the same number
            // today, since both are 5 to 8 for the works, but would part as soon as a skipped
            // modality came before them.
            ins("CADOBRA", {{"SEQUENCIAL", n},
                            {"EMPRESA", DemoFacts::kPrefeitura},
                            {"ANO", y},
                            {"DESCRICAO", u8("Construção de creche no Jardim das Flores")},
                            {"REL_IMPACTO_AMBIENTAL", u8("S")},
                            {"ART_ESTADUAL_11263_02", u8("S")},
                            {"ALVARA_CONST_OBRA", u8("S")},
                            {"OBRA_SANEAMENTO", u8("N")},
                            {"COND_FISICAS_AREAS", u8("NA")},
                            {"TEC_ART6IXLEI866693", u8("S")},
                            {"TIPO_CLASSE_ART11LEI866693", u8("NA")},
                            {"ART_RESP_TECNICOOBRA", u8("S")}});
            ins("CONTRATOS_OBRA", {{"CONTRATO", contrato}, {"CODOBRA", n}});
            ins("CADOBRA_LICENCA", {{"CODOBRA", n},
                                    {"ID", 1},
                                    {"TIPO_LICENCIAMENTO", u8("licença de instalação")},
                                    {"NUMLICENCA", QStringLiteral("LI-%1/%2").arg(n).arg(y)},
                                    {"DTLICENCA", abertura.addDays(-60)}});
        }
        // Execution record of the contract with its receiver.
        ins("AJUSTE_AUDESP_EXECUCAO",
            {{"ID", ajuste},
             {"CODAJUSTE", Value(db::Decimal{year * 100000LL + ajuste, 0})},
             {"PROCLIC", proclic},
             {"SITUACAO", u8("1")},
             {"HOUVEMEDICAO", u8("S")},
             {"ENVIOU_TCE", ajuste == 1   ? Value(u8("S"))
                            : ajuste == 2 ? Value(u8("N"))
                            : ajuste == 3 ? Value()
                                          : Value(u8("X"))},
             {"DTENVIO_TCE", ajuste == 1 ? Value(assinatura.addMonths(3)) : Value()},
             {"DATAENTREGA", assinatura.addMonths(2)},
             {"ACORDOCRONOGRAMA", u8("S")},
             {"OBRAPARALISADA", m.obra ? u8("N") : u8("NA")},
             {"FORMARECEBIMENTO", u8("1")},
             {"FORMARECEBIMENTODT", assinatura.addMonths(2)},
             {"EXISTETERMOASSPARTE", u8("S")},
             {"EXISTEVISTORIA", u8("S")},
             {"INEXECUCAOCONTRATO", u8("N")},
             {"TIPOENTREGA", u8("1")},
             {"OBJETODEIMPORTADO", u8("N")},
             {"PRESTACAOSERVICO", u8("N")},
             {"NUMEROMEDICAO", 1},
             {"DATAMEDICAO", assinatura.addMonths(1)},
             {"PERCEXECUTADO", Value(db::Decimal{500000, 4})},
             {"RESPOBRACONTRATO", m.obra ? Value(u8("S")) : Value()},
             {"PREPOSTOOBRA", m.obra ? Value(u8("S")) : Value()},
             {"FISCALCREA", m.obra ? Value(u8("S")) : Value()}});
        // IDEXEC is the ID of the execution record just written, which equals ajuste; the
        // liquidation below refers to that record through AJUSTEEXEC.
        ins("AJUSTE_EXEC_RESP", {{"IDEXEC", ajuste},
                                 {"TIPORESP", u8("R")},
                                 {"CPF", u8("444.555.666-09")},
                                 {"NOME", u8("ANA PAULA ROCHA")},
                                 {"CARGO", u8("FISCAL DO CONTRATO")},
                                 {"AREATI", u8("N")}});
        // Liquidation with its fiscal document, then the payment.
        ++numsub;
        // Two months after signing, the same day as the delivery in the execution record. Ajuste 9
        // is signed on 14 November, so its liquidation and payment fall in January of the next
        // year.
        const QDate liquidacao = assinatura.addMonths(2);
        // Covers liquidations 1 and 2. It drives the document and payment markers together with
        // their dates, so a row marked "S" here also has its date.
        const bool documentoEnviado = numsub <= 2;
        // Two markers live in this row: ENVIOU_TCE for the liquidation, sent only for number 1,
        // and ENVIOU_DOC_TCE for its document, sent for 1 and 2. Liquidation 2 is therefore a case
        // with the document sent and the liquidation merely chosen.
        ins("VIEWLIQ", {{"PKEMP", pkemp},
                        {"NUMSUB", numsub},
                        {"DATAE", liquidacao},
                        {"VADEM", valor},
                        {"ANULA", dinheiro(0)},
                        {"AJUSTEEXEC", ajuste},
                        {"ENVIOU_TCE", numsub == 1 ? u8("S") : u8("X")},
                        {"DTENVIO_TCE", numsub == 1 ? Value(liquidacao.addDays(20)) : Value()},
                        // Fiscal documents sent (1, 2), waiting, never touched, chosen.
                        {"ENVIOU_DOC_TCE", documentoEnviado ? Value(u8("S"))
                                           : numsub == 3    ? Value(u8("N"))
                                           : numsub == 4    ? Value()
                                                            : Value(u8("X"))},
                        {"DTENVIO_DOC_TCE", documentoEnviado ? Value(liquidacao.addDays(25)) : Value()}});
        // The main payment parcel. It has the same number as its liquidation, and NUMLIQ states
        // that link; the extra parcels below depend on it because their own numbers differ.
        ins("DESSUB", {{"PKEMP", pkemp},
                       {"NUMSUB", numsub},
                       {"NUMLIQ", numsub},
                       {"ENVIOU_TCE", documentoEnviado ? u8("S") : u8("X")},
                       {"DTENVIO_TCE", documentoEnviado ? Value(liquidacao.addDays(30)) : Value()}});
        ins("DESCSUB", {{"PKEMP", pkemp}, {"NUMSUB", numsub}, {"FICHA", 1 + n % 8}, {"COMP", u8("N")}});
        // One fiscal document per liquidação (a payment of a liquidação
        // with two cannot be sent): a nota for the odd ones, another
        // document for the even ones.
        const int tipos[] = {1, 2, 3, 4, 99};
        // The result is used only for even numbers, and the remainder still reaches all five
        // types: 2 gives 3, 4 gives 99, 6 gives 2, 8 gives 4 and 10 gives 1. Type 99 is the one
        // that needs a description, so DESCR is filled for liquidation 4 alone.
        const int tipodoc = tipos[numsub % 5];
        // The branches are exclusive, which keeps one document per liquidation. Both number it
        // 5000 + numsub, so the numbers do not repeat between the two tables.
        if (numsub % 2 == 0)
            ins("VIEWLIQ_DOCFISCAL",
                {{"PKEMP", pkemp},
                 {"NUMSUB", numsub},
                 {"NUMDOC", QString::number(5000 + numsub)},
                 {"DATADOC", liquidacao},
                 {"VALORDOC", valor},
                 {"UF_ORIGEM", u8("SP")},
                 {"TIPODOC", tipodoc},
                 {"DESCR", tipodoc == 99 ? Value(u8("Recibo de prestação de serviço")) : Value()},
                 {"ENVIOU_TCE", documentoEnviado ? u8("S") : u8("X")},
                 {"DTENVIO_TCE", documentoEnviado ? Value(liquidacao.addDays(25)) : Value()}});
        else
            ins("NOTA", {{"PKEMP", pkemp},
                         {"NUMSUB", numsub},
                         {"NOTA", QString::number(5000 + numsub)},
                         {"DTLAN", liquidacao},
                         {"VALOR", valor},
                         {"UF_ORIGEM", u8("SP")},
                         {"ENVIOU_TCE", documentoEnviado ? u8("S") : u8("X")},
                         {"DTENVIO_TCE", documentoEnviado ? Value(liquidacao.addDays(25)) : Value()}});
        ++ordpg;
        // One payment order per liquidation, made out to the contracted supplier. SUBORD then ties
        // the parcel to it by PKEMP and NUMSUB.
        ins("ORDPAG", {{"ORDPG", ordpg}, {"ORDPGSEQ", ordpg}, {"CODIF", codif}});
        ins("SUBORD", {{"PKEMP", pkemp}, {"NUMSUB", numsub}, {"ORDPG", ordpg}});
        // Pays the full liquidated amount ten days after the liquidation.
        ins("VIEWVAPAG",
            {{"PKEMP", pkemp}, {"NUMSUB", numsub}, {"VAPAG", valor}, {"DTPAG", liquidacao.addDays(10)}});
        // Three more payment parcels of the second liquidação, whose fiscal
        // document was sent: waiting, never touched and chosen.
        if (numsub == 2)
            for (int parcela : {102, 103, 104}) {
                // NUMSUB takes 102 to 104, clear of the main numbers 1 to 11, while NUMLIQ stays 2
                // so that the parcels lead back to the liquidation and its sent document. No
                // sending date is given because none of them is sent.
                ins("DESSUB", {{"PKEMP", pkemp},
                               {"NUMSUB", parcela},
                               {"NUMLIQ", numsub},
                               {"ENVIOU_TCE", parcela == 102   ? Value(u8("N"))
                                              : parcela == 103 ? Value()
                                                               : Value(u8("X"))}});
                // The parcels share the payment order of the main payment instead of opening new
                // ones, so ordpg is not raised here.
                ins("SUBORD", {{"PKEMP", pkemp}, {"NUMSUB", parcela}, {"ORDPG", ordpg}});
                // The offset turns the parcel number into days: 102, 103 and 104 are paid 22, 23
                // and 24 days after the liquidation, on consecutive days and after the main
                // payment of day 10.
                ins("VIEWVAPAG", {{"PKEMP", pkemp},
                                  {"NUMSUB", parcela},
                                  {"VAPAG", dinheiro(1000)},
                                  {"DTPAG", liquidacao.addDays(parcela - 80)}});
            }
    }

    // An ajuste never touched, of the leilão (which has no contract).
    ins("AJUSTE_AUDESP", {{"CODAJUSTE", Value(db::Decimal{year * 100000LL + 50, 0})},
                          {"NLICITACAO", 10},
                          {"INSTRUMENTO", u8("C")}});
    // The helpers run after the loop and receive only the inserter and the year, not the counters.
    // A renumbering of licitações, ajustes or empenhos above is therefore not passed on to them,
    // and their keys have to be checked by hand.
    insertExecucoes(ins, year);
    insertDocumentoPagamento(ins, year);
    insertObras(ins, year);
    insertAjustes(ins, year);
    insertLicitacoes(ins, year);
    insertLicitacoesRegulares(ins, year);
}

} // namespace voxa::demo
