// A first-time user's year on the demo municipality, through the monthly
// window with the program's own parts: months 1 to 14 of the isolated
// package of each entity in order, every item the window offers ticked and
// the resend question answered Yes, then the joint package. Every month
// ends with an empty error log, the success message, and a delivery record
// for each ticked item; the months with resend marks write the resend file.
#include "JanelaFixture.h"
#include "monthly/PartesMensais.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <cstdio>

namespace voxa::monthly::test {
namespace {

using AnoDemo = JanelaFixture;

const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");
const QString kPerguntaReenvio = QStringLiteral("Deseja Gerar o Arquivo de Reenvio dos Cadastros Contábeis");

// The boxes answered as a user who delivers everything: Yes to the resend
// file, the default to every other box.
class RespondeReenvio : public ScriptedDialogs {
public:
    DialogAnswer show(const DialogRequest& r) override {
        if (r.text.startsWith(kPerguntaReenvio)) answer(DialogAnswer::Yes);
        return ScriptedDialogs::show(r);
    }
};

TEST_F(AnoDemo, CadaMesDoAnoEntregueSemErros) {
    opcoes.instalaPartes = {};
    RespondeReenvio caixas;
    int reenvios = 0;
    abre();
    const auto roda = [&](int tipo, int entidade, int mes) {
        SCOPED_TRACE(
            QStringLiteral("pacote %1, entidade %2, mês %3").arg(tipo).arg(entidade).arg(mes).toStdString());
        escolhe(tipo, mes);
        if (tipo == 0) {
            controle<QLineEdit>("editempresa")->setText(QString::number(entidade));
            janela()->editempresaExit();
        }
        QStringList tipos;
        for (int i = 0; i < lista()->count(); ++i) {
            if (!habilitado(i)) continue;
            if (!marcado(i)) marca(i);
            if (marcado(i)) tipos << registroPartes()[static_cast<std::size_t>(i)].tipoTexto();
        }
        ASSERT_TRUE(tipos.contains(QStringLiteral("CORRENTE"))) << qPrintable(tipos.join(u' '));
        const qsizetype antes = caixas.texts().count(kSucesso);
        const qsizetype perguntasAntes = caixas.texts().filter(kPerguntaReenvio).size();
        ASSERT_TRUE(gerarAteOFim());
        const QString memo = controle<QPlainTextEdit>("Memo1")->toPlainText();
        std::printf("pacote %d, entidade %d, mês %2d (%s): %s\n", tipo, entidade, mes,
                    qPrintable(tipos.join(u' ')), memo.isEmpty() ? "sem erros" : "com erros");
        EXPECT_TRUE(memo.isEmpty()) << qPrintable(memo);
        EXPECT_EQ(caixas.texts().count(kSucesso), antes + 1) << qPrintable(caixas.texts().join(u'|'));
        // Answered Yes, the question writes the resend file.
        if (caixas.texts().filter(kPerguntaReenvio).size() > perguntasAntes) {
            ++reenvios;
            const QString arquivo = QStringLiteral("*_Reenvio_*_%1_*.XML").arg(mes, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(QDir(layout_.outputDir).entryList({arquivo}, QDir::Files).size(), 1) << qPrintable(arquivo);
        }
        for (const QString& t : std::as_const(tipos))
            EXPECT_EQ(scalar(QStringLiteral(
                                 "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = ? AND "
                                 "EXERC = '2024' AND TIPO = ?"),
                             {entidade, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), t})
                          .toInt(),
                      1)
                << qPrintable(t);
    };
    // The isolated files of every entity have the same names; the user takes
    // each entity's files out of the folder before the next entity's year, so
    // no run is asked to replace another entity's file.
    const auto guardaArquivos = [&](const QString& nome) {
        QDir pasta(layout_.outputDir);
        ASSERT_TRUE(pasta.mkpath(nome));
        const QStringList arquivos = pasta.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files);
        for (const QString& a : arquivos)
            ASSERT_TRUE(pasta.rename(a, nome + u'/' + a)) << qPrintable(a);
    };
    for (const int entidade : {1, 2, 3}) {
        for (int mes = 1; mes <= 14; ++mes)
            roda(0, entidade, mes);
        guardaArquivos(QStringLiteral("entidade%1").arg(entidade));
    }
    for (int mes = 1; mes <= 14; ++mes)
        roda(1, 1, mes);
    // The demo's resend marks of March and May ask for a resend file in
    // both months of every entity and of the joint package.
    EXPECT_EQ(reenvios, 8);
}

} // namespace
} // namespace voxa::monthly::test
