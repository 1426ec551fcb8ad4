// The central data module: creation, connections and the settings row
// (see TDM.h). The services live in TDMServicos.cpp, the version check in
// VersionCheck.cpp.
#include "core/session/TDM.h"
#include "core/config/IniKeys.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/Sql.h"

#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/config/DatabaseTest.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/config/ServerLogin.h"
#include "core/db/FechaNoPrazo.h"
#include "core/db/ThreadDaJanela.h"
#include "core/errors/ExceptionHandler.h"
#include "core/errors/Exceptions.h"
#include "core/session/Globals.h"
#include "core/session/LayoutNames.h"
#include "core/writer/SalvaArquivoXml.h"
#include "core/writer/Sistema.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace voxa {

TDM* DM = nullptr;

namespace {

// The chart files the session attaches.
const QString kArquivoPcasp = QStringLiteral("TCE_PCASP.FDB");
const QString kArquivoTce = QStringLiteral("TCE.FDB");

const QString kTituloErroBase = QStringLiteral("Erro na Base de Dados");

// How long the data module's end waits for its attachments to close (a
// server that answers detaches them in a moment).
constexpr int kPrazoDoFechamentoMs = 5000;

// The exercise year of VOXA.INI [VOXA] "ano".
QString lerAno(const QString& pastaIni, const QString& padrao) {
    IniFile ini(pastaIni + QStringLiteral("VOXA.INI"));
    return ini.readString(QStringLiteral("VOXA"), QStringLiteral("ano"), padrao);
}

// The folder of VOXA.INI, ending with '/'.
QString pastaIniDe(const TDM::Opcoes& opcoes) {
    if (opcoes.pastaIni.isEmpty()) return RETORNA_PASTA_INI(QStringLiteral("VOXA.INI"));
    return opcoes.pastaIni.endsWith(QLatin1Char('/')) ? opcoes.pastaIni : opcoes.pastaIni + QLatin1Char('/');
}

DatabaseLogin loginDe(const TDM::Opcoes& opcoes, const QString& pastaIni, const QString& database, bool tce) {
    const DatabaseLogin embutido =
        tce ? DatabaseLogin{opcoes.usuarioTce, opcoes.senhaTce} : DatabaseLogin{opcoes.usuario, opcoes.senha};
    return loginParaBanco(database, embutido, tce ? LoginBanco::Tce : LoginBanco::Familia, pastaIni);
}

db::ConnectionParams parametrosDe(const TDM::Opcoes& opcoes, const QString& pastaIni, const QString& database,
                                  bool tce) {
    db::ConnectionParams p;
    p.database = database;
    const DatabaseLogin l = loginDe(opcoes, pastaIni, database, tce);
    p.user = l.user;
    p.password = l.password;
    p.charset = QStringLiteral("WIN1252");
    p.dialect = 3;
    return p;
}

} // namespace

TDM::TDM()
    : TDM(Opcoes{}) {}

TDM::TDM(Opcoes opcoes)
    : opcoes_(std::move(opcoes)) {
    QrCliente.setCommandText(dm::sql::kCliente);
    CdsCliente.setCommandText(dm::sql::kCliente);
    CdsConpla_Tce.setCommandText(dm::sql::kPlanoTce);
    CdsCatec.setCommandText(dm::sql::kCatec);
    CdsCatec.setUpdateTable(QStringLiteral("TABCATEC"),
                            {QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"),
                             QStringLiteral("MODALIDADE"), QStringLiteral("ELEMENTO"),
                             QStringLiteral("DESDOBRO")},
                            {QStringLiteral("CATEC")});
    CdsElemento.setCommandText(dm::sql::kElementos);
    CdsElemento.setUpdateTable(QStringLiteral("TABELEMENTO"), {QStringLiteral("ELEMENTO")});
    CdsEnt.setCommandText(dm::sql::kEntidade);
    CdsEnt.setUpdateTable(QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")});
}

TDM::~TDM() {
    if (DM == this) DM = nullptr;
    setRecentFilesHook({});
    setReconnectHandler({});
    // The attachments still open are detached on a thread of their own: the
    // data module's end (on the window's thread) makes no database call and
    // never waits for a server that does not answer longer than the bound;
    // what that server holds is left to that thread and to the process's
    // end.
    fechaConexoes(QDeadlineTimer(kPrazoDoFechamentoMs));
}

bool TDM::fechaConexoes(QDeadlineTimer prazo) {
    return db::fechaNoPrazo({&Conexao, &ConexaoAnt, &ConexaoPCASP, &plano, &ConexaoTCEFDB}, prazo);
}

const QString& TDM::pastaIni() const {
    if (pastaIniResolvida_.isEmpty()) pastaIniResolvida_ = pastaIniDe(opcoes_);
    return pastaIniResolvida_;
}

DatabaseLogin TDM::login(const QString& database, bool tce) const {
    return loginDe(opcoes_, pastaIni(), database, tce);
}

db::ConnectionParams TDM::parametros(const QString& database, bool tce) const {
    return parametrosDe(opcoes_, pastaIni(), database, tce);
}

void TDM::fatal(const QString& texto) {
    showMessage(kTituloErroBase, texto, DialogKind::Error);
    finalizar_ = true;
}

TDM::Inicio TDM::DataModuleCreate() {
    // 1. The module's own handler, until the INI folder is known; then the
    //    application's handler (the one in force for the whole run).
    setExceptionHook([](std::exception_ptr e) { AppException(e); });

    // 2. Number format: fixed rules in NumberFormat.h, no process-wide change.
    // 3. Account-code figures from the mask: its digit characters minus one,
    //    its dots plus one.
    int digitos = 0;
    for (QChar c : MASCARA_CONTA)
        if (c.isDigit()) ++digitos;
    DIGITOS_CONTA = digitos - 1;
    NIVEIS_CONTA = static_cast<int>(MASCARA_CONTA.count(QLatin1Char('.'))) + 1;

    // The targets opened ahead were worked out from the same INI files,
    // which may be copied to the user's folder on the way: not twice at once.
    if (opcoes_.antecipada) opcoes_.antecipada->aguardarAlvos();
    // A folder given by the caller is the folder every path service reads.
    if (!opcoes_.pastaIni.isEmpty()) setApplicationFolder(pastaIni());
    (void)pastaIni();
    INSTALA_TRATADOR_EXCECAO();

    // 4. The settings row; connecting names the main database.
    if (!ConexaoConnect()) return Inicio::BaseNaoEncontrada;
    abrirCliente();

    // 5. The PCASP database, attached once for the session (missing file:
    //    fatal message), and the PCASP engine on it for the settings row's
    //    state and exercise; its errors raise to the caller.
    if (opcoes_.criarPcasp && !ConexaoPCASPConnect()) return Inicio::PlanoNaoEncontrado;
    if (opcoes_.criaMotorPcasp) opcoes_.criaMotorPcasp(*this);

    // The XML writer records every save in the recent-files list; the error
    // handler reopens the main connection after a connection failure.
    setRecentFilesHook([this](const QString& caminho) { XML_RECENTES(caminho); });
    setReconnectHandler([this]() { reconectar(); });

    // 6. The files of this machine's runs killed after their record
    //    committed are put in place, its leftovers of runs killed before are
    //    removed (ArquivosPendentes.h).
    completaArquivosPendentes();
    return Inicio::Ok;
}

void TDM::completaArquivosPendentes() {
    try {
        const QString ini = QDir(pastaIni()).filePath(AudespIni::kFileName);
        QStringList pastas;
        if (QFileInfo::exists(ini))
            pastas << IniFile(ini).readString(cliente(QStringLiteral("CGC")),
                                              AudespIni::dirKey(cliente(QStringLiteral("MEXER")).trimmed()));
        const Acerto acerto = completaPendentes(Conexao, pastas);
        avisosDoAcerto_ = acerto.avisos;
        notasDoAcerto_ = acerto.notas;
    } catch (const std::exception& e) {
        // The start goes on; the next run settles them.
        std::fprintf(stderr, "voxa: pending files not settled: %s\n", e.what());
    }
}

QStringList TDM::tomaAvisosDoAcerto() {
    return std::exchange(avisosDoAcerto_, {});
}

void TDM::avisosDoAcertoDitos() {
    avisosDitos(std::exchange(notasDoAcerto_, {}));
}

AnexacaoAntecipada::Alvo TDM::alvoPrincipal(const Opcoes& opcoes, const QString& pastaIni) {
    const QString arquivo = QStringLiteral("VOXA") + lerAno(pastaIni, QString()) + QStringLiteral(".FDB");
    const QString caminho = CAMINHO_POR_CODIGO(QStringLiteral("B")) + arquivo;
    // The settings row and the script level come first.
    return {arquivo,
            QStringLiteral("D"),
            parametrosDe(opcoes, pastaIni, caminho, false),
            {dm::sql::kCliente, dm::sql::kScriptVersao}};
}

AnexacaoAntecipada::Alvo TDM::alvoPlano(const Opcoes& opcoes, const QString& pastaIni,
                                        const QString& arquivo) {
    const QString caminho = CAMINHO_POR_CODIGO(QStringLiteral("TB")) + arquivo;
    AnexacaoAntecipada::Alvo alvo{
        arquivo, QStringLiteral("TD"), parametrosDe(opcoes, pastaIni, caminho, arquivo == kArquivoTce), {}};
    // The version check reads the PCASP database's version first.
    if (arquivo == kArquivoPcasp) alvo.primeirasConsultas = {dm::sql::kVersaoPcasp};
    return alvo;
}

std::vector<AnexacaoAntecipada::Alvo> TDM::alvosIniciais(const Opcoes& opcoes) {
    const QString pasta = pastaIniDe(opcoes);
    std::vector<AnexacaoAntecipada::Alvo> alvos{alvoPrincipal(opcoes, pasta)};
    if (opcoes.criarPcasp) alvos.push_back(alvoPlano(opcoes, pasta, kArquivoPcasp));
    return alvos;
}

TesteBanco TDM::anexar(db::Connection& con, const AnexacaoAntecipada::Alvo& alvo) {
    if (opcoes_.antecipada)
        if (std::optional<TesteBanco> t = opcoes_.antecipada->tomar(alvo, con)) return *t;
    return abreBanco(con, alvo.arquivo, alvo.codigo, alvo.params);
}

bool TDM::ConexaoConnect() {
    // Before connecting: the INI year and the database name. The connection
    // opened here is the session's one attachment of the main database.
    ANO_EXERCICIO = lerAno(pastaIni(), QString());
    Conexao.close();
    if (const TesteBanco t = anexar(Conexao, alvoPrincipal(opcoes_, pastaIni())); !t.ok) {
        // The text users know, then where and why.
        fatal(QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.") +
              QStringLiteral("\r\r") + t.descricao());
        return false;
    }
    aplicarNomesLayout(ANO_EXERCICIO);
    return true;
}

bool TDM::ConexaoAntConnect() {
    IniFile ini(pastaIni() + QStringLiteral("VOXA.INI"));
    const int ano = ini.readInteger(QStringLiteral("VOXA"), QStringLiteral("ano"), 0);
    // Without a year the previous exercise would be "-1": refuse instead.
    if (ano <= 0)
        throw AppError(QStringLiteral("Ano do exercício não informado em VOXA.INI (chave \"Ano\")."));
    if (ConexaoAnt.isOpen()) return true;
    ConexaoAnt.open(parametros(CAMINHO_POR_CODIGO(QStringLiteral("BA")) + QStringLiteral("VOXA") +
                               QString::number(ano - 1) + QStringLiteral(".FDB")));
    return true;
}

bool TDM::conectarPlano(db::Connection& con, const QString& anoPadrao, const QString& arquivo) {
    if (con.isOpen()) return true;
    ANO_EXERCICIO = lerAno(pastaIni(), anoPadrao);
    if (const TesteBanco t = anexar(con, alvoPlano(opcoes_, pastaIni(), arquivo)); !t.ok) {
        fatal(QStringLiteral("Base de Dados com o plano de contas AUDESP não encontrada ") + arquivo +
              QStringLiteral("!!! O Sistema será finalizado.") + QStringLiteral("\r\r") + t.descricao());
        return false;
    }
    return true;
}

bool TDM::ConexaoPCASPConnect() {
    return conectarPlano(ConexaoPCASP, QStringLiteral("2014"), kArquivoPcasp);
}

bool TDM::planoConnect() {
    return conectarPlano(plano, QStringLiteral("2007"), kArquivoPcasp);
}

bool TDM::ConexaoTCEFDBConnect() {
    return conectarPlano(ConexaoTCEFDB, QStringLiteral("2007"), kArquivoTce);
}

void TDM::reconectar() {
    // The window's thread never waits for the database: there the
    // attachment is only marked, and the next run reopens it on its worker
    // (AnexacaoDaExecucao::reabreDescartadas); the windows' reads use
    // attachments of their own. A run may have lent its own attachment to
    // the connection meanwhile: the mark touches nothing of the run's work
    // and goes with its attachment at its end.
    if (db::ThreadDaJanela::eDaJanela()) {
        Conexao.markDropped();
        return;
    }
    // Every unit of work owns its transaction and has rolled it back by the
    // time the error handler runs; a connection with work still open is
    // left alone rather than pulled from under it.
    if (Conexao.activeTransactions() > 0) return;
    Conexao.close();
    if (ConexaoConnect()) abrirCliente();
}

bool TDM::reconectaSeAlcancavel() noexcept {
    try {
        if (Conexao.activeTransactions() > 0) return false;
        // A database that does not answer would make the reopening end the
        // program with its fatal message: look first.
        {
            db::Connection teste;
            teste.open(Conexao.params());
        }
        reconectar();
        return Conexao.isOpen();
    } catch (...) {
        return false;
    }
}

void TDM::abrirCliente() {
    QrCliente.open(Conexao);
    if (CdsCliente.active()) CdsCliente.open(Conexao);
}

QString TDM::cliente(const QString& coluna) const {
    if (!QrCliente.active() || QrCliente.isEmpty() || QrCliente.columnIndex(coluna) < 0) return {};
    return QrCliente.value(0, coluna).toString().trimmed();
}

QString TDM::pastaArquivosXml() const {
    const QString arquivo = pastaIni() + QStringLiteral("AUDESP.INI");
    if (!QFileInfo::exists(arquivo)) return {};
    const QString pasta =
        IniFile(arquivo).readString(cliente(QStringLiteral("CGC")), AudespIni::dirKey(ANO_EXERCICIO));
    return pasta.trimmed().isEmpty() ? QString() : toLocalPath(pasta);
}

QString TDM::CaptionForm() {
    return VERSAO_EXE(QStringLiteral("Audesp"));
}

bool TDM::diretorio(const QString& diret, bool cria) {
    return VERIFICA_DIRETORIO(diret, cria);
}

QString TDM::getVOXA_Empresa() const {
    return SESSAO_EMPRESA;
}

QString TDM::getVOXA_Usuario() const {
    return SESSAO_LOGIN;
}

QString TDM::getVOXA_Codigo() const {
    return SESSAO_CODIGO;
}

} // namespace voxa
