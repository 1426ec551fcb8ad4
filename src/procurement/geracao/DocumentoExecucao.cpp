// One record of the execução file (see DocumentoExecucao.h).
#include "procurement/geracao/DocumentoExecucao.h"

#include "core/writer/Texto.h"
#include "layouts/procurement/Formatos.h"

namespace voxa::procurement::geracao::execucao {

namespace lx = layouts::procurement::execucao;

namespace {

const QString kExecucao = QStringLiteral("Execução");

// The record being written and the error lines found so far.
class Escrita {
public:
    // Keeps a reference to the line, so the line must outlive this object. The text that names the
    // record is built once here and reused by every error line of the execução.
    Escrita(const LinhaExecucao& linha, SecaoExecucao s)
        : l(linha)
        , secao(s)
        , registro(registroExecucao(linha.id, linha.proclic)) {}

    // A date the file requires: the placeholder and an error line when empty.
    QDate data(const QDate& d, const QString& tipo, const QString& rotulo, const QString& quem) {
        // The error is stored as the value is asked for. As the callers ask inside the setters,
        // the error lines come out in the order of the elements, and moving a setter moves its
        // message too.
        if (d.isValid()) return d;
        erros.push_back(erroCampoVazio(tipo, rotulo, quem));
        return kDataAusente;
    }
    // Short form for the execução's own dates. The liquidações use the long form, because their
    // messages name the empenho or the liquidação instead.
    QDate data(const QDate& d, const QString& rotulo) { return data(d, kExecucao, rotulo, registro); }

    // A whole number the execução keeps as text: 0 and an error line when
    // empty or not a number.
    int inteiro(const QString& texto, const QString& rotulo) {
        // The text is read once and its state picks the message: an empty text and one that is no
        // number get different lines, and the latter quotes the text found.
        const LeituraInteiro v = leInteiro(texto);
        if (v.estado == LeituraInteiro::Estado::Vazio)
            erros.push_back(erroCampoVazio(kExecucao, rotulo, registro));
        else if (v.estado == LeituraInteiro::Estado::NaoNumero)
            erros.push_back(erroNaoNumero(kExecucao, rotulo, texto, registro));
        return v.valor;
    }

    const LinhaExecucao& l;
    const SecaoExecucao secao;
    const QString registro;
    std::vector<QString> erros;
};

// Items 1 to 10 of every section, in their order.
template <class Secao> void preencheComum(const Secao& s, Escrita& e) {
    const LinhaExecucao& l = e.l;
    s.Set_SituacaoDoAjuste(e.inteiro(l.situacao, QStringLiteral("Situação do Ajuste")));
    s.Set_DataDeEntrega(e.data(l.dataEntrega, QStringLiteral("Data de Entrega")));

    // Only the "no" side is a group: it carries the reason and whether the administration accepted
    // it. Neither is checked here, so an empty reason adds no error line.
    if (cronograma(l.acordoCronograma) == Cronograma::Sim) {
        s.Set_ExecucaoAcordoCronogramaSim(QStringLiteral("S"));
    } else {
        const auto nao = s.Get_ExecucaoAcordoCronogramaNao();
        nao.Set_AcordoCronogramaNao(QStringLiteral("N"));
        nao.Set_AcordoCronogramaNaoMotivo(l.cronogramaMotivo);
        nao.Set_MotivoAceitoAdministracao(l.motivoAceitoAdm);
    }

    // The section takes part in the decision along with the stored answer. Each of the three
    // outcomes writes a different element, and only a stoppage carries a reason.
    switch (paralisacao(l.obraParalisada, e.secao)) {
    case Paralisacao::Sim: {
        const auto p = s.Get_ObraPublicaEstaParalisadaSim();
        p.Set_ObraParalisadaSim(QStringLiteral("S"));
        p.Set_ObraPublicaMotivoParalisacao(l.motivoObraParalisada);
        break;
    }
    case Paralisacao::Nao:
        s.Set_ObraPublicaEstaParalisadaNao(QStringLiteral("N"));
        break;
    case Paralisacao::NaoObra:
        s.Set_ObraPublicaEstaParalisadaNaoObra(QStringLiteral("NaoObra"));
        break;
    }

    s.Set_FormaRecebimento(e.inteiro(l.formaRecebimento, QStringLiteral("Forma de Recebimento")));
    s.Set_FormaRecebimentoDt(e.data(l.formaRecebimentoDt, QStringLiteral("Data do Recebimento")));
    s.Set_ExisteTermoAssinadoPelasPartes(simNao(l.existeTermo));
    s.Set_ExisteVistoriaComproveAdequacaoObjeto(simNao(l.existeVistoria));

    // A total inexecution also tells whether sanctions were applied; a partial one gives only its
    // mark and reason. A change to one group does not carry over to the other.
    switch (inexecucao(l.inexecucao)) {
    case Inexecucao::Total: {
        const auto t = s.Get_InexecucaoTotal();
        t.Set_InexecucaoSim(QStringLiteral("T"));
        t.Set_InexecucaoMotivo(l.inexecucaoMotivo);
        t.Set_ExisteAplicacaoSancoes(l.houveSancao);
        break;
    }
    case Inexecucao::Parcial: {
        const auto p = s.Get_InexecucaoParcial();
        p.Set_InexecucaoSim(QStringLiteral("P"));
        p.Set_InexecucaoMotivo(l.inexecucaoMotivo);
        break;
    }
    case Inexecucao::Nao:
        s.Set_InexecucaoNao(QStringLiteral("N"));
        break;
    }

    // The early return makes the liquidações the end of the common part: an element added after
    // the loop would be missing from every execução without liquidações.
    if (l.liquidacoes.empty()) {
        s.Set_LiquidacaoDocSimilarNao(QStringLiteral("N"));
        return;
    }
    const auto lista = s.Get_LiquidacaoDocSimilarSim();
    // Each liquidação has two required dates, checked apart. One lacking both gives two lines, the
    // first naming the empenho and the second the liquidação, and is still written with
    // placeholders.
    for (const LiquidacaoExecucao& q : l.liquidacoes) {
        const auto item = lista.Add();
        item.Set_NotaEmpenhoNumero(q.empenho);
        item.Set_NotaEmpenhoDataEmissao(e.data(q.dataEmpenho, QStringLiteral("Empenho"),
                                               QStringLiteral("Data de Emissão"),
                                               registroEmpenho(q.empenho, l.id)));
        item.Set_LiquidacaoEmpenhoDt(e.data(q.data, QStringLiteral("Liquidação"),
                                            QStringLiteral("Data da Liquidação"),
                                            registroLiquidacao(q.numsub, q.empenho, l.id)));
        item.Set_LiquidacaoEmpenhoValor(q.valor);
    }
}

// A receiver: the digits of the document, name and post.
template <class Item> void preencheResponsavel(const Item& item, const ResponsavelExecucao& r) {
    // A template, because the plain and the IT receivers are items of different types that share
    // these three fields; the IT sections add their own answer afterwards.
    item.Set_CPFResponsavel(SO_NUMEROS(r.cpf));
    item.Set_Nome(r.nome);
    item.Set_Cargo(r.cargo);
}

// The service pair of the purchases sections.
template <class Secao> void preencheServico(const Secao& s, const LinhaExecucao& l) {
    // Whatever `sim` does not accept as a yes writes the "N" element, and the other service fields
    // of the record are then left out even if they are filled.
    if (!sim(l.prestacaoServico)) {
        s.Set_PrestacaoServicoNao(QStringLiteral("N"));
        return;
    }
    const auto p = s.Get_PrestacaoServicoSim();
    p.Set_PrestacaoServico(QStringLiteral("S"));
    p.Set_HouveTransferencia(l.empresaContratada);
    p.Set_MONumeroEmpregadoEstabelecidoEdital(l.empregadosEdital);
    p.Set_ExisteControleServicoPrestado(l.controleServico);
}

// The measurement pair; `responsaveis` fills the measurement's receivers.
template <class Secao, class Responsaveis>
void preencheMedicao(const Secao& s, Escrita& e, Responsaveis responsaveis) {
    // The shared measurement fields are written first and `responsaveis` is called last, with the
    // element just opened. It is a parameter because the receivers' list differs between the plain
    // and the IT measurement. Without a measurement it is not called, and the receivers read are
    // not written.
    const LinhaExecucao& l = e.l;
    if (!sim(l.houveMedicao)) {
        s.Set_ConferenciaMedicaoNao(QStringLiteral("N"));
        return;
    }
    const auto m = s.Get_ConferenciaMedicaoSim();
    m.Set_NumeroMedicao(l.numeroMedicao);
    // This date is required only when there was a measurement; past the return above, its absence
    // would be no error.
    m.Set_ConferenciaDt(e.data(l.dataMedicao, QStringLiteral("Data da Medição")));
    // Written "0.00" like an amount (80.125 gives 80.13).
    m.Set_PercentualExecucao(l.percentualExecutado);
    m.Set_HouveSupressaoObraBensServico(l.supressaoObra);
    responsaveis(m);
}

// The common part has to come first, as its items open every section. The supply form is read
// after it, so its error line follows those of the common part.
void preencheCompras(const lx::TXMLExecucaoComprasServico_t& s, Escrita& e) {
    const LinhaExecucao& l = e.l;
    preencheComum(s, e);
    s.Set_ExecucaoFornecimentoObjetoContratual(
        e.inteiro(l.tipoEntrega, QStringLiteral("Fornecimento do Objeto Contratual")));
    s.Set_ObjetoDecorrenteImportacao(l.objetoImportado);
    for (const ResponsavelExecucao& r : l.recebedores)
        preencheResponsavel(s.Get_ResponsavelRecebimento().Add(), r);
    preencheServico(s, l);
    // The lambda may capture by reference, since preencheMedicao calls it before returning and
    // does not keep it.
    preencheMedicao(s, e, [&](const lx::TXMLConferenciaMedicaoSim_t& m) {
        for (const ResponsavelExecucao& r : l.medicao)
            preencheResponsavel(m.Get_ResponsavelRecebimentoMedicao().Add(), r);
    });
}

// Same course as preencheCompras, with the IT types: each receiver also answers whether it belongs
// to the IT area.
void preencheComprasTI(const lx::TXMLExecucaoComprasServicoTI_t& s, Escrita& e) {
    const LinhaExecucao& l = e.l;
    preencheComum(s, e);
    s.Set_ExecucaoFornecimentoObjetoContratual(
        e.inteiro(l.tipoEntrega, QStringLiteral("Fornecimento do Objeto Contratual")));
    s.Set_ObjetoDecorrenteImportacao(l.objetoImportado);
    // The execução's IT answer for every receiver; each measurement receiver
    // gives its own.
    for (const ResponsavelExecucao& r : l.recebedores) {
        // The item is kept in a variable because two steps fill it: the shared fields, then the IT
        // answer.
        const auto item = s.Get_ResponsavelRecebimentoTI().Add();
        preencheResponsavel(item, r);
        item.Set_ResponsavelAreaTI(l.respAreaTi);
    }
    preencheServico(s, l);
    preencheMedicao(s, e, [&](const lx::TXMLConferenciaMedicaoSimTI_t& m) {
        for (const ResponsavelExecucao& r : l.medicao) {
            const auto item = m.Get_ResponsavelRecebimentoMedicaoTI().Add();
            preencheResponsavel(item, r);
            item.Set_ResponsavelAreaTI(r.areaTi);
        }
    });
}

// Works have no supply form, import answer or service pair; the technical staff group stands
// between the receivers and the measurement. The measurement is of the plain type, as in
// preencheCompras.
void preencheObras(const lx::TXMLExecucaoObrasEngenharia_t& s, Escrita& e) {
    const LinhaExecucao& l = e.l;
    preencheComum(s, e);
    for (const ResponsavelExecucao& r : l.recebedores)
        preencheResponsavel(s.Get_ResponsavelRecebimento().Add(), r);
    const auto corpo = s.Get_ObrasCorpoTecnico();
    corpo.Set_ResponsavelObraCorrespondeContrato(l.respObraContrato);
    corpo.Set_ContratadaMantemPrepostoNaObra(l.prepostoObra);
    corpo.Set_FiscalCredenciadoCREALei8666693art67(l.fiscalCrea);
    preencheMedicao(s, e, [&](const lx::TXMLConferenciaMedicaoSim_t& m) {
        for (const ResponsavelExecucao& r : l.medicao)
            preencheResponsavel(m.Get_ResponsavelRecebimentoMedicao().Add(), r);
    });
}

} // namespace

// One Escrita serves the whole record and gathers its errors. Only the element of the chosen
// section is asked for, so a record carries one section. A new SecaoExecucao value needs its own
// case here, or the item would hold just the ajuste code.
std::vector<QString> preencheExecucao(const lx::TXMLArrayExecucao_t& item, const LinhaExecucao& linha,
                                      SecaoExecucao secao) {
    Escrita e(linha, secao);
    item.Set_CodigoAjuste(linha.codigoAjuste);
    switch (secao) {
    case SecaoExecucao::Compras:
        preencheCompras(item.Get_ExecucaoComprasServico(), e);
        break;
    case SecaoExecucao::ComprasTI:
        preencheComprasTI(item.Get_ExecucaoComprasServicoTI(), e);
        break;
    case SecaoExecucao::Obras:
        preencheObras(item.Get_ExecucaoObrasEngenharia(), e);
        break;
    }
    // A member of a local object is not moved on return by itself; the explicit move spares a copy
    // of the list, and `e` is not used again.
    return std::move(e.erros);
}

} // namespace voxa::procurement::geracao::execucao
