// The demo's licitações chosen for the next price-registration and
// direct-contracting files of the prefeitura and the câmara, all marked 'X' and passing
// every check of their files:
//  - caronas: goods judged per item with composed items and quotes and
//    bidders with a CPF (proposals), a CNPJ (partners, administrator, final
//    results) and a foreign one (disqualified with its reason), declaring
//    every source of resources; IT without resources; works judged
//    globally with type of work, location, technical visit and quotes
//    summed per supplier;
//  - a goods dispensa with credenciamento publications, a works dispensa
//    judged per item, an inexigibilidade of IT;
//  - the câmara's goods dispensa;
// and the inexigibilidade of the modality list completed with what its file
// needs.
#include "DemoLicitacoes.h"
#include "DemoMunicipality.h"
#include "DemoRows.h"

#include <QDate>
#include <QDateTime>

namespace voxa::demo {

using db::Value;

namespace {

// Turns a whole quantity into a decimal with four places by scaling it first: 300 becomes 3000000
// at scale 4, that is 300.0000. The LL constant makes the product 64-bit.
Value quantidade(int n) {
    return db::Decimal{n * 10000LL, 4};
}

// What differs from one licitação to the next; licitacao() derives the remaining columns from
// numlic or fills them with constants. It is filled by position, so a new field in the middle
// would shift the values in the calls below. empresa comes last with a default, which lets the
// prefeitura's entries leave it out.
struct Licitacao {
    int numlic;
    const char* licit;
    const char* objetoTce;
    const char* objeto;
    const char* julgamento;
    // Chooses the whole shape of the CADLIC row: true gives COMP "3", the price-registration
    // flags, the ata's columns and participants; false gives COMP "4", leaves the ata's columns
    // null and fills ARTIGO_INCISO instead.
    bool carona;
    int empresa = DemoFacts::kPrefeitura;
};

// Writes the licitação's own row, its sending row and its session. Items, quotes, resources and
// bidders are tied to it through NUMLIC alone and are added by the caller afterwards.
void licitacao(Linhas& ins, const Licitacao& l, int year) {
    const QString y = QString::number(year);
    // Six digits, a slash and the last two digits of the year: number 41 in 2024 gives
    // "000041/24". The same text goes into CADLIC and CADLICITACAO, so it is built once.
    const QString proclic = QStringLiteral("%1/%2").arg(l.numlic, 6, 10, QLatin1Char('0')).arg(y.right(2));
    // The year followed by the number padded to eight digits: 41 in 2024 gives "202400000041".
    // Both rows below must carry the same code.
    const QString codtce = QStringLiteral("%1%2").arg(year).arg(l.numlic, 8, 10, QLatin1Char('0'));
    // The remainder plus one stays between 1 and 28, so the day is valid in March whatever the
    // number: 41 leaves 13 and opens on 14 March. Numbers 28 apart, such as 14 and 42, share a
    // day.
    const QDate abertura(year, 3, l.numlic % 28 + 1);
    // Several values follow from the number: 41 gives PROCESSO "000287" (41 times 7) and VALOR
    // 52100. Its remainder by 3 rotates LRF_ESPECIE_TCE, so 42 takes "Art. 16", 43 "Art. 17" and
    // 41 the third text. DISCR10 is a date written as text, one year after the opening.
    // ARTIGO_INCISO compares through QByteArray because == between two const char* would compare
    // addresses; a modality other than the exact "INEXIGIBILIDADE", "OBRA DISPENSA" included,
    // takes the Art. 24 text.
    ins("CADLIC",
        {{"NUMLIC", l.numlic},
         {"PROCLIC", proclic},
         {"EMPRESA", l.empresa},
         {"ANO", y},
         {"NUMERO", l.numlic},
         {"NUMPRO", l.numlic},
         {"LICIT", u8(l.licit)},
         {"COMP", l.carona ? u8("3") : u8("4")},
         {"CARONA", l.carona ? u8("S") : u8("N")},
         {"REGISTROPRECO", l.carona ? u8("S") : u8("N")},
         {"DISCR", u8(l.objeto)},
         {"DISCR7", u8(l.julgamento)},
         {"DISCR10", l.carona ? Value(abertura.addYears(1).toString(QStringLiteral("dd/MM/yyyy"))) : Value()},
         {"CODTCE", codtce},
         {"PROCESSO", QStringLiteral("%1").arg(l.numlic * 7, 6, 10, QLatin1Char('0'))},
         {"PROCESSO_ANO", y},
         {"DATAE", QDateTime(abertura, QTime(9, 0))},
         {"DTHOM", abertura},
         {"CONTROLE_ATA_RP", l.carona ? Value(QStringLiteral("ATA %1/%2").arg(l.numlic).arg(y)) : Value()},
         {"NOME_ORGAO_CARONA_RP", l.carona ? Value(u8("CONSÓRCIO INTERMUNICIPAL DO VALE")) : Value()},
         {"DTAUTORIZA_CARONA_RP", l.carona ? Value(QDateTime(abertura.addDays(5), QTime(8, 0))) : Value()},
         {"VALOR", dinheiro(48000 + l.numlic * 100)},
         {"TIPOOBJETOTCE", u8(l.objetoTce)},
         {"OBJETOLICTCE", u8("2 - Compras e Serviços")},
         {"JUSTIFCONTRATACAOTCE", u8("Proposta mais vantajosa para a administração.")},
         {"PERMITE_SUBCONTRATACAOTCE", u8("N")},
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
         {"VISITATEC_TCE", u8("S")},
         {"VISITATEC_QTDEMP_TCE", 2},
         {"VISITATEC_TOPICOITEM_TCE", u8("9.3")},
         {"VISITATEC_PRAZO_TCE", 7},
         {"VISITATEC_CURRICULO_TCE", u8("N")},
         {"VISITATEC_CREA_TCE", u8("S")},
         {"ARTIGO_INCISO", l.carona ? Value()
                           : QByteArray(l.licit) == "INEXIGIBILIDADE"
                               ? Value(u8("Art. 25, I, Lei 8666/93"))
                               : Value(u8("Art. 24, II, Lei 8666/93"))},
         {"AUTORIZACAO_TCE", u8("Não se aplica")},
         {"DECLARA_DOC_TCE", u8("S")},
         {"POSSUI_PARTICIPANTES_TCE", l.carona ? u8("S") : u8("N")}});
    // NLICITACAO repeats NUMLIC, so one number finds the licitação in both tables. The 'X' in
    // ENVIOU_TCE is the mark that chooses it for the next file.
    ins("CADLICITACAO", {{"NLICITACAO", l.numlic},
                         {"NUMLIC", l.numlic},
                         {"PROCLIC", proclic},
                         {"CODTCE", codtce},
                         {"EMPRESA", l.empresa},
                         {"ENVIOU_TCE", u8("X")},
                         {"GERA_CONTRATO_TCE", u8("S")}});
    // There is a single session; the status, bidder, proposal and final rows written later all
    // refer to it as number 1.
    ins("CADLIC_SESSAO", {{"NUMLIC", l.numlic}, {"SESSAO", 1}});
}

// An item with its status row (judged per item) and its quotes.
void item(Linhas& ins, int numlic, int numero, const char* cadpro, int quantidadeItem, const char* lote,
          const char* execucao) {
    // A null lote must become a null column, hence the test before u8() sees the pointer.
    // COD_INFOBRAS and COD_LATLNG take the licitação's number on goods too, but rows with those
    // codes exist just where the caller also runs obra().
    ins("CADPROLIC", {{"NUMLIC", numlic},
                      {"ITEM", numero},
                      {"LOTELIC", lote ? Value(u8(lote)) : Value()},
                      {"CADPRO", u8(cadpro)},
                      {"QUAN1", quantidade(quantidadeItem)},
                      {"TIPOEXECUCAO", u8(execucao)},
                      {"FICHA", kFicha},
                      {"ELEMENTO", u8("39")},
                      {"COD_INFOBRAS", numlic},
                      {"COD_LATLNG", numlic}});
    // ITEMP is given the same number as ITEM, so quotes, which go by ITEM, and proposals and
    // results, which go by ITEMP, speak of the same item.
    ins("CADPRO", {{"NUMLIC", numlic}, {"CADPRO", u8(cadpro)}, {"ITEMP", numero}});
    // With a lote the status belongs to the lote, not to the item, so nothing is written here and
    // the caller must add one CADPRO_STATUS row carrying LOTELIC, as licitação 43 does.
    if (!lote) ins("CADPRO_STATUS", {{"NUMLIC", numlic}, {"SESSAO", 1}, {"ITEMP", numero}, {"ITEM", numero}});
}

// One supplier's price survey of a licitação's items.
void cotacao(Linhas& ins, int numlic, int orcamento, int codif, const QDate& data,
             std::initializer_list<std::pair<int, long long>> valores) {
    // The calls below number a quote with the licitação followed by two digits: 4102 is the second
    // of licitação 41. The VCADORC and CADPROLIC_DETALHE rows find it by this id, so it must not
    // repeat among licitações.
    ins("CADORC", {{"ID_CADORC", orcamento}, {"DTORC", data}});
    // Prices come in whole centavos and are split for dinheiro(): 1890 gives 18 and 90, 389000
    // gives 3890 and 0. The list holds unit prices, not totals.
    for (const auto& [itemLicitacao, centavos] : valores) {
        ins("VCADORC", {{"ID_CADORC", orcamento},
                        {"ITEM", itemLicitacao},
                        {"CODIF", codif},
                        {"VLRUNI", dinheiro(centavos / 100, static_cast<int>(centavos % 100))}});
        // Joins the licitação's item to the line of this quote; both sides use the same item
        // number. An item quoted twice gets two of these rows, as item 1 of licitação 41 does
        // through 4101 and 4102.
        ins("CADPROLIC_DETALHE", {{"NUMLIC", numlic},
                                  {"ITEM_CADPROLIC", itemLicitacao},
                                  {"ID_CADORC", orcamento},
                                  {"ITEMORC", itemLicitacao}});
    }
}

// Adds the type of work and the location under codes equal to numlic, the ones item() put on the
// items. Call it once per licitação, not per item: the two items of 43 share these rows.
void obra(Linhas& ins, int numlic) {
    ins("INFOBRAS_TP_LIC", {{"NUMLIC", numlic},
                            {"COD_INFOBRAS", numlic},
                            {"COD_INFOBRAS_TP", 1},
                            {"DESCTOPICO_INFOBRAS_TP", u8("Conservação, reparação ou manutenção de:")},
                            {"DESC_INFOBRAS_TP", u8("Vias urbanas")},
                            {"COD_INFOBRAS_TP_TCE", u8("2")}});
    // The coordinates are text with a decimal comma, not numbers.
    ins("INFOBRAS_LATLNG_LIC", {{"NUMLIC", numlic},
                                {"COD_LATLNG", numlic},
                                {"DESC_LATLNG", u8("Avenida das Nações, trecho central")},
                                {"LATITUDE_LATLNG", u8("-22,9064")},
                                {"LONGITUDE_LATLNG", u8("-47,0616")}});
}

// With todas, every source is marked and detail rows back the transfers and the credit; without
// it, TESOURO alone is "S" and there are no detail rows.
void recursos(Linhas& ins, int numlic, bool todas, int year) {
    const char* s = todas ? "S" : "N";
    // VALOR repeats the formula of the CADLIC row, 52100 for licitação 41, so the two must change
    // together. CODRECURSO 1 is the key the detail rows below refer to.
    ins("RECURSOLIC", {{"NUMLIC", numlic},
                       {"CODRECURSO", 1},
                       {"TESOURO", u8("S")},
                       {"RECURSOPROP_ADM", u8(s)},
                       {"TRANSFCONV_EST", u8(s)},
                       {"TRANSFCONV_FED", u8(s)},
                       {"OPERACAOCRED", u8(s)},
                       {"OUTRASFONTE_REC", u8(s)},
                       {"RECURSOPROP_FUN", u8(s)},
                       {"DTDECLARACAO", QDate(year, 2, 10)},
                       {"VALOR", dinheiro(48000 + numlic * 100)},
                       {"DESCROUTROS", todas ? Value(u8("Doações de empresas locais")) : Value()}});
    // The detail rows would contradict sources marked "N", so they are left out.
    if (!todas) return;
    // The ids come from the number times ten, giving 411 and 412 for licitação 41, which keeps
    // those of different licitações apart as long as each has fewer than ten.
    ins("RECURSOCONVLIC", {{"ID", numlic * 10 + 1},
                           {"NUMLIC", numlic},
                           {"CODRECURSO", 1},
                           {"TIPOCONV", u8("E")},
                           {"NUMCONV", u8("215")},
                           {"ANOCONV", QString::number(year - 1)},
                           {"VALORREPASSE", dinheiro(10000)},
                           {"VALORCONTRAP", dinheiro(1000)}});
    // The other kind of convênio, with a counterpart of zero stored as a value and not left null.
    ins("RECURSOCONVLIC", {{"ID", numlic * 10 + 2},
                           {"NUMLIC", numlic},
                           {"CODRECURSO", 1},
                           {"TIPOCONV", u8("F")},
                           {"NUMCONV", u8("887766/2023")},
                           {"ANOCONV", QString::number(year - 1)},
                           {"VALORREPASSE", dinheiro(20000)},
                           {"VALORCONTRAP", dinheiro(0)}});
    // The id starts again at 411 because this is another table.
    ins("RECURSOFINANLIC", {{"ID", numlic * 10 + 1},
                            {"NUMLIC", numlic},
                            {"CODRECURSO", 1},
                            {"NOME_AGENTE", u8("Desenvolve SP")},
                            {"NUMCONTRATO", u8("4512")},
                            {"ANOCONTRATO", QString::number(year)},
                            {"VALORREPASSE", dinheiro(5000)}});
}

} // namespace

// Each block calls licitacao() first and then adds what hangs from it. The suppliers, 101 to 106,
// and licitação 9 are not created here and must already be in the database; without row 9 the
// UPDATE would change nothing. Numbers and ids are fixed, and year moves only the dates and the
// codes built from it.
void insertLicitacoes(Linhas& ins, int year) {
    // The quotes start on 1 February and the latest is three days after, so they come before the
    // March openings.
    const QDate orcado(year, 2, 1);

    // The inexigibilidade of the modality list, chosen for sending, with its
    // legal opinion.
    ins.transacao().execute(QStringLiteral("UPDATE CADLIC SET PARECER = 'S' WHERE NUMLIC = 9"));

    // The carona of goods: items 1 and 2 judged per item.
    licitacao(ins,
              {41, "PREGÃO ELETRÔNICO", "Compras e Serviços", "Material escolar por adesão à ata",
               "Menor preço por item", true},
              year);
    // The null lote makes item() write the status row, which is what judging per item needs.
    item(ins, 41, 1, "0001", 300, nullptr, "Execução direta");
    item(ins, 41, 2, "0004", 12, nullptr, "Execução direta");
    // Supplier 102 quotes both items, at 18.90 and 350.00, while 104 quotes just the first, at
    // 19.50; item 1 thus has two prices and item 2 one.
    cotacao(ins, 41, 4101, 102, orcado, {{1, 1890}, {2, 35000}});
    cotacao(ins, 41, 4102, 104, orcado.addDays(2), {{1, 1950}});
    recursos(ins, 41, true, year);
    // One person, 105, is both partner and administrator of 102; below, 104 is the same for 106.
    // These pairs belong to the supplier, not to the licitação, so they also hold for the
    // licitações of DemoLicitacoesRegulares.cpp and are not repeated there.
    ins("DESFOR_SOCIOS", {{"CODIF", 102}, {"CODIF_SOCIO", 105}});
    ins("DESFOR_ADMIN", {{"CODIF", 102}, {"CODIF_ADMIN", 105}});
    ins("DESFOR_SOCIOS", {{"CODIF", 106}, {"CODIF_SOCIO", 104}});
    ins("DESFOR_ADMIN", {{"CODIF", 106}, {"CODIF_ADMIN", 104}});
    // One bidder differs in each trait: 106 is not habilitado and 104 is the ME. All three need
    // this row because the prices below refer to them by CODIF and session.
    for (int codif : {102, 104, 106})
        ins("PROLICS", {{"NUMLIC", 41},
                        {"SESSAO", 1},
                        {"CODIF", codif},
                        {"STATUS", u8("A")},
                        {"HABILITADO", codif == 106 ? u8("N") : u8("S")},
                        {"TIPO_EMPRESA", codif == 104 ? u8("ME") : u8("DEMAIS")},
                        {"USA_PREFERENCIA", u8("S")}});
    // On both items 104 has a proposal and 102 the final result: 20.00 against 19.50 on item 1,
    // 21.00 against 20.50 on item 2.
    for (int itemp : {1, 2}) {
        ins("CADPRO_PROPOSTA", {{"NUMLIC", 41},
                                {"SESSAO", 1},
                                {"CODIF", 104},
                                {"ITEMP", itemp},
                                {"VAUN1", dinheiro(19 + itemp)}});
        ins("CADPRO_FINAL", {{"NUMLIC", 41},
                             {"ULT_SESSAO", 1},
                             {"CODIF", 102},
                             {"ITEMP", itemp},
                             {"VAUNF", dinheiro(18 + itemp, 50)},
                             {"STATUS", u8("C")},
                             {"SUBEM", itemp}});
    }
    // The disqualified bidder has a final row as well, on item 1, with the same 17.00 as its
    // proposal below.
    ins("CADPRO_FINAL", {{"NUMLIC", 41},
                         {"ULT_SESSAO", 1},
                         {"CODIF", 106},
                         {"ITEMP", 1},
                         {"VAUNF", dinheiro(17)},
                         {"STATUS", u8("C")},
                         {"SUBEM", 1}});
    // The reason for the disqualification is kept on the proposal, in MOTIVO, so this bidder needs
    // a proposal row besides its final one.
    ins("CADPRO_PROPOSTA", {{"NUMLIC", 41},
                            {"SESSAO", 1},
                            {"CODIF", 106},
                            {"ITEMP", 1},
                            {"VAUN1", dinheiro(17)},
                            {"MOTIVO", u8("Documentos sem tradução juramentada")}});

    // The carona of IT, without resources.
    licitacao(ins,
              {42, "PREGÃO ELETRÔNICO", "Compras e Serviços de TI", "Microcomputadores por adesão à ata",
               "Menor preço por item", true},
              year);
    item(ins, 42, 1, "0002", 20, nullptr, "Execução direta");
    cotacao(ins, 42, 4201, 103, orcado, {{1, 389000}});
    // Written by hand because recursos() marks TESOURO "S" in both of its forms, and here no
    // source may be declared.
    ins("RECURSOLIC", {{"NUMLIC", 42}, {"CODRECURSO", 1}, {"TESOURO", u8("N")}, {"DTDECLARACAO", orcado}});

    // The carona of works judged globally: one lote of two items.
    licitacao(ins,
              {43, "CONCORRÊNCIA", "Obras e Serviços de Engenharia", "Recapeamento por adesão à ata",
               "Menor preço global", true},
              year);
    // Passing "01" stops item() from writing a status per item; the same text must appear in the
    // lote and status rows below.
    item(ins, 43, 1, "0003", 2000, "01", "Empreitada por preço unitário");
    item(ins, 43, 2, "0004", 10, "01", "Empreitada por preço unitário");
    ins("CADLOTELIC", {{"NUMLIC", 43}, {"LOTELIC", u8("01")}, {"DESCR", u8("Recapeamento e manutenção")}});
    // One status row stands for the whole lote: it names LOTELIC and has no ITEM, though the lote
    // holds two items.
    ins("CADPRO_STATUS", {{"NUMLIC", 43}, {"SESSAO", 1}, {"ITEMP", 1}, {"LOTELIC", u8("01")}});
    // Both suppliers quote both items, so their sums can be compared. With quantities 2000 and 10,
    // 101 comes to 84000 + 9000 = 93000 and 106 to 87000 + 8700 = 95700, although 106 is cheaper
    // on item 2.
    cotacao(ins, 43, 4301, 101, orcado, {{1, 4200}, {2, 90000}});
    cotacao(ins, 43, 4302, 106, orcado.addDays(3), {{1, 4350}, {2, 87000}});
    obra(ins, 43);
    recursos(ins, 43, false, year);

    // The goods dispensa with its credenciamento publications.
    licitacao(
        ins,
        {44, "DISPENSA", "Compras e Serviços", "Credenciamento de papelarias", "Menor preço por item", false},
        year);
    item(ins, 44, 1, "0001", 150, nullptr, "Execução direta");
    cotacao(ins, 44, 4401, 102, orcado, {{1, 1875}});
    // Publications 1 and 2 fall on 2 and 3 February; the first is the official act and the second
    // is not.
    for (int codpubl : {1, 2})
        ins("PUBLICLIC",
            {{"NUMLIC", 44},
             {"CODPUBL", codpubl},
             {"DTPUB", orcado.addDays(codpubl)},
             {"TIPOPUBL", codpubl == 1 ? u8("Diário Oficial do Município") : u8("Jornal regional")},
             {"NOMPUBL", u8("Chamamento para credenciamento")},
             {"TIPOPUBL_ATO_OFICIAL", codpubl == 1 ? u8("S") : u8("N")}});
    recursos(ins, 44, false, year);

    // The works dispensa judged per item.
    licitacao(ins,
              {45, "OBRA DISPENSA", "Obras e Serviços de Engenharia", "Reparo emergencial de calçada",
               "Menor preço por item", false},
              year);
    // Works without a lote: the null gives the item its own status row, so no CADLOTELIC is
    // needed, unlike in 43.
    item(ins, 45, 1, "0003", 120, nullptr, "Empreitada por preço global");
    cotacao(ins, 45, 4501, 101, orcado, {{1, 4500}});
    obra(ins, 45);
    recursos(ins, 45, false, year);

    // The inexigibilidade of IT.
    licitacao(ins,
              {46, "INEXIGIBILIDADE", "Compras e Serviços de TI", "Licença do sistema de gestão",
               "Menor preço por item", false},
              year);
    // A single unit, and no call to cotacao(): this is the one licitação here without quotes.
    item(ins, 46, 1, "0002", 1, nullptr, "Não se aplica");
    recursos(ins, 46, false, year);

    // The câmara's goods dispensa, chosen for its next file.
    licitacao(ins,
              {14, "DISPENSA", "Compras e Serviços", "Aquisição de material de escritório da Câmara",
               "Menor preço por item", false, DemoFacts::kCamara},
              year);
    // The rows of items, quotes and resources carry NUMLIC but no EMPRESA, so the câmara's number
    // must differ from the prefeitura's as well.
    item(ins, 14, 1, "0001", 80, nullptr, "Execução direta");
    cotacao(ins, 14, 1401, 102, orcado, {{1, 1900}});
    recursos(ins, 14, false, year);
}

} // namespace voxa::demo
