// The phase IV files of every entity of the demo municipality through the
// window "Gerar Arquivos XML - Licitação", as a user delivers them: every
// row of the check list ticked in one run. Each run ends with the success
// message, an empty error log and every file written; what the entity had
// chosen is then sent, and the same ticks again find nothing more to send.
#include "DemoTemplate.h"
#include "JanelaLicitacaoDemo.h"

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "janelas/AteOFim.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/ui/FrmLicitacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace voxa::procurement::ui {
namespace {

using namespace Qt::StringLiterals;
using voxa::generation::EstadoArquivo;

const test::DemoTemplate kDemoTodos({.year = 2024, .entries = 2, .accounts = 8});

struct EntidadeDemo {
    int empresa;
    const char* nome;
    QStringList arquivosComRegistros; // the files that carry records, in the list's order
};

class DemoTodosArquivos : public ::testing::TestWithParam<EntidadeDemo> {};

// The records of `empresa` still chosen for a file ('X').
int escolhidos(db::Connection& con, int empresa) {
    const test::PermiteNoTeste doTeste;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    int n = 0;
    const QString sqls[] = {
        u"SELECT COUNT(*) FROM CADLICITACAO WHERE EMPRESA = ? AND ENVIOU_TCE = 'X'"_s,
        u"SELECT COUNT(*) FROM AJUSTE_AUDESP A JOIN CADLICITACAO L ON L.NLICITACAO = A.NLICITACAO "
        u"WHERE L.EMPRESA = ? AND (A.ENVIOU = 'X' OR A.ENVIOU_TCE_CADOBRA = 'X')"_s,
    };
    for (const QString& sql : sqls)
        n += tx.scalar(sql, {empresa}).toInt();
    return n;
}

TEST_P(DemoTodosArquivos, CadaLinhaMarcadaComSucesso) {
    const EntidadeDemo& e = GetParam();
    JanelaLicitacaoDemo base(kDemoTodos, QDate(2024, 12, 20), QSize(1024, 700), e.empresa);
    ASSERT_TRUE(base.dir.isValid());
    TFrmLicitacao& janela = *base.janela;
    const demo::DemoLayout& layout = base.layout;
    ScriptedDialogs& dialogs = base.dialogs;
    ASSERT_EQ(janela.ENTIDADE_SELECIONADA(), e.empresa);
    auto* lista = janela.findChild<QListWidget*>(u"RzCheckList1"_s);
    auto* gerar = janela.findChild<QPushButton*>(u"btngerar"_s);
    auto* memo = janela.findChild<QPlainTextEdit*>(u"Memo1"_s);
    auto* arquivos = janela.findChild<QTreeWidget*>(u"lstArqs"_s);
    const auto arquivosDaLista = geracao::arquivosDaLista();

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez == 1 ? "primeira geração" : "mesmas marcas outra vez");
        int marcadas = 0;
        for (int i = 0; i < lista->count(); ++i)
            if (!geracao::descricaoLinha(i)->cabecalho() && lista->item(i)->flags().testFlag(Qt::ItemIsEnabled)) {
                lista->item(i)->setCheckState(Qt::Checked);
                ++marcadas;
            }
        ASSERT_EQ(marcadas, static_cast<int>(arquivosDaLista.size()));
        dialogs.clear();
        ASSERT_TRUE(test::executaAteOFim(gerar, [&janela] { return janela.emExecucao(); }));

        EXPECT_TRUE(memo->toPlainText().trimmed().isEmpty()) << memo->toPlainText().toStdString();
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_EQ(dialogs.texts().back(), QString(geracao::kSucesso)) << dialogs.texts().join(u'|').toStdString();
        ASSERT_EQ(arquivos->topLevelItemCount(), marcadas);
        QStringList comRegistros;
        for (int i = 0; i < arquivos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* linha = arquivos->topLevelItem(i);
            SCOPED_TRACE(linha->text(0).toStdString());
            EXPECT_EQ(linha->data(0, Qt::UserRole).toInt(), static_cast<int>(EstadoArquivo::Gerado));
            if (linha->text(1).toInt() > 0) {
                comRegistros << linha->text(0);
                EXPECT_TRUE(QFile::exists(QDir(layout.outputDir).filePath(linha->text(0))));
            }
        }
        EXPECT_EQ(comRegistros, vez == 1 ? e.arquivosComRegistros : QStringList())
            << comRegistros.join(u' ').toStdString();
        // Everything the entity chose went into the files.
        EXPECT_EQ(escolhidos(base.con, e.empresa), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Entidades, DemoTodosArquivos,
                         ::testing::Values(
                             // Every file.
                             EntidadeDemo{1,
                                          "prefeitura",
                                          {u"AUDESP4_0_REGISTRO_PRECO.XML"_s, u"AUDESP4_1_LICITACAO.XML"_s,
                                           u"AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML"_s,
                                           u"AUDESP4_0_AJUSTE_CONTRATO.XML"_s, u"AUDESP4_0_AJUSTE_EMPENHO.XML"_s,
                                           u"AUDESP4_EMPENHO.XML"_s, u"AUDESP4_TERMOADITIVO.XML"_s,
                                           u"AUDESP4_EXIGENCIAOBRA.XML"_s, u"AUDESP4_EXECUCAO.XML"_s,
                                           u"AUDESP4_DOCUMENTOFISCAL.XML"_s, u"AUDESP4_PAGAMENTO.XML"_s}},
                             // Its dispensa, and the empenhos, fiscal documents and
                             // payments on its budget lines.
                             EntidadeDemo{2,
                                          "camara",
                                          {u"AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML"_s, u"AUDESP4_EMPENHO.XML"_s,
                                           u"AUDESP4_DOCUMENTOFISCAL.XML"_s, u"AUDESP4_PAGAMENTO.XML"_s}},
                             // No procurement: every file empty, still a success.
                             EntidadeDemo{3, "instituto", {}}),
                         [](const ::testing::TestParamInfo<EntidadeDemo>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace voxa::procurement::ui
