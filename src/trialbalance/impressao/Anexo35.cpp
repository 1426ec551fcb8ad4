/*
 * Turns the balancete lines on display into annex rows and keeps them, entity by entity, in one
 * stored packet. Storing first brings in a copy from disk, then starts an empty table, copies into
 * it the stored rows of the other entities, appends the new rows, sorts by line number and writes
 * the packet back whole. Reading goes the other way: it picks one entity's rows and turns the
 * amounts from text back into Money. Both directions find stored columns by name, so the field
 * names are the contract between them.
 */
#include "trialbalance/impressao/Anexo35.h"

#include "core/session/XmlForFiles.h"
#include "core/writer/Texto.h"

#include <algorithm>

namespace voxa::trialbalance::impressao {

namespace {

// The order matters: Gera_XML appends its rows by position, so its value list has to follow this
// sequence exactly.
const char* const kCampos[] = {"ENTIDADE",
                               "ANEXO_NUMERO",
                               "ANEXO_DESCRICAO",
                               "ANEXO_TIPO",
                               "GRUPO_NUMERO",
                               "GRUPO_DESCRICAO",
                               "LINHA_NUMERO",
                               "LINHA_CODIGO",
                               "LINHA_DESCRICAO",
                               "LINHA_SALDO_ANTERIOR_DEVEDOR",
                               "LINHA_SALDO_ANTERIOR_CREDOR",
                               "LINHA_MOVIMENTO_DEVEDOR",
                               "LINHA_MOVIMENTO_CREDOR",
                               "LINHA_SALDO_FINAL_DEVEDOR",
                               "LINHA_SALDO_FINAL_CREDOR"};

// A balance split into its debit and credit sides.
std::pair<Money, Money> lados(Money saldo) {
    // The credit side is stored as a positive amount: -150.00 becomes (0, 150.00), while 80.00
    // becomes (80.00, 0). Zero takes the first branch and leaves both sides zero.
    return saldo >= Money() ? std::pair(saldo, Money()) : std::pair(Money(), -saldo);
}

// Amounts travel as text with four decimals, matching the "fixed" fields of the table and avoiding
// a pass through floating point.
QVariant valor(Money m) {
    return m.toString(4);
}

// Text that does not parse, an empty cell included, reads as zero instead of failing.
Money money(const QVariant& v) {
    return Money::parse(v.toString()).value_or(Money());
}

} // namespace

std::vector<LinhaAnexo35> linhasAnexo35(const std::vector<LinhaBalancete>& exibidas) {
    std::vector<LinhaAnexo35> v;
    for (const LinhaBalancete& l : exibidas) {
        // All four amounts must be zero to drop a line. An account that opens at 100.00 and is
        // credited 100.00 closes at zero but is still listed.
        if (l.saldoInicial.isZero() && l.debito.isZero() && l.credito.isZero() && l.saldoFinal.isZero())
            continue;
        LinhaAnexo35 a;
        // Numbering follows the rows kept, not the lines displayed, so skipped lines leave no gap:
        // of three lines with the second all zero, the first and third become 1 and 2.
        a.numero = static_cast<int>(v.size()) + 1;
        a.codigo = l.balco;
        a.descricao = TIRA_ACENTOS(l.titco);
        std::tie(a.saldoAnteriorDevedor, a.saldoAnteriorCredor) = lados(l.saldoInicial);
        a.movimentoDevedor = l.debito;
        a.movimentoCredor = l.credito;
        std::tie(a.saldoFinalDevedor, a.saldoFinalCredor) = lados(l.saldoFinal);
        v.push_back(std::move(a));
    }
    return v;
}

// Builds the definition from kCampos, choosing type and size by field name; a name that fits none
// of the tests becomes an integer.
DataPacket tabelaAnexo35Vazia() {
    DataPacket t;
    for (const char* nome : kCampos) {
        DataPacketField f;
        f.name = QString::fromLatin1(nome);
        const QString n = f.name;
        if (n == QLatin1String("ANEXO_DESCRICAO") || n == QLatin1String("GRUPO_DESCRICAO") ||
            n == QLatin1String("LINHA_DESCRICAO")) {
            f.fieldType = QStringLiteral("string");
            f.width = 100;
        } else if (n == QLatin1String("LINHA_CODIGO")) {
            f.fieldType = QStringLiteral("string");
            f.width = 50;
        } else if (n.startsWith(QLatin1String("LINHA_SALDO")) ||
                   n.startsWith(QLatin1String("LINHA_MOVIMENTO"))) {
            // currency: exact, four decimals
            f.fieldType = QStringLiteral("fixed");
            f.width = 19;
            f.decimals = 4;
        } else {
            // What is left here are the entity, annex, type, group and line numbers.
            f.fieldType = QStringLiteral("i4");
        }
        t.addField(std::move(f));
    }
    return t;
}

void Gera_XML(db::Connection& con, int entidade, const std::vector<LinhaBalancete>& exibidas,
              const QString& pasta) {
    // This has to run before the stored packet is read below, so that the merge starts from the
    // imported content. The path is joined without a separator, so `pasta` must end with one.
    importarXmlDoDisco(con, pasta + kArquivoAnexo35);
    DataPacket t = tabelaAnexo35Vazia();
    if (const auto bytes = lerXmlForFiles(con, kArquivoAnexo35)) {
        const DataPacket guardada = DataPacket::fromBytes(*bytes);
        // Other entities' rows are kept, field by field by name.
        for (std::size_t r = 0; r < guardada.rows.size(); ++r) {
            // Leaving out the entity's old rows is what makes a second run replace them instead of
            // doubling them. With no displayed amounts the entity simply ends up without rows.
            if (guardada.value(r, QStringLiteral("ENTIDADE")).toLongLong() == entidade) continue;
            std::vector<QVariant> linha;
            // Each row is rebuilt in the current field order, so a stored packet with its columns
            // in another order still fits this table.
            for (const DataPacketField& f : t.fields)
                linha.push_back(guardada.value(r, f.name));
            t.appendRow(std::move(linha));
        }
    }
    for (const LinhaAnexo35& a : linhasAnexo35(exibidas)) {
        t.appendRow({qlonglong(entidade), qlonglong(35), QStringLiteral("Anexo 35 - BG"), qlonglong(3),
                     qlonglong(1), QStringLiteral("Grupo 1"), qlonglong(a.numero), a.codigo, a.descricao,
                     valor(a.saldoAnteriorDevedor), valor(a.saldoAnteriorCredor), valor(a.movimentoDevedor),
                     valor(a.movimentoCredor), valor(a.saldoFinalDevedor), valor(a.saldoFinalCredor)});
    }
    // The table's order: the line number (the entity's rows keep theirs).
    const int col = t.fieldIndex(QStringLiteral("LINHA_NUMERO"));
    std::stable_sort(t.rows.begin(), t.rows.end(), [col](const auto& a, const auto& b) {
        return a[col].toLongLong() < b[col].toLongLong();
    });
    gravarXmlForFiles(con, kArquivoAnexo35, t.toBytes());
}

std::vector<LinhaAnexo35> leAnexo35(db::Connection& con, int entidade) {
    std::vector<LinhaAnexo35> v;
    const auto bytes = lerXmlForFiles(con, kArquivoAnexo35);
    // Nothing stored yet counts as an entity without rows, not as an error.
    if (!bytes) return v;
    const DataPacket t = DataPacket::fromBytes(*bytes);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        if (t.value(r, QStringLiteral("ENTIDADE")).toLongLong() != entidade) continue;
        LinhaAnexo35 a;
        a.numero = t.value(r, QStringLiteral("LINHA_NUMERO")).toInt();
        a.codigo = t.value(r, QStringLiteral("LINHA_CODIGO")).toString();
        a.descricao = t.value(r, QStringLiteral("LINHA_DESCRICAO")).toString();
        a.saldoAnteriorDevedor = money(t.value(r, QStringLiteral("LINHA_SALDO_ANTERIOR_DEVEDOR")));
        a.saldoAnteriorCredor = money(t.value(r, QStringLiteral("LINHA_SALDO_ANTERIOR_CREDOR")));
        a.movimentoDevedor = money(t.value(r, QStringLiteral("LINHA_MOVIMENTO_DEVEDOR")));
        a.movimentoCredor = money(t.value(r, QStringLiteral("LINHA_MOVIMENTO_CREDOR")));
        a.saldoFinalDevedor = money(t.value(r, QStringLiteral("LINHA_SALDO_FINAL_DEVEDOR")));
        a.saldoFinalCredor = money(t.value(r, QStringLiteral("LINHA_SALDO_FINAL_CREDOR")));
        v.push_back(std::move(a));
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.numero < b.numero; });
    return v;
}

} // namespace voxa::trialbalance::impressao
