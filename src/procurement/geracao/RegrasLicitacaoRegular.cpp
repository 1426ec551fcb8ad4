// The rules of the regular licitação file (see RegrasLicitacaoRegular.h).
#include "procurement/geracao/RegrasLicitacaoRegular.h"

#include "core/writer/Texto.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao::licitacao {

// Maps the stored answers of a regular licitação to the codes its file expects: situation,
// criterion, modality, committee, economic index, appeals and minutes. Texts are normalised first
// and then compared whole. Unknown text takes a catch-all code in some rules and gives an empty
// result in others, which leaves the caller to handle it. The situation code is also an input:
// ataPropostas tests the number produced here, so the two must change together.
Situacao situacaoLicitacao(const QString& comp, const QString& registroPreco) {
    const QString c = apara(comp);
    // Input and output numbering differ. Only "3" looks at registroPreco, giving 10 or 11; the
    // other codes ignore it.
    if (c == u"3"_s)
        return apara(registroPreco) == u"S"_s ? Situacao{10, u"Homologada - Registro de Preco"_s}
                                              : Situacao{11, u"Homologada"_s};
    if (c == u"4"_s) return {6, u"Anulada"_s};
    if (c == u"5"_s) return {2, u"Deserta"_s};
    if (c == u"6"_s) return {1, u"Fracassada"_s};
    if (c == u"7"_s) return {4, u"Revogada"_s};
    // A blank or unknown code also ends here as Adjudicada.
    return {3, u"Adjudicada"_s};
}

std::optional<int> tipoLicitacao(const QString& criterio) {
    // Blank text is read as the lowest unit price and gives 1, while unknown text gives nothing.
    // The table is written without accents, so "menor preço global" does not match.
    const QString c = emBranco(criterio) ? u"menor preco unitario"_s : chaveDeBusca(criterio);
    static const std::array<std::pair<const char*, int>, 12> kCriterios{{
        {"menor preco unitario", 1},
        {"menor preco global", 1},
        {"menor acrescimo", 1},
        {"menor acrescimo global", 1},
        {"tecnica e preco", 2},
        {"tecnica e preco global", 2},
        {"melhor tecnica", 3},
        {"melhor tecnica global", 3},
        {"maior desconto", 5},
        {"maior desconto global", 5},
        {"maior preco unitario", 6},
        {"maior preco global", 6},
    }};
    for (const auto& [texto, codigo] : kCriterios)
        if (c == QLatin1String(texto)) return codigo;
    return std::nullopt;
}

int beneficioLei1232006(const QString& microEmpresa) {
    // Blank is read as "2", which falls through to 3 like any value other than "0" and "1".
    const QString m = emBranco(microEmpresa) ? u"2"_s : apara(microEmpresa);
    if (m == u"0"_s) return 1;
    if (m == u"1"_s) return 2;
    return 3;
}

std::optional<Modalidade> modalidadeDaLicitacao(const QString& licit) {
    const QString m = chaveDeBusca(licit);
    if (m == u"mat / serv - convite"_s || m == u"obra convite"_s) return Modalidade::Convite;
    if (m == u"mat / serv - tomada"_s || m == u"obra tomada"_s) return Modalidade::TomadaPrecos;
    // An auction or a contest has no modality of its own here and shares Concorrencia.
    if (m == u"mat / serv - concorrencia"_s || m == u"obra concorrencia"_s || m == u"leilão"_s ||
        m == u"concurso"_s)
        return Modalidade::Concorrencia;
    if (m == u"pregão presencial"_s) return Modalidade::PregaoPresencial;
    if (m == u"pregão eletrônico"_s) return Modalidade::PregaoEletronico;
    // Direct contracting texts such as "dispensa" get nothing here; contratacaoDireta recognises
    // those. No text leads to RDC, although it has a description below.
    return std::nullopt;
}

const DescricaoModalidade& descricaoModalidade(Modalidade m) {
    static const std::array<DescricaoModalidade, 6> kDescricoes{{
        {Modalidade::Concorrencia, "1", true, false},
        {Modalidade::TomadaPrecos, "3", false, false},
        {Modalidade::Convite, "4", false, true},
        {Modalidade::PregaoEletronico, "5", true, false},
        {Modalidade::PregaoPresencial, "6", true, false},
        {Modalidade::RDC, "7", false, false},
    }};
    // The enumerator's value is the index, so the rows must stay in the declaration order of
    // Modalidade, and a new modality needs its row. The table is static, so the returned reference
    // stays valid.
    return kDescricoes[static_cast<std::size_t>(m)];
}

int atribuicaoIntegrante(const QString& cargo) {
    const QString c = chaveDeBusca(cargo);
    if (c == u"presidente"_s) return 1;
    if (c == u"pregoeiro"_s) return 3;
    if (c == u"equipe de apoio"_s) return 4;
    if (c == u"servidor designado"_s) return 5;
    if (c == u"leiloeiro"_s) return 6;
    if (c == u"secretario"_s) return 7;
    return 2; // membro, técnico, autoridade competente and anything else
}

int naturezaCargoOcupado(const QString& cargoTipo) {
    const QString c = chaveDeBusca(cargoTipo);
    if (c == u"servidor efetivo"_s) return 1;
    if (c == u"cargo comissão"_s) return 2;
    if (c == u"agente político"_s) return 3;
    if (c == u"emprego temporário"_s) return 4;
    return 6; // outra and anything else
}

int tipoComissaoLicitacao(const QString& tipo) {
    const QString t = chaveDeBusca(tipo);
    if (t == u"p"_s) return 1;
    if (t == u"s"_s) return 3;
    return 2; // e, l, g and anything else
}

int tipoIndiceEconomico(const QString& tipo) {
    // The order is the code: "liquidez corrente" sits at index 3 and gives 4. Inserting or sorting
    // entries would change the codes written.
    static const std::array<const char16_t*, 7> kTipos{
        u"capital social mínimo", u"endividamento a curto prazo",
        u"endividamento total",   u"liquidez corrente",
        u"liquidez geral",        u"liquidez imediata",
        u"liquidez seca"};
    const QString t = chaveDeBusca(tipo);
    for (std::size_t i = 0; i < kTipos.size(); ++i)
        if (t == QString::fromUtf16(kTipos[i])) return static_cast<int>(i) + 1;
    // One past the last listed index, for a blank or unlisted type.
    return 8;
}

std::optional<int> resultadoRecurso(const QString& resultado) {
    const QString r = chaveDeBusca(resultado);
    if (r == u"provido"_s) return 1;
    if (r == u"desprovido"_s) return 2;
    return std::nullopt;
}

QString identificacaoLicitante(const QString& identific) {
    const QString i = chaveDeBusca(identific);
    if (i == u"convidado e não participante"_s) return u"1"_s;
    if (i == u"convidado e participante"_s) return u"2"_s;
    if (i == u"não convidado e participante"_s) return u"3"_s;
    return {};
}

bool participaDoConvite(const QString& identificacao) {
    const auto n = numeroDosDigitos(apara(identificacao));
    // numeroDosDigitos alone would read "2a" as 2, so the text must also equal its own digits.
    // Blank text passes that comparison but has no number, so the answer is false.
    return apara(identificacao) == SO_NUMEROS(apara(identificacao)) && n && (*n == 2 || *n == 3);
}

Ata ataHabilitacao(const QString& flag, const QDate& data) {
    if (apara(flag) != u"S"_s) return {};
    return {true, data};
}

Ata ataPropostas(int situacao, const QDate& dataEntrega) {
    // 2 is the Deserta code of situacaoLicitacao; that situation gets no minutes of proposals,
    // whatever the delivery date.
    if (situacao == 2) return {};
    return {true, dataEntrega};
}

bool julgamentoComInversao(const QString& lei13121) {
    // Only "N" turns the inversion off: a blank or unknown answer counts as true, the reverse of
    // the rules that look for "S".
    return apara(lei13121) != u"N"_s;
}

NumeroAto numeroAto(const QString& texto) {
    // Text without a single digit counts as Vazio, so "abc" is reported like a blank and not as
    // Alfanumerico.
    if (SO_NUMEROS(texto).isEmpty()) return NumeroAto::Vazio;
    const QString t = apara(texto);
    // After trimming, only one to eight digits are accepted: "123/17" and "123456789" both give
    // Alfanumerico, the second for its length.
    if (t != SO_NUMEROS(t) || t.size() > 8) return NumeroAto::Alfanumerico;
    return NumeroAto::Valido;
}

} // namespace voxa::procurement::geracao::licitacao
