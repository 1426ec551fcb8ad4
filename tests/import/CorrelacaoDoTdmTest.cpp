// The previous exercise's closing loaded with the central data module's
// correlation (the PCASP database's CORRELACAO rows of the state and the
// current exercise): the account translated, the origin inverted where the
// row says so, the account itself where no row has it.
#include "MonthlyFixture.h"

#include "import/ConsultaImportacaoBanco.h"
#include "import/MapeamentoTabela.h"
#include "import/PercursoImportacao.h"
#include "import/PreparacaoImportacao.h"

namespace voxa::monthly::test {
namespace {

// Takes one closing file through the import on a demo database, from XML bytes to staged rows.
// Correlation rows are committed first, the walk then writes the mapped records in a second
// transaction, and a third one reads them back, so each commit has to come before the next step.
// The three accounts cover a correlation with inversion, one without, and an account that has
// none.
class CorrelacaoDoTdm : public MonthlyFixture {};

// Debit and credit differ (2.25 against 1.50) and the nature is D at both ends, so a swap shows in
// the row read back. The balances agree: 10.00 + 2.25 - 1.50 = 10.75.
QByteArray disponibilidade(const char* conta) {
    return QByteArray("<DisponibilidadeFinanceira_14><Entidade>6292</Entidade><FonteRecursos>01</FonteRecursos>"
                      "<CodigoAplicacao>110000</CodigoAplicacao><ContaContabil>") +
           conta +
           "</ContaContabil><MovimentoContabil><SaldoInicial>10.00</SaldoInicial><NatInicial>D</NatInicial>"
           "<MovimentoCredito>1.50</MovimentoCredito><MovimentoDebito>2.25</MovimentoDebito>"
           "<SaldoFinal>10.75</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil></DisponibilidadeFinanceira_14>\n";
}

TEST_F(CorrelacaoDoTdm, FechamentoAnteriorDaCamara) {
    ASSERT_TRUE(tdm->planoConnect());
    {
        db::Transaction t(tdm->plano);
        // The file's third account, 111110300, gets no row here and so has to keep its own number.
        for (const auto& [anterior, atual, inverte] :
             {std::tuple{"111110100", "111110199", "S"}, {"111110200", "111110299", "N"}})
            t.execute(QStringLiteral("INSERT INTO CORRELACAO (UF, ANO, CONTAANTERIOR, CONTAATUAL, INVERTE_ORIGEM) "
                                     "VALUES ('SP', 2024, ?, ?, ?)"),
                      {anterior, atual, inverte});
        t.commit();
    }
    const QByteArray xml =
        "<DetalheMovimentoMensal_14 xmlns=\"http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis\""
        " xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\"><Descritor>"
        "<gen:AnoExercicio>2023</gen:AnoExercicio><gen:TipoDocumento>BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CORRENTE"
        "</gen:TipoDocumento><gen:Entidade>6292</gen:Entidade><gen:MesExercicio>14</gen:MesExercicio></Descritor>"
        "<ContasCorrentes_14>\n" +
        disponibilidade("111110100") + disponibilidade("111110200") + disponibilidade("111110300") +
        "</ContasCorrentes_14></DetalheMovimentoMensal_14>";

    importacao::EscolhaImportacao e;
    e.tipo = importacao::TipoImportacao::ContasCorrentes;
    e.mes = 14;
    // This is the current exercise; the flag below says that the file belongs to the one before
    // it, which agrees with the 2023 of its header.
    e.exercicio = 2024;
    e.exercicioAnterior = true;
    e.entidade = demo::DemoFacts::kCamara;
    {
        db::Transaction t(tdm->Conexao);
        // The look-ups take the previous year, 2023, while the correlation takes 2024, the ANO of
        // the rows inserted above.
        importacao::ConsultaImportacaoBanco consulta(t, tdm->plano, QStringLiteral("SP"), 2023);
        importacao::CorrelacaoDoTdm correlacao(*tdm, QStringLiteral("SP"), QStringLiteral("2024"));
        importacao::MapeamentoTabela mapeamento(t, e, correlacao);
        try {
            importacao::PercursoImportacao(e, consulta, mapeamento).percorre(importacao::ArquivoPreparado::deBytes(xml));
        } catch (const importacao::FalhaImportacao& f) {
            // FAIL leaves the test at once, so the commit below is not reached after a refused
            // file.
            FAIL() << qPrintable(f.mensagem());
        }
        t.commit();
    }

    db::Transaction t(tdm->Conexao);
    db::Statement st(t, QStringLiteral("SELECT CONTA_ANTERIOR, CONTACONTABIL, NATINICIAL, NATFINAL, MOVIMENTOCREDITO, "
                                       "MOVIMENTODEBITO, SALDOINICIAL, SALDOFINAL, MES, EXERC "
                                       "FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_VOXA = ? ORDER BY CONTA_ANTERIOR"));
    st.bindAll({demo::DemoFacts::kCamara});
    QStringList linhas;
    for (auto rs = st.query(); rs.next();) {
        QStringList campos;
        for (int c = 0; c < rs.columnCount(); ++c)
            campos << rs.value(c).toString().trimmed();
        linhas << campos.join(QLatin1Char(' '));
    }
    // Only the staged closing of 2023 (the demo's own rows are of 2024).
    linhas = linhas.filter(QStringLiteral(" 14 2023"));
    // In the inverted row D turns into C and the movements change places (credit 2.25, debit
    // 1.50), while both balances keep their values. The other two rows carry the file's figures as
    // they came.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("111110100 111110199 C C 2.25 1.50 10.00 10.75 14 2023"),
                                   QStringLiteral("111110200 111110299 D D 1.50 2.25 10.00 10.75 14 2023"),
                                   QStringLiteral("111110300 111110300 D D 1.50 2.25 10.00 10.75 14 2023")}));
}

} // namespace
} // namespace voxa::monthly::test
