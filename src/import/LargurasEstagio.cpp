// The widths of the cadastros staging columns (see LargurasEstagio.h).
#include "import/LargurasEstagio.h"

#include "core/db/Firebird.h"
#include "import/Sql.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <exception>

namespace voxa::importacao {

namespace {

// The longest look-alike takes three characters for one ("EUR", "...").
constexpr int kExpansao = 3;

// Where each width comes from: the family's column the file writes into the
// element, times the expansion, or the cut the file makes. Columns the file
// fills with codes, numbers and dates, or cuts to what they hold already
// (names to 100, histories to 1,000, amendment descriptions to 255), are
// not listed.
constexpr std::array kLarguras{
    // The agency's name (AGENCIA.NOMEAGENCIA, 60) whole; the account
    // (DESCON.CONTA_XML, 20) as stored.
    LarguraEstagio{"ADP_CAD_BANCARIO", "NOMEAGENCIA", 60 * kExpansao},
    LarguraEstagio{"ADP_CAD_BANCARIO", "CONTACORRENTE", 20 * kExpansao},
    // The type of a generic registration is the supplier's CODTIP (2); the
    // street (ENDER, 100), a blank and the house number (NUMERO, 10); the
    // district and the city (60 each) and the supply (the whole NOME, 100).
    LarguraEstagio{"ADP_CAD_FORNECEDOR", "TIPO", 2 * kExpansao},
    LarguraEstagio{"ADP_CAD_FORNECEDOR", "LOGRADOURO", 100 * kExpansao + 1 + 10 * kExpansao},
    LarguraEstagio{"ADP_CAD_FORNECEDOR", "BAIRRO", 60 * kExpansao},
    LarguraEstagio{"ADP_CAD_FORNECEDOR", "CIDADE", 60 * kExpansao},
    LarguraEstagio{"ADP_CAD_FORNECEDOR", "FORNECIMENTO", 100 * kExpansao},
    // The commitment's court number (NEMPG_XML, 20).
    LarguraEstagio{"ADP_CAD_HISTORICO", "NUMERO", 20 * kExpansao},
    // The convênio's number as stored (NUMCONV, 20); the party's type
    // (CODTIP, 2) and court number (DOC_XML, 20); the law's and the
    // process's number with their year (a number of 20 digits, "/" and four).
    LarguraEstagio{"ADP_CAD_CONVENIOINICIAL", "NUMEROCONVENIO", 20 * kExpansao},
    LarguraEstagio{"ADP_CAD_CONVENIOINICIAL", "TIPODOCUMENTO", 2 * kExpansao},
    LarguraEstagio{"ADP_CAD_CONVENIOINICIAL", "NUMERODOCUMENTO", 20 * kExpansao},
    LarguraEstagio{"ADP_CAD_CONVENIOINICIAL", "NUMEROLEGISLACAO", 20 + 1 + 4},
    LarguraEstagio{"ADP_CAD_CONVENIOINICIAL", "NUMEROPROCESSOORGAO", 20 + 1 + 4},
    // The contract's court number (CONTRATO_XML, 20); the party as for a
    // convênio; the process (the contract's four characters, "/", its year
    // of four) and the object (OBJETO, 1,000) whole.
    LarguraEstagio{"ADP_CAD_CONTRATOINICIAL", "NUMEROCONTRATO", 20 * kExpansao},
    LarguraEstagio{"ADP_CAD_CONTRATOINICIAL", "TIPODOCUMENTO", 2 * kExpansao},
    LarguraEstagio{"ADP_CAD_CONTRATOINICIAL", "NUMERODOCUMENTO", 20 * kExpansao},
    LarguraEstagio{"ADP_CAD_CONTRATOINICIAL", "NUMEROPROCESSOORGAO", 4 * kExpansao + 1 + 4 * kExpansao},
    LarguraEstagio{"ADP_CAD_CONTRATOINICIAL", "OBJETO", 1000 * kExpansao},
    // The amendment's term (TERMO, 8) and the amended convênio's or
    // contract's number (NUMCONV or CONTRATO_XML, 20).
    LarguraEstagio{"ADP_CAD_ADCONVENIO", "NUMEROTERMO", 8 * kExpansao},
    LarguraEstagio{"ADP_CAD_ADCONVENIO", "NUMEROCONVENIO", 20 * kExpansao},
    LarguraEstagio{"ADP_CAD_ADCONTRATO", "NUMEROTERMO", 8 * kExpansao},
    LarguraEstagio{"ADP_CAD_ADCONTRATO", "NUMEROCONVENIO", 20 * kExpansao},
};

struct ColunaDeclarada {
    int caracteres = 0;
    QString conjunto; // character set
};

QHash<QString, ColunaDeclarada> colunasDeclaradas(db::Connection& conexao) {
    QHash<QString, ColunaDeclarada> r;
    db::Transaction tx(conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kLargurasDoEstagio);
    for (auto rs = st.query(); rs.next();)
        r.insert(rs.toString(0) + QLatin1Char('.') + rs.toString(1),
                 {rs.toInt(2), rs.isNull(3) ? QString() : rs.toString(3)});
    return r;
}

// A name the catalogue gave, fit to stand in a statement.
bool nomeDoCatalogo(const QString& nome) {
    static const QRegularExpression valido(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return valido.match(nome).hasMatch();
}

QString alteraLargura(const LarguraEstagio& l, const ColunaDeclarada& c) {
    QString texto = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)")
                        .arg(QLatin1String(l.tabela), QLatin1String(l.coluna))
                        .arg(l.caracteres);
    // The column keeps its character set (and its collation, which the
    // change of width leaves as it was).
    if (nomeDoCatalogo(c.conjunto)) texto += QStringLiteral(" CHARACTER SET ") + c.conjunto;
    return texto;
}

// The columns of the list that the database declares narrower.
std::vector<std::pair<LarguraEstagio, ColunaDeclarada>> estreitas(db::Connection& conexao) {
    const QHash<QString, ColunaDeclarada> declaradas = colunasDeclaradas(conexao);
    std::vector<std::pair<LarguraEstagio, ColunaDeclarada>> r;
    for (const LarguraEstagio& l : kLarguras) {
        const auto it =
            declaradas.constFind(QLatin1String(l.tabela) + QLatin1Char('.') + QLatin1String(l.coluna));
        if (it != declaradas.constEnd() && it->caracteres < l.caracteres) r.emplace_back(l, *it);
    }
    return r;
}

} // namespace

std::span<const LarguraEstagio> largurasDoEstagio() {
    return kLarguras;
}

void garanteLargurasDoEstagio(db::Connection& conexao) {
    const auto faltam = estreitas(conexao);
    if (faltam.empty()) return;
    std::exception_ptr falha;
    for (const auto& [largura, declarada] : faltam) {
        try {
            conexao.executeImmediate(alteraLargura(largura, declarada));
        } catch (const db::FbError&) {
            // Widened meanwhile by another workstation: fine. Anything else
            // raises below.
            falha = std::current_exception();
        }
    }
    const auto ainda = estreitas(conexao);
    if (ainda.empty()) return;
    if (falha) std::rethrow_exception(falha);
    throw db::FbError(
        QStringLiteral("A coluna %1.%2 não pôde ser alargada para %3 caracteres.")
            .arg(QLatin1String(ainda.front().first.tabela), QLatin1String(ainda.front().first.coluna))
            .arg(ainda.front().first.caracteres));
}

} // namespace voxa::importacao
