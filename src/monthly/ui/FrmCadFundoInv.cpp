// TFrmCadFundoInv: the investment-fund cadastre window (its behaviour; the
// controls are laid out in FrmCadFundoInvTela.cpp).
#include "monthly/ui/FrmCadFundoInv.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/session/TDM.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/widgets/CamposDigitados.h"
#include "gui/widgets/ModoCampos.h"
#include "monthly/fundos/FundosRegras.h"
#include "monthly/ui/CamposFundo.h"
#include "monthly/ui/FrmLocFundoInvest.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace voxa::monthly::ui {

using fundos::CampoFundo;
using fundos::FundoEditado;
using fundos::Pagina;
namespace tx = fundos::texto;

namespace {

// Lists the investment funds, shows the record of the current row and lets the user add, change,
// delete or find one. Fund reads and writes go through naBase to the window's worker; an empty
// result means the work did not finish, and the handler stops. A save runs from formulario through
// confereFundo to salva, then the list is read again on the saved row. The handlers share
// editando_, codfiEdicao_ (0 for a new fund), lista_ in grid order, and releitura_, which Incluir,
// Alterar, Excluir and Confirmar ask before acting on what is shown.
const QStringList kPrazos{QStringLiteral("DIA"), QStringLiteral("ANO"), QStringLiteral("DATA"),
                          QStringLiteral("IND")};
// These lists, like kPrazos above, are tied to their combos by position: index 2 of kPrazos is
// "DATA". A combo item added or moved needs the same change here, or another value is saved.
const QStringList kEnvios{QStringLiteral("I"), QStringLiteral("A")};
const QStringList kTiposDoc{QStringLiteral("01"), QStringLiteral("02")};

// Gives "1", "2" and so on up to kNumCategorias, so combo index 0 stands for category "1".
QStringList categorias() {
    QStringList r;
    for (int c = 1; c <= fundos::kNumCategorias; ++c)
        r << QString::number(c);
    return r;
}

} // namespace

using campos::mascaraCnpj;
using campos::mascaraCpf;

void TFrmCadFundoInv::showEvent(QShowEvent* e) {
    TFormBase::showEvent(e);
    voxa::ui::primeiraExibicao(*this, mostrada_, [this] { FormShow(); });
}

void TFrmCadFundoInv::FormShow() {
    mostrada_ = true;
    // The fields are locked before the first read; with no fund asked for, that read puts the grid
    // on its first row.
    modoEdicao(false);
    recarregaLista();
    setWindowTitle(TDM::CaptionForm());
}

// ---- modes, list and current fund ------------------------------------------

void TFrmCadFundoInv::modoEdicao(bool edicao) {
    // Set before anything else because aplicaTipo and aplicaPrazo, called below, test it before
    // they enable fields.
    editando_ = edicao;
    if (edicao)
        LIBERA_CAMPOS(corpo());
    else
        BLOQUEIA_CAMPOS(corpo());
    // Closed again after LIBERA_CAMPOS: the code is not typed, and formulario takes it from
    // codfiEdicao_ instead of this edit.
    EdCodFI->setEnabled(false);
    for (QWidget* b :
         std::initializer_list<QWidget*>{BtnIncluir(), BtnAlterar(), BtnExcluir(), BtnLocalizar()})
        b->setEnabled(!edicao);
    BtnOk()->setEnabled(edicao);
    BtnCancel()->setEnabled(edicao);
    edfundotipo->setEnabled(edicao);
    if (edicao) {
        // The order matters: for a fund, aplicaTipo enables both term edits, and aplicaPrazo then
        // closes them for "IND". Passing false keeps the stored term as it is.
        aplicaTipo();
        aplicaPrazo(false);
    }
}

// Runs f on the worker with a repository made from the connection's parameters. Since f runs off
// the window's thread, callers copy what it needs into the lambda and touch no control there.
// Nothing comes back when the work did not finish. When T is itself optional, the outer level
// tells whether the read finished and the inner one whether a value was found.
template <class T>
std::optional<T> TFrmCadFundoInv::naBase(std::function<T(fundos::RepositorioFundos&)> f,
                                         db::TipoDeTrabalho tipo) {
    return voxa::ui::noRepositorio<fundos::RepositorioFundos, T>(*leituras_, this, con_.params(),
                                                                 std::move(f), tipo);
}

void TFrmCadFundoInv::recarregaLista(std::optional<std::int64_t> posicionaEm) {
    // Not read (its end has been told): the list is not known, and the next
    // command reads it again.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(*releitura_);
    using Lista = std::vector<fundos::RepositorioFundos::ItemLista>;
    std::optional<Lista> lida = naBase<Lista>([](fundos::RepositorioFundos& r) { return r.lista(); });
    if (!lida) return;
    lista_ = std::move(*lida);
    std::vector<QStringList> linhas;
    // Starts at the first row, or -1 for an empty list. With codes 3, 7 and 9 and posicionaEm 7,
    // alvo becomes 1; if 7 is no longer listed, it stays 0.
    int alvo = lista_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < lista_.size(); ++i) {
        const auto& f = lista_[i];
        linhas.push_back({QString::number(f.codfi), QString::number(f.empresa), f.cnpj, f.nome});
        if (posicionaEm && f.codfi == *posicionaEm) alvo = static_cast<int>(i);
    }
    {
        // Holds back the selection model's signals while the rows are replaced, so no listener
        // reacts to a half-filled grid or to selectRow; the record is then read once, by
        // carregaAtual below.
        const QSignalBlocker quieto(DBGrid1->selectionModel());
        campos::preencheGrade(DBGrid1,
                              {QStringLiteral("Código"), QStringLiteral("Entidade"), QStringLiteral("CNPJ"),
                               QStringLiteral("Nome do Fundo")},
                              linhas);
        if (alvo >= 0) DBGrid1->selectRow(alvo);
    }
    // Called for an empty list too: with no current row it clears the fields.
    carregaAtual();
}

std::optional<std::int64_t> TFrmCadFundoInv::codfiAtual() const {
    const QModelIndex i = DBGrid1->currentIndex();
    // The grid row serves as an index into lista_, so the grid must keep the order in which
    // recarregaLista filled it.
    if (!i.isValid() || i.row() >= static_cast<int>(lista_.size())) return std::nullopt;
    return lista_[static_cast<std::size_t>(i.row())].codfi;
}

void TFrmCadFundoInv::carregaAtual() {
    // The record of the row the grid stands on: not read, the fields still
    // show another one, and the next command reads the list again.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(*releitura_,
                                                       voxa::ui::ReleituraDaJanela::Alcance::Parte);
    const auto codfi = codfiAtual();
    // Stays empty both when there is no current row and when the fund has gone since the list was
    // read; either way the fields are cleared.
    std::optional<FundoEditado> f;
    if (codfi) {
        const std::optional<std::optional<FundoEditado>> lido = naBase<std::optional<FundoEditado>>(
            [c = *codfi](fundos::RepositorioFundos& r) { return r.carrega(c); });
        // Not read (its end has been told): the fields as they were, no
        // longer known.
        if (!lido) return;
        f = *lido;
    }
    if (f)
        mostra(*f);
    else
        limpa();
    edfundotipo->setEnabled(editando_);
}

void TFrmCadFundoInv::limpa() {
    // Showing a default record, rather than emptying edits one by one, also resets the masks, the
    // radio buttons and which term edit is visible.
    mostra(FundoEditado{});
}

void TFrmCadFundoInv::mostra(const FundoEditado& f) {
    carregando_ = true;
    const QString tipo = f.fundoTipo.trimmed();
    // Silences the group until the end of this function; the buttons' own signals are still sent.
    const QSignalBlocker quietoTipos(tipos_);
    for (QAbstractButton* b : tipos_->buttons()) {
        // Radio buttons of an exclusive group: none checked for no type.
        tipos_->setExclusive(false);
        b->setChecked(false);
        tipos_->setExclusive(true);
    }
    // An unknown or blank type checks none of the three, and tipoFundo then gives "".
    if (tipo == QLatin1String("C")) RbCnpj->setChecked(true);
    if (tipo == QLatin1String("S")) RbSelic->setChecked(true);
    if (tipo == QLatin1String("I")) RbImovel->setChecked(true);
    // Code 0 marks a record not yet saved and is shown blank.
    EdCodFI->setText(f.codfi ? QString::number(f.codfi) : QString());
    campos::poeCombo(EdRendaFixa, categorias(), f.categoria);
    // The mask goes in before the text because Qt fits a text to the mask in force. A SELIC code
    // or a property's "1" would be broken up by the CNPJ mask, so only type "C" has it.
    EdCNPJFundo->setInputMask(tipo == QLatin1String("C") ? mascaraCnpj() : QString());
    EdCNPJFundo->setText(f.cnpj);
    EdNomeFundo->setText(f.nomeFundo);
    LblNomeFundo->setText(tipo == QLatin1String("I") ? QStringLiteral("Endereço do Imóvel")
                                                     : QStringLiteral("Nome do Fundo"));
    campos::mostraValor(EdPercLimiteCMN, f.limiteCmn);
    campos::mostraValor(EdPercInvestido, f.percInvestido);
    campos::mostraValor(EdPercAutorizado, f.percAutorizado);
    campos::mostraValor(EdPatrimonio, f.patrimonio);
    campos::poeCombo(EdTipoPrazo, kPrazos, f.prazoTipo);
    EdPrazo->setText(f.prazoResgate);
    campos::poeData(EdPrazoDt, f.prazoData);
    // Exactly one of the two term edits is visible: the date for "DATA", the plain text for the
    // other kinds.
    const bool dataFixa = f.prazoTipo.trimmed() == QLatin1String("DATA");
    EdPrazo->setVisible(!dataFixa);
    EdPrazoDt->setVisible(dataFixa);
    campos::poeData(EdDtAplic, f.dataAplicacao);
    campos::mostraValor(EdVlrAplic, f.valorAplicacao);
    EdQtdCotistas->setText(f.qtdCotistas);
    campos::mostraValor(EdQtdInicialCotas, f.qtdInicialCotas);
    campos::mostraValor(EdVlrInicialCota, f.valorInicialCota);
    EdEntidade->setText(f.empresa);
    // The record carries only the entity's code. The name appears when EdEntidade is left or an
    // entity is picked in the lookup.
    LblEntidade->clear();
    EdObservacao->setText(f.observacao);
    EdMesEnvio->setText(f.mesAnoEnvio);
    campos::poeCombo(EdTipoEnvio, kEnvios, f.tipoEnvio);
    for (int pg = 0; pg < fundos::kNumPartes; ++pg) {
        const PaginaParte& p = partes[static_cast<std::size_t>(pg)];
        const fundos::ParteEditada& v = f.partes[static_cast<std::size_t>(pg)];
        p.nome->setText(v.nome);
        // tipoDoc and patrimonio are null on pages that lack them, so each use is tested. A page
        // without tipoDoc keeps the document mask it already has.
        if (p.tipoDoc) {
            campos::poeCombo(p.tipoDoc, kTiposDoc, v.codtip);
            // Only "02" gets the CPF mask; "01" and a blank type both get the CNPJ one.
            p.documento->setInputMask(v.codtip.trimmed() == QLatin1String("02") ? mascaraCpf()
                                                                                : mascaraCnpj());
        }
        p.documento->setText(v.documento);
        p.tempo->setText(v.tempo);
        if (p.patrimonio) campos::mostraValor(p.patrimonio, v.patrimonio);
    }
    carregando_ = false;
}

FundoEditado TFrmCadFundoInv::formulario() const {
    FundoEditado f;
    // Taken from the start of the edit and not from the grid, so the save goes to the fund that
    // was opened; 0 makes it a new one.
    f.codfi = codfiEdicao_;
    f.empresa = EdEntidade->text().trimmed();
    f.cnpj = campos::texto(EdCNPJFundo);
    f.nomeFundo = EdNomeFundo->text().trimmed();
    f.categoria = campos::valorCombo(EdRendaFixa, categorias());
    f.limiteCmn = campos::textoValor(EdPercLimiteCMN);
    f.percInvestido = campos::textoValor(EdPercInvestido);
    f.percAutorizado = campos::textoValor(EdPercAutorizado);
    f.patrimonio = campos::textoValor(EdPatrimonio);
    f.qtdCotistas = EdQtdCotistas->text().trimmed();
    f.prazoTipo = campos::valorCombo(EdTipoPrazo, kPrazos);
    // Only the term edit that matches the kind is read, and the other field stays empty, so text
    // left in the hidden edit is not saved.
    if (f.prazoTipo == QLatin1String("DATA"))
        f.prazoData = campos::textoData(EdPrazoDt);
    else
        f.prazoResgate = EdPrazo->text().trimmed();
    f.dataAplicacao = campos::textoData(EdDtAplic);
    f.valorAplicacao = campos::textoValor(EdVlrAplic);
    f.valorInicialCota = campos::textoValor(EdVlrInicialCota);
    f.qtdInicialCotas = campos::textoValor(EdQtdInicialCotas);
    f.mesAnoEnvio = campos::texto(EdMesEnvio);
    f.tipoEnvio = campos::valorCombo(EdTipoEnvio, kEnvios);
    f.observacao = EdObservacao->text().trimmed();
    f.fundoTipo = tipoFundo();
    for (int pg = 0; pg < fundos::kNumPartes; ++pg) {
        const PaginaParte& p = partes[static_cast<std::size_t>(pg)];
        fundos::ParteEditada& v = f.partes[static_cast<std::size_t>(pg)];
        v.nome = p.nome->text().trimmed();
        // A document edit showing only its mask's punctuation is empty.
        v.documento = campos::texto(p.documento);
        if (p.tipoDoc) v.codtip = campos::valorCombo(p.tipoDoc, kTiposDoc);
        v.tempo = p.tempo->text().trimmed();
        if (p.patrimonio) v.patrimonio = campos::textoValor(p.patrimonio);
    }
    return f;
}

QString TFrmCadFundoInv::tipoFundo() const {
    if (RbCnpj->isChecked()) return QStringLiteral("C");
    if (RbSelic->isChecked()) return QStringLiteral("S");
    if (RbImovel->isChecked()) return QStringLiteral("I");
    return QString();
}

QWidget* TFrmCadFundoInv::controle(CampoFundo campo, std::optional<Pagina> pagina) const {
    using C = CampoFundo;
    // With a page, the part fields are looked up on that page, and other fields fall through to
    // the general list below. The result can be null, for a page without that control or a field
    // not listed, so the caller must test it. A new CampoFundo needs a case here, or its failed
    // check shows a message without moving the focus.
    if (pagina) {
        const PaginaParte& p = partes[static_cast<std::size_t>(*pagina)];
        switch (campo) {
        case C::ParteNome:
            return p.nome;
        case C::ParteTipoDoc:
            return p.tipoDoc;
        case C::ParteDocumento:
            return p.documento;
        case C::ParteTempo:
            return p.tempo;
        case C::PartePatrimonio:
            return p.patrimonio;
        default:
            break;
        }
    }
    switch (campo) {
    case C::Categoria:
        return EdRendaFixa;
    case C::Cnpj:
        return EdCNPJFundo;
    case C::Nome:
        return EdNomeFundo;
    case C::LimiteCmn:
        return EdPercLimiteCMN;
    case C::PercInvestido:
        return EdPercInvestido;
    case C::PercAutorizado:
        return EdPercAutorizado;
    case C::Patrimonio:
        return EdPatrimonio;
    case C::TipoPrazo:
        return EdTipoPrazo;
    case C::Prazo:
        return EdPrazo;
    case C::PrazoData:
        return EdPrazoDt;
    case C::DataAplicacao:
        return EdDtAplic;
    case C::ValorAplicacao:
        return EdVlrAplic;
    case C::QtdCotistas:
        return EdQtdCotistas;
    case C::QtdInicialCotas:
        return EdQtdInicialCotas;
    case C::ValorInicialCota:
        return EdVlrInicialCota;
    case C::Entidade:
        return EdEntidade;
    case C::MesAnoEnvio:
        return EdMesEnvio;
    case C::TipoEnvio:
        return EdTipoEnvio;
    default:
        return nullptr;
    }
}

// ---- commands ------------------------------------------------------------------

void TFrmCadFundoInv::BtnIncluirClick() {
    if (!releitura_->emDia()) return;
    codfiEdicao_ = 0;
    // Cleared before the mode changes, so the rules applied by modoEdicao start from a blank
    // record and not from the fund that was on screen.
    limpa();
    modoEdicao(true);
    PageControl1->setCurrentIndex(0);
    carregando_ = true;
    PaginaParte& gestor = partes[static_cast<std::size_t>(Pagina::Gestor)];
    campos::poeCombo(gestor.tipoDoc, kTiposDoc, QStringLiteral("01"));
    gestor.documento->setInputMask(mascaraCnpj());
    campos::poeCombo(EdTipoPrazo, kPrazos, QStringLiteral("ANO"));
    RbCnpj->setChecked(true);
    carregando_ = false;
    // modoEdicao applied these rules before the defaults existed. Now the type is "C", so the
    // empty CNPJ edit gets its mask, and "ANO" shows the plain term edit.
    aplicaTipo();
    aplicaPrazo(false);
    EdRendaFixa->setFocus();
}

void TFrmCadFundoInv::BtnAlterarClick() {
    if (!releitura_->emDia()) return;
    const auto codfi = codfiAtual();
    if (!codfi) {
        campos::aviso(QStringLiteral("Não há registros para alterar!!!"));
        return;
    }
    // Fixes the target of the save; duplicado also receives it with the typed CNPJ.
    codfiEdicao_ = *codfi;
    modoEdicao(true);
    EdCNPJFundo->setFocus();
}

void TFrmCadFundoInv::BtnOkClick() {
    if (!releitura_->emDia()) return;
    if (!editando_) return;
    // A date or number typed and not yet read (Confirmar by its key).
    if (!voxa::ui::camposConferem(corpo())) return;
    // The form is read here, on the window's thread, and the worker gets a copy.
    const FundoEditado f = formulario();
    // The checks (the CNPJ another fund holds among them) and the save, on
    // the window's worker.
    struct Gravacao {
        // At most one of falha and erro is set: falha when a check refused the record and nothing
        // was written, erro when the save itself failed. codfi counts only when both are empty.
        std::optional<fundos::FalhaConfirmar> falha;
        std::optional<QString> erro;
        std::int64_t codfi = 0;
    };
    const std::optional<Gravacao> g = naBase<Gravacao>(
        [f](fundos::RepositorioFundos& r) {
            Gravacao feito;
            // confereFundo gets the duplicate lookup as a callback, so the check uses the same
            // repository and the same worker job as the save that follows.
            feito.falha = fundos::confereFundo(
                f, [&r](std::int64_t codfi, const QString& digitos) { return r.duplicado(codfi, digitos); });
            if (feito.falha) return feito;
            feito.erro = campos::falhaDe([&] { feito.codfi = r.salva(f); });
            return feito;
        },
        db::TipoDeTrabalho::Escrita);
    if (!g) return;
    if (const auto& falha = g->falha) {
        campos::aviso(falha->mensagem);
        // The tab is turned first, so the control is visible when it takes the focus. A Pagina
        // number is both the tab's index and the index into partes, so the two orders must match.
        if (falha->pagina) PageControl1->setCurrentIndex(static_cast<int>(*falha->pagina));
        if (QWidget* w = controle(falha->campo, falha->pagina)) w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The window stays in edit mode with everything typed, so the user can correct it and confirm
    // again.
    if (g->erro) {
        campos::erro(QStringLiteral("Erro ao Salvar o Registro!!!") + QChar(13) + QStringLiteral("Erro: ") +
                     *g->erro);
        return;
    }
    const std::int64_t codfi = g->codfi;
    // Edit mode ends before the reload because carregaAtual sets edfundotipo from editando_. The
    // code returned by salva puts the grid on the saved fund, including one just created.
    modoEdicao(false);
    codfiEdicao_ = 0;
    recarregaLista(codfi);
    campos::informa(tx::SalvoComSucesso);
}

void TFrmCadFundoInv::BtnCancelClick() {
    modoEdicao(false);
    codfiEdicao_ = 0;
    // Reads the current row's record again, which discards what was typed; after a cancelled
    // inclusion the fields return to the fund the grid stands on.
    carregaAtual();
}

void TFrmCadFundoInv::BtnExcluirClick() {
    if (!releitura_->emDia()) return;
    const auto codfi = codfiAtual();
    if (!codfi) {
        campos::aviso(QStringLiteral("Não há registros para Excluir!!!"));
        return;
    }
    if (!askYesNo(QStringLiteral("Deseja realmente excluir o registro?"))) return;
    // recusa is the repository's reason for not deleting, erro the text of a failure. If exclui
    // throws, recusa was never assigned, so the two are not set together.
    struct Exclusao {
        std::optional<QString> recusa;
        std::optional<QString> erro;
    };
    const std::optional<Exclusao> e = naBase<Exclusao>(
        [c = *codfi](fundos::RepositorioFundos& r) {
            Exclusao x;
            x.erro = campos::falhaDe([&] { x.recusa = r.exclui(c); });
            return x;
        },
        db::TipoDeTrabalho::Escrita);
    if (!e) return;
    if (e->recusa) {
        campos::aviso(*e->recusa);
        return;
    }
    if (e->erro) {
        campos::erro(QStringLiteral("Erro ao Excluir o Registro!!!") + QChar(13) + QStringLiteral("Erro: ") +
                     *e->erro);
        return;
    }
    // With no fund to return to, the grid goes to the first row, or the fields are cleared if the
    // list is now empty.
    recarregaLista();
    campos::informa(tx::ExcluidoComSucesso);
}

void TFrmCadFundoInv::BtnLocalizarClick() {
    TFrmLocFundoInvest f(con_, this);
    if (f.exec() != QDialog::Accepted) return;
    // Reads the whole list again instead of searching the one on screen, so a fund added since the
    // last read can be reached too.
    if (const auto codfi = f.codfi()) recarregaLista(*codfi);
}

// ---- field events ----------------------------------------------------------------

void TFrmCadFundoInv::btnEntidadeClick() {
    if (const auto escolhida = campos::escolheEntidade(con_, this)) {
        EdEntidade->setText(escolhida->first);
        LblEntidade->setText(escolhida->second);
    }
    // The focus returns to the edit whether or not an entity was chosen; after a cancel the old
    // code is still there.
    if (EdEntidade->isEnabled()) EdEntidade->setFocus();
}

void TFrmCadFundoInv::EdEntidadeExit() {
    const QString t = EdEntidade->text().trimmed();
    if (t.isEmpty()) return;
    bool ok = false;
    const int codigo = t.toInt(&ok);
    std::optional<QString> nome;
    // Text that is not a number skips the database and opens the lookup, just as an unknown code
    // does.
    if (ok) {
        const std::optional<std::optional<QString>> lido = naBase<std::optional<QString>>(
            [codigo](fundos::RepositorioFundos& r) { return r.nomeEntidade(codigo); });
        // Not read (its end has been told): no lookup opens.
        if (!lido) return;
        nome = *lido;
    }
    if (nome)
        LblEntidade->setText(*nome);
    else
        btnEntidadeClick();
}

void TFrmCadFundoInv::aplicaTipo() {
    const QString tipo = tipoFundo();
    const bool imovel = tipo == QLatin1String("I");
    if (imovel || tipo == QLatin1String("S")) {
        EdCNPJFundo->setInputMask(QString());
    } else if (tipo == QLatin1String("C") && EdCNPJFundo->inputMask().isEmpty()) {
        // The digits are counted before the mask rearranges the text. With 14 of them the text
        // stays, now punctuated by the mask; a 6-digit code is dropped and the edit left empty. A
        // mask already in place skips this branch, so repeated calls do not disturb a typed CNPJ.
        const QString digitos = fundos::soNumeros(EdCNPJFundo->text());
        EdCNPJFundo->setInputMask(mascaraCnpj());
        EdCNPJFundo->setText(digitos.size() == 14 ? EdCNPJFundo->text() : QString());
    }
    // A SELIC code is digits and '-'.
    EdCNPJFundo->setValidator(tipo == QLatin1String("S") ? codigoSelic_ : nullptr);
    LblNomeFundo->setText(imovel ? QStringLiteral("Endereço do Imóvel") : QStringLiteral("Nome do Fundo"));
    // Mask, validator and label follow the type in both modes, but outside an edit no field may be
    // enabled.
    if (!editando_) return;
    for (QWidget* w : std::initializer_list<QWidget*>{EdCNPJFundo, EdPercLimiteCMN, EdPercInvestido,
                                                      EdPercAutorizado, EdPatrimonio, EdQtdCotistas,
                                                      EdQtdInicialCotas, EdPrazo, EdPrazoDt, EdTipoPrazo})
        w->setEnabled(!imovel);
}

void TFrmCadFundoInv::edfundotipoExit() {
    if (tipoFundo() == QLatin1String("I")) {
        // aplicaTipoImovel works on a copy of the form, and its results are then written back
        // control by control; controls not written here keep what was typed.
        FundoEditado f = formulario();
        fundos::aplicaTipoImovel(f);
        carregando_ = true;
        // Removed before the text is set, so the property's code is shown as it is and the "1"
        // test below can recognise it later.
        EdCNPJFundo->setInputMask(QString());
        EdCNPJFundo->setText(f.cnpj);
        campos::mostraValor(EdPercLimiteCMN, f.limiteCmn);
        campos::mostraValor(EdPercInvestido, f.percInvestido);
        campos::mostraValor(EdPercAutorizado, f.percAutorizado);
        campos::mostraValor(EdPatrimonio, f.patrimonio);
        EdQtdCotistas->setText(f.qtdCotistas);
        EdPrazo->setText(f.prazoResgate);
        campos::mostraValor(EdQtdInicialCotas, f.qtdInicialCotas);
        campos::poeCombo(EdTipoPrazo, kPrazos, f.prazoTipo);
        campos::poeData(EdPrazoDt, QString());
        EdPrazo->setVisible(true);
        EdPrazoDt->setVisible(false);
        carregando_ = false;
    } else if (EdCNPJFundo->text() == QLatin1String("1")) {
        // Leaving the property type: its "1" is no fund's code.
        EdCNPJFundo->clear();
    }
    // Runs last, once the texts are settled: it closes the figures for a property, or opens them
    // again for a fund.
    aplicaTipo();
}

void TFrmCadFundoInv::aplicaPrazo(bool zera) {
    const QString tipo = campos::valorCombo(EdTipoPrazo, kPrazos);
    const bool dataFixa = tipo == QLatin1String("DATA");
    const bool indefinido = tipo == QLatin1String("IND");
    EdPrazo->setVisible(!dataFixa);
    EdPrazoDt->setVisible(dataFixa);
    // True when the user leaves the combo, false when a record is only being shown. Choosing
    // "DATA" clears the plain term; any other kind clears the date, and "IND" also sets the term
    // to "0".
    if (zera) {
        if (dataFixa)
            EdPrazo->clear();
        else
            campos::poeData(EdPrazoDt, QString());
        if (indefinido) EdPrazo->setText(QStringLiteral("0"));
    }
    // For a property aplicaTipo has already closed both edits, and this must not open them again.
    if (editando_ && tipoFundo() != QLatin1String("I")) {
        EdPrazo->setEnabled(!indefinido);
        EdPrazoDt->setEnabled(!indefinido);
    }
}

void TFrmCadFundoInv::EdTipoPrazoExit() {
    aplicaPrazo(true);
}

void TFrmCadFundoInv::EdCNPJFundoExit() {
    if (!editando_ || tipoFundo() != QLatin1String("C")) return;
    const QString cnpj = campos::texto(EdCNPJFundo);
    if (cnpj.isEmpty()) return;
    if (!fundos::cnpjValido(cnpj)) {
        campos::aviso(tx::CnpjInvalido);
        campos::voltaFoco(EdCNPJFundo);
        return;
    }
    // The code of the fund being edited goes along with the digits, 0 for a new one. If the read
    // does not finish, no warning appears here; confereFundo makes the same lookup when the user
    // confirms.
    const std::optional<std::optional<QString>> nome = naBase<std::optional<QString>>(
        [codfi = codfiEdicao_, digitos = fundos::soNumeros(cnpj)](fundos::RepositorioFundos& r) {
            return r.duplicado(codfi, digitos);
        });
    if (nome && *nome) {
        campos::aviso(tx::cnpjDuplicado(**nome));
        campos::voltaFoco(EdCNPJFundo);
    }
}

void TFrmCadFundoInv::EdDocumentoParteExit(Pagina pagina) {
    if (!editando_) return;
    const PaginaParte& p = partes[static_cast<std::size_t>(pagina)];
    const QString doc = campos::texto(p.documento);
    if (doc.isEmpty()) return;
    // A page without tipoDoc holds a CNPJ. The choice is read from the combo's visible text, so
    // renaming its "CPF" item would change which check runs.
    const bool cpf = p.tipoDoc && p.tipoDoc->currentText() == QLatin1String("CPF");
    if (cpf ? fundos::cpfValido(doc) : fundos::cnpjValido(doc)) return;
    campos::aviso(cpf ? tx::CpfInvalido : tx::CnpjInvalido);
    // The user may have left the edit by clicking another tab, so its own page is brought back
    // before the focus returns.
    PageControl1->setCurrentIndex(static_cast<int>(pagina));
    campos::voltaFoco(p.documento);
}

void TFrmCadFundoInv::EdTipoDocGestorExit() {
    const PaginaParte& g = partes[static_cast<std::size_t>(Pagina::Gestor)];
    // tipoDoc is used without a null test, so the Gestor page must have this combo. Qt refits the
    // number already typed to the new mask.
    g.documento->setInputMask(g.tipoDoc->currentText() == QLatin1String("CPF") ? mascaraCpf()
                                                                               : mascaraCnpj());
}

void TFrmCadFundoInv::EdMesEnvioExit() {
    if (!editando_) return;
    // Passes the raw text and not campos::texto, so an edit left blank is judged as well, unlike
    // the document edits, which skip an empty one.
    if (fundos::mesAnoEnvioValido(EdMesEnvio->text())) return;
    campos::aviso(tx::MesAno2015);
    campos::voltaFoco(EdMesEnvio);
}

} // namespace voxa::monthly::ui
