// The sections of the regular licitação file (see SecoesRegular.h).
#include "procurement/geracao/SecoesRegular.h"

#include "procurement/geracao/RegistroPreco.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao::licitacao {

namespace {

// Fills the sections of one licitação record: edital, modality with its bidders, commission,
// performance attestations, economic indices, judgement minutes and appeals. Each section function
// reads LicitacaoRegular, sets the fields of its XML element and, where a required value is
// missing, writes a fallback (0, "0" or the date below) and reports it to the shared Erros, so the
// output stays filled while the problem is still listed. Bidders can be written at once or
// deferred: preencheModalidade then only notes the list, the modality and the position in the
// error lines, and escreveLicitantesAdiados, which must run after it, writes them one part at a
// time.
const QDate kSemData(1, 1, 1);

// The convite's bidder entries under the names the other modalities use.
struct ListaConvite {
    // The getters forward to this list, so the preencheLicitantes template can treat a convite
    // like the other modalities.
    lic1::TXMLLicitanteConvite lista;
    auto Get_LicitanteCPF() const { return lista.Get_LicitanteConviteCPF(); }
    auto Get_LicitanteCNPJ() const { return lista.Get_LicitanteConviteCNPJ(); }
    auto Get_LicitanteEstrangeiro() const { return lista.Get_LicitanteConviteEstrangeiro(); }
};

// A supplier code absent from the map is passed on as an empty string, so identificacaoLicitante
// decides the result for that case too. The convite filter and its entry writer both go through
// here and therefore see the same value for a bidder.
QString identificacao(const LicitacaoRegular& l, const Licitante& lic) {
    const auto it = l.identificacoes.find(lic.fornecedor.codif);
    return identificacaoLicitante(it == l.identificacoes.end() ? QString() : it->second);
}

// The bidders `licitantes` as entries of the modality element `e`.
template <class Elemento>
void preencheLicitantesDaModalidade(const Elemento& e, const LicitacaoRegular& l,
                                    const std::vector<Licitante>& licitantes, Erros& erros) {
    // Chosen at compile time: the branch not taken is never instantiated, so the convite-only
    // getters and Set_IdentificacaoLicitante need not exist on the other modality elements.
    if constexpr (std::is_same_v<Elemento, lic1::TXMLConvite_t>) {
        // The convite adds two callables: one tests a bidder by its identification, the other
        // completes the bidder's entry with that identification.
        preencheLicitantes(
            ListaConvite{e.Get_Licitante()}, licitantes, erros,
            [&](const Licitante& lic) { return participaDoConvite(identificacao(l, lic)); },
            [&](const auto& entrada, const Licitante& lic) {
                const QString id = identificacao(l, lic);
                // An empty identification is written as 0 and gets an error line that names the
                // supplier code.
                if (id.isEmpty()) {
                    entrada.Set_IdentificacaoLicitante(0);
                    erros.linha(u"Licitação: Informe a Identificação do Proponente / Fornecedor para a "
                                "Modalidade Convite, fornecedor com código \""_s +
                                lic.fornecedor.codif + u"\" do Processo Licitatório: "_s);
                } else {
                    entrada.Set_IdentificacaoLicitante(id.toInt());
                }
            });
    } else {
        preencheLicitantes(e.Get_Licitante(), licitantes, erros);
    }
}

// Writes the modality code and, where the element has one, the nature, then either fills in the
// bidders now (adiados null) or records what is needed to write them later.
template <class Elemento>
void preencheElementoModalidade(const Elemento& e, const DescricaoModalidade& d, const LicitacaoRegular& l,
                                Erros& erros, LicitantesAdiados* adiados) {
    e.Set_ModalidadeLicitacao(QString::fromLatin1(d.codigo));
    // Elements without this setter compile without the call. numeroDoCampo is then not evaluated
    // either, so a missing nature adds no error line for them.
    if constexpr (requires { e.Set_NaturezaLicitacao(0); })
        e.Set_NaturezaLicitacao(
            static_cast<qint32>(numeroDoCampo(l.natureza, u"A"_s, u"Natureza da Licitação"_s, erros)));
    // With no bidders the list is not requested from the element, and adiados keeps whatever the
    // caller put in it.
    if (l.licitantes.empty()) return;
    if (!adiados) {
        preencheLicitantesDaModalidade(e, l, l.licitantes, erros);
        return;
    }
    adiados->lista = e.Get_Licitante();
    // Taken after the nature has been checked, so the bidders' lines later land behind the
    // nature's. With 3 lines present it stores 3, and the deferred lines go in at index 3, ahead
    // of those that later sections append.
    adiados->linha = erros.linhas().size();
    adiados->modalidade = d.modalidade;
}

// The modality element of the record `r` for `m`.
template <class F> xml::Element naModalidade(const lic1::TXMLRegistroPrecosNao1_t& r, Modalidade m, F f) {
    switch (m) {
    case Modalidade::Concorrencia:
        return f(r.Get_Concorrencia());
    case Modalidade::TomadaPrecos:
        return f(r.Get_TomadaPrecos());
    case Modalidade::Convite:
        return f(r.Get_Convite());
    case Modalidade::PregaoEletronico:
        return f(r.Get_PregaoEletronico());
    case Modalidade::PregaoPresencial:
        return f(r.Get_PregaoPresencial());
    case Modalidade::RDC:
        return f(r.Get_ContrratacaoRDC());
    }
    // Reached only when m matches none of the cases; f has not been called then.
    return {};
}

// Ends a message whose text stops right before a code: for code 12 it gives "12" in quotes
// followed by the process wording.
QString entreAspas(const QString& codigo) {
    return u"\""_s + codigo + u"\" do Processo Licitatório: "_s;
}

// Writes one of two alternatives: the N flag when the minutes do not exist, or the pair of S flag
// and date when they do. Both arrive as callables so that the getter for the pair runs only if the
// pair is really needed.
void escreveAta(const Ata& ata, const auto& existe, const auto& naoExiste, const QString& rotulo,
                Erros& erros) {
    if (!ata.existe) {
        naoExiste(u"N"_s);
        return;
    }
    const auto par = existe();
    par.Set_ExisteData(u"S"_s);
    // An invalid date is replaced by kSemData, so the S flag is always accompanied by a date.
    par.Set_Data(ata.data.isValid() ? ata.data : kSemData);
    if (ata.semData()) erros.vazio(u"A"_s, rotulo);
}

} // namespace

void preencheEdital(const lic1::TXMLEdital_t_tag& e, const LicitacaoRegular& l, Erros& erros) {
    e.Set_EditalNumero(textoObrigatorio(l.editalNumero, u"O"_s, u"Número do Processo Licitatório"_s, erros));
    e.Set_EditalDt(dataObrigatoria(l.editalData, u"Data do Edital / Ratificação"_s, erros));
    for (const Publicacao& p : l.publicacoes)
        preenchePublicacao(e.Get_EditalPublicacao().Add(), p, erros);
    // Only an S after trimming leads to the guarantee fields; an empty or different value ends the
    // section here, with no error line.
    if (apara(l.garantia) != u"S"_s) return;
    e.Set_GarantiaEditalItem(textoObrigatorio(
        l.garantiaItem, u"O"_s, u"Tópico do Item no Edital (Garantia para participação)"_s, erros));
    // Once the guarantee is declared, its value and percentage are required. A missing one is
    // reported and still written, as a default Money, and both are rounded to two places.
    if (!l.garantiaValor) erros.vazio(u"O"_s, u"Valor do Edital (Garantia para participação)"_s);
    e.Set_GarantiaEditalValor(l.garantiaValor.value_or(Money()).rounded(2));
    if (!l.garantiaPercentual) erros.vazio(u"O"_s, u"Percentual do Valor (Garantia para participação)"_s);
    e.Set_GarantiaEditalPercente(l.garantiaPercentual.value_or(Money()).rounded(2));
}

void preencheModalidade(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros,
                        LicitantesAdiados* adiados) {
    const auto modalidade = modalidadeDaLicitacao(l.licit);
    // Without a modality there is no element to fill, so the bidders are skipped as well and
    // adiados stays untouched.
    if (!modalidade) {
        erros.vazio(u"O"_s, u"Enquadramento / Modalidade"_s);
        return;
    }
    const DescricaoModalidade& d = descricaoModalidade(*modalidade);
    // The empty Element is returned only because naModalidade expects a result; it is discarded
    // here.
    naModalidade(r, d.modalidade, [&](const auto& e) -> xml::Element {
        preencheElementoModalidade(e, d, l, erros, adiados);
        return {};
    });
}

// Makes one pass over the bidders per document type. If they were read as CNPJ, CPF, CNPJ, the
// parts are written in the order 1, 0, 2, while the error lines are joined as 0, 1, 2.
void escreveLicitantesAdiados(SaidaPartes& saida, const ParteRegular& parte, const LicitantesAdiados& a,
                              LicitacaoRegular& l, Erros& erros) {
    // The entries in the order of the modality's lists (CPF, CNPJ,
    // foreign), one a part; their lines in the order the bidders were read,
    // where the modality's would be.
    std::vector<Erros> linhas(l.licitantes.size(), Erros(l.proclic));
    // The types are collected before any bidder is moved out, because the later passes test every
    // position again, including those already emptied.
    std::vector<TipoLicitante> tipos;
    for (const Licitante& lic : l.licitantes)
        tipos.push_back(tipoLicitante(lic.fornecedor.codtip));
    for (const TipoLicitante tipo : {TipoLicitante::CPF, TipoLicitante::CNPJ, TipoLicitante::Estrangeiro})
        for (std::size_t i = 0; i < l.licitantes.size(); ++i) {
            if (tipos[i] != tipo) continue;
            std::vector<Licitante> um;
            // The bidder is moved, not copied, and is released at the end of the iteration.
            // Afterwards l.licitantes holds only moved-from entries, so anything else that reads
            // the bidders has to run before this function.
            um.push_back(std::move(l.licitantes[i]));
            // The callback fills the modality element of the record it receives with this single
            // bidder and hands back the bidder list. Messages go to linhas[i], the slot of the
            // bidder's original position.
            parte(saida, [&](const lic1::TXMLRegistroPrecosNao1_t& r) {
                return naModalidade(r, a.modalidade, [&](const auto& e) -> xml::Element {
                    preencheLicitantesDaModalidade(e, l, um, linhas[i]);
                    return e.Get_Licitante();
                });
            });
        }
    QStringList todas;
    for (const Erros& e : linhas)
        todas << e.linhas();
    // Lines appended since preencheModalidade sit at or after a.linha, so the stored index still
    // marks the right place. Inserting lines ahead of it in the meantime would misplace the
    // bidders' messages.
    erros.insere(a.linha, todas);
}

void preencheComissao(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros) {
    // Returning before the getter leaves the commission element unrequested, and it also
    // guarantees that back() below has a member to return.
    if (l.comissao.empty()) return;
    const auto c = r.Get_ComissaoLicitacao();
    const QString vazio = u" não pode ser vazio para a Comissão código "_s;
    // Members are spread over five parallel lists (CPF, name, attribution, post, nature of the
    // post). Each pass adds exactly one value to every list, using "0" for a blank one; skipping a
    // value would pair later members with the wrong data.
    for (const MembroComissao& m : l.comissao) {
        const QString cpf = SO_NUMEROS(m.cpf);
        c.Get_CPFIntegrante().Add(cpf.isEmpty() ? u"0"_s : cpf);
        if (cpf.isEmpty())
            erros.linha(u"Licitação: O \"CPF do Membro da Comissão\""_s + vazio + entreAspas(m.comissao));
        c.Get_NomeIntegrante().Add(emBranco(m.nome) ? u"0"_s : m.nome);
        if (emBranco(m.nome))
            erros.linha(u"Licitação: O \"Nome do Membro da Comissão\""_s + vazio + entreAspas(m.comissao));
        c.Get_AtribuicaoIntegrante().Add(atribuicaoIntegrante(m.cargo));
        c.Get_CargoOcupadoIntegrante().Add(emBranco(m.cargoEntidade) ? u"0"_s : m.cargoEntidade);
        if (emBranco(m.cargoEntidade))
            erros.linha(u"Licitação: O \"Cargo Ocupado no Orgão / Entidade do Membro da Comissão\""_s +
                        vazio + entreAspas(m.comissao));
        c.Get_NaturezaCargoOcupado().Add(naturezaCargoOcupado(m.cargoTipo));
    }
    // The commission's own data is repeated on the member rows, and the last row supplies it:
    // type, ordinance, designation date and publication.
    const MembroComissao& ultimo = l.comissao.back();
    c.Set_TipoComissaoLicitacao(tipoComissaoLicitacao(ultimo.tipo));
    const QString portaria = u"Licitação: O \"Número da Portaria para a Comissão\""_s;
    // Only a number classed as valid is written as it stands. The other two outcomes both write
    // "0" and differ in the message, which tells a malformed number from a missing one.
    switch (numeroAto(ultimo.portaria)) {
    case NumeroAto::Valido:
        c.Get_NumAtoDesignacao().Add(ultimo.portaria);
        break;
    case NumeroAto::Alfanumerico:
        c.Get_NumAtoDesignacao().Add(u"0"_s);
        erros.linha(portaria +
                    u" não pode ser alfanumérico e nem conter mais que 8 dígitos para a Comissão código "_s +
                    entreAspas(ultimo.comissao));
        break;
    case NumeroAto::Vazio:
        c.Get_NumAtoDesignacao().Add(u"0"_s);
        erros.linha(portaria + vazio + entreAspas(ultimo.comissao));
        break;
    }
    // Only the year of the designation date is written, or 0 with an error line when the date is
    // invalid.
    if (ultimo.designacao.isValid()) {
        c.Get_AnoAtoDesignacao().Add(ultimo.designacao.year());
    } else {
        c.Get_AnoAtoDesignacao().Add(0);
        erros.linha(u"Licitação: A \"Data da Portaria para a Comissão\""_s + vazio +
                    entreAspas(ultimo.comissao));
    }
    // The publication date is written, and required, only when the act is marked S; otherwise
    // neither the field nor an error line is produced.
    if (apara(ultimo.publicaAto) == u"S"_s) {
        c.Set_AtoDesignacaoComissaoDt(ultimo.publicacaoAto.isValid() ? ultimo.publicacaoAto : kSemData);
        if (!ultimo.publicacaoAto.isValid())
            erros.linha(u"Licitação: A \"Data da Publicação do Ato de Designação da Comissão\""_s + vazio +
                        entreAspas(ultimo.comissao));
    }
}

void preencheAtestados(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros) {
    const QString vazio = u" não pode ser vazio para o Item "_s;
    for (const Atestado& a : l.atestados) {
        const QString doItem = entreAspas(a.itemp);
        const auto e = r.Get_AtestadoDesempenho().Add();
        // The lot number comes from the digits of the item code and falls back to 0 when they
        // yield no number. The messages below quote the code itself instead.
        e.Set_NumeroLote(static_cast<qint32>(numeroDosDigitos(a.itemp).value_or(0)));
        e.Set_AtestadoEditalItem(emBranco(a.item) ? u"0"_s : a.item);
        if (emBranco(a.item))
            erros.linha(u"Licitação: O \"Tópico do Item no Edital do Atestado de Desempenho\""_s + vazio +
                        doItem);
        const QString descricao = u"Licitação: A \"Descrição do Atestado de Desempenho\""_s;
        const auto escrita = textoNoLimite(a.descricao, 100);
        // Blank is tested before the length result, so an empty description gets the "empty"
        // message. A text over 100 characters is not shortened: "0" is written and the limit
        // reported.
        if (emBranco(a.descricao)) {
            e.Set_AtestadoDescricao(u"0"_s);
            erros.linha(descricao + vazio + doItem);
        } else if (!escrita) {
            e.Set_AtestadoDescricao(u"0"_s);
            erros.linha(descricao + u" não pode conter mais que 100 caracteres para o Item "_s + doItem);
        } else {
            e.Set_AtestadoDescricao(*escrita);
        }
        // Percentage and quantity are written unrounded; a missing one becomes a default Money
        // plus an error line.
        e.Set_AtestadoPercentual(a.percentual.value_or(Money()));
        if (!a.percentual)
            erros.linha(u"Licitação: O \"Percentual do Atestado de Desempenho\""_s + vazio + doItem);
        e.Set_AtestadoQuantidade(a.quantidade.value_or(Money()));
        if (!a.quantidade)
            erros.linha(u"Licitação: A \"Quantidade do Atestado de Desempenho\""_s + vazio + doItem);
    }
}

void preencheIndices(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros) {
    for (const IndiceEconomico& i : l.indices) {
        const auto e = r.Get_IndiceEconomico().Add();
        const int tipo = tipoIndiceEconomico(i.tipo);
        // Type 8 goes into its own element together with a required description, and the plain
        // type field is not set. Every other type sets just the plain field.
        if (tipo == 8) {
            const auto outro = e.Get_IndiceEconomicoOutroTipo();
            outro.Set_Outro(8);
            outro.Set_Descricao(
                textoObrigatorio(i.descricaoOutro, u"A"_s, u"Descrição do Outro Índice Econômico"_s, erros));
        } else {
            e.Set_IndiceEconomicoTipo(tipo);
        }
        e.Set_IndiceEconomicoItemEdital(
            textoObrigatorio(i.item, u"O"_s, u"Tópico do Item no Edital do Índice Econômico"_s, erros));
        if (!i.valor) erros.vazio(u"O"_s, u"Valor do Índice Econômico"_s);
        e.Set_IndiceEconomicoValor(i.valor.value_or(Money()));
    }
}

// Two minutes, qualification and proposals, feed all the entries of the judgement element. The
// same Ata is therefore passed to escreveAta more than once, and a missing date is reported for
// each entry that uses it.
void preencheJulgamento(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l, Erros& erros) {
    const Ata habilitacao = ataHabilitacao(l.ataHabilitacao, l.ataHabilitacaoData);
    const Ata propostas = ataPropostas(situacaoLicitacao(l.comp, l.registroPreco).codigo, l.entregaProposta);
    const QString rotuloHabilitacao = u"Data da ata de julgamento dos documentos de habilitação"_s;
    const QString rotuloPropostas = u"Data de Abertura dos Envelopes"_s;
    // Anything other than S, including an empty value, is written as N.
    const QString quadro = apara(l.quadroComparativo) == u"S"_s ? u"S"_s : u"N"_s;
    // Exactly one of the two judgement elements is requested. Without inversion, qualification
    // comes before proposals and each has separate opening and judgement entries, four in all.
    if (!julgamentoComInversao(l.lei13121)) {
        const auto j = r.Get_JulgamentoSemInversao();
        escreveAta(
            habilitacao, [&] { return j.Get_ExisteAtaAberturaDocumentosHabilitacao(); },
            [&](const QString& v) { j.Set_NaoExisteAtaAberturaDocumentosHabilitacao(v); }, rotuloHabilitacao,
            erros);
        escreveAta(
            habilitacao, [&] { return j.Get_ExisteAtaJulgamentoDocumentosHabilitacao(); },
            [&](const QString& v) { j.Set_NaoExisteAtaJulgamentoDocumentosHabilitacao(v); },
            rotuloHabilitacao, erros);
        escreveAta(
            propostas, [&] { return j.Get_ExisteAtaAberturaJulgamentoPropostas(); },
            [&](const QString& v) { j.Set_NaoExisteAtaAberturaJulgamentoPropostas(v); }, rotuloPropostas,
            erros);
        escreveAta(
            propostas, [&] { return j.Get_ExisteAtaJulgamentoPropostas(); },
            [&](const QString& v) { j.Set_NaoExisteAtaJulgamentoPropostas(v); }, rotuloPropostas, erros);
        j.Set_QuadroComparativoAberturaProposta(quadro);
        return;
    }
    // With inversion the proposals come first, and qualification has a single entry for opening
    // and judgement together, which makes three.
    const auto j = r.Get_JulgamentoComInversao();
    escreveAta(
        propostas, [&] { return j.Get_ExisteAtaAberturaJulgamentoPropostas(); },
        [&](const QString& v) { j.Set_NaoExisteAtaAberturaJulgamentoPropostas(v); }, rotuloPropostas, erros);
    escreveAta(
        propostas, [&] { return j.Get_ExisteAtaJulgamentoPropostas(); },
        [&](const QString& v) { j.Set_NaoExisteAtaJulgamentoPropostas(v); }, rotuloPropostas, erros);
    escreveAta(
        habilitacao, [&] { return j.Get_ExisteAtaAberturaJulgamentoDocumentosHabilitacao(); },
        [&](const QString& v) { j.Set_NaoExisteAtaAberturaJulgamentoDocumentosHabilitacao(v); },
        rotuloHabilitacao, erros);
    j.Set_QuadroComparativoAberturaProposta(quadro);
}

void preencheRecursosInterpostos(const lic1::TXMLRegistroPrecosNao1_t& r, const LicitacaoRegular& l,
                                 Erros& erros) {
    const QString doResponsavel = u" não pode ser vazio para o responsável com código "_s;
    for (const RecursoLicitacao& rec : l.recursosInterpostos) {
        const QString codif = rec.fornecedor.codif;
        const Identificacao id = identificaFornecedor(rec.fornecedor);
        // Called before the appeal's own checks, so whatever it reports about the supplier's
        // document precedes the lines for date, deadline and result.
        erros.documento(id, codif);
        const auto e = r.Get_Recurso().Add();
        // The appellant is identified by one of three fields, chosen by the document type that
        // identificaFornecedor found.
        switch (id.elemento) {
        case TipoDocumento::CNPJ:
            e.Set_CNPJ(id.documento);
            break;
        case TipoDocumento::CPF:
            e.Set_CPF(id.documento);
            break;
        case TipoDocumento::OutroDoc:
            e.Set_OutroDoc(id.documento);
            break;
        }
        e.Set_RecursoDtImpetracao(rec.data.isValid() ? rec.data : kSemData);
        if (!rec.data.isValid())
            erros.linha(u"Licitação: A \"Data (Interposição de Recurso)\""_s + doResponsavel +
                        entreAspas(codif));
        e.Set_RecursoPrazoLegal(emBranco(rec.prazo) ? u"0"_s : rec.prazo);
        if (emBranco(rec.prazo))
            erros.linha(
                u"Licitação: O campo \"Foi Respeitado o Prazo Legal para Interposição do Recurso\""_s +
                doResponsavel + entreAspas(codif));
        // An unrecognised or missing result comes back without a value; it is written as 0 and
        // reported with the supplier code.
        const auto resultado = resultadoRecurso(rec.resultado);
        e.Set_RecursoResultado(resultado.value_or(0));
        if (!resultado)
            erros.linha(u"Licitação: O campo \"Resultado do Recurso (Interposição de Recurso)\""_s +
                        doResponsavel + entreAspas(codif));
    }
}

} // namespace voxa::procurement::geracao::licitacao
