// The kind-dependent line rules of the XML file writer and its byte fast
// path (see SalvaArquivoXmlLinha.h).
#include "core/writer/SalvaArquivoXmlLinha.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace voxa {

namespace {

// Exact start/end tags renamed in the licitação files, in the order they are
// applied (no rename produces the source of a later one, so the order only
// documents the rule).
const std::array<std::pair<const char*, const char*>, 31> kRenomeiaLicitacao = {{
    {"LoteCompostoItensSim", "ns1:LoteCompostoItensSim"},
    {"TipoObraServicoEng", "ns1:TipoObraServicoEng"},
    {"AssessoriasConsultoriasTecnicas", "ns1:AssessoriasConsultoriasTecnicas"},
    {"AuditoriaObrasServicosEngenharia", "ns1:AuditoriaObrasServicosEngenharia"},
    {"ConsertoInstalacaoManutencaoEm", "ns1:ConsertoInstalacaoManutencaoEm"},
    {"ConservacaoReparacaoManutencaoDe", "ns1:ConservacaoReparacaoManutencaoDe"},
    {"ConstrucaoReformaAmpliacaoDe", "ns1:ConstrucaoReformaAmpliacaoDe"},
    {"ElaboracaoProjetoBasicoProjetoExecutivo", "ns1:ElaboracaoProjetoBasicoProjetoExecutivo"},
    {"EnsaiosTecnologicos", "ns1:EnsaiosTecnologicos"},
    {"EstudosImpactoAmbiental", "ns1:EstudosImpactoAmbiental"},
    {"EstudosViabilidadeTecnicaEconomica", "ns1:EstudosViabilidadeTecnicaEconomica"},
    {"LevantamentoAerofotogrametrico", "ns1:LevantamentoAerofotogrametrico"},
    {"LevantamentosTopograficosBatimetricosGeodesicos",
     "ns1:LevantamentosTopograficosBatimetricosGeodesicos"},
    {"Outros", "ns1:Outros"},
    {"PericiasAvaliacoes", "ns1:PericiasAvaliacoes"},
    {"SondagensOutrosProcedimentosInvestigacaoGeotecnica",
     "ns1:SondagensOutrosProcedimentosInvestigacaoGeotecnica"},
    {"ns3:TipoObraServicoEng", "ns1:TipoObraServicoEng"},
    {"OrcamentoLoteSim", "ns1:OrcamentoLoteSim"},
    {"OrcamentoItemSim", "ns1:OrcamentoItemSim"},
    {"ns3:ClassificacaoEconomica", "ns1:ClassificacaoEconomica"},
    {"ClassificacaoEconomica", "ns1:ClassificacaoEconomica"},
    {"TransferenciasConveniosEstaduais", "ns1:TransferenciasConveniosEstaduais"},
    {"ConvenioFederal", "ns1:ConvenioFederal"},
    {"OperacoesCredito", "ns1:OperacoesCredito"},
    {"ConvenioEstadualNum", "ns1:ConvenioEstadualNum"},
    {"ConvenioFederalNum", "ns1:ConvenioFederalNum"},
    {"PublicacaoCredenciamento", "ns3:PublicacaoCredenciamento"},
    {"ns3:LicitanteSocio", "ns1:LicitanteSocio"},
    {"CPF", "ns1:CPF"},
    {"CNPJ", "ns1:CNPJ"},
    {"OutroDoc", "ns1:OutroDoc"},
}};

// Further renames of the regular licitação file ("LIC_REG_NAO"), bare to ns1:.
const std::array<const char*, 9> kRenomeiaRegNao = {
    "LicitanteLoteItens",   "EditalPublicacao",     "CPFIntegrante",
    "NomeIntegrante",       "AtribuicaoIntegrante", "CargoOcupadoIntegrante",
    "NaturezaCargoOcupado", "NumAtoDesignacao",     "AnoAtoDesignacao"};

} // namespace

const QHash<QString, QString>& renomeacoesLicitacao(bool regNao) {
    static const auto build = [](bool withRegNao) {
        QHash<QString, QString> r;
        for (const auto& [from, to] : kRenomeiaLicitacao)
            r.insert(QString::fromLatin1(from), QString::fromLatin1(to));
        if (withRegNao)
            for (const char* n : kRenomeiaRegNao)
                r.insert(QString::fromLatin1(n), QStringLiteral("ns1:") + QString::fromLatin1(n));
        return r;
    };
    static const QHash<QString, QString> common = build(false);
    static const QHash<QString, QString> withRegNao = build(true);
    return regNao ? withRegNao : common;
}

namespace {

constexpr std::string_view kContas = "ContasCorrentes";
constexpr std::string_view kSufixo14 = "_14";

unsigned posicao(std::string_view nome) {
    const auto c = [&nome](std::size_t i) { return unsigned(static_cast<unsigned char>(nome[i])); };
    return (unsigned(nome.size()) * 131u + c(0) * 31u + c(nome.size() - 1) * 7u + c(nome.size() / 2)) & 255u;
}

// What the copy of a line found in it: what sends the line to the general
// path, and what the fix-ups must look at.
enum Achado : unsigned {
    kRecusa = 1,  // a control character, or a character beyond ISO-8859-1
    kAspas = 2,   // a double quote
    kVirgula = 4, // a comma
};

inline unsigned achado(unsigned u) {
    return (u < 0x20u ? kRecusa : 0u) | (u == '"' ? kAspas : 0u) | (u == ',' ? kVirgula : 0u);
}

// Narrows 16 characters to bytes, noting what it found. A fixed count and
// flags of the characters' own width let the compiler do the 16 at once.
inline unsigned narrow16(const char16_t* __restrict src, char* __restrict out) {
    std::uint16_t recusa = 0, aspas = 0, virgula = 0;
    for (int k = 0; k < 16; ++k) {
        const std::uint16_t u = src[k];
        recusa |= static_cast<std::uint16_t>((u & 0xFF00u) | (u < 0x20u ? 1u : 0u));
        aspas |= static_cast<std::uint16_t>(u == u'"');
        virgula |= static_cast<std::uint16_t>(u == u',');
        out[k] = static_cast<char>(u);
    }
    return (recusa ? kRecusa : 0u) | (aspas ? kAspas : 0u) | (virgula ? kVirgula : 0u);
}

unsigned narrow(const char16_t* src, qsizetype n, char* out) {
    unsigned found = 0;
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16)
        found |= narrow16(src + i, out + i);
    for (; i < n; ++i) {
        const unsigned u = src[i];
        found |= achado(u) | (u > 0xFFu ? kRecusa : 0u);
        out[i] = static_cast<char>(u);
    }
    return found;
}

// Copies 16 bytes of ISO-8859-1, noting what it found.
[[maybe_unused]] inline unsigned copy16(const char* __restrict src, char* __restrict out) {
    std::uint8_t recusa = 0, aspas = 0, virgula = 0;
    for (int k = 0; k < 16; ++k) {
        const auto u = static_cast<std::uint8_t>(src[k]);
        recusa |= static_cast<std::uint8_t>(u < 0x20u);
        aspas |= static_cast<std::uint8_t>(u == '"');
        virgula |= static_cast<std::uint8_t>(u == ',');
        out[k] = static_cast<char>(u);
    }
    return (recusa ? kRecusa : 0u) | (aspas ? kAspas : 0u) | (virgula ? kVirgula : 0u);
}

// Copies a line of ISO-8859-1 bytes, noting what it found.
unsigned copyLatin1(const char* __restrict src, qsizetype n, char* __restrict out) {
    unsigned found = 0;
    if (n < 16) {
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned u = static_cast<unsigned char>(src[i]);
            found |= achado(u);
            out[i] = static_cast<char>(u);
        }
        return found;
    }
#if defined(__SSE2__)
    // Sixteen bytes at a time, a flag per byte lane, summed up once.
    const __m128i controle = _mm_set1_epi8(static_cast<char>(0xE0)), zero = _mm_setzero_si128();
    const __m128i aspas = _mm_set1_epi8('"'), virgula = _mm_set1_epi8(',');
    __m128i r = zero, a = zero, v = zero;
    const auto bloco = [&](qsizetype i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), x);
        r = _mm_or_si128(r, _mm_cmpeq_epi8(_mm_and_si128(x, controle), zero)); // below 0x20
        a = _mm_or_si128(a, _mm_cmpeq_epi8(x, aspas));
        v = _mm_or_si128(v, _mm_cmpeq_epi8(x, virgula));
    };
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16)
        bloco(i);
    if (i < n) bloco(n - 16); // the rest as the last sixteen, overlapping what is done
    return (_mm_movemask_epi8(r) ? kRecusa : 0u) | (_mm_movemask_epi8(a) ? kAspas : 0u) |
           (_mm_movemask_epi8(v) ? kVirgula : 0u);
#else
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16)
        found |= copy16(src + i, out + i);
    return i == n ? found : found | copy16(src + n - 16, out + n - 16);
#endif
}

// Whether the line holds "BalanceteContabilGeral" or "DetalheMovimentoMensal",
// the names a kind suffixes wherever they stand: both have 22 characters,
// start with 'B' or 'D' and end in "al", so only the places that have
// those three are compared (sixteen places at a time where the line allows).
bool temNomeDoTipo(std::string_view s) {
    constexpr std::string_view kBalancete = "BalanceteContabilGeral", kDetalhe = "DetalheMovimentoMensal";
    static_assert(kBalancete.size() == kDetalhe.size() && kBalancete.ends_with("al") &&
                  kDetalhe.ends_with("al"));
    constexpr std::size_t k = kBalancete.size();
    if (s.size() < k) return false;
    const auto confere = [&](std::size_t i) {
        const std::string_view c = s.substr(i, k);
        return c == kBalancete || c == kDetalhe;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Places i..i+15, whose last two characters are read at i+k-2..i+k+14.
    for (; i + k - 1 + 16 <= s.size(); i += 16) {
        const char* p = s.data() + i;
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 2));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
        const __m128i inicio =
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('B')), _mm_cmpeq_epi8(x, _mm_set1_epi8('D')));
        const __m128i fim =
            _mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8('a')), _mm_cmpeq_epi8(l, _mm_set1_epi8('l')));
        for (auto m = unsigned(_mm_movemask_epi8(_mm_and_si128(inicio, fim))); m; m &= m - 1)
            if (confere(i + std::size_t(std::countr_zero(m)))) return true;
    }
#endif
    for (; i + k <= s.size(); ++i)
        if ((s[i] == 'B' || s[i] == 'D') && s[i + k - 1] == 'l' && confere(i)) return true;
    return false;
}

// "," before a digit becomes "." inside tags (between '<' and '>').
void virgulaNasMarcacoes(char* b, qsizetype n) {
    bool inTag = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = b[i];
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (c == ',' && inTag && i + 1 < n && b[i + 1] >= '0' && b[i + 1] <= '9')
            b[i] = '.';
    }
}

} // namespace

CorrecaoRapida::CorrecaoRapida(const TipoGravacao& tipo) {
    const QString& kind = tipo.tipo;
    tabela_.fill(-1);
    if (kind.isEmpty()) return;
    const QString trimmed = kind.trimmed();
    if (trimmed.startsWith(QStringLiteral("LIC_"))) {
        const auto& renames = renomeacoesLicitacao(kind == QStringLiteral("LIC_REG_NAO"));
        renomeia_.reserve(std::size_t(renames.size()));
        for (auto it = renames.constBegin(); it != renames.constEnd(); ++it)
            renomeia_.push_back({it.key().toStdString(), it.value().toStdString()});
        for (std::size_t k = 0; k < renomeia_.size(); ++k) {
            const std::string& de = renomeia_[k].de;
            inicios_[std::size_t(static_cast<unsigned char>(de[0]) & 127u)] |= std::uint64_t(1)
                                                                               << (de.size() & 63u);
            unsigned p = posicao(renomeia_[k].de);
            while (tabela_[p] >= 0)
                p = (p + 1) & 255u;
            tabela_[p] = static_cast<std::int16_t>(k);
        }
    }
    substituiNomes_ = !trimmed.isEmpty();
    if (kind == QStringLiteral("_14")) {
        sufixo14_ = true;
        for (const QString& n : tipo.sufixados)
            marcadores14_[std::size_t(n.back().unicode() & 127)].push_back(n.toStdString());
    }
}

const CorrecaoRapida::Renomeia* CorrecaoRapida::procura(std::string_view nome) const {
    for (unsigned p = posicao(nome); tabela_[p] >= 0; p = (p + 1) & 255u) {
        const Renomeia& r = renomeia_[std::size_t(tabela_[p])];
        if (r.de == nome) return &r;
    }
    return nullptr;
}

// Every exact start tag <X> and end tag </X> whose name is in the table:
// from each '<' (and an optional '/') to the next '<' or '>', when that is a
// '>'.
void CorrecaoRapida::renomeiaMarcas(std::string_view s) {
#if defined(__SSE2__)
    if (s.size() >= 16 && s.size() <= 64) {
        renomeiaMarcasCurta(s);
        return;
    }
#endif
    const qsizetype n = qsizetype(s.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (s[std::size_t(i)] != '<') continue;
        qsizetype k = i + 1;
        if (k < n && s[std::size_t(k)] == '/') ++k;
        qsizetype e = k;
        while (e < n && s[std::size_t(e)] != '<' && s[std::size_t(e)] != '>')
            ++e;
        if (e < n && s[std::size_t(e)] == '>' && e > k && podeSerRenomeado(s[std::size_t(k)], e - k)) {
            if (const Renomeia* r = procura(s.substr(std::size_t(k), std::size_t(e - k))))
                edicoes_.push_back({k, e, r->para});
        }
        i = e - 1; // the next '<', if that is what stopped the name
    }
}

#if defined(__SSE2__)
// The same for a line of 16 to 64 bytes (most lines), with the places of
// every '<' and '>' found sixteen bytes at a time as the bits of two words.
void CorrecaoRapida::renomeiaMarcasCurta(std::string_view s) {
    const std::size_t n = s.size();
    std::uint64_t abre = 0, fecha = 0;
    const auto bloco = [&](std::size_t de, int desloca) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + de));
        const auto lt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('<'))));
        const auto gt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('>'))));
        abre |= (std::uint64_t(lt) >> desloca) << (de + std::size_t(desloca));
        fecha |= (std::uint64_t(gt) >> desloca) << (de + std::size_t(desloca));
    };
    std::size_t c = 0;
    for (; c + 16 <= n; c += 16)
        bloco(c, 0);
    // The rest from the last sixteen bytes, keeping the bits not seen yet.
    if (c < n) bloco(n - 16, int(c - (n - 16)));
    const std::uint64_t marcas = abre | fecha;
    for (std::uint64_t m = abre; m; m &= m - 1) {
        const auto i = std::size_t(std::countr_zero(m));
        std::size_t k = i + 1;
        if (k < n && s[k] == '/') ++k;
        // The next '<' or '>' from k on; none: no tag ends on this line.
        const std::uint64_t depois = k >= 64 ? 0 : marcas & (~std::uint64_t(0) << k);
        if (!depois) break;
        const auto e = std::size_t(std::countr_zero(depois));
        if (((fecha >> e) & 1u) && e > k && podeSerRenomeado(s[k], qsizetype(e - k))) {
            if (const Renomeia* r = procura(s.substr(k, e - k)))
                edicoes_.push_back({qsizetype(k), qsizetype(e), r->para});
        }
    }
}
#endif

// Month 14: "ContasCorrentes" before a '>' (or before "/>") and the record
// names of the conta-corrente types before a '>' get "_14".
void CorrecaoRapida::sufixo14(std::string_view s) {
    for (std::size_t j = s.find('>'); j != std::string_view::npos; j = s.find('>', j + 1)) {
        const std::string_view antes = s.substr(0, j);
        if (antes.ends_with(kContas)) {
            edicoes_.push_back({qsizetype(j), qsizetype(j), kSufixo14});
            continue;
        }
        if (antes.ends_with('/') && antes.substr(0, j - 1).ends_with(kContas)) {
            edicoes_.push_back({qsizetype(j - 1), qsizetype(j - 1), kSufixo14});
            continue;
        }
        if (j == 0) continue;
        for (const std::string& m : marcadores14_[std::size_t(static_cast<unsigned char>(s[j - 1]) & 127)]) {
            if (antes.ends_with(m)) {
                edicoes_.push_back({qsizetype(j), qsizetype(j), kSufixo14});
                break;
            }
        }
    }
}

bool CorrecaoRapida::aplica(QStringView line, QByteArray& out) {
    const qsizetype n = line.size();
    const qsizetype start = out.size();
    out.resize(start + n);
    return corrige(out, start, narrow(line.utf16(), n, out.data() + start));
}

bool CorrecaoRapida::aplica(std::string_view latin1, QByteArray& out) {
    const auto n = qsizetype(latin1.size());
    const qsizetype start = out.size();
    out.resize(start + n);
    return corrige(out, start, copyLatin1(latin1.data(), n, out.data() + start));
}

bool CorrecaoRapida::corrige(QByteArray& out, qsizetype start, unsigned found) {
    const qsizetype n = out.size() - start;
    char* b = out.data() + start;
    const std::string_view s(b, std::size_t(n));
    // The rules on text with a double quote (the declaration, an empty
    // default namespace, the court's namespaces) are the general path's; a
    // line with a quote and none of their texts is one of the others.
    const bool geral =
        (found & kRecusa) || ((found & kAspas) && (s.find(textoxml::kDeclaracao) != std::string_view::npos ||
                                                   s.find(textoxml::kXmlnsVazio) != std::string_view::npos ||
                                                   s.find(textoxml::kAudespXml) != std::string_view::npos));
    if (geral || (substituiNomes_ && temNomeDoTipo(s))) {
        out.truncate(start);
        return false;
    }
    if (found & kVirgula) virgulaNasMarcacoes(b, n);
    if (renomeia_.empty() && !sufixo14_) return true;
    edicoes_.clear();
    if (!renomeia_.empty()) renomeiaMarcas(s);
    if (sufixo14_) sufixo14(s);
    if (edicoes_.empty()) return true;
    // Every edit lengthens its span (a prefix or a suffix put in): the line
    // is widened where it stands, from its end backwards, when the buffer
    // has the room.
    qsizetype extra = 0;
    bool alarga = true;
    for (const Edicao& e : edicoes_) {
        const qsizetype d = qsizetype(e.por.size()) - (e.ate - e.de);
        alarga = alarga && d >= 0;
        extra += d;
    }
    if (alarga && out.capacity() >= start + n + extra) {
        out.resize(start + n + extra); // within the capacity: `b` stays where it was
        // Spans of a few bytes: plain loops cost less than calls of memmove.
        qsizetype de = n, para = n + extra;
        for (auto e = edicoes_.rbegin(); e != edicoes_.rend(); ++e) {
            const qsizetype cauda = de - e->ate;
            for (qsizetype k = cauda; k-- > 0;) // to the right: from the end
                b[para - cauda + k] = b[e->ate + k];
            para -= cauda;
            const auto tamanho = qsizetype(e->por.size());
            para -= tamanho;
            for (qsizetype k = 0; k < tamanho; ++k)
                b[para + k] = e->por[std::size_t(k)];
            de = e->de;
        }
        return true;
    }
    linha_.clear();
    std::size_t de = 0;
    for (const Edicao& e : edicoes_) {
        linha_.append(s.substr(de, std::size_t(e.de) - de));
        linha_.append(e.por);
        de = std::size_t(e.ate);
    }
    linha_.append(s.substr(de));
    // The room is there already (the buffer only grows): a resize and a copy
    // cost less than QByteArray's general insert.
    out.resize(start + qsizetype(linha_.size()));
    std::memcpy(out.data() + start, linha_.data(), linha_.size());
    return true;
}

} // namespace voxa
