// The widgets of the selection dialog: title band, one tab per list with
// its filter fields and grid, the legend and "Fechar".
#include "gui/LinhaAtual.h"
#include "gui/TamanhoDaJanela.h"
#include "procurement/selecao/ui/CamposSelecao.h"
#include "procurement/selecao/ui/FrmSelecaoLicit.h"
#include "procurement/selecao/ui/GradeSelecao.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace voxa::procurement::selecao::ui {

namespace {

// Builds the widgets of the selection dialog and connects them to the dialog's methods. montaTela
// takes the tabs from kAbas; for each one it creates the check box and search button, then a
// filter panel that lays both out, then the grid with its model. The pointers go into abas_,
// indexed by Lista, and into the dialog's own licitação fields, which is where the other methods
// find them. montaGrade binds each grid to a list of _dmSelecaoLicit, so the data module must
// exist before montaTela runs. Searches, cell clicks and the unlock menu end in pesquisa,
// clicaCelula and desbloqueia with the tab's Lista.
QLineEdit* novoCampo(QWidget* dono, const char* nome, const char* mascara = nullptr, int largura = 0) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (mascara) e->setInputMask(QString::fromLatin1(mascara));
    if (largura > 0) e->setFixedWidth(largura);
    return e;
}

QLabel* rotulo(const char* texto, QWidget* dono) {
    return new QLabel(QString::fromUtf8(texto), dono);
}

QPushButton* botao(const char* texto, const char* nome, QWidget* dono) {
    auto* b = new QPushButton(QString::fromUtf8(texto), dono);
    b->setObjectName(QString::fromLatin1(nome));
    // Enter in the fields moves the focus; it presses no button.
    b->setAutoDefault(false);
    return b;
}

// The order of the items matters: 0 is blank, 1 is CONTRATO and 2 is EMPENHO, and
// montaFiltroSimples picks the number field's mask by testing for index 1. The list starts on the
// blank item.
QComboBox* listaInstrumento(QWidget* dono, const char* nome) {
    auto* c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems({QString(), QStringLiteral("CONTRATO"), QStringLiteral("EMPENHO")});
    return c;
}

// The tabs in the page control's order, with their captions and the names
// of their check box and search button.
struct DescricaoAba {
    Lista lista;
    const char* titulo;
    const char* naoEnviados;
    const char* pesquisar;
};
// The order of these rows is the order of the tabs, while abas_ is indexed by the Lista value, so
// the two need not agree. The licitação row has to stay first: montaTela opens the dialog on tab
// 0, and with modoCompras_ that is the one tab left visible.
const DescricaoAba kAbas[] = {
    {Lista::Licitacao, "Licitação", "cklicitacaonaoenviada", "RzBitBtn3"},
    {Lista::Ajuste, "Ajustes - Contrato/Empenho", "ckajustenaoenviado", "BITBTN5"},
    {Lista::Aditivo, "Termo Aditivo", "ckaditivonaoenviado", "RzBitBtn1"},
    {Lista::Empenho, "Empenhos com Contrato", "ckempenhonaoenviado", "RzBitBtn2"},
    {Lista::RegistroObra, "Registro de Obras", "CheckBox1", "RzBitBtn7"},
    {Lista::Execucao, "Execução do Ajuste", "ckexecnaoenviado", "RzBitBtn4"},
    {Lista::DocumentoFiscal, "Documento Fiscal", "ckdocnaoenviado", "RzBitBtn5"},
    {Lista::Pagamento, "Pagamentos", "ckpagnaoenviado", "RzBitBtn6"},
};

const char* const kGradiente =
    "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(64,128,128), stop:1 black)";

} // namespace

// Fills the dialog from top to bottom: title band, tabs, footer. Only the tabs have a stretch
// factor, so they take the height that the two fixed bands leave.
void TFrmSelecaoLicit::montaTela() {
    setObjectName(QStringLiteral("FrmSelecaoLicit"));
    setModal(true);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(8);
    setFont(fonte);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* titulo = new QLabel(QStringLiteral("Selecione os Cadastros que deseja enviar:"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setFixedHeight(25);
    titulo->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font: bold 11pt \"Tahoma\"; "
                                         "padding-left: 6px; }")
                              .arg(QLatin1String(kGradiente)));
    raiz->addWidget(titulo);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Every tab's title whole, none behind scroll arrows.
    PageControl->tabBar()->setUsesScrollButtons(false);
    PageControl->tabBar()->setElideMode(Qt::ElideNone);
    raiz->addWidget(PageControl, 1);
    for (const DescricaoAba& d : kAbas) {
        Aba& aba = abas_[static_cast<std::size_t>(d.lista)];
        aba.pagina = new QWidget(PageControl);
        // Given the page as its parent, this layout becomes pagina->layout(), which montaGrade
        // casts back to QVBoxLayout. A layout of another type here would break that cast.
        auto* layout = new QVBoxLayout(aba.pagina);
        layout->setContentsMargins(4, 4, 4, 4);
        // The check box and, below, the search button are created before the filter panel, because
        // montaFiltroLicitacao and montaFiltroSimples put them in their own layouts and would
        // otherwise find null pointers.
        aba.naoEnviados =
            new QCheckBox(d.lista == Lista::Licitacao ? QStringLiteral("Mostrar apenas as não enviadas")
                                                      : QStringLiteral("Mostrar apenas os não enviados"),
                          aba.pagina);
        aba.naoEnviados->setObjectName(QString::fromLatin1(d.naoEnviados));
        aba.naoEnviados->setChecked(true);
        aba.pesquisar = botao("&Pesquisar", d.pesquisar, aba.pagina);
        QWidget* filtro = d.lista == Lista::Licitacao ? montaFiltroLicitacao() : montaFiltroSimples(d.lista);
        montaGrade(d.lista, aba.pagina, filtro);
        const Lista l = d.lista;
        connect(aba.pesquisar, &QPushButton::clicked, this, [this, l] { pesquisa(l); });
        // QCheckBox::clicked comes from the user's action only, so the setChecked(true) above, or
        // a later one made in code, starts no search. With toggled each such call would run one.
        connect(aba.naoEnviados, &QCheckBox::clicked, this, [this, l] { pesquisa(l); });
        PageControl->addTab(aba.pagina, QString::fromUtf8(d.titulo));
    }
    // The other tabs are hidden, not removed: their pages, grids and entries in abas_ still exist,
    // so grade(l) and campos(l) work in both modes. The page is compared by pointer, not by index,
    // so this test does not depend on the tab order.
    if (modoCompras_)
        for (int i = 0; i < PageControl->count(); ++i)
            PageControl->setTabVisible(i, PageControl->widget(i) == pagina(Lista::Licitacao));
    PageControl->setCurrentIndex(0);

    // The legend and "Fechar".
    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("PnRodape"));
    rodape->setFixedHeight(41);
    auto* rl = new QHBoxLayout(rodape);
    rl->setContentsMargins(8, 4, 8, 4);
    // The position of each text is the picture number passed to figuraMarcador below: 0 unmarked,
    // 1 selected, 2 already in a file. ModeloGrade uses the same numbers for the Status column and
    // the same words in its tool tips, so a change here has to be made there too.
    const char* const legendas[] = {"Desmarcado", "Selecionado para Geração do XML",
                                    "Já Gerado em Arquivo XML"};
    for (int i = 0; i < 3; ++i) {
        auto* figura = new QLabel(rodape);
        figura->setPixmap(figuraMarcador(i));
        figura->setFixedSize(16, 16);
        rl->addWidget(figura);
        rl->addWidget(rotulo(legendas[i], rodape));
        rl->addSpacing(12);
    }
    rl->addStretch(1);
    BitBtn2 = botao("Fechar", "BitBtn2", rodape);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    rl->addWidget(BitBtn2);
    raiz->addWidget(rodape);
    // Wide enough for every tab's title and the licitação filters, tall
    // enough for a dozen rows of the list; never more than the screen.
    resize(voxa::ui::tamanhoDoFormulario(*this, QSize(1000, 620)));
}

// Creates the licitação fields first, then places them in a grid of four columns (label, field,
// label, field), and last sets the focus order and the keys. The fields are members of the dialog,
// not entries of CamposAba, so campos(Lista::Licitacao) holds null pointers.
QWidget* TFrmSelecaoLicit::montaFiltroLicitacao() {
    Aba& aba = abas_[static_cast<std::size_t>(Lista::Licitacao)];
    auto* painel = new QWidget(aba.pagina);
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);

    ckRegPreco = new QCheckBox(QStringLiteral(" Registro de Preços"), painel);
    ckRegPreco->setObjectName(QStringLiteral("ckRegPreco"));
    ckChamamento = new QCheckBox(QStringLiteral(" Chamamento Público "), painel);
    ckChamamento->setObjectName(QStringLiteral("ckChamamento"));
    ckCarona = new QCheckBox(QStringLiteral(" Carona"), painel);
    ckCarona->setObjectName(QStringLiteral("ckCarona"));
    // These boxes search again at once, as "não enviadas" does; the text fields and the drop-down
    // lists wait for the search button.
    for (QCheckBox* c : {ckRegPreco, ckChamamento, ckCarona})
        connect(c, &QCheckBox::clicked, this, [this] { pesquisaLicitacao(); });

    edCodTCE = novoCampo(painel, "edCodTCE");
    edDtEnvioDe = novoCampo(painel, "edDtEnvioDe", kMascaraData, 80);
    edDtEnvioAte = novoCampo(painel, "edDtEnvioAte", kMascaraData, 80);
    edtlicitacao = novoCampo(painel, "edtlicitacao", kMascaraProcesso, 80);
    edAno = novoCampo(painel, "edAno", nullptr, 50);
    cboModalidade = new QComboBox(painel);
    cboModalidade->setObjectName(QStringLiteral("cboModalidade"));
    cboModalidade->addItems(modalidadesDaPesquisa());
    // The blank item goes after the modalities and is selected through count() - 1, so the dialog
    // opens with no modality chosen however many modalidadesDaPesquisa returns. With 12 of them
    // the blank one is index 12.
    cboModalidade->addItem(QString());
    cboModalidade->setMaxVisibleItems(20);
    cboModalidade->setCurrentIndex(cboModalidade->count() - 1);
    edNroModalidade = novoCampo(painel, "edNroModalidade", nullptr, 60);
    edObjeto = novoCampo(painel, "edObjeto");
    edNumRP = novoCampo(painel, "edNumRP", nullptr, 80);
    edValorCotDe = novoCampo(painel, "edValorCotDe", nullptr, 90);
    edValorCotAte = novoCampo(painel, "edValorCotAte", nullptr, 90);
    edProcAdm = novoCampo(painel, "edProcAdm", nullptr, 80);
    edProcAno = novoCampo(painel, "edProcAno", nullptr, 50);
    edValorLicDe = novoCampo(painel, "edValorLicDe", nullptr, 90);
    edValorLicAte = novoCampo(painel, "edValorLicAte", nullptr, 90);
    for (QLineEdit* v : {edValorCotDe, edValorCotAte, edValorLicDe, edValorLicAte})
        v->setAlignment(Qt::AlignRight);
    cboSituacao = new QComboBox(painel);
    cboSituacao->setObjectName(QStringLiteral("cboSituacao"));
    cboSituacao->addItems({QStringLiteral("ENCERRADA"), QStringLiteral("ANULADA"), QStringLiteral("DESERTA"),
                           QStringLiteral("FRACASSADA"), QStringLiteral("REVOGADA"), QString()});
    // As with the modalities, the blank item is the last one: five situations take 0 to 4 and the
    // list opens on index 5.
    cboSituacao->setCurrentIndex(cboSituacao->count() - 1);

    // Two bounds after "de" and "até".
    auto faixa = [painel](QWidget* de, QWidget* ate) {
        auto* w = new QWidget(painel);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(rotulo("de", w));
        h->addWidget(de);
        h->addWidget(rotulo("até", w));
        h->addWidget(ate);
        h->addStretch(1);
        return w;
    };
    auto par = [painel](QWidget* a, const char* texto, QWidget* b) {
        auto* w = new QWidget(painel);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(rotulo(texto, w));
        h->addWidget(b);
        h->addStretch(1);
        return w;
    };

    // This layout has no parent until addLayout hands it to the grid, which then owns it and moves
    // the check boxes into painel. "Não enviadas" comes from the page, where montaTela created it.
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(naoEnviados(Lista::Licitacao));
    marcas->addWidget(ckRegPreco);
    marcas->addWidget(ckChamamento);
    marcas->addWidget(ckCarona);
    marcas->addStretch(1);
    g->addLayout(marcas, 0, 0, 1, 4);

    // Two label-and-field pairs a line, so that the panel fits a 1024-pixel
    // screen whole.
    const auto linha = [&](int l, const char* r1, QWidget* w1, const char* r2, QWidget* w2) {
        g->addWidget(rotulo(r1, painel), l, 0);
        g->addWidget(w1, l, 1);
        if (r2) g->addWidget(rotulo(r2, painel), l, 2);
        if (w2) g->addWidget(w2, l, 3);
    };
    linha(1, "Cód. Licitação (TC)", edCodTCE, "Período por Data de Envio", faixa(edDtEnvioDe, edDtEnvioAte));
    linha(2, "Proc. Licitatório", par(edtlicitacao, "Ano L.", edAno), "Proc. Admin.",
          par(edProcAdm, "Ano A.", edProcAno));
    linha(3, "Modalidade", cboModalidade, "Nº Modalidade", edNroModalidade);
    linha(4, "Objeto", edObjeto, "Nº Con. Ata Reg. P.", edNumRP);
    linha(5, "Total Cotado (Valor Previsto)", faixa(edValorCotDe, edValorCotAte), "Total da Licitação",
          faixa(edValorLicDe, edValorLicAte));
    linha(6, "Situação", cboSituacao, nullptr, nullptr);
    g->addWidget(pesquisar(Lista::Licitacao), 6, 3, Qt::AlignRight);
    // Spare width goes to the two field columns in equal shares; the label columns keep the width
    // of their texts.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The modalities' long names do not widen the panel: the open list shows
    // them whole.
    cboModalidade->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboModalidade->setMinimumContentsLength(24);
    // The open list is made as wide as its longest item plus 24 pixels. The measure is taken from
    // the items already in the list, so this has to come after addItems.
    cboModalidade->view()->setMinimumWidth(cboModalidade->view()->sizeHintForColumn(0) + 24);
    edNroModalidade->setMaximumWidth(80);
    edNumRP->setMaximumWidth(120);
    // The focus moves as the lines read.
    QWidget* anterior = nullptr;
    // setTabOrder links two widgets at a time, so the 16 fields take 15 calls and the first has no
    // predecessor. Without it the focus would follow the order of creation, where edProcAdm comes
    // after edValorCotAte instead of after edAno. A new field needs its place in this list as well
    // as in the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{
             edCodTCE, edDtEnvioDe, edDtEnvioAte, edtlicitacao, edAno, edProcAdm, edProcAno, cboModalidade,
             edNroModalidade, edObjeto, edNumRP, edValorCotDe, edValorCotAte, edValorLicDe, edValorLicAte,
             cboSituacao}) {
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }

    for (QWidget* w : std::initializer_list<QWidget*>{
             edCodTCE, edDtEnvioDe, edDtEnvioAte, edtlicitacao, edAno, edNroModalidade, edObjeto, edNumRP,
             edValorCotDe, edValorCotAte, edProcAdm, edProcAno, edValorLicDe, edValorLicAte})
        navegaComTeclas(w);
    // The two drop-down lists are registered for Enter only, because Up and Down must go on
    // changing their selected item.
    navegaComTeclas(cboModalidade, true);
    navegaComTeclas(cboSituacao, true);
    // Leaving the field completes the process number (see eventFilter).
    return painel;
}

// Lays out the one-line filter of a tab other than licitação. Every such tab gets the process
// number; the switch adds the fields its list can be filtered by, in the order of the calls.
// Fields that a tab lacks stay null in CamposAba, so code that reads campos(l) must test them
// first.
QWidget* TFrmSelecaoLicit::montaFiltroSimples(Lista l) {
    Aba& aba = abas_[static_cast<std::size_t>(l)];
    CamposAba& c = aba.campos;
    auto* painel = new QWidget(aba.pagina);
    auto* h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(aba.naoEnviados);
    h->addSpacing(12);
    // Several tabs use the same base names, so the number of the list is appended to tell the
    // objects apart: for a list numbered 4, "EdtProclic" becomes "EdtProclic4".
    const QString sufixo = QString::number(static_cast<int>(l));
    auto campo = [&](const char* texto, const char* nome, const char* mascara, int largura) {
        QLineEdit* e =
            novoCampo(painel, (QByteArray(nome) + sufixo.toLatin1()).constData(), mascara, largura);
        h->addWidget(rotulo(texto, painel));
        h->addWidget(e);
        navegaComTeclas(e);
        return e;
    };
    c.licitacao = campo("Licitação", "EdtProclic", kMascaraProcesso, 80);
    switch (l) {
    case Lista::Ajuste:
    case Lista::RegistroObra:
    case Lista::Execucao: {
        c.instrumento = listaInstrumento(painel, l == Lista::RegistroObra ? "ComboBox1" : "cbInstrumento");
        c.instrumento->setObjectName(c.instrumento->objectName() + sufixo);
        h->addWidget(rotulo("Instrumento", painel));
        h->addWidget(c.instrumento);
        navegaComTeclas(c.instrumento, true);
        c.numInstrumento = campo("Num.Instrumento", "EdtNumInstrumento", kMascaraContrato, 70);
        // "CONTRATO" (the second item) numbers the instrument "NNNN/AA";
        // any other choice leaves the number free. Each list rules its own
        // tab's field.
        QLineEdit* numero = c.numInstrumento;
        connect(c.instrumento, &QComboBox::currentIndexChanged, this, [numero](int i) {
            numero->setInputMask(i == 1 ? QString::fromLatin1(kMascaraContrato) : QString());
        });
        break;
    }
    case Lista::Aditivo:
        c.contrato = campo("Contrato", "EdtContrato", kMascaraContrato, 70);
        c.termo = campo("Termo", "EdtTermo", kMascaraTermo, 70);
        break;
    case Lista::Empenho:
        c.contrato = campo("Contrato", "EdtContrato", kMascaraContrato, 70);
        break;
    case Lista::DocumentoFiscal:
    case Lista::Pagamento:
        c.empenho = campo("Empenho", "EdtEmpenho", nullptr, 70);
        c.contrato = campo("Contrato", "EdtContrato", kMascaraContrato, 70);
        break;
    // montaTela sends the licitação tab to montaFiltroLicitacao, so this case adds nothing. There
    // is no default, so a new Lista value without a case here can be reported when compiling.
    case Lista::Licitacao:
        break;
    }
    h->addSpacing(12);
    h->addWidget(aba.pesquisar);
    h->addStretch(1);
    return painel;
}

// Puts the scrollable filter, the grid and, for licitação, the record counter on the page. The
// filter must arrive complete, because its size hint fixes the height of the scroll area.
void TFrmSelecaoLicit::montaGrade(Lista l, QWidget* pagina, QWidget* filtro) {
    Aba& aba = abas_[static_cast<std::size_t>(l)];
    auto* layout = static_cast<QVBoxLayout*>(pagina->layout());
    // The filters keep their widths; on a screen narrower than their row
    // they scroll sideways instead of pushing the dialog off the screen.
    auto* rolagem = new QScrollArea(pagina);
    rolagem->setObjectName(QStringLiteral("RolagemFiltro%1").arg(static_cast<int>(l)));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(filtro);
    // The height is the filter's own plus that of a horizontal scroll bar, so the bar has room
    // when it appears and covers no field. A hint of 30 and a bar of 15 give 45 pixels. The
    // vertical bar is off, so a field added to the panel after this point could be cut off.
    rolagem->setFixedHeight(filtro->sizeHint().height() +
                            rolagem->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    layout->addWidget(rolagem);

    auto* g = new QTableView(pagina);
    g->setObjectName(l == Lista::Licitacao ? QStringLiteral("DBGrid3")
                                           : QStringLiteral("DBGrid%1").arg(static_cast<int>(l) + 10));
    // The grid is the parent of the model and deletes it. The records stay in the data module's
    // list, which the model only refers to.
    aba.modelo = new ModeloGrade(_dmSelecaoLicit->lista(l), l, g);
    g->setModel(aba.modelo);
    voxa::ui::mantemLinhaAtual(g);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, one at a time: the current row is the record that "Desbloquear" acts on.
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->viewport()->setCursor(Qt::PointingHandCursor);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 rgb(83,166,167), stop:1 rgb(64,128,128)); color: white; padding: 2px; "
                       "border: 0px; border-right: 1px solid rgb(48,96,96); }"));
    QPalette p = g->palette();
    p.setColor(QPalette::Highlight, QColor(247, 222, 156));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(247, 222, 156));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    g->setPalette(p);
    // Wide enough for the bold title, a date or an amount.
    QFont negrito = g->font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    // ModeloGrade takes its columns from the same table, so column c of the model is entry c here
    // and the index below stays in range.
    const auto& colunas = colunasDaGrade(l);
    for (int c = 0; c < aba.modelo->columnCount(); ++c) {
        int largura = fm.horizontalAdvance(aba.modelo->headerData(c, Qt::Horizontal).toString()) + 20;
        switch (colunas[static_cast<std::size_t>(c)].formato) {
        case Formato::Data:
            largura = qMax(largura, fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 16);
            break;
        case Formato::Valor:
            // The sample fits amounts up to 999.999.999,99; a longer one needs the column widened
            // by hand.
            largura = qMax(largura, fm.horizontalAdvance(QStringLiteral("000.000.000,00")) + 16);
            break;
        case Formato::Texto:
            // The declared number of characters is a minimum width, used when it exceeds the
            // title's. At an average of 6 pixels, the 28 characters of "Modalidade" give 168.
            largura = qMax(largura, g->fontMetrics().averageCharWidth() *
                                        colunas[static_cast<std::size_t>(c)].caracteres);
            break;
        // The picture needs less room than the title "Status", whose width is kept.
        case Formato::Marcador:
            break;
        }
        // Very short titles such as "Nº" still get 48 pixels.
        g->setColumnWidth(c, qMax(48, largura));
    }
    // After every read and search the first record is the current one.
    connect(aba.modelo, &QAbstractItemModel::modelReset, g, [g] {
        if (g->model()->rowCount() > 0) g->setCurrentIndex(g->model()->index(0, 0));
    });
    connect(g, &QTableView::clicked, this, [this, l](const QModelIndex& i) { clicaCelula(l, i); });

    aba.desbloquear = new QAction(QStringLiteral("Desbloquear"), g);
    aba.desbloquear->setObjectName(QStringLiteral("Desbloquear%1").arg(static_cast<int>(l)));
    connect(aba.desbloquear, &QAction::triggered, this, [this, l] { desbloqueia(l); });
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [g, a = aba.desbloquear](const QPoint& pos) {
        // desbloqueia works on the current row, so the row under the pointer is made current
        // before the menu opens. On the empty area below the rows the index is invalid and the
        // earlier current row stays the target.
        const QModelIndex i = g->indexAt(pos);
        if (i.isValid()) g->setCurrentIndex(i);
        // The menu lives only for this call, and exec returns once it is closed. The action
        // belongs to the grid, so it outlasts each menu and can also be reached through
        // desbloquear(l).
        QMenu menu(g);
        menu.addAction(a);
        menu.exec(g->viewport()->mapToGlobal(pos));
    });
    if (l == Lista::Licitacao) {
        // Mouse and wheel events of a scrolling view arrive at its viewport, so the dialog's
        // eventFilter is installed there and not on the grid.
        g->viewport()->installEventFilter(this);
        contador = new QLabel(QStringLiteral(" Registro 0 de 0"), pagina);
        contador->setObjectName(QStringLiteral("StatusBar1"));
        contador->setFixedWidth(189);
        contador->setFrameShape(QFrame::StyledPanel);
    }
    layout->addWidget(g, 1);
    aba.grade = g;
    // contador stays set while the later tabs are built, so the test of the list is needed:
    // without it the label would move on to each next page.
    if (contador && l == Lista::Licitacao) layout->addWidget(contador);
}

} // namespace voxa::procurement::selecao::ui
