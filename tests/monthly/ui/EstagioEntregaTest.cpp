// An isolated month's staging of its cadastros is part of its delivery,
// through the monthly window with the program's own parts: the câmara's (2)
// March with the cadastros ticked, while another workstation holds a lock
// on the câmara's staged commitment histories. A lock that ends in a
// conflict, and a cancel while the staging waits, leave no file put in
// place, no delivery record, and the earlier staging and file as they
// were; the same run then delivers, and the joint run writes the câmara's
// new records.
#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "JanelaFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace voxa::monthly::test {
namespace {

constexpr int kCamara = 2;
const QString kIsolado = QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_Cadastros-Contabeis_A.XML");
const QString kConjunto = QStringLiteral("BALANCETE-CONJUNTO_2024_03_Março_Cadastros-Contabeis_A.XML");
const QString kSucessoEntrega = QStringLiteral("Arquivos gerados com sucesso!");
const QString kCanceladaEntrega = QStringLiteral("Operação cancelada pelo usuário!");
const QString kFalhaEstagio =
    QStringLiteral("ERRO: OS CADASTROS DO MÊS NÃO FORAM PREPARADOS PARA O ARQUIVO CONJUNTO: ");
// The histories of the câmara's March commitments (PRODU), as the first
// run delivers them and as the second run finds them.
const QString kHistoricos =
    QStringLiteral("UPDATE DESPES SET PRODU = ? || PKEMP WHERE DATAE BETWEEN '2024-03-01' AND '2024-03-31' "
                   "AND FICHA IN (SELECT FICHA FROM DESDIS WHERE EMPRESA = 2)");

// Another workstation on the same database: a transaction that holds the
// câmara's staged histories of March (updated, not committed), and a look
// at the run's statements.
class OutraEstacao {
public:
    explicit OutraEstacao(const db::ConnectionParams& p) {
        const voxa::test::PermiteNoTeste doTeste;
        con_.open(p);
        monitor_.open(p);
    }
    ~OutraEstacao() {
        const voxa::test::PermiteNoTeste doTeste;
        tx_.reset();
        con_.close();
        monitor_.close();
    }

    void prendeHistoricos() {
        const voxa::test::PermiteNoTeste doTeste;
        tx_.emplace(con_);
        tx_->execute(QStringLiteral("UPDATE ADP_CAD_HISTORICO SET HISTORICO = HISTORICO WHERE ENTIDADE_VOXA = ? "
                                    "AND MES = '03'"),
                     {kCamara});
    }
    void confirma() {
        const voxa::test::PermiteNoTeste doTeste;
        if (tx_) tx_->commit();
        tx_.reset();
    }
    void desiste() {
        const voxa::test::PermiteNoTeste doTeste;
        tx_.reset();
    }
    // Whether the run's delete of the staged histories is running (it waits
    // on the lock this workstation holds).
    bool execucaoEspera() {
        const voxa::test::PermiteNoTeste doTeste;
        db::Transaction t(monitor_, {.isolation = db::Isolation::ReadCommittedReadOnly});
        return t.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE > 0 AND "
                                       "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT STARTING WITH "
                                       "'DELETE FROM ADP_CAD_HISTORICO'"))
                   .toInt() > 0;
    }

private:
    db::Connection con_;
    db::Connection monitor_;
    std::optional<db::Transaction> tx_;
};

class EstagioNaEntrega : public JanelaFixture {
protected:
    void SetUp() override {
        JanelaFixture::SetUp();
        opcoes.instalaPartes = {};
        const QDir saida(layout_.outputDir);
        for (const QString& a : saida.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(saida.filePath(a));
    }

    // The package, March, the câmara's entity when isolated, only the
    // cadastros ticked.
    void prepara(int tipo) {
        // The month chosen again after the package, as a user does: the
        // joint package offers the cadastros once a month is chosen.
        escolhe(tipo, 2);
        escolhe(tipo, 3);
        if (tipo == 0) {
            controle<QLineEdit>("editempresa")->setText(QString::number(kCamara));
            janela()->editempresaExit();
        }
        for (int i = 0; i < lista()->count(); ++i)
            if (habilitado(i) && marcado(i) != (i == 0)) marca(i, i == 0);
        ASSERT_TRUE(marcado(0));
    }
    // "Gerar" while a look every few milliseconds does `quando` once the
    // run's staging waits on the other workstation's lock.
    void geraEnquanto(OutraEstacao& outra, const std::function<void()>& quando) {
        bool feito = false;
        QTimer olha;
        olha.setInterval(20);
        QObject::connect(&olha, &QTimer::timeout, [&] {
            if (feito || !outra.execucaoEspera()) return;
            feito = true;
            olha.stop();
            quando();
        });
        olha.start();
        gerar();
        olha.stop();
        EXPECT_TRUE(feito) << "the run's staging never waited on the lock";
        // Whatever happened, the other workstation lets go and the run ends.
        outra.desiste();
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    }

    QByteArray arquivo(const QString& nome) const {
        QFile f(QDir(layout_.outputDir).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList arquivosNaSaida() const {
        return QDir(layout_.outputDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList historicosEstagiados() {
        const voxa::test::PermiteNoTeste doTeste;
        QStringList r;
        db::Transaction t(tdm_->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(t, QStringLiteral("SELECT NUMERO || '/' || ANO || ': ' || HISTORICO FROM ADP_CAD_HISTORICO "
                                           "WHERE ENTIDADE_VOXA = ? AND MES = '03' ORDER BY NUMERO, ANO"));
        st.bindAll({kCamara});
        for (auto rs = st.query(); rs.next();)
            r << rs.toString(0);
        return r;
    }
    int entregues() {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = '03' AND "
                                     "TIPO = 'CADASTRO'"),
                      {kCamara})
            .toInt();
    }
    QString memo() const { return controle<QPlainTextEdit>("Memo1")->toPlainText(); }
    bool algumaLinhaComErro() const {
        auto* arqs = controle<QTreeWidget>("lstArqs");
        for (int i = 0; i < arqs->topLevelItemCount(); ++i)
            if (arqs->topLevelItem(i)->data(0, Qt::UserRole).toInt() ==
                static_cast<int>(EstadoArquivo::DadosIncorretos))
                return true;
        return false;
    }

    // The câmara's first delivery of March; its histories then change.
    void primeiraEntrega() {
        exec(kHistoricos, {QStringLiteral("Historico antigo da camara ")});
        abre();
        prepara(0);
        gerar();
        ASSERT_TRUE(dialogs.texts().contains(kSucessoEntrega)) << qPrintable(dialogs.texts().join(u'|'));
        ASSERT_EQ(entregues(), 1);
        arquivoAnterior_ = arquivo(kIsolado);
        estagioAnterior_ = historicosEstagiados();
        ASSERT_FALSE(arquivoAnterior_.isEmpty());
        ASSERT_FALSE(estagioAnterior_.isEmpty());
        ASSERT_FALSE(estagioAnterior_.join(u'|').contains(QLatin1String("Historico novo")));
        exec(kHistoricos, {QStringLiteral("Historico novo da camara ")});
        dialogs.clear();
    }

    // Nothing of the failed or cancelled run stands: no file put in place
    // (nor a temporary one left), no record, the earlier staging.
    void nadaDaExecucao() {
        EXPECT_EQ(arquivosNaSaida(), QStringList{kIsolado});
        EXPECT_EQ(arquivo(kIsolado), arquivoAnterior_);
        EXPECT_EQ(entregues(), 0);
        EXPECT_EQ(historicosEstagiados(), estagioAnterior_);
    }

    // The same run again delivers the new histories, and the joint run
    // writes them.
    void entregaDeNovoEConjunto() {
        dialogs.clear();
        prepara(0);
        gerar();
        EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
        EXPECT_TRUE(dialogs.texts().contains(kSucessoEntrega)) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_EQ(entregues(), 1);
        const QStringList novos = historicosEstagiados();
        EXPECT_EQ(novos.size(), estagioAnterior_.size());
        EXPECT_EQ(novos.filter(QStringLiteral("Historico novo da camara")).size(), novos.size())
            << qPrintable(novos.join(u'\n'));
        EXPECT_TRUE(arquivo(kIsolado).contains("Historico novo da camara"));

        dialogs.clear();
        prepara(1);
        gerar();
        EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
        EXPECT_TRUE(dialogs.texts().contains(kSucessoEntrega)) << qPrintable(dialogs.texts().join(u'|'));
        const QByteArray conjunto = arquivo(kConjunto);
        for (const QString& h : novos) {
            const QString historico = h.section(QStringLiteral(": "), 1);
            EXPECT_EQ(conjunto.count("<Historico>" + historico.toLatin1() + "</Historico>"), 1)
                << qPrintable(historico);
        }
    }

    QByteArray arquivoAnterior_;
    QStringList estagioAnterior_;
};

// Another workstation holds the staged histories and commits its change
// while the run's staging waits: the staging fails on the conflict. Its
// error line and the failed row say so; nothing of the run stands.
TEST_F(EstagioNaEntrega, UmBloqueioQueTerminaEmConflitoNaoEntregaNada) {
    primeiraEntrega();
    OutraEstacao outra(tdm_->Conexao.params());
    outra.prendeHistoricos();
    prepara(0);
    geraEnquanto(outra, [&] { outra.confirma(); });
    // One line, the staging's (the database's message may take more than
    // one line of the memo).
    EXPECT_TRUE(memo().startsWith(kFalhaEstagio)) << qPrintable(memo());
    EXPECT_EQ(memo().count(QStringLiteral("ERRO")), 1) << qPrintable(memo());
    EXPECT_TRUE(algumaLinhaComErro());
    EXPECT_FALSE(dialogs.texts().contains(kSucessoEntrega));
    nadaDaExecucao();
    entregaDeNovoEConjunto();
}

// "Cancelar" and "Sim" while the staging waits on the lock: the one box of
// a cancel, no line in the memo, and nothing of the run stands.
TEST_F(EstagioNaEntrega, UmCancelamentoDuranteOEstagioNaoEntregaNada) {
    primeiraEntrega();
    OutraEstacao outra(tdm_->Conexao.params());
    outra.prendeHistoricos();
    prepara(0);
    geraEnquanto(outra, [&] {
        dialogs.answer(DialogAnswer::Yes); // "Cancelar?"
        controle<QPushButton>("BtnCancelar")->click();
    });
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Cancelar?"), kCanceladaEntrega}));
    EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
    EXPECT_FALSE(algumaLinhaComErro());
    nadaDaExecucao();
    entregaDeNovoEConjunto();
}

} // namespace
} // namespace voxa::monthly::test
