// The ends of a run of a delivered month that records nothing, through the
// monthly window with the program's own parts: its record refused by the
// database, a cancel just before its record commits, a cancel or an
// abandon while the contas correntes stage their types. Each leaves the
// month's delivery as it was (every DESCRITOR row, every file byte for
// byte, the staging), shows its one last box, shows no row of the file
// list as generated, and names in one "AVISO" line each file it withheld,
// with the reason, only when its end is not a cancel or an abandon.
#include "DesfechoDoRegistro.h"
#include "JanelaComPartes.h"

#include "gui/AguardeExecucao.h"

namespace voxa::monthly::test {
namespace {

enum class Como {
    RegistroRecusado, // a trigger on DESCRITOR refuses the month's rows
    Cancela,          // "Cancelar" with the run held at `ponto`
    Abandona,         // "Abandonar" with the run held at `ponto`
};

struct FimDaExecucao {
    const char* nome;
    Como como;
    const char* ponto; // where the run is held (the `vez`-th passage)
    int vez;
};

// The one box each end shows.
QString caixaDoFim(Como como) {
    switch (como) {
    case Como::RegistroRecusado:
        return kRegistroRecusado;
    case Como::Cancela:
        return kCanceladaReentrega;
    case Como::Abandona:
        break;
    }
    return voxa::ui::AguardeExecucao::kMensagemAbandonada;
}

void PrintTo(const FimDaExecucao& c, std::ostream* os) {
    *os << c.nome;
}

const QString kMotivoRecusado = QStringLiteral("não pôde ser gravado na tabela Descritor");
const QString kEntregaAnterior = QStringLiteral(" A entrega anterior do mês continua como estava.");

class FimSemRegistro : public MesNaoEntregue, public ::testing::WithParamInterface<FimDaExecucao> {};

TEST_P(FimSemRegistro, LeavesTheDeliveryAsItWasAndNoRowGenerated) {
    const FimDaExecucao& c = GetParam();
    cadastrosEntregues({0, 2});
    if (HasFatalFailure()) return;
    const std::vector<Estagio> descritor{{QStringLiteral("DESCRITOR"), QStringLiteral("ENTIDADE_VOXA = ?")}};
    const QMap<QString, QStringList> descritorAntes = estagio(descritor, 2);
    ASSERT_EQ(entregues(2, 3, QStringLiteral("CORRENTE")), 1);
    // The files of the month the run writes again: its cadastros and its
    // contas correntes.
    const QStringList doMes = pastaEntregue_.keys().filter(QStringLiteral("_2024_03_"));
    ASSERT_EQ(doMes.size(), 2) << qPrintable(pastaEntregue_.keys().join(u' '));
    if (c.como == Como::RegistroRecusado) recusaODescritor(2, QStringLiteral("03"));

    dialogs.clear();
    prepara(0, 3, 2, {0, 2});
    if (!c.ponto) {
        gerar();
    } else {
        geraInterrompido(c.ponto, c.vez, c.como == Como::Abandona);
        if (HasFatalFailure()) return;
    }
    fotografa(QStringLiteral("fim_sem_registro_%1").arg(c.nome));

    EXPECT_EQ(voxa::test::caixasSemPerguntas(dialogs), QStringList{caixaDoFim(c.como)})
        << qPrintable(dialogs.texts().join(u'|'));
    // The delivery as it was.
    EXPECT_EQ(estagio(descritor, 2), descritorAntes);
    cadastrosComoEntregues();
    EXPECT_EQ(estagio(kCorrentes, 2), correntesAntes_);
    const QMap<QString, QByteArray> agora = pasta();
    EXPECT_EQ(agora.keys(), pastaEntregue_.keys());
    for (auto it = pastaEntregue_.cbegin(); it != pastaEntregue_.cend(); ++it)
        EXPECT_TRUE(agora.value(it.key()) == it.value()) << qPrintable(it.key());
    // No file was put in place: no row shows one as generated.
    const QList<EstadoArquivo> linhas = estados(QString());
    EXPECT_FALSE(linhas.isEmpty());
    EXPECT_FALSE(linhas.contains(EstadoArquivo::Gerado)) << qPrintable(memo());
    // The refused record names each file it withheld once, with its reason;
    // a cancel or an abandon says nothing but its box (and the abandon's
    // line).
    const QStringList avisos = memo().split(u'\n').filter(QStringLiteral("AVISO"));
    if (c.como == Como::RegistroRecusado) {
        EXPECT_EQ(avisos.size(), doMes.size()) << qPrintable(memo());
        for (const QString& arquivo : doMes)
            EXPECT_EQ(memo().count(naoGravado(arquivo)), 1) << qPrintable(arquivo + u'\n' + memo());
        for (const QString& aviso : avisos) {
            EXPECT_TRUE(aviso.contains(kMotivoRecusado)) << qPrintable(aviso);
            EXPECT_TRUE(aviso.endsWith(kEntregaAnterior)) << qPrintable(aviso);
        }
    } else {
        EXPECT_TRUE(avisos.isEmpty()) << qPrintable(memo());
        EXPECT_EQ(memo(),
                  c.como == Como::Abandona ? QStringLiteral("ERRO: ") + caixaDoFim(c.como) : QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marco, FimSemRegistro,
    ::testing::Values(FimDaExecucao{"RegistroRecusado", Como::RegistroRecusado, nullptr, 0},
                      FimDaExecucao{"CancelarNoRegistro", Como::Cancela, "antes-do-registro", 1},
                      FimDaExecucao{"CancelarNosTipos", Como::Cancela, "tipo-conta-corrente-estagiado", 10},
                      FimDaExecucao{"AbandonarNosTipos", Como::Abandona, "tipo-conta-corrente-estagiado",
                                    10}),
    [](const ::testing::TestParamInfo<FimDaExecucao>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace voxa::monthly::test
