// The selection dialog: searches, marker clicks, unlocks, the licitação
// counter and the process-number completion. The widgets are laid out in
// FrmSelecaoLicitTela.cpp.
#include "procurement/selecao/ui/FrmSelecaoLicit.h"

#include "core/base/Dialogs.h"
#include "core/base/FormatoTela.h"
#include "core/db/Execucao.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/session/TDM.h"
#include "gui/AguardeExecucao.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/ReleituraDaJanela.h"
#include "gui/TamanhoDaJanela.h"
#include "procurement/selecao/SqlSelecao.h"
#include "procurement/selecao/ui/AbreSelecaoLicit.h"
#include "procurement/selecao/ui/CamposSelecao.h"
#include "procurement/selecao/ui/GradeSelecao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QWheelEvent>

namespace voxa::procurement::selecao::ui {

namespace {

bool leComprasDaLinhaDeComando() {
    const QStringList args = QCoreApplication::arguments();
    return args.size() > 3 && args.at(3) == QLatin1String("COMPRAS");
}

QString texto(const QComboBox* c) {
    return c ? c->currentText() : QString();
}

QString texto(const QLineEdit* e) {
    return e ? textoDoCampo(e) : QString();
}

} // namespace

void abreSelecaoLicit(QWidget* pai, db::Connection& con, int empresa, std::optional<bool> modoCompras) {
    TFrmSelecaoLicit janela(con, empresa, modoCompras.value_or(leComprasDaLinhaDeComando()), pai);
    janela.exec();
}

TFrmSelecaoLicit::TFrmSelecaoLicit(db::Connection& con, int empresa, bool modoCompras, QWidget* parent)
    : QDialog(parent)
    , _empresa(QString::number(empresa))
    , con_(con)
    , modoCompras_(modoCompras)
    , _dmSelecaoLicit(std::make_unique<TdmSelecaoLicit>())
    , execucao_(new db::Execucao(this))
    , leituras_(new db::Execucao(this)) {
    // The rows read again before the next action on them once a write of
    // them was left uncertain, or their reading after it did not end well.
    new voxa::ui::ReleituraDaJanela(this, {execucao_, leituras_}, [this] { releListas(); });
    montaTela();
}

TFrmSelecaoLicit::~TFrmSelecaoLicit() {
    // A reading still going is cancelled and waited for while the data
    // module it reads for still stands; its end shows nothing.
    QObject::disconnect(execucao_, nullptr, this, nullptr);
    delete execucao_;
    execucao_ = nullptr;
    // The grids' models read the data module's lists, which go with this
    // object's members before the dialog's own end hides the grids (and
    // their headers ask their models for their rows): the grids let go of
    // them here.
    for (Aba& a : abas_)
        if (a.grade) a.grade->setModel(nullptr);
}

void TFrmSelecaoLicit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!mostrada_) voxa::ui::exibeNoTamanho(*this, [this] { FormShow(); });
}

void TFrmSelecaoLicit::FormShow() {
    if (mostrada_) return;
    mostrada_ = true;
    TdmSelecaoLicit& dm = *_dmSelecaoLicit;
    dm.setConexao(&con_);
    dm._empresa = _empresa;
    setWindowTitle(TDM::CaptionForm());
    PageControl->setCurrentIndex(0);
    std::array<bool, kListas> visiveis{};
    for (std::size_t i = 0; i < kListas; ++i)
        visiveis[i] = PageControl->isTabVisible(PageControl->indexOf(pagina(static_cast<Lista>(i))));

    // The lists are read on a worker with its own attachment; the tabs
    // stay off until they are in, and the wait window shows the reading.
    auto leituras = std::make_shared<TdmSelecaoLicit::Leituras>();
    const TdmSelecaoLicit* leitor = _dmSelecaoLicit.get();
    emSegundoPlano(
        QStringLiteral("Lendo os registros da entidade..."),
        [leituras, leitor, visiveis](db::Connection& con) { *leituras = leitor->leListas(con, visiveis); },
        [this, leituras] {
            _dmSelecaoLicit->mostraListas(std::move(*leituras));
            listasLidas_ = true;
            atualizaContadorLicitacao();
        });
}

namespace {

// The key of a shown row of list `l`, as text.
QStringList chaveMostrada(const ListaRegistros& ls, Lista l, int linha) {
    QStringList chave;
    for (QLatin1String c : descricao(tipoDaLista(l)).chave)
        chave << ls.texto(linha, QString(c));
    return chave;
}

} // namespace

void TFrmSelecaoLicit::releListas() {
    std::array<bool, kListas> abertas{};
    // The record each grid stands on, to stand on it again: the next
    // unlock acts on the row the user chose, never on the first one.
    std::array<QStringList, kListas> atuais;
    for (std::size_t i = 0; i < kListas; ++i) {
        const auto l = static_cast<Lista>(i);
        const ListaRegistros& ls = _dmSelecaoLicit->lista(l);
        abertas[i] = ls.aberta();
        const QModelIndex atual = grade(l) ? grade(l)->currentIndex() : QModelIndex();
        if (abertas[i] && atual.isValid() && atual.row() < ls.linhas())
            atuais[i] = chaveMostrada(ls, l, atual.row());
    }
    const TdmSelecaoLicit* leitor = _dmSelecaoLicit.get();
    // Not read (its end has been told): the lists as they were, no longer
    // known.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    std::optional<TdmSelecaoLicit::Leituras> lidas = voxa::ui::leNoTrabalhador<TdmSelecaoLicit::Leituras>(
        *leituras_, this, con_.params(),
        [leitor, abertas](db::Connection& con) { return leitor->leListas(con, abertas); });
    if (!lidas) return;
    for (std::size_t i = 0; i < kListas; ++i) {
        if (!(*lidas)[i]) continue;
        const auto l = static_cast<Lista>(i);
        _dmSelecaoLicit->mostraReleitura(l, std::move(*(*lidas)[i]));
        const ListaRegistros& ls = _dmSelecaoLicit->lista(l);
        QTableView* g = grade(l);
        if (!g || atuais[i].isEmpty()) continue;
        g->setCurrentIndex({});
        for (int r = 0; r < ls.linhas(); ++r)
            if (chaveMostrada(ls, l, r) == atuais[i]) {
                g->setCurrentIndex(g->model()->index(r, 0));
                break;
            }
    }
    atualizaContadorLicitacao();
}

void TFrmSelecaoLicit::emSegundoPlano(const QString& texto, std::function<void(db::Connection&)> trabalho,
                                      std::function<void()> depois) {
    if (execucao_->emAndamento()) return;
    PageControl->setEnabled(false);
    QObject::disconnect(execucao_, &db::Execucao::terminou, this, nullptr);
    connect(execucao_, &db::Execucao::terminou, this, [this, depois = std::move(depois)] {
        // What the dialog records is a marker or an unlock: the write's box
        // tells an abandon at its commit.
        const bool avisado = voxa::ui::AguardeExecucao::avisaFimSemSucesso(
            *execucao_, voxa::ui::GravacaoDaExecucao::alteracao(*execucao_));
        if (!avisado && depois) depois();
        // The tabs stay off while the lists are not in; lists not read as
        // the dialog opened leave nothing to choose from: it closes.
        PageControl->setEnabled(listasLidas_);
        if (!listasLidas_) voxa::ui::fechaSemLeitura(*this);
    });
    const db::ConnectionParams parametros = con_.params();
    execucao_->inicia(naPropriaAnexacao(parametros, std::move(trabalho)));
    new voxa::ui::AguardeExecucao(execucao_, texto, this);
}

// ---- Searches ---------------------------------------------------------------

void TFrmSelecaoLicit::pesquisa(Lista l) {
    if (l == Lista::Licitacao) {
        pesquisaLicitacao();
        return;
    }
    TdmSelecaoLicit& dm = *_dmSelecaoLicit;
    const CamposAba& c = campos(l);
    const bool so = naoEnviados(l)->isChecked();
    switch (l) {
    case Lista::Ajuste:
        dm.pesquisa_ajuste(so, texto(c.instrumento), texto(c.licitacao), texto(c.numInstrumento));
        break;
    case Lista::Empenho:
        dm.pesquisa_empenho(so, texto(c.contrato), texto(c.licitacao));
        break;
    case Lista::Aditivo:
        dm.pesquisa_aditivo(so, texto(c.contrato), texto(c.licitacao), texto(c.termo));
        break;
    case Lista::RegistroObra:
        dm.pesquisa_obra(so, texto(c.instrumento), texto(c.licitacao), texto(c.numInstrumento));
        break;
    case Lista::Execucao:
        dm.pesquisa_exec(so, texto(c.instrumento), texto(c.licitacao), texto(c.numInstrumento));
        break;
    case Lista::DocumentoFiscal:
        dm.pesquisa_doc(so, texto(c.licitacao), texto(c.empenho), texto(c.contrato));
        break;
    case Lista::Pagamento:
        dm.pesquisa_pag(so, texto(c.licitacao), texto(c.empenho), texto(c.contrato));
        break;
    case Lista::Licitacao:
        break;
    }
}

void TFrmSelecaoLicit::pesquisaLicitacao() {
    PesquisaLicitacao p;
    p.naoEnviadas = naoEnviados(Lista::Licitacao)->isChecked();
    p.registroPreco = ckRegPreco->isChecked();
    p.chamamento = ckChamamento->isChecked();
    p.carona = ckCarona->isChecked();
    p.codTce = texto(edCodTCE);
    p.dtEnvioDe = texto(edDtEnvioDe);
    p.dtEnvioAte = texto(edDtEnvioAte);
    p.licitacao = texto(edtlicitacao);
    p.ano = texto(edAno);
    p.modalidade = texto(cboModalidade);
    p.nroModalidade = texto(edNroModalidade);
    p.numRp = texto(edNumRP);
    p.procAdm = texto(edProcAdm);
    p.procAno = texto(edProcAno);
    p.desc = texto(edObjeto);
    p.situacao = texto(cboSituacao);
    const std::pair<QLineEdit*, Money*> valores[] = {{edValorCotDe, &p.valorCotDe},
                                                     {edValorCotAte, &p.valorCotAte},
                                                     {edValorLicDe, &p.valorLicDe},
                                                     {edValorLicAte, &p.valorLicAte}};
    for (const auto& [campo, valor] : valores) {
        const std::optional<Money> lido = leValorTela(campo->text());
        if (!lido) {
            showWarning(QStringLiteral("Valor inválido: %1. Informe o valor como 1.234,56.")
                            .arg(campo->text().trimmed()));
            campo->setFocus();
            return;
        }
        *valor = *lido;
    }
    if (!_dmSelecaoLicit->pesquisa_licitacao(p)) showWarning(_dmSelecaoLicit->MsgErro);
    atualizaContadorLicitacao();
}

// ---- Marker clicks and unlocks ---------------------------------------------

void TFrmSelecaoLicit::mostraResultado(ResultadoMarcacao r) {
    switch (r) {
    case ResultadoMarcacao::Nada:
    case ResultadoMarcacao::Marcado:
        return;
    case ResultadoMarcacao::Desatualizado:
    case ResultadoMarcacao::Recusado:
    case ResultadoMarcacao::Impedido:
        if (!_dmSelecaoLicit->MsgErro.isEmpty())
            showMessage(QString(), _dmSelecaoLicit->MsgErro, DialogKind::Plain);
        return;
    }
}

namespace {

// The toggle of a click on a list's marker cell, with the checks some lists
// make before a record is chosen.
ResultadoMarcacao alternaNaLista(TdmSelecaoLicit& dm, Lista l, int linha, const QString& campo) {
    switch (l) {
    case Lista::Licitacao:
        return dm.atualizaStatusLicitacao(linha, campo);
    case Lista::Ajuste:
        return dm.atualizaStatusAjuste(linha, campo);
    case Lista::Aditivo:
        return dm.atualizaStatusAditivo(linha, campo);
    case Lista::Empenho:
        return dm.atualizaStatusEmpenho(linha, campo);
    case Lista::RegistroObra:
        return dm.atualizaStatusRegObra(linha, campo);
    case Lista::Pagamento:
        return dm.atualizaStatusPag(linha, campo);
    case Lista::Execucao:
        return dm.clicaExecucao(linha, campo, [](const QString& pergunta) {
            return askYesNo(pergunta, QStringLiteral("Atenção"));
        });
    case Lista::DocumentoFiscal:
        return dm.clicaDocumentoFiscal(linha, campo);
    }
    return ResultadoMarcacao::Nada;
}

} // namespace

void TFrmSelecaoLicit::clicaCelula(Lista l, const QModelIndex& celula) {
    if (!celula.isValid() || execucao_->emAndamento()) return;
    TdmSelecaoLicit* dm = _dmSelecaoLicit.get();
    const QString campo = abas_[static_cast<std::size_t>(l)].modelo->campo(celula.column());
    const int linha = celula.row();
    // Only a marker cell of a record not sent toggles: nothing else starts
    // a run.
    const QString marcador = QString(descricao(tipoDaLista(l)).marcador);
    const ListaRegistros& ls = dm->lista(l);
    if (campo != marcador || !ls.aberta() || linha < 0 || linha >= ls.linhas() ||
        enviado(ls.valor(linha, marcador)))
        return;
    // A marker no longer known is read again, not toggled.
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // The checks and the write on the worker; the list shows the new
    // marker here once they are done.
    auto resultado = std::make_shared<ResultadoMarcacao>(ResultadoMarcacao::Nada);
    auto mudancas = std::make_shared<TdmSelecaoLicit::Mudancas>();
    emSegundoPlano(
        QStringLiteral("Gravando a situação do registro..."),
        [dm, l, linha, campo, resultado, mudancas](db::Connection& con) {
            dm->trabalhaEm(&con, mudancas.get());
            const auto volta = qScopeGuard([dm] { dm->trabalhaEm(nullptr, nullptr); });
            *resultado = alternaNaLista(*dm, l, linha, campo);
        },
        [this, l, resultado, mudancas] {
            for (const auto& m : *mudancas)
                m();
            if (l == Lista::Execucao && *resultado == ResultadoMarcacao::Impedido)
                showWarning(_dmSelecaoLicit->MsgErro, QStringLiteral("Atenção"));
            else
                mostraResultado(*resultado);
            if (l == Lista::Licitacao) atualizaContadorLicitacao();
        });
}

void TFrmSelecaoLicit::desbloqueia(Lista l) {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    QTableView* g = grade(l);
    const int linha = g->currentIndex().isValid() ? g->currentIndex().row() : -1;
    if (linha < 0) {
        if (l == Lista::Licitacao) atualizaContadorLicitacao();
        return;
    }
    // The unlock and the list's new reading on the worker; the list is
    // shown again here.
    auto releitura = std::make_shared<std::optional<ListaRegistros::Leitura>>();
    auto ok = std::make_shared<bool>(false);
    TdmSelecaoLicit* dm = _dmSelecaoLicit.get();
    emSegundoPlano(
        QStringLiteral("Desbloqueando o registro..."),
        [dm, l, linha, releitura, ok](db::Connection& con) {
            *ok = dm->desbloqueiaEm(con, l, linha, *releitura);
        },
        [this, l, releitura, ok] {
            if (*releitura) _dmSelecaoLicit->mostraReleitura(l, std::move(**releitura));
            if (!*ok) showMessage(QString(), _dmSelecaoLicit->MsgErro, DialogKind::Plain);
            if (l == Lista::Licitacao) atualizaContadorLicitacao();
        });
}

// ---- The licitação counter ---------------------------------------------------

void TFrmSelecaoLicit::atualizaContadorLicitacao() {
    const ListaRegistros& ls = _dmSelecaoLicit->lista(Lista::Licitacao);
    if (!ls.aberta() || ls.linhas() == 0) {
        contador->setText(QStringLiteral(" Registro 0 de 0"));
        return;
    }
    const QModelIndex atual = grade(Lista::Licitacao)->currentIndex();
    const int n = atual.isValid() ? atual.row() + 1 : 1;
    contador->setText(QStringLiteral(" Registro %1 de %2").arg(n).arg(ls.linhas()));
}

// The wheel moves the current record one row and the counter shows it at
// once; the grid still scrolls.
void TFrmSelecaoLicit::rodaRoda(bool paraBaixo) {
    const ListaRegistros& ls = _dmSelecaoLicit->lista(Lista::Licitacao);
    if (!ls.aberta() || ls.linhas() == 0) {
        contador->setText(QStringLiteral(" Registro 0 de 0"));
        return;
    }
    QTableView* g = grade(Lista::Licitacao);
    const int atual = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
    const int destino = paraBaixo ? atual + 1 : atual - 1;
    if (destino < 0 || destino >= ls.linhas()) return;
    g->setCurrentIndex(g->model()->index(destino, qMax(0, g->currentIndex().column())));
    contador->setText(QStringLiteral(" Registro %1 de %2").arg(destino + 1).arg(ls.linhas()));
}

// ---- Process number ------------------------------------------------------------

void TFrmSelecaoLicit::edtlicitacaoExit() {
    const QString digitado = textoDoCampo(edtlicitacao);
    if (digitado.trimmed().isEmpty() || digitado.trimmed() == QLatin1String("/")) return;
    // The exercise, read on the dialog's worker; not read (its end has been
    // told): the number stays as typed.
    const std::optional<QString> exercicio =
        voxa::ui::leNoTrabalhador<QString>(*leituras_, this, con_.params(), [](db::Connection& con) {
            db::Transaction tx(con, {db::Isolation::ReadCommittedReadOnly});
            const db::Value v = tx.scalar(sql::exercicio());
            return v.isNull() ? QString() : v.toString().trimmed();
        });
    if (!exercicio) return;
    const ProcessoCompletado p = completaProcesso(digitado, *exercicio);
    switch (p.estado) {
    case ProcessoCompletado::Estado::NadaDigitado:
        return;
    case ProcessoCompletado::Estado::Invalido:
        showWarning(p.texto);
        return;
    case ProcessoCompletado::Estado::Completo:
        edtlicitacao->setText(p.texto);
        edtlicitacao->update();
        return;
    }
}

// ---- Keys, focus and the wheel ---------------------------------------------------

void TFrmSelecaoLicit::navegaComTeclas(QWidget* campo, bool soEnter) {
    campo->installEventFilter(this);
    if (soEnter) soEnter_.push_back(campo);
}

bool TFrmSelecaoLicit::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edtlicitacao && evento->type() == QEvent::FocusOut) edtlicitacaoExit();
    if (evento->type() == QEvent::KeyPress) {
        auto* campo = qobject_cast<QWidget*>(objeto);
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        const bool soEnter = std::find(soEnter_.begin(), soEnter_.end(), campo) != soEnter_.end();
        // The key goes on to the field as well.
        if (campo && (enter || (!soEnter && tecla == Qt::Key_Down))) focusNextPrevChild(true);
        if (campo && !soEnter && tecla == Qt::Key_Up) focusNextPrevChild(false);
    }
    QTableView* gl = grade(Lista::Licitacao);
    if (gl && objeto == gl->viewport() && evento->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(evento)->angleDelta().y();
        if (delta != 0) rodaRoda(delta < 0);
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace voxa::procurement::selecao::ui
