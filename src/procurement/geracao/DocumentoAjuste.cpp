// The ajuste document and its checks (see DocumentoAjuste.h).
#include "procurement/geracao/DocumentoAjuste.h"

#include "core/writer/Latin1.h"
#include "core/writer/Texto.h"
#include "procurement/geracao/RegrasAjuste.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao::ajuste {

namespace {

// The placeholder of a required date that is missing.
const QDate kDataAusente(1, 1, 1);

// --- the messages ----------------------------------------------------------

const QString kSolucaoContrato =
    u"Solução: Entre nos Módulos Contas ou Compras altere o contrato e informe"_s;
// The remedy for the checks on the financial clause, the economic element, the guarantee and the
// penalty clauses. The other contract fields take kSolucaoContrato, so a new check must pick the
// one that leads to the right screen.
const QString kSolucaoAbaTce =
    u"Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique na aba TCE e informe"_s;
const QString kSolucaoCienciaContrato =
    u"Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique no Botão \"Termo de Ciência\" e informe"_s;
const QString kSolucaoItensEmpenho =
    u"Solução: Entre no módulo Contas e altere o Empenho e informe os Itens!"_s;
// Shared by both walks: a contract with an undated empenho gets this remedy too, since the date is
// mended in the empenho and not in the contract.
const QString kSolucaoDataEmpenho = u"Solução: Entre no módulo Contas e altere o Empenho e informe a Data!"_s;
const QString kSolucaoCienciaEmpenho =
    u"Entre no módulo Contas e altere o Empenho, clique na aba Audesp e em seguida clique no botão \"Termo de Ciência\"!"_s;

// "Contrato: <texto> - Contrato: 0001/17"
QString linhaContrato(const QString& texto, const Contrato& c) {
    return u"Contrato: "_s + texto + u" - Contrato: "_s + c.codigo;
}

// "Empenho: <texto>. Emp. 1532"
QString linhaEmpenho(const QString& texto, const NotaEmpenho& n) {
    return u"Empenho: "_s + texto + u". Emp. "_s + QString::number(n.numero);
}

// --- filling shared by both walks -----------------------------------------

template <class Termo> void preencheSignatario(const Termo& t, const Signatario& s) {
    // A template, so that the signatories of both sides and of both record kinds go through the
    // same code. An empty field raises no failure here; the callers only check that a signatory
    // exists.
    t.Set_CPF(SO_NUMEROS(s.cpf));
    t.Set_Nome(s.nome);
    t.Set_EmailProfissional(s.emailProfissional);
    t.Set_EmailPessoal(s.emailPessoal);
    t.Set_AssinouContrato(s.assinouContrato);
}

// Writes one of the three document elements, chosen by `tipo`, always with the digits alone:
// "12.345.678/0001-95" goes out as "12345678000195". The callers work out `tipo` by different
// rules, one for the contratado of a contract and one for the supplier of an empenho.
template <class Elemento>
void preencheDocumento(const Elemento& e, TipoDocumento tipo, const QString& documento) {
    const QString digitos = SO_NUMEROS(documento);
    switch (tipo) {
    case TipoDocumento::CNPJ:
        e.Set_CNPJ(digitos);
        break;
    case TipoDocumento::CPF:
        e.Set_CPF(digitos);
        break;
    case TipoDocumento::OutroDoc:
        e.Set_OutroDoc(digitos);
        break;
    }
}

// The item numbers of the licitação that can be listed; false when an item
// is not one of the licitação's.
bool itensValidos(const ItensLicitacao& itens, std::vector<int>& numeros) {
    // Good numbers are appended even when the answer is false: items 3, none and 5 give the
    // numbers 3 and 5 and the answer false. An empty list answers true, so callers must test for
    // emptiness themselves, and before looking at this answer.
    bool todos = true;
    for (const std::optional<int>& i : itens) {
        if (i && *i > 0)
            numeros.push_back(*i);
        else
            todos = false;
    }
    return todos;
}

// A required date of the contract: the date, or the placeholder and a failure.
QDate dataContrato(const QDate& data, const QString& rotulo, const Contrato& c, Falhas& falhas) {
    // `rotulo` is the bare field name; the quotes around it are added here. The failure is
    // appended to `falhas` at the moment of the call, so the order of the calls is the order of
    // the messages.
    if (data.isValid()) return data;
    falhas.push_back(
        {linhaContrato(u"\""_s + rotulo + u"\" do Contrato não informada."_s, c), kSolucaoContrato});
    return kDataAusente;
}

} // namespace

// The text is read once, and its state then tells an empty code from a malformed one, each with
// its own message. Both failures leave the remedy empty, which by the rule of Falha means the line
// stands alone. The 0 returned is only a placeholder: the caller can tell it from a code that was
// read by the failure added.
std::int64_t codigoLicitacao(Instrumento instrumento, const QString& codtce, const QString& proclic,
                             Falhas& falhas) {
    const Inteiro codigo = inteiroDoTexto(codtce);
    if (codigo.ok()) return codigo.valor;
    // The contract walk opens this line with "Licitação: " and not with "Contrato: " as its other
    // messages do; the empenho walk keeps "Empenho: ".
    const QString tipo = instrumento == Instrumento::Contrato ? u"Licitação: "_s : u"Empenho: "_s;
    if (codigo.estado == Inteiro::Estado::Vazio)
        falhas.push_back({tipo +
                              u"Número de \"Licitação do Tribunal\" não pode ser vazio para o Processo "
                              u"Licitatório: "_s +
                              proclic,
                          {}});
    else
        falhas.push_back({tipo + u"Número de \"Licitação do Tribunal\" inválido ("_s + apara(codtce) +
                              u") para o Processo Licitatório: "_s + proclic,
                          {}});
    return 0;
}

// No check ends the filling early: each one adds to `falhas` and the next element follows, so one
// pass gathers the failures of the whole contract. `falhas` is appended to and not cleared, which
// lets the caller collect several records in the same list. The setters follow the layout's order,
// so a new element belongs at its place in that order.
void preencheContrato(const ajs::IXMLContrato_t& e, std::int64_t codajuste, const Contrato& c,
                      Falhas& falhas) {
    e.Set_CodigoAjuste(codajuste);

    // The usable item numbers are written even if another item fails. The test for an empty list
    // has to come first, because itensValidos answers true for it and the missing items would
    // otherwise pass unnoticed.
    std::vector<int> numeros;
    const bool itensDaLicitacao = itensValidos(c.itens, numeros);
    for (int n : numeros)
        e.Get_NumeroLotes().Add(n);
    if (c.itens.empty())
        falhas.push_back(
            {linhaContrato(u"Não foi informando nenhum item para o Contrato."_s, c), kSolucaoContrato});
    else if (!itensDaLicitacao)
        falhas.push_back({linhaContrato(u"Item do Contrato não encontrado nos itens da Licitação."_s, c),
                          kSolucaoContrato});

    e.Set_NumContrato(c.numero);
    // The limit given to the reading is what makes the narrowing to qint32 below sound; without it
    // a long number could wrap into a wrong year. The value is set before the state is tested, so
    // the element is present even when the year fails.
    const Inteiro ano = inteiroDoTexto(c.ano, kMaximoInt32);
    e.Set_AnoContrato(static_cast<qint32>(ano.valor));
    if (ano.estado == Inteiro::Estado::Vazio)
        falhas.push_back({linhaContrato(u"\"Ano\" do Contrato não informado."_s, c), kSolucaoContrato});
    else if (!ano.ok())
        falhas.push_back({linhaContrato(u"\"Ano\" do Contrato inválido ("_s + apara(c.ano) + u")."_s, c),
                          kSolucaoContrato});
    e.Set_ValorContrato(c.valor);

    // The object is read up to the field's 1000 characters; the look-alikes
    // that lengthen it must not take it past them in the file.
    const QString objeto = cortaNoLimite(objetoSemAspas(c.objeto), 1000);
    // The test looks at the text after its quotes are treated and it is cut, that is, at what
    // would really be written. A text of blanks alone goes out as an empty one and counts as
    // missing.
    e.Set_ObjetoContrato(emBranco(objeto) ? QString() : objeto);
    if (emBranco(objeto))
        falhas.push_back({linhaContrato(u"\"Objeto\" do Contrato não informado."_s, c), kSolucaoContrato});

    // Quantity and unit are decided together from the goods and services answers, so they must
    // come from the same result. The quantity is carried as a Money of whole units: 1 becomes
    // 1.00.
    const QuantidadeUnidade qu = quantidadeUnidade(c.bens, c.servicos);
    e.Set_Quantidade(Money::fromUnits(qu.quantidade));
    e.Set_UnidadeMedida(qu.unidade);
    // The contratado has its own rule for the document type; the empenho walk uses
    // tipoDocumentoFornecedor instead, so a change to one does not reach the other.
    preencheDocumento(e, tipoDocumentoContratado(c.tipoFornecedor), c.documento);
    e.Set_NomeRazaoSocial(c.nome);

    e.Set_ClausulasFinanceira(emBranco(c.clausulasFinanceira) ? QString() : c.clausulasFinanceira);
    if (emBranco(c.clausulasFinanceira))
        falhas.push_back(
            {linhaContrato(u"\"Clausula Financeira\" do Contrato não informado."_s, c), kSolucaoAbaTce});

    const auto classificacao = e.Get_ClassificacaoEconomica();
    // The type is the same constant for every contract; only the code set below varies.
    classificacao.Set_TipoClassificacaoEconomica(2);
    const QString elemento = SO_NUMEROS(c.elemento);
    classificacao.Set_CodigoClassificacaoEconomica(elemento);
    if (elemento.isEmpty())
        falhas.push_back(
            {linhaContrato(u"\"Elemento Econômico\" do Contrato não informado."_s, c), kSolucaoAbaTce});

    // Every empenho gets its NotaEmpenho, dated or not. A missing date adds one failure for each
    // empenho concerned, with its number in the line, so two undated ones give two messages.
    for (const EmpenhoContrato& emp : c.empenhos) {
        const auto nota = e.Get_NotaEmpenho().Add();
        nota.Set_NumNotaEmpenho(emp.numero);
        if (emp.data.isValid()) {
            nota.Set_NotaEmpenhoDt(emp.data);
        } else {
            nota.Set_NotaEmpenhoDt(kDataAusente);
            falhas.push_back(
                {linhaContrato(u"\"Data\" do Empenho "_s + QString::number(emp.numero) + u" não informada."_s,
                               c),
                 kSolucaoDataEmpenho});
        }
        nota.Set_NotaEmpenhoValor(emp.valor);
    }
    // This line names the contract inside its own text, so it does not go through linhaContrato,
    // and it carries no remedy.
    if (c.empenhos.empty())
        falhas.push_back({u"Contrato: Não foi informado nenhum Empenho para o Contrato "_s + c.codigo, {}});

    // Only "S" opens the group of the guarantee; any other answer, an empty one included, writes
    // the "N" element. The guarantee's own checks therefore run just for contracts that demand
    // one.
    if (apara(c.exigeGarantia) == u"S"_s) {
        const auto g = e.Get_ExigenciaGarantiaSim();
        // Absent and zero are told apart: a missing value is written as 0.00 with a failure, while
        // a stored 0.00 is written the same way and passes. The percentage below follows the same
        // rule.
        g.Set_ValorGarantia(c.valorGarantia.value_or(Money()));
        if (!c.valorGarantia)
            falhas.push_back({linhaContrato(u"\"Valor da Garantia\" não informado."_s, c), kSolucaoAbaTce});
        g.Set_ValorGarantiaPercentualContrato(c.percentualGarantia.value_or(Money()));
        if (!c.percentualGarantia)
            falhas.push_back(
                {linhaContrato(u"\"Percentual Valor da Garantia com relação ao Contrato\" não informado."_s,
                               c),
                 kSolucaoAbaTce});
        g.Set_ClausulasGarantia(emBranco(c.clausulasGarantia) ? QString() : c.clausulasGarantia);
        if (emBranco(c.clausulasGarantia))
            falhas.push_back(
                {linhaContrato(u"\"Clausula de Garantia\" do Contrato não informado."_s, c), kSolucaoAbaTce});
    } else {
        e.Set_ExigenciaGarantiaNao(u"N"_s);
    }

    // The same choice as for the guarantee, but the "yes" side is a single text element and not a
    // group, so the clause itself stands for the answer.
    if (apara(c.exigeClausulasPenais) == u"S"_s) {
        e.Set_ClausulasPenaisSim(emBranco(c.clausulasPenais) ? QString() : c.clausulasPenais);
        if (emBranco(c.clausulasPenais))
            falhas.push_back(
                {linhaContrato(u"\"Clausulas Penais\" do Contrato não informado."_s, c), kSolucaoAbaTce});
    } else {
        e.Set_ClausulasPenaisNao(u"N"_s);
    }

    // The CPF alone decides between the two elements. Having no manager is a valid answer, so
    // nothing is added to `falhas`, and a post filled in without a CPF is not written.
    if (!emBranco(c.gestorCpf)) {
        const auto gestor = e.Get_GestorDoContratoSim();
        gestor.Set_GestorCPF(SO_NUMEROS(c.gestorCpf));
        gestor.Set_GestorCargo(c.gestorCargo);
    } else {
        e.Set_GestorDoContratoNao(u"N"_s);
    }

    // Each date is checked by itself; the order of the two vigência dates is not compared. A
    // contract lacking all three gets three placeholders and three messages.
    e.Set_InicioVigenciaDt(dataContrato(c.inicioVigencia, u"Início da Vigência"_s, c, falhas));
    e.Set_FimVigenciaDt(dataContrato(c.fimVigencia, u"Fim da Vigência"_s, c, falhas));
    e.Set_AssinaturaDt(dataContrato(c.assinatura, u"Data da Assinatura"_s, c, falhas));

    for (const Publicacao& p : c.publicacoes) {
        const auto pub = e.Get_PublicacaoExtratoContrato().Add();
        // Read under the same limit as the year, for the same narrowing, and with the same split
        // between an empty and an invalid text.
        const Inteiro veiculo = inteiroDoTexto(p.veiculo, kMaximoInt32);
        pub.Set_VeiculoPublicacao(static_cast<qint32>(veiculo.valor));
        if (veiculo.estado == Inteiro::Estado::Vazio)
            falhas.push_back({linhaContrato(u"\"Veículo da Publicação\" do Contrato não informado."_s, c),
                              kSolucaoContrato});
        else if (!veiculo.ok())
            falhas.push_back(
                {linhaContrato(
                     u"\"Veículo da Publicação\" do Contrato inválido ("_s + apara(p.veiculo) + u")."_s, c),
                 kSolucaoContrato});
        // The placeholder keeps the publication complete in the document. The checks are made for
        // each publication, so a contract with none passes here without a message.
        pub.Set_PublicacaoData(p.data.isValid() ? p.data : kDataAusente);
        if (!p.data.isValid())
            falhas.push_back(
                {linhaContrato(u"\"Data da Publicação\" do Contrato não informada."_s, c), kSolucaoContrato});
        pub.Set_PublicacaoDescr(p.descricao);
        pub.Set_PublicacaoOficial(p.oficial);
    }

    // Each side needs at least one signatory, and the two sides are tested apart: a contract
    // without any gets two messages.
    for (const Signatario& s : c.contratantes)
        preencheSignatario(e.Get_TermoCienciaContratantes().Add(), s);
    if (c.contratantes.empty())
        falhas.push_back({linhaContrato(u"Não foi informado os dados dos Assinantes do Contrato por parte do "
                                        u"Contratante."_s,
                                        c),
                          kSolucaoCienciaContrato});
    for (const Signatario& s : c.contratados)
        preencheSignatario(e.Get_TermoCienciaContratados().Add(), s);
    if (c.contratados.empty())
        falhas.push_back({linhaContrato(u"Não foi informado os dados dos Assinantes do Contrato por parte do "
                                        u"Contratado."_s,
                                        c),
                          kSolucaoCienciaContrato});
}

// Works like preencheContrato, appending failures and going on, but the ajuste code comes with the
// record and is not a separate argument.
void preencheNotaEmpenho(const ajs::IXMLNotaEmpenhoDocSimilar_t& e, const NotaEmpenho& n, Falhas& falhas) {
    e.Set_CodigoAjuste(n.codajuste);

    const TipoLicitacao tipo = tipoLicitacao(n.julgamentoGlobal, n.itemSemLote);
    std::vector<int> itens;
    // For a Global licitação the short circuit skips itensValidos: `itens` stays empty, the answer
    // is true, and no item of the empenho is looked at. The other types go through the same item
    // check as a contract.
    const bool itensDaLicitacao = tipo == TipoLicitacao::Global || itensValidos(n.itens, itens);
    // The lot numbers depend on the type as well as on the items; for Global the list passed in is
    // empty, so the type alone decides what is written.
    for (int numero : numerosDosLotes(tipo, itens))
        e.Get_NumeroDosLotes().Add(numero);
    if (tipo != TipoLicitacao::Global && n.itens.empty())
        falhas.push_back(
            {linhaEmpenho(u"Não foi informado Itens para o Empenho!"_s, n), kSolucaoItensEmpenho});
    else if (!itensDaLicitacao)
        falhas.push_back({linhaEmpenho(u"Item do Empenho não encontrado nos itens da Licitação!"_s, n),
                          kSolucaoItensEmpenho});

    // The supplier's rule for the document type, not the one used for the contratado of a
    // contract.
    preencheDocumento(e, tipoDocumentoFornecedor(n.tipoFornecedor), n.documento);
    e.Set_NomeRazaoSocial(n.nome);

    // A single element here, taken without Add, whereas a contract holds a list of them.
    const auto nota = e.Get_NotaEmpenho();
    nota.Set_NumNotaEmpenho(n.numero);
    nota.Set_NotaEmpenhoDt(n.data.isValid() ? n.data : kDataAusente);
    if (!n.data.isValid())
        falhas.push_back({linhaEmpenho(u"\"Data\" do Empenho não informada!"_s, n), kSolucaoDataEmpenho});
    nota.Set_NotaEmpenhoValor(n.valor);

    // The record holds at most one signatory for each side, though the element is a list: Add is
    // called once or not at all. An absent signatory leaves the list empty and adds a failure.
    if (n.contratante)
        preencheSignatario(e.Get_TermoCienciaContratantes().Add(), *n.contratante);
    else
        falhas.push_back({linhaEmpenho(u"Assinantes do Termo de Ciência do Contratante não Informado!"_s, n),
                          kSolucaoCienciaEmpenho});
    if (n.contratado)
        preencheSignatario(e.Get_TermoCienciaContratados().Add(), *n.contratado);
    else
        falhas.push_back({linhaEmpenho(u"Assinantes do Termo de Ciência do Contratado não Informado!"_s, n),
                          kSolucaoCienciaEmpenho});
}

} // namespace voxa::procurement::geracao::ajuste
