// The demo's ajustes chosen for the next ajuste files of the prefeitura: a
// contract of goods and services with two empenhos, guarantee, penal
// clauses, manager, publications and the signers of both sides; and the
// notas de empenho that stand in place of a contract in a licitação judged
// globally and in one judged by item. Each of the three licitações was sent;
// every record passes the files' checks and is marked 'X'.
#include "DemoMunicipality.h"
#include "DemoRows.h"

#include <QDate>

namespace voxa::demo {

using db::Value;

namespace {

// Writes a licitação as two rows, CADLIC and CADLICITACAO, that must agree on NUMLIC, PROCLIC and
// CODTCE, which is why both are filled from the same arguments. The one number also serves as
// NUMERO, NUMPRO and NLICITACAO, and later AJUSTE_AUDESP rows point back through NLICITACAO. Both
// rows carry 20 February of the year as the sending date, earlier than the contract and empenho
// dates used below.
void licitacao(Linhas& ins, int numlic, const QString& proclic, const QString& codtce, const char* julgamento,
               int year) {
    ins("CADLIC", {{"NUMLIC", numlic},
                   {"PROCLIC", proclic},
                   {"EMPRESA", DemoFacts::kPrefeitura},
                   {"ANO", QString::number(year)},
                   {"NUMERO", numlic},
                   {"NUMPRO", numlic},
                   {"LICIT", u8("PREGÃO PRESENCIAL")},
                   {"MODLIC", u8("PP01")},
                   {"DISCR", u8("Aquisição de material e contratação de serviços")},
                   {"DISCR7", u8(julgamento)},
                   {"CODTCE", codtce},
                   {"ENVIOTCE", u8("S")},
                   {"DTENVIO_TCE", QDate(year, 2, 20)}});
    ins("CADLICITACAO", {{"NLICITACAO", numlic},
                         {"NUMLIC", numlic},
                         {"PROCLIC", proclic},
                         {"CODTCE", codtce},
                         {"EMPRESA", DemoFacts::kPrefeitura},
                         {"ENVIOU_TCE", u8("S")},
                         {"DTENVIO_TCE", QDate(year, 2, 20)},
                         {"CADLIC", u8("S")},
                         {"GERA_CONTRATO_TCE", u8("S")}});
}

// Attaches a signer either to a contract or to an empenho: callers fill one of contrato and pkemp
// and pass an empty Value for the other, with tipo "C" or "E" to match. The side also decides the
// job title: 'E' gives PREFEITO, while a different first letter, such as the "F" used below, gives
// SÓCIO ADMINISTRADOR. Since lado[0] is read directly, lado must not be null.
void signatario(Linhas& ins, const Value& contrato, const Value& pkemp, const char* tipo, const char* lado,
                const char* cpf, const char* nome, const char* email) {
    ins("CPFCONTRATOS", {{"CONTRATO", contrato},
                         {"PKEMP", pkemp},
                         {"TIPO", u8(tipo)},
                         {"TIPOASSINATURA", u8(lado)},
                         {"CPF", u8(cpf)},
                         {"NOME", u8(nome)},
                         {"CARGO", u8(lado[0] == 'E' ? "PREFEITO" : "SÓCIO ADMINISTRADOR")},
                         {"EMAILPRO", u8(email)},
                         {"ASSINATURA", u8("S")}});
}

// Writes one empenho whose printed number derives from its key, so 1060 becomes NEMPG 60, both as
// a number and as text; keys therefore need to stay above 1000. Callers fill either contrato or
// ajuste, not both: under a contract the ajuste is reached through the CONTRATOS row, otherwise
// the empenho names it itself. Account, expense category and type are the same for all rows made
// here.
void empenho(Linhas& ins, int pkemp, const QDate& data, const Value& valor, int codif, int numlic,
             const QString& proclic, const Value& contrato, const Value& ajuste, const char* historico) {
    ins("DESPES", {{"PKEMP", pkemp},
                   {"NEMPG", pkemp - 1000},
                   {"NEMPG_XML", QString::number(pkemp - 1000)},
                   {"FICHA", kFicha},
                   {"DATAE", data},
                   {"TPEM", u8("OR")},
                   {"VADEM", valor},
                   {"ANULA", dinheiro(0)},
                   {"PRODU", u8(historico)},
                   {"CATEC", u8("3.3.90.39.00")},
                   {"CODIF", codif},
                   {"LICIT", u8("PREGÃO PRESENCIAL")},
                   {"NUMLIC", numlic},
                   {"PROCLIC", proclic},
                   {"CONTRATO", contrato},
                   {"AJUSTE_AUDESP", ajuste},
                   {"REFORCO", u8("N")},
                   {"RESTOS", u8("N")},
                   {"EXTRA", u8("N")},
                   {"ENVIOU_TCE", u8("N")}});
}

} // namespace

// Rows go in with the referenced ones first: licitação, its items, the ajuste, then the contract
// or empenho, and finally items and signers. Supplier codes 101, 102 and 105 and the product codes
// are only referred to, not created here. NUMLIC and PKEMP are fixed numbers that do not vary with
// the year, so new records must avoid 21 to 23 and 1060 to 1063.
void insertAjustes(Linhas& ins, int year) {
    const QString yy = QString::number(year).right(2);
    // Year followed by the number padded to eight digits: for 2024, codigo(21) gives
    // "202400000021".
    const auto codigo = [&](int n) {
        return QStringLiteral("%1%2").arg(year).arg(n, 8, 10, QLatin1Char('0'));
    };
    // Year and sequence packed into one whole number, so 2024 and 60 give 202400060. The sequence
    // must stay below 100000 or it would spill into the year digits. The LL suffix makes the
    // product 64-bit.
    const auto ajuste = [&](int n) { return Value(db::Decimal{year * 100000LL + n, 0}); };

    // --- an ajuste by contract: goods and services, two empenhos ---
    const QString proc21 = QStringLiteral("000021/%1").arg(yy);
    // The number 21 appears in the process text, the code and the NUMLIC of the rows that follow,
    // so changing it means changing all of them together.
    licitacao(ins, 21, proc21, codigo(21), "Menor preço por item", year);
    ins("CADPRO", {{"NUMLIC", 21}, {"CADPRO", u8("0001")}, {"ITEMP", 1}});
    ins("CADPRO", {{"NUMLIC", 21}, {"CADPRO", u8("0004")}, {"ITEMP", 2}});
    // INSTRUMENTO "C" marks an ajuste made by contract; the two further down use "E" for empenho.
    // The CONTRATOS row repeats ajuste(60), and that shared number is what joins them.
    ins("AJUSTE_AUDESP",
        {{"CODAJUSTE", ajuste(60)}, {"NLICITACAO", 21}, {"INSTRUMENTO", u8("C")}, {"ENVIOU", u8("X")}});
    // Kept as a Value because the same key, "0060/24" for 2024, links the items, publications,
    // signers and both empenhos to this contract.
    const Value contrato = QStringLiteral("0060/%1").arg(yy);
    // The term, the publications and both empenhos are all counted from this date. The term ends
    // one day short of a year later: signed on 15 March 2024, it runs to 14 March 2025.
    const QDate assinatura(year, 3, 15);
    ins("CONTRATOS",
        {{"CODIGO", contrato},
         {"ANO", QString::number(year)},
         {"EMPRESA", DemoFacts::kPrefeitura},
         {"CODIF", 102},
         {"NUMLIC", 21},
         {"TIPOCO", u8("01")},
         {"OBJETO", u8("Fornecimento de cadernos e manutenção predial das escolas")},
         {"OBJETO_COMPLETO", u8("Fornecimento de cadernos e manutenção predial das escolas municipais, "
                                "conforme o termo de referência.")},
         {"DTASSI", assinatura},
         {"VIGENI", assinatura},
         {"VIGENF", assinatura.addYears(1).addDays(-1)},
         {"VALCON", dinheiro(96000)},
         {"PROCLIC", proc21},
         {"AJUSTE_AUDESP", ajuste(60)},
         {"CLAUFINAN", u8("Cláusula sexta - pagamento em até 30 dias")},
         {"ELEMENTO", u8("3.3.90.39")},
         {"EXIGARANTIA", u8("S")},
         {"VALGARANTIA", dinheiro(4800)},
         {"PERCGARANTIA", Value(db::Decimal{50000, 4})},
         {"CLAUGARANTIA", u8("Cláusula nona - garantia de 5%")},
         {"EXICLAUPENAL", u8("S")},
         {"CLAUPENAL", u8("Cláusula décima primeira - multas")},
         {"RESPON_DOC", u8("444.555.666-09")},
         {"RESPON_CARGO", u8("DIRETORA DE SUPRIMENTOS")}});
    // These product codes repeat the two CADPRO rows of licitação 21, so the contract covers just
    // what was awarded there.
    ins("CONTRATOSITEMLICIT", {{"CONTRATO", contrato}, {"CADPRO", u8("0001")}});
    ins("CONTRATOSITEMLICIT", {{"CONTRATO", contrato}, {"CADPRO", u8("0004")}});
    ins("CONTRATOS_PUBLICACOES", {{"CONTRATO", contrato},
                                  {"TIPO", u8("C")},
                                  {"VEICPUB", u8("1")},
                                  {"DTPUB", assinatura.addDays(3)},
                                  {"DESCR", u8("Extrato do contrato no Diário Oficial")},
                                  {"PUBVEIOFICIAL", u8("S")}});
    ins("CONTRATOS_PUBLICACOES", {{"CONTRATO", contrato},
                                  {"TIPO", u8("C")},
                                  {"VEICPUB", u8("3")},
                                  {"DTPUB", assinatura.addDays(4)},
                                  {"DESCR", u8("Extrato do contrato em jornal regional")},
                                  {"PUBVEIOFICIAL", u8("N")}});
    signatario(ins, contrato, Value(), "C", "E", "111.222.333-96", "JOÃO BATISTA LIMA",
               "joao@vilademo.sp.gov.br");
    signatario(ins, contrato, Value(), "C", "F", "987.654.321-00", "MARIA JOSÉ DOS SANTOS",
               "maria@distribuidora.com.br");
    // The two empenhos, 60000 and 36000, add up to the contract's VALCON of 96000, and share its
    // supplier 102. The guarantee of 4800 is 5% of that same total, so a new contract value
    // affects all of these figures.
    empenho(ins, 1060, assinatura.addDays(2), dinheiro(60000), 102, 21, proc21, contrato, Value(),
            "Primeira parcela do contrato de material e manutenção");
    empenho(ins, 1061, assinatura.addMonths(3), dinheiro(36000), 102, 21, proc21, contrato, Value(),
            "Segunda parcela do contrato de material e manutenção");

    // --- ajustes by empenho: a licitação judged globally, one by item ---
    const QString proc22 = QStringLiteral("000022/%1").arg(yy);
    licitacao(ins, 22, proc22, codigo(22), "Menor preço global", year);
    // Of the three licitações, only the one judged globally gets a CADPROLIC row here. The
    // quantity is a scaled decimal: 10000 with four places is 1.0000.
    ins("CADPROLIC",
        {{"NUMLIC", 22}, {"ITEM", 1}, {"CADPRO", u8("0003")}, {"QUAN1", Value(db::Decimal{10000, 4})}});
    ins("CADPRO", {{"NUMLIC", 22}, {"CADPRO", u8("0003")}, {"ITEMP", 1}});
    ins("AJUSTE_AUDESP",
        {{"CODAJUSTE", ajuste(61)}, {"NLICITACAO", 22}, {"INSTRUMENTO", u8("E")}, {"ENVIOU", u8("X")}});
    // With no contract, the contract argument is empty and the empenho carries ajuste(61)
    // directly; its key 1062 then ties in the item and the signers.
    empenho(ins, 1062, QDate(year, 4, 8), dinheiro(18500), 101, 22, proc22, Value(), ajuste(61),
            "Pavimentação da rua das Acácias");
    ins("DESPESITEM", {{"PKEMP", 1062}, {"CADPRO", u8("0003")}});
    signatario(ins, Value(), 1062, "E", "E", "111.222.333-96", "JOÃO BATISTA LIMA",
               "joao@vilademo.sp.gov.br");
    signatario(ins, Value(), 1062, "E", "F", "123.456.789-09", "ANTÔNIO CARLOS PEREIRA",
               "antonio@construtora.com.br");

    const QString proc23 = QStringLiteral("000023/%1").arg(yy);
    licitacao(ins, 23, proc23, codigo(23), "Menor preço por item", year);
    ins("CADPRO", {{"NUMLIC", 23}, {"CADPRO", u8("0001")}, {"ITEMP", 1}});
    ins("CADPRO", {{"NUMLIC", 23}, {"CADPRO", u8("0002")}, {"ITEMP", 2}});
    ins("AJUSTE_AUDESP",
        {{"CODAJUSTE", ajuste(62)}, {"NLICITACAO", 23}, {"INSTRUMENTO", u8("E")}, {"ENVIOU", u8("X")}});
    empenho(ins, 1063, QDate(year, 4, 22), dinheiro(7350, 40), 105, 23, proc23, Value(), ajuste(62),
            "Cadernos e microcomputadores para a biblioteca");
    // Both products match the CADPRO rows of licitação 23, so this single empenho covers two
    // separately judged items.
    ins("DESPESITEM", {{"PKEMP", 1063}, {"CADPRO", u8("0001")}});
    ins("DESPESITEM", {{"PKEMP", 1063}, {"CADPRO", u8("0002")}});
    signatario(ins, Value(), 1063, "E", "E", "111.222.333-96", "JOÃO BATISTA LIMA",
               "joao@vilademo.sp.gov.br");
    signatario(ins, Value(), 1063, "E", "F", "987.654.321-00", "MARIA JOSÉ DOS SANTOS",
               "maria@informatica.com.br");
}

} // namespace voxa::demo
