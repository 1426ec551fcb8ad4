// Toggling a send marker: compare-and-set in its own transaction, the
// licitação with its CADLIC copy, a sent record never touched.
#include "DmFixture.h"

#include "procurement/selecao/RegistroEnvio.h"

using namespace voxa;
using namespace voxa::procurement::selecao;
using test::DmFixture;
using test::kNulo;

namespace {

// The click of the window on a column of a row.
ResultadoMarcacao clica(TdmSelecaoLicit& dm, Lista l, int linha, const QString& campo) {
    // Six lists have an entry method of their own that receives the clicked column. Execucao and
    // DocumentoFiscal go through alternaStatus, which takes no column, so this helper compares the
    // column with the marcador of descricao(tipoDaLista(l)) and answers Nada when they differ. A
    // list added to the enum needs a case here, or its clicks end at the Nada after the switch.
    switch (l) {
    case Lista::Licitacao:
        return dm.atualizaStatusLicitacao(linha, campo);
    case Lista::Ajuste:
        return dm.atualizaStatusAjuste(linha, campo);
    case Lista::Empenho:
        return dm.atualizaStatusEmpenho(linha, campo);
    case Lista::Aditivo:
        return dm.atualizaStatusAditivo(linha, campo);
    case Lista::RegistroObra:
        return dm.atualizaStatusRegObra(linha, campo);
    case Lista::Pagamento:
        return dm.atualizaStatusPag(linha, campo);
    case Lista::Execucao:
    case Lista::DocumentoFiscal:
        // The window runs its checks, then toggles.
        return campo == descricao(tipoDaLista(l)).marcador ? dm.alternaStatus(l, linha)
                                                           : ResultadoMarcacao::Nada;
    }
    return ResultadoMarcacao::Nada;
}

// One row of the table below: lista, linha and campo give the click, and the outcome is checked
// both as the returned resultado and as what consulta then reads.
struct CasoMarcacao {
    const char* nome;
    Lista lista;
    bool todos; // sent records shown too
    // A COLUMN=value text, as in NLICITACAO=2, which f.linha turns into the row's index. Looking
    // the row up by key keeps the cases independent of the order in which the list shows its
    // records.
    const char* linha;
    const char* campo;
    ResultadoMarcacao resultado;
    const char* consulta; // marker, date and copy columns of the record
    // One text per column of consulta, in SELECT order, with kNulo for NULL. In a Marcado case the
    // marker has to come first, because the test also compares the front of this list with the
    // text in the grid.
    QStringList esperado;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CasoMarcacao. A failing case is then reported by its nome rather than as a dump of the
// struct's bytes.
void PrintTo(const CasoMarcacao& c, std::ostream* os) {
    *os << c.nome;
}

class SelecaoMarcacao : public testing::TestWithParam<CasoMarcacao> {};

TEST_P(SelecaoMarcacao, WritesTheToggledMarkerOnly) {
    DmFixture f;
    const CasoMarcacao& c = GetParam();
    if (c.todos) f.mostraTudo(c.lista);
    const int linha = f.linha(c.lista, QString::fromUtf8(c.linha));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(clica(f.dm, c.lista, linha, QString::fromLatin1(c.campo)), c.resultado)
        << qPrintable(f.dm.MsgErro);
    EXPECT_EQ(f.base.le(QString::fromUtf8(c.consulta)), c.esperado);
    // After a successful toggle the row in memory must show the new marker too: for NLICITACAO=3
    // both the grid and CADLICITACAO read N. Nada cases are left out, as their expected front can
    // be kNulo, while the grid gives an empty text for a NULL marker.
    if (c.resultado == ResultadoMarcacao::Marcado) {
        EXPECT_EQ(f.dm.lista(c.lista).texto(linha, QString::fromLatin1(c.campo)), c.esperado.front());
    }
}

const char* const kLic =
    "SELECT A.ENVIOU_TCE, A.DTENVIO_TCE, A.CADLIC, L.ENVIOTCE, L.DTENVIO_TCE FROM CADLICITACAO A "
    "JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.NLICITACAO = ";

// The marker goes from NULL to X, from X to N and from N back to X, while S stays and gives Nada.
// A toggle leaves the date NULL. For NLICITACAO=2 it turns NULL into X, writes S into CADLIC and X
// into ENVIOTCE of the CADLIC row joined by NUMLIC. The obra and documento fiscal cases also
// select a neighbouring marker of the same row, which has to remain S. The pagamento query has no
// WHERE, so it relies on DESSUB holding a single row.
INSTANTIATE_TEST_SUITE_P(
    Casos, SelecaoMarcacao,
    testing::Values(
        CasoMarcacao{
            "licitacao empty to X with its copy",
            Lista::Licitacao,
            false,
            "NLICITACAO=2",
            "ENVIOU_TCE",
            ResultadoMarcacao::Marcado,
            "SELECT A.ENVIOU_TCE, A.DTENVIO_TCE, A.CADLIC, L.ENVIOTCE, "
            "L.DTENVIO_TCE FROM CADLICITACAO A JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.NLICITACAO = 2",
            {"X", kNulo, "S", "X", kNulo}},
        CasoMarcacao{
            "licitacao X to N with its copy",
            Lista::Licitacao,
            false,
            "NLICITACAO=3",
            "ENVIOU_TCE",
            ResultadoMarcacao::Marcado,
            "SELECT A.ENVIOU_TCE, A.DTENVIO_TCE, A.CADLIC, L.ENVIOTCE, "
            "L.DTENVIO_TCE FROM CADLICITACAO A JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.NLICITACAO = 3",
            {"N", kNulo, "S", "N", kNulo}},
        CasoMarcacao{"licitacao N to X",
                     Lista::Licitacao,
                     false,
                     "NLICITACAO=4",
                     "ENVIOU_TCE",
                     ResultadoMarcacao::Marcado,
                     "SELECT A.ENVIOU_TCE, A.CADLIC, L.ENVIOTCE FROM CADLICITACAO A "
                     "JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.NLICITACAO = 4",
                     {"X", "S", "X"}},
        CasoMarcacao{"licitacao sent stays",
                     Lista::Licitacao,
                     true,
                     "NLICITACAO=1",
                     "ENVIOU_TCE",
                     ResultadoMarcacao::Nada,
                     "SELECT A.ENVIOU_TCE, A.DTENVIO_TCE, L.ENVIOTCE FROM CADLICITACAO A "
                     "JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.NLICITACAO = 1",
                     {"S", "2024-02-01", "S"}},
        CasoMarcacao{"a click on another column",
                     Lista::Licitacao,
                     false,
                     "NLICITACAO=2",
                     "PROCLIC",
                     ResultadoMarcacao::Nada,
                     "SELECT A.ENVIOU_TCE, A.CADLIC, L.ENVIOTCE FROM CADLICITACAO A "
                     "JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.NLICITACAO = 2",
                     {kNulo, kNulo, kNulo}},
        CasoMarcacao{"ajuste empty to X",
                     Lista::Ajuste,
                     false,
                     "CODAJUSTE=300",
                     "ENVIOU",
                     ResultadoMarcacao::Marcado,
                     "SELECT ENVIOU, DTENVIO FROM AJUSTE_AUDESP WHERE CODAJUSTE = 300",
                     {"X", kNulo}},
        CasoMarcacao{"ajuste X to N",
                     Lista::Ajuste,
                     false,
                     "CODAJUSTE=301",
                     "ENVIOU",
                     ResultadoMarcacao::Marcado,
                     "SELECT ENVIOU, DTENVIO FROM AJUSTE_AUDESP WHERE CODAJUSTE = 301",
                     {"N", kNulo}},
        CasoMarcacao{"ajuste N to X",
                     Lista::Ajuste,
                     false,
                     "CODAJUSTE=302",
                     "ENVIOU",
                     ResultadoMarcacao::Marcado,
                     "SELECT ENVIOU, DTENVIO FROM AJUSTE_AUDESP WHERE CODAJUSTE = 302",
                     {"X", kNulo}},
        CasoMarcacao{"ajuste sent stays",
                     Lista::Ajuste,
                     true,
                     "CODAJUSTE=100",
                     "ENVIOU",
                     ResultadoMarcacao::Nada,
                     "SELECT ENVIOU, DTENVIO FROM AJUSTE_AUDESP WHERE CODAJUSTE = 100",
                     {"S", "2024-02-10"}},
        CasoMarcacao{"empenho empty to X",
                     Lista::Empenho,
                     false,
                     "PKEMP=11",
                     "ENVIOU_TCE",
                     ResultadoMarcacao::Marcado,
                     "SELECT ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = 11",
                     {"X", kNulo, kNulo}},
        CasoMarcacao{"empenho X to N",
                     Lista::Empenho,
                     false,
                     "PKEMP=12",
                     "ENVIOU_TCE",
                     ResultadoMarcacao::Marcado,
                     "SELECT ENVIOU_TCE, DTENVIO_TCE FROM DESPES WHERE PKEMP = 12",
                     {"N", kNulo}},
        CasoMarcacao{"empenho sent stays",
                     Lista::Empenho,
                     true,
                     "PKEMP=14",
                     "ENVIOU_TCE",
                     ResultadoMarcacao::Nada,
                     "SELECT ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = 14",
                     {"S", "2024-03-01", "E"}},
        CasoMarcacao{"termo empty to X",
                     Lista::Aditivo,
                     false,
                     "TERMO=T2",
                     "ENVIOU_TCE",
                     ResultadoMarcacao::Marcado,
                     "SELECT ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOSADITAMENTO WHERE TERMO = 'T2'",
                     {"X", kNulo}},
        CasoMarcacao{"termo whose key holds an apostrophe",
                     Lista::Aditivo,
                     false,
                     "TERMO=T'3",
                     "ENVIOU_TCE",
                     ResultadoMarcacao::Marcado,
                     "SELECT ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOSADITAMENTO WHERE TERMO = 'T''3'",
                     {"N", kNulo}},
        CasoMarcacao{
            "registro de obra X to N",
            Lista::RegistroObra,
            false,
            "SEQUENCIAL=2",
            "ENVIOU_TCE_CADOBRA",
            ResultadoMarcacao::Marcado,
            "SELECT ENVIOU_TCE_CADOBRA, DTENVIO_TCE_CADOBRA, ENVIOU FROM AJUSTE_AUDESP WHERE CODAJUSTE = 100",
            {"N", kNulo, "S"}},
        CasoMarcacao{
            "documento fiscal X to N",
            Lista::DocumentoFiscal,
            false,
            "NUMSUB=2",
            "ENVIOU_DOC_TCE",
            ResultadoMarcacao::Marcado,
            "SELECT ENVIOU_DOC_TCE, DTENVIO_DOC_TCE, ENVIOU_TCE FROM VIEWLIQ WHERE PKEMP = 14 AND NUMSUB = 2",
            {"N", kNulo, "S"}},
        CasoMarcacao{"pagamento X to N",
                     Lista::Pagamento,
                     false,
                     "NUMSUB=3",
                     "ENVIOU_TCE",
                     ResultadoMarcacao::Marcado,
                     "SELECT ENVIOU_TCE, DTENVIO_TCE FROM DESSUB",
                     {"N", kNulo}}));

// The obra marker is a column of AJUSTE_AUDESP, so the two obras of ajuste 100 show one shared
// value. A toggle therefore has to refresh each row of that ajuste in the list, not just the
// clicked one.
TEST(SelecaoMarcacaoObra, TogglingOneObraUpdatesEveryRowOfItsAjuste) {
    DmFixture f;
    ASSERT_EQ(f.coluna(Lista::RegistroObra, QStringLiteral("ENVIOU_TCE_CADOBRA")), (QStringList{"X", "X"}));
    EXPECT_EQ(f.dm.atualizaStatusRegObra(0, QStringLiteral("ENVIOU_TCE_CADOBRA")),
              ResultadoMarcacao::Marcado);
    EXPECT_EQ(f.coluna(Lista::RegistroObra, QStringLiteral("ENVIOU_TCE_CADOBRA")), (QStringList{"N", "N"}));
    // The second row then toggles from what the ajuste holds.
    EXPECT_EQ(f.dm.atualizaStatusRegObra(1, QStringLiteral("ENVIOU_TCE_CADOBRA")),
              ResultadoMarcacao::Marcado);
    // Two toggles bring the value back: X to N through row 0, then N to X through row 1. Had row 1
    // still held the old X, its compare-and-set would not have matched the stored N.
    EXPECT_EQ(f.base.um(QStringLiteral("SELECT ENVIOU_TCE_CADOBRA FROM AJUSTE_AUDESP WHERE CODAJUSTE = 100")),
              QStringLiteral("X"));
}

TEST(SelecaoMarcacaoLicitacao, ARefusedCopyLeavesTheLicitacaoAsItWas) {
    // The extra script makes the second half of the toggle fail: the CADLIC row with NUMLIC 20,
    // the copy of licitação 2, refuses to be updated. SET TERM changes the statement terminator to
    // ^ so that the semicolons inside the trigger body do not end CREATE TRIGGER early.
    DmFixture f(QStringLiteral("CREATE EXCEPTION E_CADLIC 'licitação em revisão';\n"
                               "SET TERM ^ ;\n"
                               "CREATE TRIGGER CADLIC_RECUSA FOR CADLIC BEFORE UPDATE AS BEGIN\n"
                               "  IF (NEW.NUMLIC = 20) THEN EXCEPTION E_CADLIC;\n"
                               "END^\n"
                               "SET TERM ; ^\n"));
    const int linha = f.linha(Lista::Licitacao, QStringLiteral("NLICITACAO=2"));
    EXPECT_EQ(f.dm.atualizaStatusLicitacao(linha, QStringLiteral("ENVIOU_TCE")), ResultadoMarcacao::Recusado);
    EXPECT_TRUE(f.dm.MsgErro.contains(QStringLiteral("licitação em revisão"))) << qPrintable(f.dm.MsgErro);
    // Both columns the toggle writes in CADLICITACAO are still NULL, which shows that the marker
    // and its copy share one transaction: the failure on CADLIC undoes the licitação as well.
    EXPECT_EQ(f.base.le(QStringLiteral("SELECT ENVIOU_TCE, CADLIC FROM CADLICITACAO WHERE NLICITACAO = 2")),
              (QStringList{QStringLiteral("<null>"), QStringLiteral("<null>")}));
    // The list may change only once the database has accepted the toggle, so the row still shows
    // the empty text of a NULL marker.
    EXPECT_EQ(f.dm.lista(Lista::Licitacao).texto(linha, QStringLiteral("ENVIOU_TCE")), QString());
}

TEST(SelecaoMarcacaoConcorrencia, AStaleToggleDoesNotOverwriteARecordJustSentElsewhere) {
    DmFixture f;
    const int linha = f.linha(Lista::Empenho, QStringLiteral("PKEMP=12"));
    ASSERT_EQ(f.dm.lista(Lista::Empenho).texto(linha, QStringLiteral("ENVIOU_TCE")), QStringLiteral("X"));

    // Another workstation sends the empenho meanwhile.
    db::Connection outra;
    // A second connection to the same database plays the other workstation, so the list in f.dm
    // keeps its X while the table moves to S.
    outra.open(f.base.params());
    RegistroEnvio registro;
    registro.adiciona(LinhaEnvio::empenho(12, 12, TipoEnvioEmpenho::Empenho));
    ASSERT_TRUE(registraEnvio(outra, registro, QDate(2024, 6, 3)).ok);

    // The toggle would turn X into N, but it writes only if the stored marker is still X. It finds
    // S, so it leaves the record alone and returns Desatualizado with a message in MsgErro. A
    // plain update would have unmarked a sent empenho.
    EXPECT_EQ(f.dm.atualizaStatusEmpenho(linha, QStringLiteral("ENVIOU_TCE")),
              ResultadoMarcacao::Desatualizado);
    EXPECT_FALSE(f.dm.MsgErro.isEmpty());
    EXPECT_EQ(f.base.le(QStringLiteral(
                  "SELECT ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = 12")),
              (QStringList{"S", "2024-06-03", "E"}));
    // The list shows what was read again, and a further click does nothing.
    EXPECT_EQ(f.dm.lista(Lista::Empenho).texto(linha, QStringLiteral("ENVIOU_TCE")), QStringLiteral("S"));
    // The row now holds S, and a sent marker does not toggle, so the answer is Nada and not a
    // second Desatualizado.
    EXPECT_EQ(f.dm.atualizaStatusEmpenho(linha, QStringLiteral("ENVIOU_TCE")), ResultadoMarcacao::Nada);
}

} // namespace
