// Writing and loading the consortium's monthly files (see
// DemoCargaConsorcio.h).
#include "DemoCargaConsorcio.h"

#include "DemoEntidadeExterna.h"

#include "core/base/Dialogs.h"
#include "core/base/Money.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/db/Firebird.h"
#include "core/session/TDM.h"
#include "import/CargaImportacao.h"
#include "import/ConsultaImportacaoBanco.h"
#include "import/MapeamentoCorrelacao.h"
#include "import/MapeamentoTabela.h"
#include "import/PreparacaoImportacao.h"
#include "monthly/DmMensais.h"
#include "monthly/LogMensal.h"
#include "monthly/balancete/ContasContabeis.h"
#include "monthly/contascorrentes/ContasCorrentes.h"

#include <QDir>
#include <QTemporaryDir>

#include <mutex>

namespace voxa::demo {

namespace {

using importacao::EscolhaImportacao;
using importacao::TipoImportacao;
using E = DemoEntidadeExterna;

const char* const kMeses[14] = {"Janeiro",
                                "Fevereiro",
                                "Março",
                                "Abril",
                                "Maio",
                                "Junho",
                                "Julho",
                                "Agosto",
                                "Setembro",
                                "Outubro",
                                "Novembro",
                                "Dezembro",
                                "13º Encerramento Parcial",
                                "14º Encerramento Final"};

void executa(db::Connection& con, const QString& sql, const std::vector<db::Value>& p = {}) {
    db::Transaction tx(con);
    tx.execute(sql, p);
    tx.commit();
}

// The global data module of the step, put back however the step ends.
class ModuloDaEtapa {
public:
    explicit ModuloDaEtapa(const DemoLayout& l)
        : anterior_(DM)
        , tdm_(TDM::Opcoes{.pastaIni = l.root}) {}
    ~ModuloDaEtapa() { DM = anterior_; }
    TDM& abre() {
        if (tdm_.DataModuleCreate() != TDM::Inicio::Ok)
            throw DemoError(QStringLiteral("Não foi possível abrir o município de demonstração para carregar "
                                           "os arquivos do consórcio."));
        DM = &tdm_;
        return tdm_;
    }

private:
    TDM* anterior_;
    TDM tdm_;
};

// Writes the consortium's two isolated files of `mes` into the run's folder.
void geraMes(monthly::TdmMensais& dm, monthly::LogMensalMemoria& log, int mes) {
    dm.ENTIDADE = QString::number(E::kEmpresa);
    dm.CONJUNTO = false;
    dm.GERA_ISOLADO = dm.gravatabela = true;
    dm.ComboTipoIndex = 0;
    dm.ComboTipoText = QStringLiteral("BALANCETE-ISOLADO");
    dm.ComboMesIndex = mes - 1;
    dm.ComboMesText = QString::fromUtf8(kMeses[mes - 1]);
    dm.ckCadContabeisChecked = dm.ckConciBancariaChecked = dm.ckFundoInvestChecked = false;
    dm.ckcadfundoChecked = dm.ckmovfundoChecked = false;
    // In the closing months the contas correntes go in a run of their own.
    for (const bool correntes : {false, true}) {
        dm.ckContaContabilChecked = !correntes;
        dm.ckContaCorrenteChecked = correntes;
        log.memo.clear();
        dm.GerarXML();
        if (!log.memo.isEmpty())
            throw DemoError(QStringLiteral("Arquivos do consórcio de %1: %2")
                                .arg(dm.ComboMesText, log.memo.join(QLatin1Char(' '))));
    }
}

// Loads one file for the consortium as the import window loads it.
void carrega(TDM& tdm, const QString& caminho, TipoImportacao tipo, int mes, int ano, const QString& uf,
             const QString& iniAudesp) {
    EscolhaImportacao e;
    e.tipo = tipo;
    e.mes = mes;
    e.exercicio = ano;
    e.entidade = E::kEmpresa;
    const QString nome = QFileInfo(caminho).fileName();
    importacao::ArquivoPreparado arquivo;
    try {
        arquivo = importacao::preparaArquivo(caminho, e,
                                             importacao::ConfiguracaoImportacao::deAudespIni(iniAudesp));
    } catch (const importacao::FalhaImportacao& f) {
        throw DemoError(nome + QStringLiteral(": ") + f.mensagem());
    }
    if (!tdm.planoConnect())
        throw DemoError(
            QStringLiteral("Não foi possível abrir o banco do plano de contas para carregar %1").arg(nome));
    importacao::CorrelacaoDoTdm correlacao(tdm, uf, QString::number(ano));
    importacao::CargaImportacao carga(
        tdm.Conexao,
        [&](db::Transaction& t, const EscolhaImportacao&) {
            return std::make_unique<importacao::ConsultaImportacaoBanco>(t, tdm.plano, uf, ano - 1);
        },
        [&](db::Transaction& t, const EscolhaImportacao& escolha) {
            return std::make_unique<importacao::MapeamentoTabela>(t, escolha, correlacao);
        });
    const importacao::ResultadoCarga r = carga.carrega(arquivo, e);
    if (!r.gravada())
        throw DemoError(nome + QStringLiteral(": ") + r.mensagem + r.erros.join(QLatin1Char(' ')) +
                        r.erroDescritor);
}

} // namespace

void insertConsorcio(db::Transaction& tx, int year) {
    Linhas ins(tx);
    insertEntidadeExterna(ins, year);
}

void carregaArquivosConsorcio(const DemoLayout& l, const DemoOptions& o, const Progress& progress) {
    // The run writes into a folder of its own, so no file of the
    // municipality's output folder is touched; the INI files are written
    // again however the step ends.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw DemoError(
            QStringLiteral("Não foi possível criar uma pasta temporária para os arquivos do consórcio."));
    struct IniDeVolta {
        const DemoLayout& l;
        const DemoOptions& o;
        ~IniDeVolta() {
            try {
                writeIniFiles(l, o);
            } catch (const DemoError&) {
            }
        }
    } iniDeVolta{l, o};
    {
        IniFile audesp(l.audespIni);
        audesp.writeString(QString::fromUtf8(DemoFacts::kCnpj), AudespIni::dirKey(o.year),
                           pasta.path() + QLatin1Char('/'));
        if (!audesp.save())
            throw DemoError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(l.audespIni));
    }
    // The monthly run uses the process's data module and dialog service: one
    // demo at a time (a test process builds its demo templates at once).
    static std::mutex umPorVez;
    const std::lock_guard<std::mutex> vez(umPorVez);
    ScriptedDialogs silencio; // the run's messages go nowhere; its faults come back in the memo
    ModuloDaEtapa modulo(l);
    TDM& tdm = modulo.abre();
    const QString uf = QString::fromUtf8(DemoFacts::kState);
    const int empresa = E::kEmpresa;
    {
        // The consortium's books are kept elsewhere: for the run it has only
        // the closing entries of 31 December that the closing months ask for,
        // on accounts without conta corrente (partial: class 4 to class 3, as
        // the demo's own; final: between the control classes 7 and 8), taken
        // away after the run.
        db::Transaction tx(tdm.Conexao);
        const auto conta = [&](QLatin1String classe) {
            const QString c =
                tx.scalar(QStringLiteral(
                              "SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND ESPECIFIC IS NULL "
                              "AND %1 ORDER BY BALCO")
                              .arg(classe))
                    .toString();
            if (c.isEmpty())
                throw DemoError(
                    QStringLiteral("O plano de contas não tem as contas dos lançamentos do consórcio."));
            return c;
        };
        const QDate fim(o.year, 12, 31);
        const Money valor = Money::fromUnits(10);
        struct Encerramento {
            int ie;
            QString debito, credito;
        };
        const Encerramento encerramentos[] = {
            {33, conta(QLatin1String("BALCO STARTING WITH '4'")),
             conta(QLatin1String("BALCO STARTING WITH '3'"))},
            {34, conta(QLatin1String("BALCO STARTING WITH '7'")),
             conta(QLatin1String("BALCO STARTING WITH '8'"))},
        };
        db::Statement lanca(
            tx, QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, EVENTO, DEBIT, "
                               "CREDI, DISCRI) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Encerramento& e : encerramentos) {
            const QString evento = QStringLiteral("%1.01-01").arg(e.ie);
            const QString discri = QStringLiteral("Encerramento do exercício");
            lanca.bindAll({empresa, e.debito, e.ie, fim, evento, valor, Money(), discri});
            lanca.execute();
            lanca.bindAll({empresa, e.credito, e.ie, fim, evento, Money(), valor, discri});
            lanca.execute();
        }
        tx.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ? WHERE EMPRESA = ?"), {fim, empresa});
        tx.commit();
    }
    monthly::LogMensalMemoria log;
    monthly::TdmMensais dm;
    dm.tela = &log;
    dm.preparaExecucao();
    monthly::balancete::registraContasContabeis(dm.partes);
    monthly::contascorrentes::registraContasCorrentes(dm.partes);
    const QDir saida(pasta.path());
    for (int mes = 1; mes <= 14; ++mes) {
        const QString mesTexto = QString::fromUtf8(kMeses[mes - 1]);
        executa(tdm.Conexao, QStringLiteral("UPDATE TABEMPRESA SET GERA_AUDESP = 'S' WHERE EMPRESA = ?"),
                {empresa});
        geraMes(dm, log, mes);
        // An entity the system does not generate is loaded.
        executa(tdm.Conexao, QStringLiteral("UPDATE TABEMPRESA SET GERA_AUDESP = 'N' WHERE EMPRESA = ?"),
                {empresa});
        const QStringList arquivos = saida.entryList(QDir::Files);
        int carregados = 0;
        for (const QString& a : arquivos) {
            const bool correntes = a.contains(QLatin1String("CONTAS-CORRENTES"));
            if (!correntes && !a.contains(QLatin1String("CONTA-CONTABIL"))) continue;
            carrega(tdm, saida.filePath(a),
                    correntes ? TipoImportacao::ContasCorrentes : TipoImportacao::ContasContabeis, mes,
                    o.year, uf, l.audespIni);
            ++carregados;
        }
        for (const QString& a : arquivos)
            QFile::remove(saida.filePath(a));
        if (carregados != 2)
            throw DemoError(QStringLiteral("Arquivos do consórcio de %1 não foram gerados: %2")
                                .arg(mesTexto, silencio.texts().join(QLatin1Char(' '))));
        if (progress)
            progress(QStringLiteral("Consórcio: arquivos de %1 gerados e carregados").arg(mesTexto));
    }
    // The run's traces: the consortium's closing entries, the locks and the
    // log rows of its saves.
    db::Transaction tx(tdm.Conexao);
    tx.execute(QStringLiteral("DELETE FROM CONDIA_TCE WHERE UG = ?"), {empresa});
    tx.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL, TRAVA = NULL WHERE EMPRESA = ?"),
               {empresa});
    tx.execute(QStringLiteral("DELETE FROM PCASP_LOG WHERE TIPO_LANC STARTING WITH 'XML'"));
    tx.commit();
}

} // namespace voxa::demo
