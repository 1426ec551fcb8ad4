// The monthly window with the program's own parts on the demo of its
// suite, an empty output folder, and what its re-delivery tests share: the
// boxes a run ends with, the data changes they make and undo, the rows a
// kind stages, a look at the output folder and at the staging; and the
// câmara's March as a month not delivered again (MesNaoEntregue).
#pragma once

#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "InterrupcaoDaExecucao.h"
#include "JanelaFixture.h"
#include "RetencaoNoPonto.h"

#include "import/Sql.h"
#include "layouts/monthly/TiposContaCorrente.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace voxa::monthly::test {

inline const QString kSucessoReentrega = QStringLiteral("Arquivos gerados com sucesso!");
inline const QString kCanceladaReentrega = QStringLiteral("Operação cancelada pelo usuário!");
inline const QString kRegistroRecusado = QStringLiteral("Erro ao Gravar a Tabela Descritor!");
inline const QString kComErros =
    QStringLiteral("Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
inline const QString kNenhumArquivo =
    QStringLiteral("Nenhum arquivo foi gerado, verifique os erros encontrados na aba \"Log Erros\"!");
inline const QString kParcial = QStringLiteral("Arquivos gerados! O arquivo de Conta-Corrente foi gerado "
                                               "parcialmente, por isso o mês não foi registrado como "
                                               "enviado.");
inline const QString kFalhaEstagio =
    QStringLiteral("ERRO: OS CADASTROS DO MÊS NÃO FORAM PREPARADOS PARA O ARQUIVO CONJUNTO: ");

// Rows of the run's staging: a table and its condition on the entity (the
// one parameter) and the month.
struct Estagio {
    QString tabela;
    QString condicao;
};

// The câmara's entries of a month of 2024 with every amount multiplied or
// divided by two (`operador` is '*' or '/'): every amount of the month
// changes, and debits still equal credits.
inline QString escalaOMes(int mes, char operador) {
    const QDate inicio(2024, mes, 1);
    return QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = DEBIT %1 2, CREDI = CREDI %1 2 "
                          "WHERE UG = 2 AND DATAE BETWEEN '%2' AND '%3'")
        .arg(QChar::fromLatin1(operador), inicio.toString(Qt::ISODate),
             inicio.addMonths(1).addDays(-1).toString(Qt::ISODate));
}
// March doubled and halved back.
inline const QString kDobraMarco = escalaOMes(3, '*');
inline const QString kVoltaMarco = escalaOMes(3, '/');
// The same for January (the month of a contas-correntes file that needs no
// earlier month staged).
inline const QString kDobraJaneiro = escalaOMes(1, '*');
inline const QString kVoltaJaneiro = escalaOMes(1, '/');
// The histories of the câmara's March commitments (PRODU).
inline const QString kHistoricos = QStringLiteral(
    "UPDATE DESPES SET PRODU = '%1' || PKEMP WHERE DATAE BETWEEN '2024-03-01' AND '2024-03-31' "
    "AND FICHA IN (SELECT FICHA FROM DESDIS WHERE EMPRESA = 2)");
// The prefeitura's pending cheque of January, and its account chosen again
// for the month (as the reconciled-accounts window does once it was sent).
inline const QString kCheque =
    QStringLiteral("UPDATE ORDCAI SET HISTORICO = '%1' WHERE CONTA = '1' AND CHEQN = '1003'");
inline const QString kEscolheConta =
    QStringLiteral("UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE CONTA = '1' AND MES = '01'");
// An entry of the câmara's March without its other side.
inline const QString kSemContrapartida = QStringLiteral(
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) SELECT FIRST 1 0, 2, BALCO, IE, "
    "'2024-03-15', 7, 0 FROM CONDIA_TCE WHERE UG = 2 AND DATAE BETWEEN '2024-03-01' AND '2024-03-31' AND "
    "DEBIT > 0 "
    "ORDER BY SEQUENCIA");
inline const QString kComContrapartida = QStringLiteral(
    "DELETE FROM CONDIA_TCE WHERE UG = 2 AND DATAE = '2024-03-15' AND DEBIT = 7 AND CREDI = 0");

// A January entry of the câmara's cash accounts without the details the
// contas correntes need.
inline const QString kSemDetalhe = QStringLiteral(
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI) SELECT FIRST 1 0, 2, BALCO, IE, "
    "'2024-01-20', 7, 0 FROM CONDIA_TCE WHERE UG = 2 AND DATAE BETWEEN '2024-01-01' AND '2024-01-31' AND "
    "BALCO "
    "STARTING WITH '1110' ORDER BY SEQUENCIA");
inline const QString kComDetalhe =
    QStringLiteral("DELETE FROM CONDIA_TCE WHERE UG = 2 AND DATAE = '2024-01-20' AND DEBIT = 7 AND CREDI = 0 "
                   "AND VINGRUPO IS NULL");
// A fund of the câmara registered in March, with its March movement (any
// left by an earlier test removed first); then registered in February, so
// that March has no cadastre to send.
inline const QStringList kSemFundo{QStringLiteral("DELETE FROM TABFUNDOINVESTMOV WHERE CODFI = 905"),
                                   QStringLiteral("DELETE FROM TABFUNDOINVCUSTOD WHERE CODFI = 905"),
                                   QStringLiteral("DELETE FROM TABFUNDOINVEST WHERE CODFI = 905")};
inline const QStringList kFundo =
    kSemFundo +
    QStringList{
        QStringLiteral(
            "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, LIMITEPERCCMN, "
            "PERCINVESTIDO, PERCAUTORIZADO, PATRIMONIOLIQUIDO, QTDCOTISTAS, PRAZORESGATE, MESANOENVIO, "
            "TIPOENVIO, PRAZORESGATETIPO, PRAZORESGATEDT, FUNDOTIPO) VALUES (905, 2, '760199', 'NTN-B 2035', "
            "1, 100, 30, 100, 0, 1, 0, '03/2024', 'A', 'DATA', '2035-05-15', 'S')"),
        QStringLiteral(
            "INSERT INTO TABFUNDOINVCUSTOD (CODFICUSTOD, CODFI, CNPJ, NOMECUSTODIANTE, TOTPATRIMCUSTODIANTE, "
            "TEMPOATUACAO) VALUES (0, 905, '00.000.000/0001-91', 'TESOURO CUSTODIA', 1, 12)"),
        QStringLiteral(
            "INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO, "
            "RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO, "
            "PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, FATORELEVANTE, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS) "
            "VALUES (0, 905, '03', 30, 500, 0, 120.4, 400, 60000, 9.9, 9.9, 0, 60000, 'APR 13/2024', "
            "'Nenhum', 50, 1200, 1)")};

inline const QString kCadastroFundo = QStringLiteral("FUNDO_INVESTIMENTO_CADASTRO_2024_03_ENT_2.XML");

// Every conta-corrente type's staging of an entity's month ("01"), and the
// record of the months the generation staged.
inline std::vector<Estagio> estagioContasCorrentes(const QString& mm = QStringLiteral("01")) {
    const QString condicao = QStringLiteral("ENTIDADE_VOXA = ? AND MES = '%1'").arg(mm);
    std::vector<Estagio> r;
    for (const TipoContaCorrente& t : tiposContaCorrente())
        r.push_back({t.tabelaTexto(), condicao});
    r.push_back({QStringLiteral("VOXA_CCR_MES_GERADO"), condicao});
    return r;
}

// The prefeitura's account 1 of January as the bank reconciliation stages
// and marks it (the entity, 1, the one parameter).
inline std::vector<Estagio> estagioConciliacao() {
    return {{QStringLiteral("ADP_CONCILIA"), QStringLiteral("CONTA_VOXA = '1' AND MES = '01' AND ? = 1")},
            {QStringLiteral("ADP_CONCILIAMOV"), QStringLiteral("CONTA_VOXA = '1' AND MES = '01' AND ? = 1")},
            {QStringLiteral("DESCON_CONCILIA"), QStringLiteral("CONTA = '1' AND MES = '01' AND ? = 1")}};
}

// Every staging table of an entity's cadastros of a month.
inline std::vector<Estagio> estagioCadastros(const QString& mm) {
    std::vector<Estagio> r;
    for (const QString& t : importacao::sql::tabelasCadastro())
        r.push_back({t, QStringLiteral("ENTIDADE_VOXA = ? AND MES = '%1'").arg(mm)});
    return r;
}

// The window with the program's own parts and an empty output folder.
class JanelaComPartes : public JanelaFixture {
protected:
    void SetUp() override {
        JanelaFixture::SetUp();
        opcoes.instalaPartes = {};
        const QDir saida(layout_.outputDir);
        for (const QString& a : saida.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(saida.filePath(a));
    }
    void executa(const QStringList& sqls) {
        for (const QString& s : sqls)
            exec(s);
    }
    // The package, the month, the entity when isolated, and only `itens`
    // of the check-list ticked.
    void prepara(int pacote, int mes, int entidade, const QList<int>& itens) {
        // The month chosen again after the package, as a user does: the
        // joint package offers the cadastros once a month is chosen.
        escolhe(pacote, mes == 2 ? 3 : 2);
        escolhe(pacote, mes);
        if (pacote == 0) {
            controle<QLineEdit>("editempresa")->setText(QString::number(entidade));
            janela()->editempresaExit();
        }
        for (int i = 0; i < lista()->count(); ++i)
            if (habilitado(i) && marcado(i) != itens.contains(i)) marca(i, itens.contains(i));
        for (int i : itens)
            ASSERT_TRUE(marcado(i)) << i;
    }
    // Every file of the output folder (hidden ones too) with its bytes.
    QMap<QString, QByteArray> pasta() const {
        QMap<QString, QByteArray> r;
        const QDir d(layout_.outputDir);
        for (const QString& a : d.entryList(QDir::Files | QDir::Hidden)) {
            QFile f(d.filePath(a));
            r.insert(a, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return r;
    }
    // The staged rows of `tabelas` for `entidade`, each as every value of
    // the row (its codes too unless `semCodigos`), by table.
    QMap<QString, QStringList> estagio(const std::vector<Estagio>& tabelas, int entidade,
                                       bool semCodigos = false) {
        const voxa::test::PermiteNoTeste doTeste;
        QMap<QString, QStringList> r;
        db::Transaction t(tdm_->Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
        for (const Estagio& e : tabelas) {
            db::Statement st(t, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(e.tabela, e.condicao));
            st.bindAll({entidade});
            auto rs = st.query();
            const QStringList colunas = rs.columnNames();
            QStringList& linhas = r[e.tabela];
            while (rs.next()) {
                QStringList l;
                for (int c = 0; c < colunas.size(); ++c) {
                    if (semCodigos &&
                        (colunas[c] == QLatin1String("CODIGO") || colunas[c] == QLatin1String("ULTIMO")))
                        continue;
                    l << colunas[c] + QLatin1Char('=') +
                             (rs.isNull(c) ? QStringLiteral("NULL") : rs.toString(c).trimmed());
                }
                linhas << l.join(u' ');
            }
            std::sort(linhas.begin(), linhas.end());
        }
        return r;
    }
    static std::string texto(const QStringList& linhas) { return linhas.join(u'\n').toStdString(); }
    static qsizetype linhas(const QMap<QString, QStringList>& e) {
        qsizetype n = 0;
        for (const QStringList& l : e)
            n += l.size();
        return n;
    }
    int entregues(int entidade, int mes, const QString& tipo) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = ? AND MES = ? AND "
                                     "EXERC = '2024' AND TIPO = ?"),
                      {entidade, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), tipo})
            .toInt();
    }
    QString memo() const { return controle<QPlainTextEdit>("Memo1")->toPlainText(); }
    // The states of the file list's rows whose name holds `nome`.
    QList<EstadoArquivo> estados(const QString& nome) const {
        QList<EstadoArquivo> r;
        const auto* arquivos = controle<QTreeWidget>("lstArqs");
        for (int i = 0; i < arquivos->topLevelItemCount(); ++i)
            if (arquivos->topLevelItem(i)->text(0).contains(nome))
                r << static_cast<EstadoArquivo>(arquivos->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        return r;
    }
    // The joint package of March, its cadastros alone: the run ends with its
    // success box and no line, and its cadastros file holds `marca` `n` times
    // (once for each history of the câmara staged).
    void conjuntoDeMarco(const char* marca, qsizetype n) {
        dialogs.clear();
        prepara(1, 3, 1, {0});
        gerar();
        EXPECT_TRUE(memo().isEmpty()) << qPrintable(memo());
        EXPECT_TRUE(dialogs.texts().contains(kSucessoReentrega)) << qPrintable(dialogs.texts().join(u'|'));
        const QByteArray conjunto =
            pasta().value(QStringLiteral("BALANCETE-CONJUNTO_2024_03_Março_Cadastros-Contabeis_A.XML"));
        EXPECT_EQ(conjunto.count(marca), n);
    }
};

// A month not delivered of the câmara's March (its January and February
// contas correntes delivered), its cadastros delivered first (their
// record, file and staging), then its data changed: new histories, every
// amount of the month doubled.
class MesNaoEntregue : public JanelaComPartes {
protected:
    void TearDown() override {
        if (recusado_) {
            exec(QStringLiteral("DROP TRIGGER T_TESTE_DESCRITOR"));
            exec(QStringLiteral("DROP EXCEPTION E_TESTE_DESCRITOR"));
        }
        executa(volta_);
        JanelaComPartes::TearDown();
    }
    // A trigger on DESCRITOR refuses the rows of `entidade`'s month `mm`
    // ("01"), until the test ends.
    void recusaODescritor(int entidade, const QString& mm) {
        exec(QStringLiteral("CREATE EXCEPTION E_TESTE_DESCRITOR 'Registro recusado pelo teste'"));
        exec(
            QStringLiteral("CREATE TRIGGER T_TESTE_DESCRITOR FOR DESCRITOR BEFORE INSERT AS BEGIN "
                           "IF (NEW.ENTIDADE_VOXA = %1 AND NEW.MES = '%2') THEN EXCEPTION E_TESTE_DESCRITOR; "
                           "END")
                .arg(entidade)
                .arg(mm));
        recusado_ = true;
    }
    // "Gerar" with the run held at the `vez`-th passage of `ponto`, there
    // "Cancelar" (its question answered Yes) or "Abandonar", and the wait
    // for the run's end.
    void geraInterrompido(const char* ponto, int vez, bool abandona) {
        voxa::test::RetencaoNoPonto retencao(ponto, nullptr, vez);
        retencao.arma();
        controle<QPushButton>("btngerar")->click();
        db::Execucao* run = janela()->execucao();
        ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }))
            << qPrintable(dialogs.texts().join(u'|') + memo());
        voxa::test::interrompeExecucao(run, abandona, &dialogs);
        retencao.solta();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(60000));
    }
    // A picture of the window as the run left it, and one of every row of
    // its file list (page after page), when asked for.
    void fotografa(const QString& nome) {
        const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
        if (fotos.isEmpty() || !QDir().mkpath(fotos)) return;
        janela()->grab().save(QDir(fotos).filePath(nome + QStringLiteral(".png")));
        auto* abas = controle<QTabWidget>("RzPageControl1");
        const int aba = abas->currentIndex();
        abas->setCurrentIndex(0);
        auto* lista = controle<QTreeWidget>("lstArqs");
        QScrollBar* barra = lista->verticalScrollBar();
        const int posicao = barra->value();
        QList<QPixmap> paginas;
        for (barra->setValue(0);; barra->setValue(barra->value() + barra->pageStep())) {
            paginas << lista->grab();
            if (barra->value() >= barra->maximum()) break;
        }
        barra->setValue(posicao);
        abas->setCurrentIndex(aba);
        QImage todas(lista->width(), lista->height() * static_cast<int>(paginas.size()),
                     QImage::Format_RGB32);
        todas.fill(Qt::white);
        QPainter pintor(&todas);
        for (qsizetype i = 0; i < paginas.size(); ++i)
            pintor.drawPixmap(0, static_cast<int>(i) * lista->height(), paginas[i]);
        pintor.end();
        todas.save(QDir(fotos).filePath(nome + QStringLiteral("_arquivos.png")));
    }
    void entrega(int mes, const QList<int>& itens, int entidade = 2) {
        dialogs.clear();
        prepara(0, mes, entidade, itens);
        gerar();
        ASSERT_TRUE(dialogs.texts().contains(kSucessoReentrega))
            << qPrintable(dialogs.texts().join(u'|') + memo());
    }
    // "Criar xml parcialmente" with only "Parte 1" ticked; the same command
    // again goes back to the whole file.
    void soParte1() {
        janela()->findChild<QAction*>(QStringLiteral("Criarxmlparcialmente1"))->trigger();
        for (int p = 2; p <= 7; ++p)
            controle<QCheckBox>(QStringLiteral("Check%1").arg(p).toLatin1().constData())->setChecked(false);
    }
    void arquivoInteiro() {
        janela()->findChild<QAction*>(QStringLiteral("Criarxmlparcialmente1"))->trigger();
    }
    // The memo line of a file that a run left out for want of the month's record.
    static QString naoGravado(const QString& arquivo) {
        return QStringLiteral("O arquivo \"%1\" não foi gravado").arg(arquivo);
    }
    QString ultimaCaixa() const { return dialogs.texts().value(dialogs.texts().size() - 1); }
    void cadastrosEntregues(const QList<int>& itens = {0}) {
        abre();
        for (int mes : {1, 2}) {
            entrega(mes, {2});
            if (HasFatalFailure()) return;
        }
        executa({kHistoricos.arg(QStringLiteral("Historico de marco da camara "))});
        entrega(3, itens);
        if (HasFatalFailure()) return;
        cadastros_ = estagio(estagioCadastros(QStringLiteral("03")), 2);
        ASSERT_GT(linhas(cadastros_), 0);
        pastaCadastros_ = arquivosCadastros();
        pastaEntregue_ = pasta();
        ASSERT_EQ(pastaCadastros_.size(), 1);
        // The commitments of the month doubled with their entries, so the
        // check of the commitments against the diário still agrees.
        executa({kHistoricos.arg(QStringLiteral("Historico novo de marco da camara ")), kDobraMarco,
                 kEmpenhosMarco.arg(QStringLiteral("* 2"))});
        volta_ << kVoltaMarco << kEmpenhosMarco.arg(QStringLiteral("/ 2"));
        correntesAntes_ = estagio(kCorrentes, 2);
    }
    QMap<QString, QByteArray> arquivosCadastros() const {
        QMap<QString, QByteArray> r;
        const QMap<QString, QByteArray> todos = pasta();
        for (auto it = todos.cbegin(); it != todos.cend(); ++it)
            if (it.key().contains(QLatin1String("Cadastros-Contabeis"))) r.insert(it.key(), it.value());
        return r;
    }
    // The cadastros as first delivered: record, file and staging.
    void cadastrosComoEntregues() {
        EXPECT_EQ(entregues(2, 3, QStringLiteral("CADASTRO")), 1);
        EXPECT_EQ(arquivosCadastros(), pastaCadastros_);
        const QMap<QString, QStringList> agora = estagio(estagioCadastros(QStringLiteral("03")), 2);
        for (auto it = cadastros_.cbegin(); it != cadastros_.cend(); ++it)
            EXPECT_EQ(texto(agora.value(it.key())), texto(it.value())) << qPrintable(it.key());
    }
    // The month of type `numero` is recorded as the generation staged it:
    // its rows and last code.
    bool mesGerado(int numero) {
        const QString tabela = tipoContaCorrente(numero)->tabelaTexto();
        const QString doMes =
            QStringLiteral(" FROM %1 T WHERE T.ENTIDADE_VOXA = 2 AND T.EXERC = '2024' AND T.MES = '03'")
                .arg(tabela);
        return scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM VOXA_CCR_MES_GERADO G WHERE G.TABELA = ? AND "
                          "G.ENTIDADE_VOXA = 2 AND G.EXERC = '2024' AND G.MES = '03' AND G.LINHAS = "
                          "(SELECT COUNT(*)%1) AND G.ULTIMO IS NOT DISTINCT FROM (SELECT MAX(T.CODIGO)%1)")
                          .arg(doMes),
                      {tabela})
                   .toInt() == 1;
    }

    const std::vector<Estagio> kCorrentes = estagioContasCorrentes(QStringLiteral("03"));
    const QString kEmpenhosMarco = QStringLiteral(
        "UPDATE DESPES SET VADEM = VADEM %1 WHERE DATAE BETWEEN '2024-03-01' AND '2024-03-31' AND "
        "FICHA IN (SELECT FICHA FROM DESDIS WHERE EMPRESA = 2)");
    QStringList volta_;
    bool recusado_ = false;
    QMap<QString, QStringList> cadastros_, correntesAntes_;
    QMap<QString, QByteArray> pastaCadastros_, pastaEntregue_;
};

} // namespace voxa::monthly::test
