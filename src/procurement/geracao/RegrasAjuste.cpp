// The rules of the ajuste file (see RegrasAjuste.h).
#include "procurement/geracao/RegrasAjuste.h"

namespace voxa::procurement::geracao::ajuste {

// The unit tells which kinds are present, the quantity adds both: 2 goods and 3 services give 5
// "ITEM/SERVICO", while 0 and 0 give 1 "CONTRATO".
QuantidadeUnidade quantidadeUnidade(int bens, int servicos) {
    QString unidade;
    if (bens > 0) unidade = QStringLiteral("ITEM");
    if (servicos > 0)
        unidade = unidade.isEmpty() ? QStringLiteral("SERVICO") : unidade + QStringLiteral("/SERVICO");
    if (unidade.isEmpty()) unidade = QStringLiteral("CONTRATO");
    const int total = bens + servicos;
    return {total == 0 ? 1 : total, unidade};
}

TipoLicitacao tipoLicitacao(bool julgamentoGlobal, bool itemSemLote) {
    // An item outside any lote matters only under global judgement; otherwise the flag is ignored.
    if (!julgamentoGlobal) return TipoLicitacao::Item;
    return itemSemLote ? TipoLicitacao::Global : TipoLicitacao::Lote;
}

QString textoTipoLicitacao(TipoLicitacao tipo) {
    switch (tipo) {
    case TipoLicitacao::Item:
        return QStringLiteral("ITEM");
    case TipoLicitacao::Lote:
        return QStringLiteral("LOTE");
    case TipoLicitacao::Global:
        return QStringLiteral("GLOBAL");
    }
    return {};
}

std::vector<int> numerosDosLotes(TipoLicitacao tipo, const std::vector<int>& itens) {
    // The item numbers are ignored here, even when there are none. For the other kinds they pass
    // through as given, with their order, repeats or emptiness.
    if (tipo == TipoLicitacao::Global) return {1};
    return itens;
}

QString apara(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 32)
        ++inicio;
    // Stopping at `inicio` makes an all-blank text come out empty instead of with a negative
    // length.
    while (fim > inicio && texto[fim - 1].unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

bool emBranco(const QString& texto) {
    return apara(texto).isEmpty();
}

Inteiro inteiroDoTexto(const QString& texto, std::int64_t maximo) {
    const QString t = apara(texto);
    if (t.isEmpty()) return {};
    std::int64_t valor = 0;
    for (const QChar c : t) {
        // Only the ASCII digits pass, so a sign, a separator or an inner space makes the whole
        // text invalid.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {Inteiro::Estado::Invalido, 0};
        const int digito = c.unicode() - '0';
        // Tested before multiplying, so `valor` cannot overflow. With kMaximoInt32 and 214748364
        // read so far, a 7 is accepted, while an 8 lowers the limit to 214748363 and is refused.
        if (valor > (maximo - digito) / 10) return {Inteiro::Estado::Invalido, 0};
        valor = valor * 10 + digito;
    }
    return {Inteiro::Estado::Ok, valor};
}

QString objetoSemAspas(const QString& objeto) {
    QString r = objeto;
    // Only the curly pair is removed; straight quotes stay.
    r.remove(QChar(0x201C)).remove(QChar(0x201D));
    return r;
}

TipoDocumento tipoDocumentoContratado(const QString& codtip) {
    const QString t = apara(codtip);
    // Compared as text, so "1" is not a CNPJ here, unlike in tipoDocumentoFornecedor, where "1"
    // and "01" are equal.
    if (t == QLatin1String("01")) return TipoDocumento::CNPJ;
    if (t == QLatin1String("02")) return TipoDocumento::CPF;
    return TipoDocumento::OutroDoc;
}

TipoDocumento tipoDocumentoFornecedor(const QString& audespTipo) {
    const Inteiro tipo = inteiroDoTexto(audespTipo);
    if (tipo.ok() && tipo.valor == 1) return TipoDocumento::CNPJ;
    if (tipo.ok() && tipo.valor == 2) return TipoDocumento::CPF;
    // Blank, non-numeric and other numbers all end here, without an error.
    return TipoDocumento::OutroDoc;
}

} // namespace voxa::procurement::geracao::ajuste
