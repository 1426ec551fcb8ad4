// The demo-municipality fixture of the monthly tests.
#include "MonthlyFixture.h"

#include "ArquivoDaParte.h"

#include "DemoEntidadeExterna.h"
#include "DemoTemplate.h"
#include "core/config/IniFile.h"

#include <QDir>

namespace voxa::monthly::test {

namespace {

// Gives each monthly test its own copy of a demo municipality and a TdmMensais whose parts are
// lambdas that record their calls and set a file state. SetUp copies the demo, starts a TDM on it,
// points DM at that TDM and only then builds the TdmMensais; TearDown takes them down in reverse.
// A test picks month and parts with escolhe, then checks chamadas, the rows read through scalar
// and the last dialog. The SQL helpers use tdm's connection, so they work only between SetUp and
// TearDown.
const voxa::test::DemoTemplate kDemo({.year = 2024, .entries = 400});

} // namespace

void MonthlyFixture::SetUp()
{
    layout = kDemo.copyTo(dir.path());
    QDir().mkpath(layout.outputDir);
    tdm = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = layout.root});
    // A failed start returns from SetUp here with dm still empty. TearDown runs all the same, and
    // its resets accept empty pointers.
    ASSERT_EQ(tdm->DataModuleCreate(), TDM::Inicio::Ok) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    DM = tdm.get();
    // Forget the boxes of the start-up, so that ultimaMensagem sees only those of the test.
    dialogs.clear();
    dm = std::make_unique<TdmMensais>();
    dm->tela = &log;
    dm->preparaExecucao();

    // `arquivo`: the part writes a file (the import it opens writes none).
    auto parte = [this](const QString& nome, bool arquivo = true) {
        chamadas << nome;
        dm->alteraLabel(nome);
        dm->Insere(nome);
        // An error wins over semArquivo: the part ends as DadosIncorretos and saves no file. The
        // key is the full recorded name, arguments included.
        if (erroDaParte.contains(nome)) {
            dm->alteraStatusXML(EstadoArquivo::DadosIncorretos);
            dm->adicionaLinhaMemo(erroDaParte.value(nome));
        } else if (!arquivo || semArquivo.contains(nome) || salvaArquivoDaParte(*dm, nome)) {
            dm->alteraStatusXML(EstadoArquivo::Gerado);
        }
    };
    dm->partes.cadastros = [parte](const ContextoExecucao&, TdmMensais&, const QString& r) {
        parte(QStringLiteral("cadastros ") + r);
    };
    dm->partes.ContasContabeis = [parte](const ContextoExecucao&, TdmMensais&) { parte(QStringLiteral("ContasContabeis")); };
    dm->partes.contasCorrentes = [parte](const ContextoExecucao&, TdmMensais&) { parte(QStringLiteral("contasCorrentes")); };
    dm->partes.Conciliacao = [parte](const ContextoExecucao&, TdmMensais&, const QDate& d) {
        parte(QStringLiteral("Conciliacao ") + d.toString(QStringLiteral("dd.MM.yyyy")));
    };
    dm->partes.FundoInvestCad = [parte](const ContextoExecucao& c, TdmMensais&) {
        parte(QStringLiteral("FundoInvestCad ") + c.MM() + QLatin1Char(' ') + QString::number(c.exercicio));
    };
    dm->partes.FundoInvestMov = [parte](const ContextoExecucao& c, TdmMensais&) {
        parte(QStringLiteral("FundoInvestMov ") + c.MM());
    };
    dm->partes.carregaXmlAnterior = [parte](TdmMensais&) {
        parte(QStringLiteral("carregaXmlAnterior"), false);
    };
}

void MonthlyFixture::TearDown()
{
    // dm goes before the TDM it was built on, and DM is cleared before its target is freed.
    dm.reset();
    DM = nullptr;
    tdm.reset();
}

void MonthlyFixture::exec(const QString& sql, const std::vector<db::Value>& params)
{
    db::Transaction tx(tdm->Conexao);
    tx.execute(sql, params);
    tx.commit();
}

db::Value MonthlyFixture::scalar(const QString& sql, const std::vector<db::Value>& params)
{
    db::Transaction tx(tdm->Conexao);
    return tx.scalar(sql, params);
}

// The parentheses keep an OR inside `where` from escaping the entity exclusion. `where` is joined
// after arg(), so a %1 in a LIKE pattern stays untouched.
int MonthlyFixture::descritores(const QString& where, const std::vector<db::Value>& params)
{
    // The consortium's loaded files are the demo's own, not a run's.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA <> %1 AND (")
                          .arg(demo::DemoEntidadeExterna::kEmpresa) +
                      where + QLatin1Char(')'),
                  params)
        .toInt();
}

QDate MonthlyFixture::trava(int empresa)
{
    return scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa}).toDate();
}

void MonthlyFixture::iniAudesp(const QString& chave, const QString& valor)
{
    IniFile ini(layout.audespIni);
    ini.writeString(QString::fromUtf8(demo::DemoFacts::kCnpj), chave, valor);
    ASSERT_TRUE(ini.save());
}

void MonthlyFixture::escolhe(int mes, bool cadastros, bool balancete, bool corrente, bool concilia, bool fundos)
{
    dm->ENTIDADE = QStringLiteral("1");
    dm->CONJUNTO = false;
    dm->GERA_ISOLADO = dm->gravatabela = true;
    dm->ComboTipoIndex = 0;
    dm->ComboTipoText = QStringLiteral("BALANCETE-ISOLADO");
    // The combo counts from zero: month 3 is index 2, with the text "Mês 3".
    dm->ComboMesIndex = mes - 1;
    dm->ComboMesText = QStringLiteral("Mês %1").arg(mes);
    dm->ckCadContabeisChecked = cadastros;
    dm->ckContaContabilChecked = balancete;
    dm->ckContaCorrenteChecked = corrente;
    dm->ckConciBancariaChecked = concilia;
    dm->ckFundoInvestChecked = fundos;
    dm->ckcadfundoChecked = dm->ckmovfundoChecked = fundos;
}

QString MonthlyFixture::ultimaMensagem() const
{
    return dialogs.shown().empty() ? QString() : dialogs.shown().back().text;
}

} // namespace voxa::monthly::test
