/*
 * Dialog that edits the three report signatures of one entity at a time. Database work goes
 * through naBase, whose jobs receive copies of what they need and leave widgets and members to the
 * calling side. The first show runs FormShow, which loads the entities; recarrega then refreshes
 * pacote_, and CARREGA_ASSINATURAS fills the fields from it for the code in VarCodEMP_.
 * BtnConfirmaClick stores the fields as one record and takes over the packet read back. A
 * ReleituraDaJanela object follows whether the shown data is current, and saving asks it first.
 */
#include "trialbalance/assinaturas/FDefineAssina.h"

#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/TDM.h"
#include "core/writer/Texto.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/ReleituraDaJanela.h"
#include "gui/TamanhoDaJanela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace voxa::trialbalance::assinaturas {

namespace {

const char* const kTitulos[3] = {"Assinatura da Esquerda", "Assinatura do Centro", "Assinatura da Direita"};
// Endings of the widgets' object names, in the same order as the titles and as Posicao.
const char* const kSufixos[3] = {"ESQ", "CEN", "DIR"};

// The known error types supply their own text; any other exception falls back on what(), decoded
// as local 8-bit text.
QString mensagemDe(const std::exception& e) {
    if (const auto* f = dynamic_cast<const db::FbError*>(&e)) return f->message();
    if (const auto* a = dynamic_cast<const AppError*>(&e)) return a->message();
    if (const auto* d = dynamic_cast<const DataPacketError*>(&e)) return d->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// An empty `arquivo` selects the standard path. The constructor builds the widgets and reads
// nothing itself; loading waits for the first show.
TFDefineAssina::TFDefineAssina(db::Connection& con, QWidget* parent, QString arquivo)
    : QDialog(parent)
    , con_(con)
    , leituras_(new db::Execucao(this))
    , arquivo_(arquivo.isEmpty() ? arquivoAssinaturas() : std::move(arquivo)) {
    // The signatures read again before the next "Confirmar" once one was
    // left uncertain, or a reading of them did not end well (the entities
    // too, when they were not read on opening).
    new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] {
        // Without the entity list the whole opening is repeated. Otherwise the packet alone is
        // read, with false so that this background repeat never offers to erase the signatures.
        if (!entidadesLidas_)
            FormShow();
        else if (recarrega(false))
            CARREGA_ASSINATURAS(std::nullopt);
    });
    setObjectName(QStringLiteral("FDefineAssina"));
    setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios"));
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Entidade:"), this));
    cboEmp_ = new QComboBox(this);
    cboEmp_->setObjectName(QStringLiteral("cboEmp"));
    linha->addWidget(cboEmp_, 1);
    v->addLayout(linha);
    auto* posicoes = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* g = new QGroupBox(QString::fromUtf8(kTitulos[i]), this);
        auto* f = new QFormLayout(g);
        // A reference into pos_, so the widgets created below are the ones the other methods reach
        // by position.
        Controles& c = pos_[i];
        c.check = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatorio"), g);
        c.check->setObjectName(QStringLiteral("Check") + QLatin1String(kSufixos[i]));
        c.check->setChecked(true);
        c.comboTipo = new QComboBox(g);
        c.comboTipo->setObjectName(QStringLiteral("ComboTipo") + QLatin1String(kSufixos[i]));
        // Filled straight from papeis(), which makes the combo index equal to the stored `tipo`.
        c.comboTipo->addItems(papeis());
        c.nome = new QLineEdit(g);
        c.nome->setObjectName(QStringLiteral("EdtNome") + QLatin1String(kSufixos[i]));
        c.cargo = new QLineEdit(g);
        c.cargo->setObjectName(QStringLiteral("EdtCargo") + QLatin1String(kSufixos[i]));
        c.cpf = new QLineEdit(g);
        c.cpf->setObjectName(QStringLiteral("EdtCpf") + QLatin1String(kSufixos[i]));
        f->addRow(c.check);
        f->addRow(QStringLiteral("Redefinir para:"), c.comboTipo);
        f->addRow(QStringLiteral("Nome:"), c.nome);
        f->addRow(QStringLiteral("Cargo:"), c.cargo);
        f->addRow(QStringLiteral("CPF:"), c.cpf);
        posicoes->addWidget(g);
        // Fixed per turn and captured by value, because the handler runs long after the loop
        // counter is gone.
        const auto p = static_cast<Posicao>(i);
        // `activated` is emitted for a choice by the user and not for setCurrentIndex, so
        // CARREGA_ASSINATURAS can set the combo without starting a lookup that would overwrite the
        // stored texts.
        connect(c.comboTipo, &QComboBox::activated, this,
                [this, p](int) { PREENCHE_ASSINATURA(p, pos_[p].comboTipo->currentText()); });
    }
    v->addLayout(posicoes);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    confirma_ = new QPushButton(QStringLiteral("Confirmar"), this);
    fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(confirma_);
    botoes->addWidget(fechar_);
    v->addLayout(botoes);
    connect(cboEmp_, &QComboBox::activated, this, [this](int) { cboEmpChange(); });
    // The result is dropped and the dialog stays open, so another entity can be edited after a
    // save.
    connect(confirma_, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFDefineAssina::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can receive further show events, and loading again would discard typed text. The
    // flag is set before the load so that a show event arriving during it does not start a second
    // one.
    if (!mostrada_) {
        mostrada_ = true;
        voxa::ui::exibeNoTamanho(*this, [this] { FormShow(); });
    }
}

// Hands over the parameters of con_ and not con_ itself; the job works on the connection it is
// given. An empty result means the job did not end well, which callers must keep apart from a job
// that found nothing.
template <class T>
std::optional<T> TFDefineAssina::naBase(std::function<T(db::Connection&)> f, db::TipoDeTrabalho tipo) {
    return voxa::ui::leNoTrabalhador<T>(*leituras_, this, con_.params(), std::move(f),
                                        voxa::ui::LeituraNoTrabalhador::texto(tipo));
}

namespace {

// The stored packet as read on the worker, or why it could not be read.
struct PacoteLido {
    std::optional<DataPacket> pacote;
    QString erro;
};

// Turns a failure into text inside the result, so that the job still ends normally and the window
// can decide what to ask.
PacoteLido lePacoteAssinaturas(db::Connection& con, const QString& arquivo) {
    PacoteLido l;
    try {
        l.pacote = carregaPacote(con, arquivo);
        // Nothing stored is not an error: an empty packet is stored and used.
        if (!l.pacote) {
            gravaPacoteVazio(con, arquivo);
            l.pacote = TDM::assinaturasVazias();
        }
    } catch (const db::FbError& e) {
        // A cancel is passed on untouched, because it ends the run and is not a fault of the
        // packet.
        if (e.isCancelled()) throw;
        l.pacote.reset();
        l.erro = mensagemDe(e);
    } catch (const std::exception& e) {
        l.pacote.reset();
        l.erro = mensagemDe(e);
    }
    return l;
}

} // namespace

// True means pacote_ now matches the database. On false pacote_ keeps its earlier content, so
// callers must not refill the fields.
bool TFDefineAssina::recarrega(bool perguntaSeFalhar) {
    const std::optional<PacoteLido> lido =
        naBase<PacoteLido>([a = arquivo_](db::Connection& con) { return lePacoteAssinaturas(con, a); });
    // The job itself did not end well, so nothing is known about the packet and erasing it is not
    // offered.
    if (!lido) return false;
    if (lido->pacote) {
        pacote_ = *lido->pacote;
        return true;
    }
    if (!perguntaSeFalhar) return false;
    // Erasing drops the signatures of every entity, hence the explicit question with No as the
    // default answer.
    DialogRequest q{DialogKind::Question, QStringLiteral("Atenção"),
                    QStringLiteral("Ocorreu um problema ao tentar carregar as assinaturas!") +
                        QLatin1Char('\r') + QStringLiteral("Erro:") + lido->erro + QLatin1Char('\r') +
                        QStringLiteral("Deseja que o sistema apague as assinaturas atuais para corrigir o "
                                       "problema?"),
                    DialogButtons::YesNo, DialogAnswer::No};
    if (dialogs().show(q) != DialogAnswer::Yes) return false;
    if (!naBase<bool>(
            [a = arquivo_](db::Connection& con) {
                gravaPacoteVazio(con, a);
                db::Execucao::concluiTrabalho();
                return true;
            },
            db::TipoDeTrabalho::Escrita))
        return false;
    // Mirrors what was just stored, which saves another read.
    pacote_ = TDM::assinaturasVazias();
    showWarning(QStringLiteral("As assinaturas foram apagadas para tentar corrigir o problema! Informe "
                               "novamente as assinaturas!"));
    return true;
}

void TFDefineAssina::FormShow() {
    // Not read (its end has been told): the fields show no signatures the
    // database holds, and "Confirmar" reads them again instead of writing.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    const std::optional<QStringList> itens = naBase<QStringList>([](db::Connection& con) {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        QStringList l = itensEntidades(tx);
        tx.commit();
        return l;
    });
    cboEmp_->clear();
    // Remembered for the re-reading set up in the constructor, which repeats this whole method
    // while it is false.
    entidadesLidas_ = itens.has_value();
    if (itens) cboEmp_->addItems(*itens);
    if (cboEmp_->count() > 0) cboEmp_->setCurrentIndex(0);
    // Matches the first item, "0 - CONSOLIDADO", and also serves when the list is empty.
    VarCodEMP_ = QStringLiteral("0");
    if (itens && recarrega(true)) CARREGA_ASSINATURAS(std::nullopt);
}

void TFDefineAssina::cboEmpChange() {
    // Not read: the fields still show the entity chosen before.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    // The code changes before the read. If the read fails, the fields still belong to the previous
    // entity, and the emDia test in BtnConfirmaClick is what keeps them from being stored under
    // the new code.
    VarCodEMP_ = codigoDoItem(cboEmp_->currentText());
    if (recarrega(true)) CARREGA_ASSINATURAS(std::nullopt);
}

// Without `p` fills the three positions; with it just that one. Values come from pacote_ in
// memory, so unsaved edits in the positions concerned are replaced.
void TFDefineAssina::CARREGA_ASSINATURAS(std::optional<Posicao> p) {
    const std::optional<RegistroAssinatura> r = registroDe(pacote_, VarCodEMP_);
    for (int i = 0; i < 3; ++i) {
        if (p && *p != i) continue;
        Controles& c = pos_[i];
        // An entity without a record gets empty texts and, on the next line, a checked box.
        const PosicaoAssinatura s = r ? r->posicoes[static_cast<std::size_t>(i)] : PosicaoAssinatura{};
        c.check->setChecked(r ? s.faz : true);
        c.nome->setText(s.nome);
        c.cargo->setText(s.cargo);
        c.cpf->setText(s.cpf);
        // Left alone when a single position is refilled, since the user has just chosen the item
        // there. A stored index outside the list falls back to the empty role: with six items, 7
        // becomes 0.
        if (!p) c.comboTipo->setCurrentIndex(r && s.tipo >= 0 && s.tipo < c.comboTipo->count() ? s.tipo : 0);
    }
}

void TFDefineAssina::PREENCHE_ASSINATURA(Posicao p, const QString& papel) {
    // Choosing the empty role undoes a redefinition by bringing back the stored texts of that
    // position.
    if (EM_BRANCO(papel)) {
        CARREGA_ASSINATURAS(p);
        return;
    }
    // Two levels of optional: the outer is empty when the job did not end well, the inner when the
    // entity has no such role. The role's index is taken from papeis(), so "CONTADOR" is looked up
    // as 2.
    const std::optional<std::optional<PosicaoAssinatura>> lida = naBase<std::optional<PosicaoAssinatura>>(
        [codigo = VarCodEMP_, indice = static_cast<int>(papeis().indexOf(papel))](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            std::optional<PosicaoAssinatura> s = papelDaEntidade(tx, codigo, indice);
            tx.commit();
            return s;
        });
    // Not read (its end has been told): the position as it was.
    if (!lida) return;
    const std::optional<PosicaoAssinatura>& s = *lida;
    // No data for the role: the stored texts return, while the combo keeps the chosen item.
    if (!s) {
        CARREGA_ASSINATURAS(p);
        return;
    }
    // Changes the fields alone; nothing reaches the database until the user confirms, and the
    // check box keeps its state.
    pos_[p].nome->setText(s->nome);
    pos_[p].cargo->setText(s->cargo);
    pos_[p].cpf->setText(s->cpf);
}

// Answers true only once the signatures are stored.
bool TFDefineAssina::BtnConfirmaClick() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return false;
    // Gathered from the widgets before the job starts, because the job receives a copy and must
    // not touch them.
    RegistroAssinatura r;
    r.codEmpresa = VarCodEMP_;
    for (int i = 0; i < 3; ++i) {
        PosicaoAssinatura& s = r.posicoes[static_cast<std::size_t>(i)];
        s.faz = pos_[i].check->isChecked();
        s.nome = pos_[i].nome->text();
        s.cargo = pos_[i].cargo->text();
        s.cpf = pos_[i].cpf->text();
        s.tipo = pos_[i].comboTipo->currentIndex();
    }
    // Stored, then read again, on the window's worker.
    struct Gravacao {
        QString erro; // empty: stored
        PacoteLido relido;
    };
    const std::optional<Gravacao> g = naBase<Gravacao>(
        [a = arquivo_, r](db::Connection& con) {
            Gravacao feito;
            try {
                gravaRegistro(con, a, r);
            } catch (const db::FbError& e) {
                // A commit sent without an answer is the run's end, told by its
                // box: the database may hold the signatures.
                if (e.isCancelled() || e.confirmacaoIncerta()) throw;
                // An error told this way means the record was not stored, so the packet is not
                // read again and the fields keep what was typed.
                feito.erro = mensagemDe(e);
                return feito;
            } catch (const std::exception& e) {
                feito.erro = mensagemDe(e);
                return feito;
            }
            // Stored: the signatures stand, whatever cancel came while they
            // committed, and are read again for the window.
            db::Execucao::concluiTrabalho();
            feito.relido = lePacoteAssinaturas(con, a);
            return feito;
        },
        db::TipoDeTrabalho::Escrita);
    // No message here, as with the other jobs that did not end well.
    if (!g) return false;
    if (!g->erro.isEmpty()) {
        showError(QStringLiteral("Não foi possível salvar as assinaturas!") + QLatin1Char('\r') +
                  QStringLiteral("Erro:") + g->erro);
        return false;
    }
    // Stored; a packet that cannot be read again leaves what the window showed.
    if (g->relido.pacote) pacote_ = *g->relido.pacote;
    // Shown even when the re-reading failed, because the save itself stands.
    showMessage(QStringLiteral("Atenção"), kMsgSalvo);
    return true;
}

} // namespace voxa::trialbalance::assinaturas
