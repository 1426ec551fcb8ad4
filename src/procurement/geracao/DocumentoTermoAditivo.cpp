// One amendment of the termo aditivo file (see DocumentoTermoAditivo.h).
#include "procurement/geracao/DocumentoTermoAditivo.h"

#include "core/writer/Texto.h"

namespace voxa::procurement::geracao::aditivo {

namespace ta = layouts::procurement::termoaditivo;

namespace {

// Fills one amendment record from data already read and collects the checks that failed.
// preencheTermo builds a short-lived Preenchimento, whose preenche sets the plain fields itself
// and calls a helper for each part that needs a choice, a list or a conversion. The helpers share
// the record, the amendment and the list of failures. A failure never stops the filling, so one
// pass tells all that is wrong with the amendment.
const QString kSim = QStringLiteral("S");
const QString kNao = QStringLiteral("N");
// The placeholder of a date that failed its check.
const QDate kDataSubstituta(1, 1, 1);

constexpr int kLimiteObjeto = 1000;
constexpr int kLimiteJustificativa = 100;

// Only an upper-case "S", blanks around it ignored, counts as marked; an empty column, "N" or "s"
// reads as no.
bool marcado(const QString& coluna) {
    return coluna.trimmed() == kSim;
}

// Fills the record in the order of the layout, collecting what failed.
class Preenchimento {
public:
    // Keeps references only, so the record and the amendment must outlive the object;
    // preencheTermo uses it within a single expression.
    Preenchimento(const ta::TXMLArrayTermoAditivo_t& item, const TermoAditivo& t)
        : item_(item)
        , t_(t) {}

    std::vector<FalhaTermo> preenche(std::int64_t codigo) {
        item_.Set_CodigoAjuste(t_.codigoAjuste);
        item_.Set_TermoAditivoCodigo(codigo);
        numero();
        // Without a date year() gives 0. The failure is told further down, by the signature date
        // check on the same field.
        item_.Set_TermoAditivoAno(t_.data.year());
        // The sign is dropped: an amendment of -150.00 is written as 150.00.
        item_.Set_TermoAditivoValor(t_.valor.abs());
        item_.Set_TermoAditivoObjeto(textoLimpo(t_.descricao, kLimiteObjeto));
        if (t_.descricao.trimmed().isEmpty()) falha(Verificacao::DescricaoVazia);
        tipo();
        justificativa();
        item_.Set_TermoAditivoInicioVigenciaDt(data(t_.inicioVigencia, Verificacao::InicioVigenciaVazio));
        item_.Set_TermoAditivoFimVigenciaDt(data(t_.fimVigencia, Verificacao::FimVigenciaVazio));
        item_.Set_TermoAditivoAssinaturaDt(data(t_.data, Verificacao::AssinaturaVazia));
        empenhos();
        item_.Set_PossuiExigenciaGarantia(marcado(t_.possuiGarantia) ? kSim : kNao);
        autorizacao();
        publicacoes();
        assinantes(item_.Get_TermoCienciaContratantes(), t_.contratantes,
                   Verificacao::SemAssinanteContratante);
        assinantes(item_.Get_TermoCienciaContratados(), t_.contratados, Verificacao::SemAssinanteContratado);
        // Moves the list out, so an object serves for one call only.
        return std::move(falhas_);
    }

private:
    void falha(Verificacao v, const QString& valor = {}) {
        falhas_.push_back({v, t_.contrato, t_.termo, valor});
    }

    QDate data(const QDate& d, Verificacao v) {
        if (d.isValid()) return d;
        falha(v);
        return kDataSubstituta;
    }

    void numero() {
        const std::optional<int> n = numeroDoTermo(t_.termo);
        // The message carries at most the first five characters of the termo, and the record gets
        // "0".
        if (!n) falha(Verificacao::NumeroInvalido, t_.termo.left(5));
        item_.Set_TermoAditivoNumero(QString::number(n.value_or(0)));
    }

    void tipo() {
        const auto tipo = item_.Get_TermoAditivoTipo();
        // An empty optional never equals kTipoOutros, so a missing type takes the other branch, is
        // written as 0 and is then told as a failure.
        if (t_.tipo == kTipoOutros) {
            const auto outros = tipo.Get_TAditivoOutros();
            outros.Set_TipoTAditivoOutros(QStringLiteral("14"));
            outros.Set_DescricaoTAditivoOutros(t_.tipoOutros);
        } else {
            tipo.Set_TipoTAditivo(t_.tipo.value_or(0));
        }
        if (!t_.tipo) falha(Verificacao::TipoVazio);
    }

    void justificativa() {
        // The layout takes either the "Não" element or the "Sim" group, so the method returns
        // after the first. A blank justification is a valid answer, not a failure; empenhos,
        // autorizacao and publicacoes follow the same pattern.
        if (t_.justificativa.trimmed().isEmpty()) {
            item_.Set_TermoAditivoJustificativaNao(kNao);
            return;
        }
        const auto sim = item_.Get_TermoAditivoJustificativaSim();
        sim.Set_JustificativaSim(kSim);
        sim.Set_JustificativaApresentada(textoLimpo(t_.justificativa, kLimiteJustificativa));
    }

    void empenhos() {
        if (t_.empenhos.empty()) {
            item_.Set_NotaEmpenhoDocSimilarNao(kNao);
            return;
        }
        const auto lista = item_.Get_NotaEmpenhoDocSimilarSim();
        for (const EmpenhoTermo& e : t_.empenhos) {
            const auto nota = lista.Add();
            nota.Set_NumNotaEmpenho(e.numero);
            // Checked here rather than through data(), because the failure must carry the
            // empenho's number and data() passes no value.
            if (!e.data.isValid()) falha(Verificacao::DataEmpenhoVazia, QString::number(e.numero));
            nota.Set_NotaEmpenhoDt(e.data.isValid() ? e.data : kDataSubstituta);
            nota.Set_NotaEmpenhoValor(e.valor);
        }
    }

    void autorizacao() {
        if (!marcado(t_.possuiAutorizacao)) {
            item_.Set_AutorizacaoAssinaturaNao(kNao);
            return;
        }
        const auto sim = item_.Get_AutorizacaoAssinaturaSim();
        sim.Set_AutorizacaoSim(kSim);
        // The date is required only when the authorization is marked; otherwise a missing one goes
        // untold.
        sim.Set_TermoAditivoAutorizacaoDt(data(t_.dataAutorizacao, Verificacao::DataAutorizacaoVazia));
    }

    void publicacoes() {
        if (t_.publicacoes.empty()) {
            item_.Set_TermoAditivoPublicacaoNao(kNao);
            return;
        }
        const auto lista = item_.Get_TermoAditivoPublicacaoSim();
        for (const PublicacaoTermo& p : t_.publicacoes) {
            const auto pub = lista.Add();
            const std::optional<int> veiculo = veiculoPublicacao(p.veiculo);
            // The failure keeps the medium as stored, since the record itself only gets 0.
            if (!veiculo) falha(Verificacao::VeiculoInvalido, p.veiculo);
            pub.Set_VeiculoPublicacao(veiculo.value_or(0));
            pub.Set_PublicacaoData(data(p.data, Verificacao::DataPublicacaoVazia));
            pub.Set_PublicacaoDescr(p.descricao);
            pub.Set_PublicacaoOficial(p.oficial);
        }
    }

    void assinantes(const ta::TXMLTermoCiencia_t_tagList& lista, const std::vector<AssinanteTermo>& lado,
                    Verificacao semAssinante) {
        for (const AssinanteTermo& a : lado) {
            const auto ciencia = lista.Add();
            ciencia.Set_CPF(SO_NUMEROS(a.cpf));
            ciencia.Set_Nome(a.nome);
            ciencia.Set_EmailProfissional(a.emailProfissional);
            ciencia.Set_EmailPessoal(a.emailPessoal);
            ciencia.Set_AssinouContrato(a.assinou);
        }
        // Unlike the other lists, an empty side is a failure; the caller passes which one, as both
        // sides share this method.
        if (lado.empty()) falha(semAssinante);
    }

    const ta::TXMLArrayTermoAditivo_t& item_;
    const TermoAditivo& t_;
    std::vector<FalhaTermo> falhas_;
};

} // namespace

std::vector<FalhaTermo> preencheTermo(const ta::TXMLArrayTermoAditivo_t& item, const TermoAditivo& t,
                                      std::int64_t codigo) {
    return Preenchimento(item, t).preenche(codigo);
}

} // namespace voxa::procurement::geracao::aditivo
