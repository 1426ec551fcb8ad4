// Filling the two investment-fund documents.
#include "monthly/fundos/FundosDocumento.h"

#include "core/writer/Latin1.h"
#include "monthly/fundos/FundosRegras.h"

namespace voxa::monthly::fundos {

namespace cf = layouts::cadastrofundos;
namespace fi = layouts::fundos;

namespace {

// Builds the two XML documents from the structs read from the database. A document is created with
// its descriptor filled, then each fund or movement goes through one call that appends a record to
// the root and returns the messages for that row. Inclusions and alterations share one template
// for their records, with a flag that turns on the extra fields of an inclusion. Digits, number
// formats, category groups and deadline types come from the rules functions, so the filling code
// mostly decides which elements to write.
const QString kCnpj = QStringLiteral("01");
const QString kCpf = QStringLiteral("02");

// Clamps instead of letting the cast wrap: -1 gives 0, where a bare cast would give 4294967295,
// and 5000000000 gives 4294967295.
quint32 u32(std::int64_t v) {
    return static_cast<quint32>(std::clamp<std::int64_t>(v, 0, 4294967295LL));
}

// One template serves both layouts, so their descriptors must keep setters of the same names.
template <typename Descritor>
void preencheDescritor(const Descritor& x, const DescritorFundos& d, const QString& tipo) {
    x.Set_AnoExercicio(d.exercicio);
    x.Set_TipoDocumento(tipo);
    x.Set_Entidade(d.entidade);
    x.Set_Municipio(d.municipio);
    x.Set_DataCriacaoXML(d.dataCriacao);
    x.Set_MesExercicio(d.mes);
}

// The pointer leads into f and is valid only as long as the fund is. Null stands both for a party
// without a row and for one whose document has no digits, so callers need a single test.
const ParteFundo* parteComDocumento(const FundoCadastro& f, Parte p) {
    const auto& o = f.partes[static_cast<std::size_t>(p)];
    // A party whose document holds no digit (only the mask's punctuation)
    // is left out of the record.
    return o && !soNumeros(o->documento).isEmpty() ? &*o : nullptr;
}

// Messages are added to erros and the filling goes on, so one pass gathers every message of the
// fund. A party's element is requested only after parteComDocumento has found it.
template <typename Registro>
void preencheRegistro(const Registro& r, const FundoCadastro& f, bool inclusao, QStringList& erros) {
    r.Set_Codigo(u32(f.codfi));
    if (const ParteFundo* p = parteComDocumento(f, Parte::Custodiante)) {
        const auto e = r.Get_Custodiante();
        const auto doc = e.Get_CNPJCustodiante();
        doc.Set_Tipo(kCnpj);
        doc.Set_Numero(soNumeros(p->documento));
        e.Set_NomeCustodiante(p->nome);
        // The total net worth is written for custodian, manager and administrator, the three
        // parties whose table in partesDoFundo names such a column.
        e.Set_TotalPatrimonioCustodiante(p->patrimonio);
        e.Set_TempoAtuacaoCustodiante(u32(p->tempoAtuacao));
    }
    if (const ParteFundo* p = parteComDocumento(f, Parte::Corretora)) {
        const auto e = r.Get_Corretora();
        const auto doc = e.Get_CNPJCorretora();
        doc.Set_Tipo(kCnpj);
        doc.Set_Numero(soNumeros(p->documento));
        e.Set_NomeCorretora(p->nome);
        e.Set_TempoAtuacaoCorretora(u32(p->tempoAtuacao));
    }
    if (const ParteFundo* p = parteComDocumento(f, Parte::Consultoria)) {
        const auto e = r.Get_Consultoria();
        const auto doc = e.Get_CNPJConsultoria();
        doc.Set_Tipo(kCnpj);
        doc.Set_Numero(soNumeros(p->documento));
        e.Set_NomeConsultoria(p->nome);
        e.Set_TempoAtuacaoConsultoria(u32(p->tempoAtuacao));
    }
    if (const ParteFundo* p = parteComDocumento(f, Parte::Gestor)) {
        const auto e = r.Get_Gestor();
        // Only "01" selects the CNPJ element; any other code, an empty one included, takes the CPF
        // branch.
        if (p->codtip == kCnpj) {
            const auto doc = e.Get_CNPJGestor();
            doc.Set_Tipo(kCnpj);
            doc.Set_Numero(soNumeros(p->documento));
        } else {
            const auto doc = e.Get_CPFGestor();
            doc.Set_Tipo(kCpf);
            doc.Set_Numero(soNumeros(p->documento));
        }
        e.Set_NomeGestor(p->nome);
        e.Set_TotalPatrimonioGestor(p->patrimonio);
        e.Set_TempoAtuacaoGestor(u32(p->tempoAtuacao));
    }
    if (const ParteFundo* p = parteComDocumento(f, Parte::Administradora)) {
        const auto e = r.Get_Administradora();
        const auto doc = e.Get_CNPJAdministradora();
        doc.Set_Tipo(kCnpj);
        doc.Set_Numero(soNumeros(p->documento));
        e.Set_NomeAdministradora(p->nome);
        e.Set_TotalPatrimonioAdministradora(p->patrimonio);
        e.Set_TempoAtuacaoAdministradora(u32(p->tempoAtuacao));
    }
    if (const ParteFundo* p = parteComDocumento(f, Parte::Distribuidor)) {
        const auto e = r.Get_Distribuidor();
        const auto doc = e.Get_CNPJDistribuidor();
        doc.Set_Tipo(kCnpj);
        doc.Set_Numero(soNumeros(p->documento));
        e.Set_NomeDistribuidor(p->nome);
        e.Set_TempoAtuacaoDistribuidor(u32(p->tempoAtuacao));
    }

    if (f.fundoTipo == QLatin1String("C")) {
        const auto fundo = r.Get_Fundo();
        const auto doc = fundo.Get_CNPJFundo();
        doc.Set_Tipo(kCnpj);
        doc.Set_Numero(soNumeros(f.cnpj));
        fundo.Set_NomeFundo(f.nomeFundo);
    } else if (f.fundoTipo == QLatin1String("S") || f.fundoTipo == QLatin1String("I")) {
        const auto fundo = r.Get_Fundo();
        if (f.fundoTipo == QLatin1String("S")) {
            bool ok = false;
            // toInt fails on an empty string and on numbers above 2147483647. It then returns 0,
            // which is still written below, next to the error line.
            const qint32 selic = soNumeros(f.cnpj).toInt(&ok);
            if (!ok)
                erros << QStringLiteral("Cadastro: Código SELIC \"%1\" inválido (Código Fundo: %2)")
                             .arg(f.cnpj.trimmed())
                             .arg(f.codfi);
            fundo.Set_SELIC(selic);
        } else {
            fundo.Set_Imovel(soNumeros(f.cnpj));
        }
        if (inclusao) fundo.Set_NomeFundo(f.nomeFundo);
    }

    // A missing category becomes 0: it is reported and, as grupoCategoria puts everything up to 13
    // in fixed income, also written as RendaFixa 0. Category 23 is reported too but falls in
    // Nenhum, so no category element is written.
    const int categoria = f.categoria.value_or(0);
    if (!f.categoria || categoria < 1 || categoria > kNumCategorias)
        erros << texto::cadastroCategoriaInvalida(f.codfi);
    switch (grupoCategoria(categoria)) {
    case GrupoCategoria::RendaFixa:
        r.Set_RendaFixa(categoria);
        break;
    case GrupoCategoria::RendaVariavel:
        r.Set_RendaVariavel(categoria);
        break;
    case GrupoCategoria::Imoveis:
        r.Set_Imoveis(categoria);
        break;
    case GrupoCategoria::Nenhum:
        break;
    }

    r.Set_LimitePercentualCMN(f.limiteCmn);
    r.Set_PercentualInvestido(f.percInvestido);
    r.Set_PercentualAutorizado(f.percAutorizado);
    r.Set_PatrimonioLiquido(f.patrimonio);
    r.Set_QuantidadeCotistas(u32(f.qtdCotistas));
    // The deadline type picks one of four alternative elements. An empty type gives Nenhum, writes
    // none of them and is reported after the switch.
    switch (tipoPrazo(f.prazoTipo)) {
    case TipoPrazo::Dias:
        r.Set_PrazoResgateDias(static_cast<qint32>(f.prazoResgate));
        break;
    case TipoPrazo::Anos:
        r.Set_PrazoResgateAnos(static_cast<qint32>(f.prazoResgate));
        break;
    case TipoPrazo::Data:
        r.Set_PrazoResgateData(f.prazoData);
        break;
    case TipoPrazo::Indefinido:
        r.Set_PrazoResgateIndefinido(texto::PrazoIndefinido);
        break;
    case TipoPrazo::Nenhum:
        break;
    }
    if (f.prazoTipo.trimmed().isEmpty()) erros << texto::cadastroSemPrazo(f.codfi);

    // This is a run-time test, not if constexpr, so both record types must offer these setters for
    // the template to compile.
    if (inclusao) {
        r.Set_DataAplicacaoInicial(f.dataAplicacao);
        r.Set_ValorAplicacaoInicial(f.valorAplicacao);
        r.Set_QuantidadeInicialCotas(quantidadeCotas(f.qtdInicialCotas));
        r.Set_ValorInicialUnitarioCota(numeroSimples(f.valorInicialCota));
    }
    // A remark made only of blanks is left out without a message. One that measures under 3 is
    // written and also reported.
    if (!f.observacao.trimmed().isEmpty()) {
        r.Set_Observacao(f.observacao);
        if (tamanhoNoArquivo(f.observacao) < 3) erros << texto::cadastroObservacaoCurta(f.codfi);
    }
}

} // namespace

// The schema year becomes part of the document name: 2020 gives
// AUDESP_CADASTRO_FUNDOS_INVESTIMENTO_2020_A. The descriptor is filled here, before any fund is
// added.
cf::DocumentoCadastrosFundosInvestimento novoDocumentoCadastro(int anoSchema, const DescritorFundos& d) {
    auto doc = cf::NewCadastrosFundosInvestimento(
        QStringLiteral("AUDESP_CADASTRO_FUNDOS_INVESTIMENTO_%1_A").arg(anoSchema));
    preencheDescritor(doc.root().Get_Descritor(), d, texto::TipoDocumentoCadastro);
    return doc;
}

fi::DocumentoFundosInvestimento novoDocumentoMovimento(int anoSchema, const DescritorFundos& d) {
    auto doc = fi::NewFundosInvestimento(QStringLiteral("AUDESP_FUNDOS_INVESTIMENTO_%1_A").arg(anoSchema));
    preencheDescritor(doc.root().Get_Descritor(), d, texto::TipoDocumentoMovimento);
    return doc;
}

// The send type decides both the list that gets the new record and the inclusao flag; the two must
// agree. The comparison is case-sensitive, so "i" is rejected.
QStringList adicionaFundo(const cf::TXMLCadastrosFundosInvestimento_t& raiz, const FundoCadastro& f) {
    QStringList erros;
    if (f.tipoEnvio == QLatin1String("I"))
        preencheRegistro(raiz.Get_CadastroFundoInvestimento().Add(), f, true, erros);
    else if (f.tipoEnvio == QLatin1String("A"))
        preencheRegistro(raiz.Get_AlteracaoCadastroFundoInvestimento().Add(), f, false, erros);
    else
        erros << texto::cadastroTipoEnvioInvalido(f.codfi, f.tipoEnvio);
    return erros;
}

QStringList adicionaMovimento(const fi::TXMLFundosInvestimento_t& raiz, const MovimentoFundo& m) {
    QStringList erros;
    // The deadline type is only checked here; the movement record has no field filled from it.
    if (m.prazoTipo.trimmed().isEmpty()) erros << texto::movimentoSemPrazo(m.codfi);
    const auto x = raiz.Get_FundoInvestimento().Add();
    x.Set_Codigo(u32(m.codfi));
    x.Set_PercentualInvestido(m.percInvestido);
    x.Set_Resgate(m.resgate);
    x.Set_Reinvestimento(m.reinvestimento);
    x.Set_RendimentonoPeriodo(m.rendimentoPeriodo);
    x.Set_RendimentoTotal(m.rendimentoTotal);
    x.Set_Saldo(m.saldo);
    x.Set_NumeroDocumentoAPR(m.numeroApr);
    // For categories 1 and 8 both risk elements are left out altogether, rather than written as
    // zero.
    if (!semRisco(m.categoria)) {
        x.Set_ValueatRisk(m.valueAtRisk);
        x.Set_Volatilidade(numeroSimples(m.volatilidade));
    }
    x.Set_FatoRelevante(m.fatoRelevante);
    x.Set_Provisionamento(m.provisionamento);
    x.Set_QuantidadeCotas(quantidadeCotas(m.qtdCotas));
    x.Set_ValorUnitarioCota(numeroSimples(m.valorUnitCota));
    // A missing count is reported and written as 0, while a stored 0 passes without a message. The
    // net worth below follows the same rule.
    if (!m.qtdCotistas) erros << texto::movimentoSemCotistas(m.codfi);
    x.Set_QuantidadeCotistas(u32(m.qtdCotistas.value_or(0)));
    if (!m.patrimonio) erros << texto::movimentoSemPatrimonio(m.codfi);
    x.Set_PatrimonioLiquido(m.patrimonio.value_or(Money()));
    if (!m.observacao.trimmed().isEmpty()) {
        x.Set_Observacao(m.observacao);
        if (tamanhoNoArquivo(m.observacao) < 3) erros << texto::movimentoObservacaoCurta(m.codfi);
    }
    return erros;
}

} // namespace voxa::monthly::fundos
