// TdmMensais: the run fields, the parts' registration points, the generation
// log services, the dialogs, the INI look-up, the balancete calculation and
// the cancel flag.
#include "monthly/DmMensais.h"

#include "monthly/Interno.h"

#include "core/config/AppError.h"
#include "core/config/IniFile.h"
#include "core/config/Paths.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"

#include <QFileInfo>
#include <utility>

namespace voxa::monthly {

TdmMensais::TdmMensais() = default;
TdmMensais::~TdmMensais() = default;

QString TdmMensais::MM() const {
    return QStringLiteral("%1").arg(mes(), 2, 10, QLatin1Char('0'));
}

db::Connection& TdmMensais::conexao() {
    if (Conexao()) return *Conexao();
    if (DM) return DM->Conexao;
    throw AppError(QStringLiteral("Conexão com o banco de dados não disponível"));
}

ILogMensal& TdmMensais::log() {
    return tela ? *tela : logPadrao_;
}

// ---- Parts ---------------------------------------------------------------

void TdmMensais::parteIndisponivel(const QString& nome) {
    alteraLabel(nome);
    Insere(QStringLiteral("Geração ainda não disponível neste módulo"));
    alteraStatusXML(EstadoArquivo::DadosIncorretos);
    adicionaLinhaMemo(QStringLiteral("ERRO: A geração de ") + nome +
                      QStringLiteral(" ainda não está disponível neste módulo."));
}

// ---- Log services -----------------------------------------------------------

void TdmMensais::alteraLabel(const QString& Texto) {
    label_ = Texto;
    log().alteraLabel(Texto);
}

void TdmMensais::alteraStatusXML(int Status) {
    if (i < 0 || Status < 0 || Status > 3) return;
    relato_->estado(i, static_cast<EstadoArquivo>(Status));
    log().alteraStatus(i, static_cast<EstadoArquivo>(Status));
}

void TdmMensais::Insere(const QString& Descricao) {
    LinhaArquivo linha;
    linha.nome = label_;
    linha.regs = QString::number(progressoTot_);
    linha.descricao = Descricao;
    linha.estado = EstadoArquivo::Preenchendo;
    i = log().insereLinha(linha);
    relato_->linha(i, entrega_ ? entrega_->tipoEmExecucao : QString());
    progressoPos_ = 0;
    log().progresso(Barra::Progresso, progressoPos_, progressoTot_);
    log().processaEventos();
    ++progtotalPos_;
    log().progresso(Barra::Progtotal, progtotalPos_, progtotalTot_);
}

bool TdmMensais::sql(const QString& NODE, const QString& S, const std::vector<db::Value>& parametros) {
    DataSet* qr = cds.QRGERAL ? cds.QRGERAL : (DM ? &DM->QrGeral : nullptr);
    try {
        if (!qr) throw AppError(QStringLiteral("Conexão com o banco de dados não disponível"));
        qr->close();
        qr->setCommandText(S);
        log().processaEventos();
        qr->open(conexao(), parametros);
        progressoTot_ = qr->rowCount();
        Insere(NODE);
        alteraStatusXML(EstadoArquivo::Preenchendo);
        return true;
    } catch (const std::exception& e) {
        if (qr) qr->close();
        // A statement the run's cancel stopped: the cancel is the run's one message.
        if (CANCELA()) return false;
        const QString msg = mensagemDe(e);
        alteraStatusXML(EstadoArquivo::DadosIncorretos);
        adicionaLinhaMemo(QStringLiteral("ERRO: ") + msg);
        MsgDialog(msg, QStringLiteral("Atenção"), mb::ICONWARNING);
        return false;
    }
}

void TdmMensais::atualizaProgressBar(Barra Bar, int Posicao, int Total, bool Incrementa, bool Completa) {
    int& pos = Bar == Barra::Progresso ? progressoPos_ : progtotalPos_;
    int& tot = Bar == Barra::Progresso ? progressoTot_ : progtotalTot_;
    if (Incrementa) {
        ++pos;
    } else if (Completa) {
        pos = tot;
    } else {
        if (Total != -1) tot = Total;
        if (Posicao != -1) pos = Posicao;
    }
    log().progresso(Bar, pos, tot);
}

void TdmMensais::incrementaProgressBar(Barra Bar, int Qtd) {
    int& tot = Bar == Barra::Progresso ? progressoTot_ : progtotalTot_;
    tot += Qtd;
    log().progresso(Bar, posicao(Bar), tot);
}

void TdmMensais::decrementaProgressBar(Barra Bar, int Qtd) {
    incrementaProgressBar(Bar, -Qtd);
}

int TdmMensais::posicao(Barra Bar) const {
    return Bar == Barra::Progresso ? progressoPos_ : progtotalPos_;
}

int TdmMensais::total(Barra Bar) const {
    return Bar == Barra::Progresso ? progressoTot_ : progtotalTot_;
}

void TdmMensais::adicionaLinhaMemo(const QString& Texto) {
    if (memoRetido_) {
        *memoRetido_ << Texto;
        return;
    }
    memo_ << Texto;
    log().adicionaLinhaMemo(Texto);
}

QStringList* TdmMensais::retemMemo(QStringList* destino) {
    return std::exchange(memoRetido_, destino);
}

bool TdmMensais::MemoVazio() const {
    for (const QString& l : memo_)
        if (!l.isEmpty()) return false;
    return true;
}

void TdmMensais::ControlaAba(int TabIndex) {
    log().controlaAba(TabIndex == 1 ? Aba::Erros : Aba::Arquivos);
}

void TdmMensais::limpaTela() {
    memo_.clear();
    i = -1;
    log().limpaTela();
}

bool TdmMensais::verificaCheckBox(int parte) const {
    return tela ? tela->parteMarcada(parte) : logPadrao_.parteMarcada(parte);
}

void TdmMensais::TimerAtivo(bool Ativa) {
    log().timerAtivo(Ativa);
}

void TdmMensais::mostraBotaoGerar(bool Mostrar) {
    if (Mostrar) BtnGerarTag = 0;
    log().mostraBotaoGerar(Mostrar);
}

// ---- Dialogs ------------------------------------------------------------------

void TdmMensais::MsgDialog(const QString& Msg, const QString& Titulo, int Tipo) {
    // A cancelled run ends with its one box (encerra): until its
    // delivery record begins, a box a step would show of what the cancel
    // made of its work (a statement stopped, a call the data layer refused
    // after it) is not shown.
    if (CANCELA() && !registroIniciado_) return;
    caixa(Msg, Titulo, Tipo);
}

void TdmMensais::contaAcertos() {
    relato_->contaAcertos([this](const QString& texto) {
        return log().dialogo(avisoAoUsuario(QStringLiteral("Atenção"), texto)) == DialogAnswer::Ok;
    });
}

void TdmMensais::caixa(const QString& Msg, const QString& Titulo, int Tipo) {
    // After a lost connection every part would only report the same loss;
    // the run's end says it once.
    if (conexaoPerdida()) return;
    mostraCaixa(Msg, Titulo, Tipo);
}

void TdmMensais::mostraCaixa(const QString& Msg, const QString& Titulo, int Tipo) {
    DialogRequest r;
    r.title = Titulo;
    r.text = Msg;
    r.buttons = DialogButtons::Ok;
    r.defaultAnswer = DialogAnswer::Ok;
    if (Titulo.isEmpty()) {
        r.kind = DialogKind::Plain;
    } else {
        switch (Tipo & 0xF0) {
        case mb::ICONERROR:
            r.kind = DialogKind::Error;
            break;
        case mb::ICONWARNING:
            r.kind = DialogKind::Warning;
            break;
        case mb::ICONQUESTION:
            r.kind = DialogKind::Question;
            break;
        default:
            r.kind = DialogKind::Information;
            break;
        }
    }
    log().dialogo(r);
}

int TdmMensais::PerguntaDialog(const QString& Msg, const QString& Titulo, int Tipo) {
    if (conexaoPerdida()) return mb::IDNO;
    DialogRequest r;
    r.kind = (Tipo & 0xF0) == mb::ICONWARNING ? DialogKind::Warning : DialogKind::Question;
    r.title = Titulo;
    r.text = Msg;
    r.buttons = DialogButtons::YesNo;
    r.defaultAnswer = (Tipo & mb::DEFBUTTON2) ? DialogAnswer::No : DialogAnswer::Yes;
    return log().dialogo(r) == DialogAnswer::Yes ? mb::IDYES : mb::IDNO;
}

// ---- INI ------------------------------------------------------------------------

QString TdmMensais::CAMINHO(const QString& Secao, const QString& Chave) const {
    const QString pasta = DM ? DM->pastaIni() : RETORNA_PASTA_INI(QStringLiteral("AUDESP.INI"));
    const QString arquivo = pasta + QStringLiteral("AUDESP.INI");
    if (!QFileInfo::exists(arquivo)) return {};
    return IniFile(arquivo).readString(Secao, Chave);
}

// ---- Trial balance -----------------------------------------------------------

bool TdmMensais::abreFormBalancete(int Mes, int Tipo, const QString& ENTIDADE_) {
    trialbalance::ResultadoBalancete r;
    if (partes.calculaBalancete) {
        r = partes.calculaBalancete(*this, Mes, Tipo, ENTIDADE_);
    } else if (parteComRegistro()) {
        // The month holds a delivery of the balancete: the calculation it
        // was delivered with stays until the new delivery commits.
        naEntrega([&](db::Transaction& tx) {
            r = trialbalance::BalanceteCalculo(conexao()).CALCULA_BALANCETE(Mes, Tipo,
                                                                            ENTIDADE_.trimmed().toInt(), tx);
        });
    } else {
        r = trialbalance::BalanceteCalculo(conexao()).CALCULA_BALANCETE(Mes, Tipo,
                                                                        ENTIDADE_.trimmed().toInt());
    }
    // Entries of UGs that are no entity were left out: each is an error line.
    for (const UgSemEntidade& u : r.foraDoEscopo)
        adicionaLinhaMemo(linhaUgSemEntidade(u));
    if (r.ok()) return true;
    // The warning was shown by the calculation; the memo keeps the run from
    // being recorded, since no balancete was written from stale rows.
    QString msg = r.mensagem.trimmed();
    if (msg.isEmpty()) msg = QStringLiteral("O balancete do mês não pôde ser calculado.");
    adicionaLinhaMemo(QStringLiteral("ERRO: ") + msg);
    return false;
}

bool TdmMensais::gravaLogPcasp(const QString& Ref, const QString& TipoLanc) {
    return DM && DM->GRAVA_LOG_PCASP(Ref, TipoLanc);
}

// ---- Cancel -----------------------------------------------------------------------

void TdmMensais::Cancelar() {
    if (emExecucao_) BtnGerarTag = 1;
}

bool TdmMensais::conexaoPerdida() const {
    return emExecucao_ && db::lostConnections() != perdasNoInicio_;
}

bool TdmMensais::CONTINUA() {
    // A cancel from the window was confirmed there, and the statement that
    // was running is gone already.
    if (conexaoPerdida() || db::ControleChamadas::trabalhoCancelado()) return false;
    if (BtnGerarTag != 1) return true;
    if (PerguntaDialog(QStringLiteral("Cancelar?"), QStringLiteral("Atenção"), mb::PERGUNTA) == mb::IDYES)
        return false;
    // The question waits for its turn behind the window's own "Cancelar?";
    // a Yes given there answered this one unseen, and the run stops.
    if (conexaoPerdida() || db::ControleChamadas::trabalhoCancelado()) return false;
    BtnGerarTag = 0;
    return true;
}

} // namespace voxa::monthly
