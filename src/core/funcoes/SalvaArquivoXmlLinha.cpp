// The kind-dependent line rules of the XML file writer and its byte fast
// path (see SalvaArquivoXmlLinha.h).
#include "core/funcoes/SalvaArquivoXmlLinha.h"

#include "core/registro/TiposContaCorrente.h"

#include <cstring>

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

// Narrows 16 characters to bytes; false when one of them is beyond Latin-1,
// a control character or a double quote. A fixed count lets the compiler do
// the 16 at once.
inline bool narrow16(const char16_t* __restrict src, char* __restrict out) {
    std::uint16_t stop = 0;
    for (int k = 0; k < 16; ++k) {
        const std::uint16_t u = src[k];
        stop |= static_cast<std::uint16_t>((u & 0xFF00u) | (u < 0x20u ? 1u : 0u) | (u == u'"' ? 1u : 0u));
        out[k] = static_cast<char>(u);
    }
    return stop == 0;
}

bool narrow(const char16_t* src, qsizetype n, char* out) {
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16)
        if (!narrow16(src + i, out + i)) return false;
    for (; i < n; ++i) {
        const char16_t u = src[i];
        if (u > 0xFF || u < 0x20 || u == u'"') return false;
        out[i] = static_cast<char>(u);
    }
    return true;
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

CorrecaoRapida::CorrecaoRapida(const QString& kind) {
    tabela_.fill(-1);
    if (kind.isEmpty()) return;
    const QString trimmed = kind.trimmed();
    if (trimmed.startsWith(QStringLiteral("LIC_"))) {
        const auto& renames = renomeacoesLicitacao(kind == QStringLiteral("LIC_REG_NAO"));
        renomeia_.reserve(std::size_t(renames.size()));
        for (auto it = renames.constBegin(); it != renames.constEnd(); ++it)
            renomeia_.push_back({it.key().toStdString(), it.value().toStdString()});
        for (std::size_t k = 0; k < renomeia_.size(); ++k) {
            unsigned p = posicao(renomeia_[k].de);
            while (tabela_[p] >= 0)
                p = (p + 1) & 255u;
            tabela_[p] = static_cast<std::int16_t>(k);
        }
    }
    substituiNomes_ = !trimmed.isEmpty();
    if (kind == QStringLiteral("_14")) {
        sufixo14_ = true;
        for (const QString& n : marcadoresRenomeados(kind))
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
    const qsizetype n = qsizetype(s.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (s[std::size_t(i)] != '<') continue;
        qsizetype k = i + 1;
        if (k < n && s[std::size_t(k)] == '/') ++k;
        qsizetype e = k;
        while (e < n && s[std::size_t(e)] != '<' && s[std::size_t(e)] != '>')
            ++e;
        if (e < n && s[std::size_t(e)] == '>' && e > k) {
            if (const Renomeia* r = procura(s.substr(std::size_t(k), std::size_t(e - k))))
                edicoes_.push_back({k, e, r->para});
        }
        i = e - 1; // the next '<', if that is what stopped the name
    }
}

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
    char* b = out.data() + start;
    if (!narrow(line.utf16(), n, b)) {
        out.truncate(start);
        return false;
    }
    const std::string_view s(b, std::size_t(n));
    if (substituiNomes_ && (s.find("BalanceteContabilGeral") != std::string_view::npos ||
                            s.find("DetalheMovimentoMensal") != std::string_view::npos)) {
        out.truncate(start);
        return false;
    }
    if (std::memchr(b, ',', std::size_t(n))) virgulaNasMarcacoes(b, n);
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
        qsizetype de = n, para = n + extra;
        for (auto e = edicoes_.rbegin(); e != edicoes_.rend(); ++e) {
            const qsizetype cauda = de - e->ate;
            para -= cauda;
            std::memmove(b + para, b + e->ate, std::size_t(cauda));
            para -= qsizetype(e->por.size());
            std::memcpy(b + para, e->por.data(), e->por.size());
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
