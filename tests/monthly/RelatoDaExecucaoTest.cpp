// The account of a monthly run's end on its own: from one run's rows and
// files, what each ending makes of the rows, which "AVISO" lines it writes
// and which boxes it shows.
#include "monthly/RelatoDaExecucao.h"

#include "core/errors/ErrorMessages.h"
#include "generation/AvisosExecucao.h"

#include <gtest/gtest.h>

namespace voxa::monthly {
namespace {

using namespace Qt::StringLiterals;

using Fim = RelatoDaExecucao::Fim;
using Motivo = RelatoDaExecucao::Motivo;
using generation::EstadoArquivo;
constexpr EstadoArquivo G = EstadoArquivo::Gerado;
constexpr EstadoArquivo P = EstadoArquivo::Preenchendo;
constexpr EstadoArquivo D = EstadoArquivo::DadosIncorretos;

// A run of four kinds: the balancete's file put in place (row 0); the
// cadastros' file withheld, their month delivered before (rows 1 and 2);
// the funds with nothing to send (row 3); the contas correntes' file
// written and not put in place (row 4: kept for the settling, or left out
// when a file before it could not be put in place).
void alimenta(RelatoDaExecucao& r) {
    r.inicia();
    r.linha(0, QStringLiteral("CONTABIL"));
    r.estado(0, G);
    r.escrito(QStringLiteral("/saida/C.XML"), QStringLiteral("CONTABIL"));
    r.entregaAnterior(QStringLiteral("CADASTRO"));
    r.linha(1, QStringLiteral("CADASTRO"));
    r.estado(1, G);
    r.linha(2, QStringLiteral("CADASTRO"));
    r.escrito(QStringLiteral("/saida/A.XML"), QStringLiteral("CADASTRO"));
    r.linha(3, QStringLiteral("FUNDOINV"));
    r.estado(3, G);
    r.linha(4, QStringLiteral("CORRENTE"));
    r.estado(4, G);
    r.escrito(QStringLiteral("/saida/B.XML"), QStringLiteral("CORRENTE"));
    r.noLugar(QStringLiteral("/saida/C.XML"));
    r.retido(QStringLiteral("/saida/A.XML"), Motivo::Erros);
}

struct Desfecho {
    Fim fim;
    std::map<int, EstadoArquivo> linhas;
    bool avisa; // names the withheld file
};

TEST(RelatoDaExecucao, EachEndingShowsNoFileOutOfPlaceAsGeneratedAndNamesWhatItWithheld) {
    // A run whose work stands keeps green the kinds that put a file in
    // place or had none to put; any other end keeps green only the former.
    const std::map<int, EstadoArquivo> comTrabalho{{0, G}, {1, D}, {2, D}, {3, G}, {4, D}};
    const std::map<int, EstadoArquivo> semTrabalho{{0, G}, {1, D}, {2, D}, {3, D}, {4, D}};
    const Desfecho casos[] = {
        {Fim::Registrada, comTrabalho, true},  {Fim::NaoRegistrada, comTrabalho, true},
        {Fim::Recusada, semTrabalho, true},    {Fim::Cancelada, semTrabalho, false},
        {Fim::Incerta, semTrabalho, false},    {Fim::ConexaoPerdida, semTrabalho, false},
        {Fim::Abandonada, semTrabalho, false}, {Fim::Falha, semTrabalho, false},
    };
    const QString aviso = QStringLiteral(
        "AVISO: O arquivo \"A.XML\" não foi gravado: ele é gravado somente com o registro do mês como "
        "enviado, que os erros desta geração impedem. Corrija-os e gere o mês novamente para gravá-lo. A "
        "entrega anterior do mês continua como estava.");
    for (const Desfecho& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.fim));
        RelatoDaExecucao r;
        alimenta(r);
        r.encerra(c.fim);
        EXPECT_EQ(r.estadosFinais(), c.linhas);
        EXPECT_EQ(r.avisos(), c.avisa ? QStringList{aviso} : QStringList{});
        // Row 2 was never marked: only the rows whose state changes are
        // redrawn, each once.
        std::map<int, EstadoArquivo> mudam;
        for (const auto& [linha, estado] : c.linhas)
            if (estado != (linha == 2 ? P : G)) mudam[linha] = estado;
        EXPECT_EQ(r.fechaLinhas(), mudam);
        EXPECT_TRUE(r.fechaLinhas().empty());
    }
}

// A window that ends a run itself (an abandon, its worker left behind
// before it told its end) draws the rows from the same account; what the
// run drew before is not drawn again, and an end told later changes
// nothing.
TEST(RelatoDaExecucao, TheWindowsEndDrawsOnlyWhatTheRunLeft) {
    RelatoDaExecucao r;
    alimenta(r);
    r.noLugar(QStringLiteral("/saida/B.XML"));
    EXPECT_EQ(r.fechaLinhas(Fim::Abandonada), (std::map<int, EstadoArquivo>{{1, D}, {2, D}, {3, D}}));
    EXPECT_TRUE(r.fechaLinhas(Fim::Abandonada).empty());
    r.encerra(Fim::Abandonada);
    r.encerra(Fim::Registrada);
    EXPECT_EQ(r.fim(), Fim::Abandonada);
    EXPECT_TRUE(r.caixas(false).empty());
    EXPECT_TRUE(r.fechaLinhas().empty());
    // A new run forgets the last one.
    r.inicia();
    EXPECT_EQ(r.fim(), Fim::EmAndamento);
    EXPECT_TRUE(r.estadosFinais().empty());
    EXPECT_TRUE(r.arquivosNoLugar().isEmpty());
}

// The reasons of a withheld file, each in the one line that names it; a
// file withheld for a record refused says so.
TEST(RelatoDaExecucao, AWithheldFileIsNamedWithItsReason) {
    const struct {
        Motivo motivo;
        const char* porque;
    } motivos[] = {
        {Motivo::Erros,
         "que os erros desta geração impedem. Corrija-os e gere o mês novamente para gravá-lo."},
        {Motivo::Parcial,
         "que o arquivo de Conta-Corrente gerado parcialmente não faz. Gere o mês com todas as partes do "
         "Conta-Corrente para gravá-lo."},
        {Motivo::ErrosEParcial,
         "que os erros desta geração e o arquivo de Conta-Corrente gerado parcialmente impedem. Corrija-os e "
         "gere o mês com todas as partes do Conta-Corrente para gravá-lo."},
        {Motivo::RegistroRecusado,
         "que não pôde ser gravado na tabela Descritor. Corrija a causa do erro e gere o mês novamente para "
         "gravá-lo."},
    };
    for (const auto& m : motivos) {
        const QString linha = RelatoDaExecucao::avisoNaoGravado(QStringLiteral("X.XML"), m.motivo, false);
        EXPECT_EQ(linha,
                  QStringLiteral("AVISO: O arquivo \"X.XML\" não foi gravado: ele é gravado somente com "
                                 "o registro do mês como enviado, ") +
                      QString::fromUtf8(m.porque));
    }

    RelatoDaExecucao r;
    alimenta(r);
    r.retido(QStringLiteral("/saida/B.XML"), Motivo::RegistroRecusado);
    r.encerra(Fim::Recusada);
    const QStringList avisos = r.avisos();
    ASSERT_EQ(avisos.size(), 2) << qPrintable(avisos.join(u'\n'));
    EXPECT_TRUE(avisos[0].contains(QLatin1String("\"A.XML\"")) && avisos[0].contains(QLatin1String("erros")));
    EXPECT_TRUE(avisos[1].contains(QLatin1String("\"B.XML\"")) &&
                avisos[1].contains(QLatin1String("Descritor")));
    EXPECT_FALSE(avisos[1].contains(QLatin1String("entrega anterior")));
}

// The "AVISO" lines come in the check-list's order of the kinds, whatever
// order the run withheld their files in (month 14 writes the contas
// correntes before the balancete); the files of one kind in the order
// written.
TEST(RelatoDaExecucao, TheWithheldFilesAreNamedInTheCheckListsOrder) {
    RelatoDaExecucao r;
    r.inicia();
    const std::pair<const char*, const char*> escritos[] = {
        {"/saida/FUNDO.XML", "FUNDOINV"},    {"/saida/CORRENTES.XML", "CORRENTE"},
        {"/saida/CONCILIA.XML", "CONCILIA"}, {"/saida/CADASTROS.XML", "CADASTRO"},
        {"/saida/REENVIO.XML", "CADASTRO"},  {"/saida/BALANCETE.XML", "CONTABIL"},
    };
    for (const auto& [destino, tipo] : escritos) {
        r.escrito(QString::fromLatin1(destino), QString::fromLatin1(tipo));
        r.retido(QString::fromLatin1(destino), Motivo::RegistroRecusado);
    }
    r.encerra(Fim::Recusada);
    QStringList nomes;
    for (const QString& aviso : r.avisos())
        nomes << aviso.section(u'"', 1, 1);
    EXPECT_EQ(nomes, (QStringList{u"CADASTROS.XML"_s, u"REENVIO.XML"_s, u"BALANCETE.XML"_s,
                                  u"CORRENTES.XML"_s, u"CONCILIA.XML"_s, u"FUNDO.XML"_s}));
}

struct Caixas {
    const char* nome;
    Fim fim;
    bool linhasNoLog;
    bool algumNoLugar;
    QDate trava;
    QStringList textos;
    DialogKind tipo; // of the first box
    // The words of a commit on its way when the connection was lost.
    QString gravacaoIncerta = {};
};

TEST(RelatoDaExecucao, TheLastBoxesTellTheEnding) {
    const QString naoSeSabe = QStringLiteral(
        "A conexão com o banco de dados caiu enquanto o programa gravava os dados preparados: essa "
        "gravação pode ter sido feita ou não.");
    const QString comErros =
        QStringLiteral("Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    const QString nenhum =
        QStringLiteral("Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!");
    const QString trava = QStringLiteral(
        "Trava de segurança contra alterações no DIÁRIO-AUDESP foi alterada até \"31/03/2024\"!");
    const Caixas casos[] = {
        {"sucesso",
         Fim::Registrada,
         false,
         true,
         QDate(2024, 3, 31),
         {QStringLiteral("Arquivos gerados com sucesso!"), trava},
         DialogKind::Information},
        {"registrado sem arquivos",
         Fim::Registrada,
         false,
         false,
         {},
         {QStringLiteral(
             "Nenhum arquivo foi gerado: os itens marcados não tinham registros a enviar. O mês foi "
             "registrado como enviado.")},
         DialogKind::Information},
        {"registrado com erros",
         Fim::Registrada,
         true,
         true,
         QDate(2024, 3, 31),
         {comErros, trava},
         DialogKind::Warning},
        {"erros", Fim::NaoRegistrada, true, true, {}, {comErros}, DialogKind::Warning},
        {"erros sem arquivos", Fim::NaoRegistrada, true, false, {}, {nenhum}, DialogKind::Warning},
        {"parcial",
         Fim::NaoRegistrada,
         false,
         true,
         {},
         {QStringLiteral(
             "Arquivos gerados! O arquivo de Conta-Corrente foi gerado parcialmente, por isso o mês "
             "não foi registrado como enviado.")},
         DialogKind::Warning},
        {"parcial sem arquivos", Fim::NaoRegistrada, false, false, {}, {nenhum}, DialogKind::Warning},
        {"recusado",
         Fim::Recusada,
         true,
         false,
         {},
         {QStringLiteral("Erro ao Gravar a Tabela Descritor!")},
         DialogKind::Error},
        {"cancelado",
         Fim::Cancelada,
         false,
         true,
         {},
         {QStringLiteral("Operação cancelada pelo usuário!")},
         DialogKind::Warning},
        {"incerto", Fim::Incerta, true, false, {}, {generation::kEntregaIncerta}, DialogKind::Warning},
        {"conexão perdida", Fim::ConexaoPerdida, true, false, {}, {msg::kConexaoPerdida}, DialogKind::Error},
        {"conexão perdida num commit enviado",
         Fim::ConexaoPerdida,
         true,
         false,
         {},
         {naoSeSabe},
         DialogKind::Error,
         naoSeSabe},
        {"abandonado", Fim::Abandonada, false, false, {}, {}, DialogKind::Warning},
        {"falha", Fim::Falha, true, false, {}, {}, DialogKind::Warning},
    };
    for (const Caixas& c : casos) {
        SCOPED_TRACE(c.nome);
        RelatoDaExecucao r;
        r.inicia();
        r.escrito(QStringLiteral("/saida/A.XML"), QStringLiteral("CONTABIL"));
        if (c.algumNoLugar) r.noLugar(QStringLiteral("/saida/A.XML"));
        if (!c.gravacaoIncerta.isEmpty()) r.gravacaoIncerta(c.gravacaoIncerta);
        r.encerra(c.fim, c.trava);
        // The log's line of a lost connection says the same as its box.
        if (c.fim == Fim::ConexaoPerdida) {
            EXPECT_EQ(r.linhasDeErro(), QStringList{QStringLiteral("ERRO: ") + c.textos.value(0)});
        }
        const std::vector<RelatoDaExecucao::Caixa> caixas = r.caixas(c.linhasNoLog);
        QStringList textos;
        for (const RelatoDaExecucao::Caixa& x : caixas)
            textos << x.texto;
        EXPECT_EQ(textos, c.textos);
        if (!caixas.empty()) {
            EXPECT_EQ(caixas.front().tipo, c.tipo);
        }
    }
}

} // namespace
} // namespace voxa::monthly
