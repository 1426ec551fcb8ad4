// The checks of the documento fiscal and pagamento files (see
// DocumentoPagamentoRegras.h).
#include "procurement/geracao/DocumentoPagamentoRegras.h"

#include <QStringLiteral>

#include <cmath>

namespace voxa::procurement::geracao {

namespace {

// The problems the two files tell, as data: the text after the record kind
// and the remedy. A missing value reads: kind + ": " + the field's label in
// double quotes + " não informada. - " + the record.
enum class Falta { DataEmpenho, DataDocumento, DataPagamento, CodigoAjuste, VariosDocumentos };

// Checks one selected row and turns each failure into an error line with its remedy.
// verificaDocumento and verificaPagamento name the record through identificacao, then pass the
// required fields through codigoExigido and dataExigida, which return the value or else append a
// Problema and return a placeholder. The texts come from one table keyed by Falta, so both files
// word the same failure alike. No state is kept between calls: the result travels in the returned
// struct.
struct Mensagem {
    Falta falta;
    const char* texto;   // after "<kind>: "
    const char* solucao; // the remedy line
};

// A new Falta needs its own row here, since the lookup below does not fail when one is absent. The
// CodigoAjuste text has no final period because problema appends the value and the period.
constexpr Mensagem kMensagens[] = {
    {Falta::DataEmpenho, "\"Data de Emissão do Empenho\" não informada.",
     "Solução: Entre no módulo Contas, altere o Empenho e informe a Data de Emissão!!!"},
    {Falta::DataDocumento, "\"Data de Emissão da Nota/Documento Fiscal\" não informada.",
     "Solução: Entre no módulo Contas, altere a Liquidação e informe na opção de Nota/Documento Fiscal!!!"},
    {Falta::DataPagamento, "\"Data do Pagamento\" não informada.",
     "Solução: Entre no módulo Contas, altere o Pagamento e informe a Data do Pagamento!!!"},
    {Falta::CodigoAjuste, "\"Código do Ajuste\" inválido",
     "Solução: Entre no módulo Compras, altere o Ajuste e verifique o seu Código!!!"},
    {Falta::VariosDocumentos, "É permitido apenas uma Nota/Documento Fiscal por Liquidação!!!",
     "Solução: Entre no módulo Contas, altere a Liquidação e verifique as Notas Fiscais!!!"},
};

const Mensagem& mensagem(Falta f) {
    for (const Mensagem& m : kMensagens)
        if (m.falta == f) return m;
    // Reached only by a Falta without a row, which would then be told as a missing empenho date.
    return kMensagens[0];
}

const QString kTipoDocumento = QStringLiteral("Documento Fiscal");
const QString kTipoPagamento = QStringLiteral("Pagamento");

// "<kind>: <text> - <record>"; for the ajuste code the value read follows
// the label, between double quotes.
Problema problema(const QString& tipo, Falta f, const QString& registro, const QString& valor = {}) {
    const Mensagem& m = mensagem(f);
    QString texto = QString::fromUtf8(m.texto);
    // With the value 12A the text becomes "Código do Ajuste" inválido: "12A". and the record
    // follows after the dash.
    if (f == Falta::CodigoAjuste) texto += QStringLiteral(": \"") + valor + QStringLiteral("\".");
    return {tipo + QStringLiteral(": ") + texto + QStringLiteral(" - ") + registro,
            QString::fromUtf8(m.solucao)};
}

// A required date: the date, or the placeholder and its problem.
QDate dataExigida(const QDate& data, const QString& tipo, Falta f, const QString& registro,
                  std::vector<Problema>& problemas) {
    if (data.isValid()) return data;
    problemas.push_back(problema(tipo, f, registro));
    return kDataSubstituta;
}

// The 0 returned on failure can also be a stored code, so only the new entry in `problemas` tells
// them apart. A null column is shown as empty quotes.
std::int64_t codigoExigido(const db::Value& valor, const QString& tipo, const QString& registro,
                           std::vector<Problema>& problemas) {
    if (const auto c = codigoAjuste(valor)) return *c;
    problemas.push_back(
        problema(tipo, Falta::CodigoAjuste, registro, valor.isNull() ? QString() : valor.toString()));
    return 0;
}

QString nomeDocumento(FonteDocumento fonte) {
    return fonte == FonteDocumento::Nota ? QStringLiteral("Nota Fiscal") : QStringLiteral("Documento Fiscal");
}

} // namespace

// Together with caminhoDoRamo this decodes the branch: 1 is a nota by contract, 2 another document
// by contract, 3 a nota by its own ajuste, 4 another document by its own ajuste. The range is not
// checked, so a new branch in the selection needs both functions changed.
FonteDocumento fonteDoRamo(int ramo) {
    return ramo == 1 || ramo == 3 ? FonteDocumento::Nota : FonteDocumento::Outro;
}

CaminhoAjuste caminhoDoRamo(int ramo) {
    return ramo <= 2 ? CaminhoAjuste::Contrato : CaminhoAjuste::Proprio;
}

std::optional<std::int64_t> codigoAjuste(const db::Value& valor) {
    switch (valor.type()) {
    case db::Value::Type::Int:
        return valor.toInt64();
    case db::Value::Type::Decimal: {
        const db::Decimal d = valor.toDecimal();
        std::int64_t m = d.mantissa;
        // Drops one decimal place per turn and refuses the first one that is not zero. Mantissa
        // 1200 with scale 2 gives 12; 1250 with scale 2 drops the 0, then stops at the 5 and gives
        // nothing.
        for (int i = 0; i < d.scale; ++i) {
            if (m % 10 != 0) return std::nullopt;
            m /= 10;
        }
        return m;
    }
    case db::Value::Type::Double: {
        const double d = valor.toDouble();
        // The bound keeps the cast below inside the 64-bit range, outside of which its result is
        // undefined; NaN and the infinities are refused first for the same reason.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= 1e18) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    case db::Value::Type::Text: {
        const QString t = valor.toString().trimmed();
        const qsizetype inicio = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
        const qsizetype digitos = t.size() - inicio;
        // Eighteen digits always fit in 64 bits, so toLongLong cannot overflow. " +123 " gives
        // 123, while a lone "-" has no digit and gives nothing.
        if (digitos < 1 || digitos > 18) return std::nullopt;
        for (qsizetype i = inicio; i < t.size(); ++i)
            if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return std::nullopt;
        return t.toLongLong();
    }
    default:
        return std::nullopt;
    }
}

// The document's name and number go in with one two-argument arg call, so a percent sign followed
// by a digit inside them is not taken for a placeholder.
QString identificacao(const LinhaDocumentoFiscal& linha) {
    return QStringLiteral("Empenho: %1, Liquidação: %2, %3: %4")
        .arg(linha.empenho)
        .arg(linha.numsub)
        .arg(nomeDocumento(linha.fonte), linha.documento);
}

QString identificacao(const LinhaPagamento& linha) {
    return QStringLiteral("Empenho: %1, Liquidação: %2, Pagamento: %3")
        .arg(linha.empenho)
        .arg(linha.liquidacao)
        .arg(linha.numsub);
}

DocumentoVerificado verificaDocumento(const LinhaDocumentoFiscal& linha) {
    DocumentoVerificado v;
    const QString registro = identificacao(linha);
    // All three checks run even after one fails, so the user sees every problem of the record at
    // once, in this order.
    v.codigoAjuste = codigoExigido(linha.codigoAjuste, kTipoDocumento, registro, v.problemas);
    v.dataEmpenho = dataExigida(linha.dataEmpenho, kTipoDocumento, Falta::DataEmpenho, registro, v.problemas);
    v.dataDocumento =
        dataExigida(linha.dataDocumento, kTipoDocumento, Falta::DataDocumento, registro, v.problemas);
    return v;
}

PagamentoVerificado verificaPagamento(const LinhaPagamento& linha) {
    PagamentoVerificado v;
    const QString registro = identificacao(linha);
    // Stops at this one problem. The code stays 0 and the dates stay invalid, not even
    // placeholders, so the caller must look at `escreve` before filling a record.
    if (linha.documentosDaLiquidacao > 1) {
        v.escreve = false;
        v.problemas.push_back(problema(kTipoPagamento, Falta::VariosDocumentos, registro));
        return v;
    }
    v.codigoAjuste = codigoExigido(linha.codigoAjuste, kTipoPagamento, registro, v.problemas);
    v.dataEmpenho = dataExigida(linha.dataEmpenho, kTipoPagamento, Falta::DataEmpenho, registro, v.problemas);
    v.dataDocumento =
        dataExigida(linha.dataDocumento, kTipoPagamento, Falta::DataDocumento, registro, v.problemas);
    v.dataPagamento =
        dataExigida(linha.dataPagamento, kTipoPagamento, Falta::DataPagamento, registro, v.problemas);
    return v;
}

QString textoRetencao(bool retencao) {
    return retencao ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace voxa::procurement::geracao
