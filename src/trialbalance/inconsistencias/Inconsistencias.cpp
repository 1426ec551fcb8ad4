// The run of the balancete consistency checks (see Inconsistencias.h): the
// context, the four rule families and the special rules of the catalogue,
// each writing its report block as the accountants know it.
#include "trialbalance/inconsistencias/Inconsistencias.h"

#include "core/config/AppError.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/errors/MensagemDoErro.h"
#include "core/session/SaldoContaCorrente.h"
#include "core/session/ServicosGerais.h"
#include "core/writer/Numeros.h"
#include "trialbalance/inconsistencias/Catalogo.h"
#include "trialbalance/inconsistencias/SqlInconsistencias.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace voxa::trialbalance::inconsistencias {

using db::Value;

const QString kMsgSemEntidade = QStringLiteral("Especifique a Entidade Contabil!");
const QString kMsgSemMotorPcasp = QStringLiteral(
    "O motor PCASP não foi criado na abertura do sistema. As validações do balancete não podem ser "
    "executadas.");
const QString kMsgNadaEncontrado = QStringLiteral("Nenhuma inconsistencia foi encontrada!");

// ---- amounts ------------------------------------------------------------------------

QString formata(Money valor, Padrao padrao) {
    // One pass over the plain text ("-1234567.89", rounded half away from
    // zero, always with two decimals) into a string sized once: the listings
    // format two amounts for every row they list.
    const std::string simples = valor.toStdString(2);
    // The view points into simples, so that string has to outlive every use of corpo and inteiro
    // below. A leading minus is taken off here and put back later, which keeps the digit count
    // used for the grouping free of the sign.
    std::string_view corpo(simples);
    const bool negativo = corpo.starts_with('-');
    if (negativo) corpo.remove_prefix(1);
    // Without a decimal point the whole text counts as the integer part, and the tail appended
    // after the loop is then empty.
    std::size_t ponto = corpo.find('.');
    if (ponto == std::string_view::npos) ponto = corpo.size();
    const std::string_view inteiro = corpo.substr(0, ponto);
    QString s;
    // Room for the plain text, one separator per three integer digits, and a small margin that
    // covers the optional trailing blank, so the appends below need not grow the string.
    s.reserve(qsizetype(simples.size() + inteiro.size() / 3 + 2));
    // A negative amount that rounds to nothing is written "0.00", not "-0.00".
    if (negativo && corpo != "0.00") s += QLatin1Char('-');
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        // A comma goes in wherever the digits still to be written form whole groups of three: for
        // "1234567" that is before i = 1 (six left) and i = 4 (three left), giving "1,234,567".
        // The i > 0 test keeps "123" from starting with a comma.
        if (i > 0 && (inteiro.size() - i) % 3 == 0) s += QLatin1Char(',');
        s += QLatin1Char(inteiro[i]);
    }
    s += QLatin1StringView(corpo.data() + ponto, qsizetype(corpo.size() - ponto));
    // MilharBranco differs from the other patterns only by this trailing blank; MilharCurto comes
    // out of this function like the default.
    if (padrao == Padrao::MilharBranco) s += QLatin1Char(' ');
    return s;
}

bool difereCentavos(Money a, Money b) {
    return a.rounded(2) != b.rounded(2);
}

// ---- document numbers ------------------------------------------------------------------

std::optional<qint64> comoBigint(QStringView s) {
    // Three stages follow the ASCII check: a hexadecimal form that returns on its own, a decimal
    // mantissa with its scale, and an optional exponent that shifts the scale. Text that breaks
    // the grammar or the 64-bit range gives nullopt, which numero in listagensEmpenho reports as a
    // document that is no number.
    const qsizetype fim = s.size();
    for (const QChar c : s)
        if (c.unicode() > 0x7F) return std::nullopt; // no ASCII text
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Returns -1 for a character that is no hexadecimal digit, which the caller turns into
    // nullopt.
    const auto hexadecimal = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') return u - u'0';
        if (u >= u'a' && u <= u'f') return u - u'a' + 10;
        if (u >= u'A' && u <= u'F') return u - u'A' + 10;
        return -1;
    };
    // After a blank only blanks may follow.
    const auto soBrancos = [&](qsizetype p) {
        // Takes its position by value, so the caller's p stays where it was. "9017  " passes,
        // while "90 17" is refused at the first blank.
        while (p < fim && s[p] == u' ')
            ++p;
        return p == fim;
    };
    qsizetype p = 0;
    while (p < fim && s[p] == u' ')
        ++p;

    // "0x" and at most 16 hexadecimal digits, the blanks after them counted
    // in; up to 8 digits are a 32-bit value with its sign.
    if (p + 1 < fim && s[p] == u'0' && (s[p + 1] == u'x' || s[p + 1] == u'X')) {
        // From here p marks the first digit and q runs to the first blank or the end, so
        // fimDigitos - p is the digit count and fim - p the length with the trailing blanks.
        p += 2;
        qsizetype q = p;
        while (q < fim && s[q] != u' ')
            ++q;
        const qsizetype fimDigitos = q;
        if (!soBrancos(q) || fim - p == 0 || fim - p > 16) return std::nullopt;
        quint64 v = 0;
        for (qsizetype i = p; i < fimDigitos; ++i) {
            const int d = hexadecimal(s[i]);
            if (d < 0) return std::nullopt;
            // With at most 16 digits of four bits each, the shifts fill the 64 bits exactly and no
            // digit is lost.
            v = (v << 4) | static_cast<quint64>(d);
        }
        // The digit count decides the sign, not the value: "0xFFFFFFFF" has eight digits and goes
        // through qint32 to -1, while "0x0FFFFFFFF" has nine and is 4294967295.
        if (fimDigitos - p <= 8) return static_cast<qint32>(static_cast<quint32>(v));
        return static_cast<qint64>(v);
    }

    // Digits with a sign and a decimal point, every digit into one integer
    // that must fit, and its scale.
    constexpr quint64 kLimite = std::numeric_limits<qint64>::max() / 10;
    quint64 mantissa = 0;
    int escala = 0, sinal = 0;
    bool algumDigito = false, fracao = false;
    for (; p < fim; ++p) {
        const QChar c = s[p];
        if (digito(c)) {
            algumDigito = true;
            const int d = c.unicode() - u'0';
            // Checked before the multiplication, because afterwards the overflow could no longer
            // be seen. At exactly kLimite (922337203685477580) the next digit may be at most 7, or
            // 8 after a minus, which are the last digits of the largest and smallest qint64.
            // Digits after the point count too, so a 1 followed by a point and nineteen zeros is
            // out of range.
            if (mantissa >= kLimite &&
                (mantissa > kLimite || (sinal == -1 && d > 8) || (sinal != -1 && d > 7)))
                return std::nullopt; // out of range
            mantissa = mantissa * 10 + static_cast<quint64>(d);
            // The mantissa keeps the fractional digits and the scale remembers how many there are:
            // "9017.50" becomes 901750 with scale -2.
            if (fracao) --escala;
        } else if (c == u'.') {
            if (fracao) return std::nullopt;
            fracao = true;
        } else if ((c == u'-' || c == u'+') && !algumDigito && sinal == 0 && !fracao) {
            // A sign is accepted once, before any digit or point. "-5" passes; "5-", "--5" and
            // ".-5" fall through to the refusal below.
            sinal = c == u'-' ? -1 : 1;
        } else if (c == u'e' || c == u'E') {
            // Leaves p on the letter, so p < fim after the loop means that an exponent has to be
            // read.
            break;
        } else if (c == u' ') {
            if (!soBrancos(p)) return std::nullopt;
            // The loop's own increment then moves p past fim, which ends the loop and also skips
            // the exponent stage below.
            p = fim;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty or blank text as well as a lone sign or point.
    if (!algumDigito) return std::nullopt;
    // The negation is done in unsigned arithmetic because the mantissa may be 9223372036854775808,
    // which has no positive qint64 but is a valid value after a minus.
    qint64 v = sinal == -1 ? static_cast<qint64>(0 - mantissa) : static_cast<qint64>(mantissa);

    // The exponent, below 3276.
    if (p < fim) {
        int expoente = 0, sinalExpoente = 0;
        bool digitoExpoente = false;
        // The first increment steps over the letter e.
        for (++p; p < fim; ++p) {
            const QChar c = s[p];
            if (digito(c)) {
                digitoExpoente = true;
                expoente = expoente * 10 + (c.unicode() - u'0');
                // Tested after every digit, so expoente stays small and cannot overflow however
                // many digits follow.
                if (expoente >= 3276) return std::nullopt; // out of range
            } else if ((c == u'-' || c == u'+') && !digitoExpoente && sinalExpoente == 0) {
                sinalExpoente = c == u'-' ? -1 : 1;
            } else if (c == u' ') {
                if (!soBrancos(p)) return std::nullopt;
                p = fim;
            } else {
                return std::nullopt;
            }
        }
        if (!digitoExpoente) return std::nullopt;
        // The exponent moves the point that the fractional digits had set: "1.5e2" is mantissa 15
        // with scale -1 + 2 = 1, hence 150.
        escala += sinalExpoente == -1 ? -expoente : expoente;
    }

    // To scale 0: the digits after the point dropped, rounded by the last
    // one dropped; a positive scale multiplies, within range.
    if (escala < 0) {
        int ultimo = 0;
        for (int n = -escala; n > 0; --n) {
            // Only the last digit removed decides the rounding: "12.5" drops 5 and gives 13,
            // "12.49" drops 9 and then 4 and stays 12. The remainder keeps the sign of v, so
            // "-12.5" leaves -5 and becomes -13, which is why both signs are tested below.
            if (n == 1) ultimo = static_cast<int>(v % 10);
            v /= 10;
        }
        if (ultimo > 4)
            ++v;
        else if (ultimo < -4)
            --v;
    } else {
        constexpr qint64 kLimiteVezes10 = std::numeric_limits<qint64>::max() / 10;
        for (int n = escala; n > 0; --n) {
            // The bound is checked before each multiplication, since signed overflow is undefined
            // behaviour. A zero passes through all the steps unchanged.
            if (v > kLimiteVezes10 || v < -kLimiteVezes10) return std::nullopt; // out of range
            v *= 10;
        }
    }
    return v;
}

// ---- context ------------------------------------------------------------------------

Filtro Contexto::filtro(const QString& coluna) const {
    // The column name is put into the SQL text with arg(), where it cannot be bound as a value, so
    // only the names in this list are accepted. A new statement with another entity column needs
    // its name added here, or the filter throws before the query is built.
    static const QStringList kColunas = {QStringLiteral("A.UG"), QStringLiteral("A.EMPRESA"),
                                         QStringLiteral("CONDIA_TCE.UG"), QStringLiteral("DESDIS.EMPRESA")};
    if (!kColunas.contains(coluna)) throw std::invalid_argument("coluna de entidade fora da lista");
    if (tipo == Isolado) {
        // No entity means no condition at all, so the statement would take in every entity;
        // executa stops a context whose semEntidade() holds before a rule can run with it.
        if (!entidade) return {};
        // With grouping by code the condition is built on the code that leContexto looked up. When
        // the lookup found none, the line below falls back to the entity itself.
        if (agrupaCodigo && codAudesp) return {QString(sql::kEntCodigo).arg(coluna), {Value(*codAudesp)}};
        return {QString(sql::kEntIgual).arg(coluna), {Value(*entidade)}};
    }
    // Comes before the test on the consolidated package, so in São Paulo the joint and
    // consolidated packages share this condition, whatever the column.
    if (sp()) return {QString(sql::kEntNaoZero).arg(coluna), {}};
    // Outside São Paulo only the balance table of the consolidated package
    // keeps its sums under UG 0.
    if (tipo == Consolidado && coluna == QLatin1String("A.UG"))
        return {QString(sql::kEntZero).arg(coluna), {}};
    return {};
}

// The section of the file is the trimmed CNPJ itself and the entry holds a list separated by
// commas or semicolons. "a; b,,c" gives three items, since empty and blank pieces are dropped. A
// blank CNPJ returns before the file is opened.
QStringList cnpjsDocumentoSeis(const QString& audespIni, const QString& cnpj) {
    if (cnpj.trimmed().isEmpty()) return {};
    const IniFile ini(audespIni);
    QStringList l;
    for (const QString& c : ini.readString(cnpj.trimmed(), AudespIni::kDocumentoSeis)
                                .split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) l << c.trimmed();
    return l;
}

// Gathers what the rules need to know about the run. The order matters: the client's row supplies
// the state, the state and the type of balancete decide the grouping by code, and only then is the
// entity's code looked up.
Contexto leContexto(db::Transaction& tx, const Pedido& p) {
    Contexto c;
    c.mes = p.mes;
    c.tipo = p.tipo;
    // The entity is kept for the isolated package only; for the others it is dropped even if the
    // request carries one.
    c.entidade = p.tipo == Isolado ? p.entidade : std::nullopt;
    c.totais = p.totais;
    // The session's engine is created at start-up; without it the checks
    // cannot tell whether the standard chart is in force.
    if (!p.PCASP_OBJ) throw AppError(kMsgSemMotorPcasp);
    // Read only after the check above, since the engine is dereferenced here.
    c.planoPadrao = p.PCASP_OBJ->GetUtilizaPlanoPadrao();
    c.opcional = VALIDACAO_OPCIONAL();
    QString tipoBalanc;
    {
        db::Statement st(tx, sql::kCliente);
        auto rs = st.query();
        // Without a client row the context keeps its default year and state, and the CNPJ stays
        // empty. A NULL year, or one that is not a number, becomes 0.
        if (rs.next()) {
            c.ano = rs.isNull(0) ? 0 : rs.toString(0).trimmed().toInt();
            c.estado = rs.isNull(1) ? QString() : rs.toString(1).trimmed();
            c.cnpj = rs.isNull(2) ? QString() : rs.toString(2).trimmed();
            tipoBalanc = rs.isNull(3) ? QString() : rs.toString(3).trimmed();
        }
    }
    // Depends on c.estado having been read above, because sp() asks for the state.
    c.agrupaCodigo = c.sp() && tipoBalanc == QLatin1String("G");
    if (c.agrupaCodigo && c.entidade) {
        const Value v = tx.scalar(sql::kCodAudesp, {Value(*c.entidade)});
        // A NULL code leaves codAudesp unset, and filtro then compares the entity instead.
        if (!v.isNull()) c.codAudesp = v.toInt();
    }
    // The empty check keeps a client without a CNPJ from matching an empty entry in the list. The
    // flag makes listagensEmpenho read just the first six characters of a document number.
    c.documentoSeis = !c.cnpj.isEmpty() && p.cnpjsDocumentoSeis.contains(c.cnpj);
    return c;
}

// ---- the run --------------------------------------------------------------------------

namespace {

const QString kAst72 = QString(72, QLatin1Char('*'));
const QString kHif74 = QString(74, QLatin1Char('-'));

// A statement under construction, with its text and the values of its markers. The markers are
// positional, so the values have to be appended in the order in which their markers appear in the
// text.
struct Consulta {
    QString sql;
    std::vector<Value> valores;
    // Adds text alone. If that text holds a marker, the caller must add its value to valores
    // before appending anything else that brings values.
    Consulta& operator+=(const QString& texto) {
        sql += texto;
        return *this;
    }
    // Adds the condition and its values together, so the two stay in step. The filter's values
    // land after those already present, so the text must not gain an earlier marker afterwards.
    Consulta& operator+=(const Filtro& f) {
        sql += f.sql;
        valores.insert(valores.end(), f.valores.begin(), f.valores.end());
        return *this;
    }
};

// A NULL amount counts as zero, which lets the sums and comparisons work on aggregates over no
// rows.
Money dinheiro(const db::ResultSet& rs, const char* coluna) {
    const QString n = QString::fromLatin1(coluna);
    return rs.isNull(n) ? Money() : rs.toMoney(n);
}

// Trims both ends, so it suits report text. The keys matched in listagensEmpenho use chave
// instead, which keeps leading blanks and tells NULL from empty.
QString texto(const db::ResultSet& rs, const char* coluna) {
    const QString n = QString::fromLatin1(coluna);
    return rs.isNull(n) ? QString() : rs.toString(n).trimmed();
}

// A NULL gives an invalid date, which toString writes as an empty text, so a row without a date is
// still listed.
QDate data(const db::ResultSet& rs, const char* coluna) {
    const QString n = QString::fromLatin1(coluna);
    return rs.isNull(n) ? QDate() : rs.value(n).toDate();
}

QString dataTexto(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The rule heading: 26 dashes, the label and 48 dashes, whatever the length of the label.
QString traco(const QString& regra) {
    return QString(26, QLatin1Char('-')) + QStringLiteral("VALIDAÇÃO ") + regra +
           QString(48, QLatin1Char('-'));
}

struct Somas {
    Money saldoMes, saldoFinal;
};

// Holds either one account of a list or, with empty texts, the totals of a whole list, so both
// families can pick their amount by column name.
struct LinhaLista {
    QString balco, titco;
    Money saldoInicial, credito, debito, saldoFinal;
    // The column names come from the catalogue. Any name other than the three tested, SALDO_FINAL
    // included, yields the closing balance.
    Money coluna(const QString& nome) const {
        if (nome == QLatin1String("CREDITO")) return credito;
        if (nome == QLatin1String("DEBITO")) return debito;
        if (nome == QLatin1String("SALDO_INICIAL")) return saldoInicial;
        return saldoFinal;
    }
};

// A key column of the per-empenho listings as the database compares it:
// NULL is no value (it matches nothing), trailing blanks do not count.
using ChaveTexto = std::optional<QString>;

// One group of diário rows. The keys serve the matching and may be absent; the texts serve the
// report. numero stays empty until porNumero fills it, and it remains empty when the document
// names no empenho.
struct Documento {
    ChaveTexto ndoc, ano;        // the diário's group
    QString ndocTexto, anoTexto; // as the report writes them (a NULL is empty)
    Money valor;
    std::optional<qint64> numero; // the empenho it names, once read
};
// One row of the Contas module. nempg and ano are optional because a NULL in either must not match
// any document, though the row itself is still listed.
struct Empenho {
    int pkemp = 0;
    std::optional<qint64> nempg;
    ChaveTexto ano;
    QString anoTexto;
    Money valor;
};
// An empenho number and year, both present: the only keys that match.
using Chave = std::pair<qint64, QString>;
// The number seeds the hash of the year, so both parts of the key influence the bucket. Equality
// is the pair's own comparison; a change to the key type has to be carried over here.
struct HashChaveEmpenho {
    std::size_t operator()(const Chave& c) const noexcept {
        return qHash(c.second, std::size_t(c.first) * 0x9E3779B97F4A7C15ull);
    }
};
using SomasPorEmpenho = std::unordered_map<Chave, Money, HashChaveEmpenho>;
// A diário group: document and year as the database groups them.
using ChaveDocumento = std::pair<ChaveTexto, ChaveTexto>;
// Unlike an empenho key, a NULL is a legitimate part of a group here. It alters the seed instead
// of hashing a text, and since two empty optionals compare equal, all rows with NULL in the same
// place fall into one group, separate from that of the empty text. Chaining the two hashes makes
// their order count.
struct HashChaveDocumento {
    std::size_t operator()(const ChaveDocumento& c) const noexcept {
        const auto h = [](const ChaveTexto& t, std::size_t semente) {
            return t ? qHash(*t, semente) : semente ^ 0x5bd1e995u;
        };
        return h(c.second, h(c.first, 0));
    }
};

// One run over one context. The rule methods take their statements through cada and write into the
// shared result in catalogue order. They are mostly independent of one another; the exception is
// erroSaldoRestos, which restosPagar sets and listagensEmpenho requires.
class Execucao {
public:
    // The three entity filters are built once and reused by all rules. fDiario_ starts as a copy
    // of the balance filter; clearing it below matters for the consolidated package outside São
    // Paulo, where filtro gives the UG 0 condition, since the joint one has no condition there
    // anyway.
    Execucao(db::Transaction& tx, const Contexto& ctx, Resultado& r)
        : tx_(tx)
        , c_(ctx)
        , r_(r)
        , fSaldo_(ctx.filtro(QStringLiteral("A.UG")))
        , fContas_(ctx.filtro(QStringLiteral("A.EMPRESA")))
        , fDiario_(ctx.filtro(QStringLiteral("A.UG"))) {
        // The diário filter of the joint and consolidated packages outside
        // São Paulo takes every entity.
        if (c_.tipo != Isolado && !c_.sp()) fDiario_ = {};
    }

    // The catalogue's order is the order of the report, and it also has to place the restos a
    // pagar rule before the listings that depend on its flag. The optional switch is tested first,
    // so the condition of a disabled optional rule is not evaluated.
    void roda() {
        for (const Regra& regra : catalogo()) {
            if (regra.opcional && !c_.opcional) continue;
            if (!regra.aplica(c_)) continue;
            executaRegra(regra);
        }
    }

    // Runs the per-empenho listings alone. No restos a pagar comparison has taken place, so the
    // flag they wait for is set by hand; without it they would return at once.
    void soListagens() {
        r_.erroSaldoRestos = true;
        listagens();
    }

private:
    void L(const QString& s) { r_.linhas << s; }
    void achou() { r_.achou = true; }
    // ADICIONA_ERRO: the rows of a run are numbered from 1.
    void erro(const QString& nerro, const QString& lerro, const QString& erro, const QString& tipo) {
        r_.erros.push_back({static_cast<int>(r_.erros.size()) + 1, nerro, lerro, erro, tipo});
    }

    // All reading in this class goes through here, which is what makes the recorded list complete.
    // A statement is recorded before it runs, so one that fails is in the list too. A return
    // inside the callback skips just the current row, not the rest of the result.
    template <class F> void cada(const Consulta& q, F&& f) {
        if (c_.registraConsultas) r_.consultas.push_back({q.sql, q.valores});
        db::Statement st(tx_, q.sql);
        st.bindAll(q.valores);
        auto rs = st.query();
        while (rs.next())
            f(rs);
    }
    // Adds up the column over all rows, so it serves both a single aggregate row and several
    // groups; no row at all gives zero.
    Money soma(const Consulta& q, const char* coluna) {
        Money m;
        cada(q, [&](const db::ResultSet& rs) { m += dinheiro(rs, coluna); });
        return m;
    }
    // Needs both columns, SALDO_MES and SALDO_FINAL, in the statement, even where the caller uses
    // only one of the sums.
    Somas somas(const Consulta& q) {
        Somas s;
        cada(q, [&](const db::ResultSet& rs) {
            s.saldoMes += dinheiro(rs, "SALDO_MES");
            s.saldoFinal += dinheiro(rs, "SALDO_FINAL");
        });
        return s;
    }
    // A statement on the month's balances: its start (month bound), account
    // conditions, the balance filter.
    Consulta mesComFiltro(const QLatin1String& inicio, const QString& contas) const {
        // The month takes the first marker and the filter's values the last ones. The account
        // conditions are added as plain text, so they must hold no markers of their own; con43 has
        // some and therefore builds its statement by hand.
        Consulta q{QString(inicio), {Value(c_.mes)}};
        q += contas;
        q += fSaldo_;
        return q;
    }
    // Writes one marker per account between the two parts of the list: for two accounts the text
    // gets "?, ?" and the values are the month, the two accounts and then those of the filter.
    Consulta lista(const QLatin1String& inicio, const QStringList& contas, const QLatin1String& fim) const {
        Consulta q{QString(inicio), {Value(c_.mes)}};
        QStringList marcas;
        for (const QString& conta : contas) {
            marcas << QStringLiteral("?");
            q.valores.emplace_back(conta);
        }
        q += marcas.join(QStringLiteral(", "));
        q += QString(sql::kFechaLista);
        q += fSaldo_;
        q += QString(fim);
        return q;
    }
    // Returns a line for each row found. An account of the list that has no row is simply absent,
    // and the callers decide what that means.
    std::vector<LinhaLista> linhasLista(const QStringList& contas) {
        std::vector<LinhaLista> linhas;
        cada(lista(sql::kContasLista, contas, sql::kContasListaFim), [&](const db::ResultSet& rs) {
            linhas.push_back({texto(rs, "BALCO"), texto(rs, "TITCO"), dinheiro(rs, "SALDO_INICIAL"),
                              dinheiro(rs, "CREDITO"), dinheiro(rs, "DEBITO"), dinheiro(rs, "SALDO_FINAL")});
        });
        return linhas;
    }

    // Two digits with a leading zero: month 3 is "03" and the opening balance "00".
    QString mm() const { return QStringLiteral("%1").arg(c_.mes, 2, 10, QLatin1Char('0')); }
    // D: 1 January for the opening balance, otherwise the month's last day.
    QDate dataFinal() const {
        if (c_.mes == 0) return QDate(c_.ano, 1, 1);
        // Months beyond December are read as December, so a run for month 13 or 14 compares with
        // the Contas module at 31 December.
        const int m = std::clamp(c_.mes, 1, 12);
        return QDate(c_.ano, m, ULTIMO_DIA_MES(m, c_.ano));
    }

    QString linhaConta(const db::ResultSet& rs) const {
        // Expects the statement to return BALCO, TITCO, D_C and SALDO_FINAL. The same text serves
        // as a report line and, in invertidas, as the content of an error row.
        return QStringLiteral("->CONTA \"") + texto(rs, "BALCO") + QLatin1Char('-') + texto(rs, "TITCO") +
               QStringLiteral("\" NATUREZA ->") + texto(rs, "D_C") + QStringLiteral(" SALDO FINAL:") +
               formata(dinheiro(rs, "SALDO_FINAL"));
    }

    void executaRegra(const Regra& regra);
    void totaisTela();
    void saldosIdenticos(const Regra& regra);
    void contasZeradas(const Regra& regra, bool zeradas);
    void movimentoIgual(const Regra& regra);
    void restosPagar();
    void somasSistema();
    void abertura9517();
    void restosSP();
    void invertidas();
    void equacaoPcasp();
    void liquidacaoObrigacao();
    void ativoFinanceiro();
    void con43();
    void caixa();
    void movimento9535();
    void listagensEmpenho();
    // Used when the listings run alone: a database error is passed on as ErroListagem with its
    // readable message, other exceptions pass unchanged. In a full run executaRegra calls
    // listagensEmpenho directly, so there the database error keeps its own type.
    void listagens() {
        try {
            listagensEmpenho();
        } catch (const db::FbError& e) {
            throw ErroListagem(mensagemDoErro(e));
        }
    }
    void dotacaoAtualizada();
    void anoEmpenho(const Regra& regra);
    void saldoEncerravel(const Regra& regra);
    void adiantamentos();
    void comparaContas(const QLatin1String& diarioContas, const QLatin1String& contasInicio,
                       const QStringList& textos);

    db::Transaction& tx_;
    // The context, like the transaction and the result, is held by reference and must outlive this
    // object; executa and executaListagens use it as a temporary within one expression.
    const Contexto& c_;
    Resultado& r_;
    // fSaldo_ restricts the balance and diário statements, fContas_ those of the Contas module,
    // and fDiario_ serves the two diário statements of liquidacaoObrigacao.
    Filtro fSaldo_, fContas_, fDiario_;
};

// Passes the rule on only to the procedures that take their accounts, columns or texts from the
// catalogue; the others carry their own. There is no default branch, so a compiler can warn when a
// new enumerator has no case here.
void Execucao::executaRegra(const Regra& regra) {
    switch (regra.procedimento) {
    case Procedimento::TotaisTela:
        return totaisTela();
    case Procedimento::SaldosIdenticos:
        return saldosIdenticos(regra);
    case Procedimento::ContasZeradas:
        return contasZeradas(regra, true);
    case Procedimento::ContasNaoZeradas:
        return contasZeradas(regra, false);
    case Procedimento::MovimentoIgual:
        return movimentoIgual(regra);
    case Procedimento::RestosPagar:
        return restosPagar();
    case Procedimento::SomasSistema:
        return somasSistema();
    case Procedimento::Abertura9517:
        return abertura9517();
    case Procedimento::RestosSP:
        return restosSP();
    case Procedimento::Invertidas:
        return invertidas();
    case Procedimento::EquacaoPcasp:
        return equacaoPcasp();
    case Procedimento::LiquidacaoObrigacao:
        return liquidacaoObrigacao();
    case Procedimento::AtivoFinanceiro:
        return ativoFinanceiro();
    case Procedimento::Con43:
        return con43();
    case Procedimento::Caixa:
        return caixa();
    case Procedimento::Movimento9535:
        return movimento9535();
    case Procedimento::ListagensEmpenho:
        return listagensEmpenho();
    case Procedimento::DotacaoAtualizada:
        return dotacaoAtualizada();
    case Procedimento::AnoEmpenho:
        return anoEmpenho(regra);
    case Procedimento::SaldoEncerravel:
        return saldoEncerravel(regra);
    case Procedimento::Adiantamentos:
        return adiantamentos();
    }
}

void Execucao::totaisTela() {
    // Works on the totals handed over with the request and reads nothing from the database. The
    // opening and closing totals are tested as they stand, the two movements only to the cent.
    const TotaisTela& t = c_.totais;
    if (!t.saldoInicial.isZero()) {
        achou();
        L(QStringLiteral("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:") +
          formata(t.saldoInicial));
    }
    if (difereCentavos(t.credito, t.debito)) {
        achou();
        L(QStringLiteral(
              "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->") +
          formata(t.credito) + QStringLiteral(" D->") + formata(t.debito));
    }
    if (!t.saldoFinal.isZero()) {
        achou();
        L(QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:") +
          formata(t.saldoFinal));
    }
}

void Execucao::saldosIdenticos(const Regra& regra) {
    const std::vector<LinhaLista> linhas = linhasLista(regra.contas);
    // With fewer than two rows there is nothing to compare. Accounts without a row are therefore
    // ignored, not taken as a balance of zero.
    if (linhas.size() < 2) return;
    // The first row is the reference. Signs are dropped because the listed accounts may carry
    // their balances on opposite sides: -500.00 and 500.00 count as identical. Comparing all the
    // others with one reference is enough, as amounts equal to it in cents are also equal to each
    // other.
    const Money ref = linhas.front().saldoFinal.abs();
    const bool difere = std::any_of(linhas.begin(), linhas.end(), [&](const LinhaLista& l) {
        return difereCentavos(l.saldoFinal.abs(), ref);
    });
    if (!difere) return;
    achou();
    const QString citada = listaCitada(regra.contas);
    L(QStringLiteral("************ VALIDAÇÃO: ") + regra.cabecalho + QStringLiteral(" **************"));
    L(QStringLiteral("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS ") + citada +
      QStringLiteral(" DEVEM SER IDÊNTICOS"));
    for (const LinhaLista& l : linhas)
        L(l.balco + QStringLiteral("  =>SALDO FINAL= ") + formata(l.saldoFinal.abs()) + QLatin1Char(' ') +
          l.titco);
    L(regra.solucao);
    L(QStringLiteral(" "));
}

void Execucao::contasZeradas(const Regra& regra, bool zeradas) {
    const std::vector<LinhaLista> linhas = linhasLista(regra.contas);
    // The two directions treat an empty result differently. Accounts that must be zero pass when
    // no row comes back; accounts that must not be zero fail, since a missing row means they have
    // no amount.
    bool falha = false;
    if (zeradas)
        falha = std::any_of(linhas.begin(), linhas.end(),
                            [&](const LinhaLista& l) { return !l.coluna(regra.coluna).rounded(2).isZero(); });
    else
        falha = linhas.empty() || std::any_of(linhas.begin(), linhas.end(), [&](const LinhaLista& l) {
                    return l.coluna(regra.coluna).isZero();
                });
    if (!falha) return;
    achou();
    L(regra.cabecalho);
    L(QStringLiteral("->") + regra.mensagem + QStringLiteral(" CONTAS=") + listaCitada(regra.contas));
    for (const LinhaLista& l : linhas)
        L(l.balco + QStringLiteral("  =>") + regra.coluna + QStringLiteral("= ") +
          formata(l.coluna(regra.coluna).abs()) + QLatin1Char(' ') + l.titco);
    L(QStringLiteral(" "));
}

void Execucao::movimentoIgual(const Regra& regra) {
    // Sums a whole list into one line. The callback overwrites the line instead of adding to it,
    // so it relies on the statement returning a single row of totals; with no row the amounts stay
    // zero.
    auto total = [&](const QStringList& contas) {
        LinhaLista t;
        cada(lista(sql::kTotaisLista, contas, QLatin1String("")), [&](const db::ResultSet& rs) {
            t = {{},
                 {},
                 dinheiro(rs, "SALDO_INICIAL"),
                 dinheiro(rs, "CREDITO"),
                 dinheiro(rs, "DEBITO"),
                 dinheiro(rs, "SALDO_FINAL")};
        });
        return t;
    };
    const LinhaLista t1 = total(regra.contas);
    const LinhaLista t2 = total(regra.contas2);
    // Each side has its own column, so a rule may set the credits of one list against the closing
    // balance of another. The signs are dropped, and only the size of the amounts has to agree.
    const Money a = t1.coluna(regra.coluna).abs();
    const Money b = t2.coluna(regra.coluna2).abs();
    // The other side of the movement serves the notes at the end of the block. A rule on an
    // opening or closing balance has no opposite side, so both variables then stay empty.
    QString oposto;
    Money totalOposto;
    if (regra.coluna != QLatin1String("SALDO_FINAL") && regra.coluna != QLatin1String("SALDO_INICIAL")) {
        oposto =
            regra.coluna == QLatin1String("CREDITO") ? QStringLiteral("DEBITO") : QStringLiteral("CREDITO");
        totalOposto = t1.coluna(oposto).abs();
    }
    if (!difereCentavos(a, b)) return;
    achou();
    const QString l1 = listaCitada(regra.contas), l2 = listaCitada(regra.contas2);
    L(regra.cabecalho);
    L(QStringLiteral("-> MOVIMENTO DE ") + regra.coluna + QStringLiteral(" DAS SEGUINTES CONTAS ") + l1 +
      QStringLiteral(" DEVEM SER IGUAIS AO ") + regra.coluna2 + QStringLiteral(" DAS SEGUINTES CONTAS ") +
      l2);
    L(QStringLiteral("->") + l1 + QStringLiteral(" => MOV ") + regra.coluna + QLatin1Char('=') + formata(a));
    L(QStringLiteral("->") + l2 + QStringLiteral("=>") + regra.coluna2 + QLatin1Char('=') + formata(b));
    L(QStringLiteral("->DIFERENÇA = ") + formata((a - b).abs()));
    // The note is chosen by the rule number contained in the catalogue's header text. Rewording
    // such a header in the catalogue so that the number disappears also removes the note.
    const QString h = regra.cabecalho;
    if (h.contains(QLatin1String("47.4.9")) || h.contains(QLatin1String("47.4.11")))
        L(QStringLiteral(
              "OBS: O fato de não passar nessa validação pode ser explicado pela existência de anulação "
              "de liquidação no periodo ou uma simples transferência entre contas correntes que compõem "
              "as contas contábeis! Fatos geradores que alteram o saldo final e são lançados a ") +
          oposto + QStringLiteral(" ao invés de ") + regra.coluna + QStringLiteral("! ") +
          QStringLiteral("E essa validação não leva em consideração os valores lançados a ") + oposto +
          QStringLiteral(" e que também interferem no saldo final. ") + QStringLiteral("Total de ") + oposto +
          QLatin1Char('=') + formata(totalOposto) + QStringLiteral(" imprima um razão da conta ") + l1 +
          QStringLiteral(" e comprove a situação."));
    else if (h.contains(QLatin1String("47.4.8")) || h.contains(QLatin1String("47.4.10")))
        L(QStringLiteral(
              "OBS: O fato de não passar nessa validação pode ser explicado pela existência de  "
              "transferências entre contas correntes dentro da mesma conta contábil ou lançamentos a ") +
          oposto + QStringLiteral(" para transferências entre contas contábeis ! ") +
          QStringLiteral("Fatos geradores que movimentam a conta a ") + oposto +
          QStringLiteral(" ao invés de ") + regra.coluna + QStringLiteral("! ") +
          QStringLiteral(
              "O que pode justificar essa validação que não leva em consideração os valores lançados a ") +
          oposto + QStringLiteral(" mas deveria ser subtraídos do movimento de ") + regra.coluna +
          QStringLiteral(" para comparar com o saldo final.") + QStringLiteral("Total de ") + oposto +
          QLatin1Char('=') + formata(totalOposto) + QStringLiteral(" imprima um razão da conta ") + l1 +
          QStringLiteral(" e comprove a situação."));
    L(QStringLiteral(" "));
}

void Execucao::restosPagar() {
    // Three comparisons run in any case and two more with the optional switch. Each sets the
    // diário's balance for the month against the Contas module at the date d, so the month and the
    // date have to describe the same moment.
    const QDate d = dataFinal();
    const QString D = dataTexto(d);
    const QString m = mm();
    // The Contas module is asked by date, not by month, and restricted by its own entity column.
    auto contas = [&](const QLatin1String& inicio) {
        Consulta q{QString(inicio), {Value(d)}};
        q += fContas_;
        return q;
    };
    // Processados.
    {
        // The sign is turned for the printed line. The test and the difference work on absolute
        // values, so there it has no effect.
        const Money diario = -soma(mesComFiltro(sql::kSaldoRestosProc, {}), "SALDO_FINAL");
        const Money apagar = soma(contas(sql::kApagarProc), "APAGAR");
        if (difereCentavos(diario.abs(), apagar.abs())) {
            // Opens the way for listagensEmpenho later in the run. The non-processed block sets it
            // as well; the revenue comparison and the optional ones do not, as the listings
            // explain differences of restos a pagar only.
            r_.erroSaldoRestos = true;
            achou();
            L(QStringLiteral(
                "************* RESTOS A PAGAR PROCESSADOS ->ERRO NO SALDO FINAL ******************"));
            L(QStringLiteral(
                "-> O SALDO FINAL DOS RESTOS A PAGAR PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO SALDO "
                "APAGAR DOS RESTOS A PAGAR PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS"));
            L(QStringLiteral("-> SALDO FINAL NO MÊS ") + m + QStringLiteral(" DE RP PROCESSADO DIÁRIO => ") +
              formata(diario));
            L(QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE RP PROCESSADO CONTAS => ") +
              formata(apagar));
            L(QStringLiteral("-> DIFERENÇA = ") + formata((diario.abs() - apagar.abs()).abs()));
            L(QStringLiteral("OBS: Tire o relatório de situação dos restos a pagar em ") + D +
              QStringLiteral(" no módulo contas e confronte com o saldo final da conta ") +
              QStringLiteral("632000000") + QStringLiteral(" do balancete do Mês ") + m);
            L(QStringLiteral(" "));
        }
    }
    // Não processados; December deducts the ZERA195 closing entries.
    {
        Money diario = -soma(mesComFiltro(sql::kSaldoRestosNaoProc, {}), "SALDO_FINAL");
        // The deduction applies to month 12 alone, not to 13 or 14. With a balance of -1,000.00
        // and closing entries summing to 200.00, the amount compared is 1,000.00 - 200.00 =
        // 800.00.
        if (c_.mes == 12) {
            Consulta z{QString(sql::kZera195), {Value(d)}};
            z += fSaldo_;
            diario -= soma(z, "SALDO_FINAL");
        }
        const Money apagar = soma(contas(sql::kApagarNaoProc), "APAGAR");
        if (difereCentavos(diario.abs(), apagar.abs())) {
            r_.erroSaldoRestos = true;
            achou();
            L(QStringLiteral(
                "************* RESTOS A PAGAR NÃO PROCESSADOS -> ERRO NO SALDO FINAL ******************"));
            L(QStringLiteral(
                "-> O SALDO FINAL DOS RESTOS A PAGAR NÃO PROCESSADOS DO DIÁRIO DEVEM SER IGUAIS AO "
                "SALDO DOS RESTOS A PAGAR NÃO PROCESSADOS DOS EMPENHOS DO MÓDULO CONTAS"));
            L(QStringLiteral("-> SALDO FINAL  NO MÊS ") + m +
              QStringLiteral(" DE RP NÃO PROCESSADO DIÁRIO => ") + formata(diario));
            L(QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE RP NÃO PROCESSADO CONTAS => ") +
              formata(apagar));
            L(QStringLiteral("-> DIFERENÇA = ") + formata((diario.abs() - apagar.abs()).abs()));
            L(QStringLiteral(
                  "OBS: Tire o relatório de situação dos restos a pagar da ficha de RP não processado em ") +
              D + QStringLiteral(" no módulo contas e confronte com o saldo final da conta ") +
              (c_.ano < 2014 ? QStringLiteral("631100000/63130000 /63170000 ")
                             : QStringLiteral("631100000/63120000 /63130000 /63170000 ")) +
              QStringLiteral("do balancete do ") + m);
            L(QStringLiteral(" "));
        }
    }
    // Revenue collected.
    {
        // Same layout as the restos, but the diário's amount is printed without its sign and
        // rounded.
        const Money diario = -soma(mesComFiltro(sql::kSaldoReceita, {}), "SALDO_FINAL");
        const Money contasTotal = soma(contas(sql::kReceitaContas), "TOTAL");
        if (difereCentavos(diario.abs(), contasTotal.abs())) {
            achou();
            L(QStringLiteral("************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************"));
            L(QStringLiteral(
                "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE "
                "ARRECADADO DE RECEITAS ATÉ O PERIODO DO MÓDULO CONTAS"));
            L(QStringLiteral("-> SALDO FINAL NO MÊS ") + m + QStringLiteral(" DE RECEITAS NO DIÁRIO => ") +
              formata(diario.abs().rounded(2)));
            L(QStringLiteral("-> SALDO FINAL EM ") + D +
              QStringLiteral(" DE RECEITAS ARRECADAS NO CONTAS => ") + formata(contasTotal));
            L(QStringLiteral("-> DIFERENÇA = ") + formata((diario.abs() - contasTotal.abs()).abs()));
            L(QStringLiteral("OBS: Tire o Balancete da Receita em ") + D +
              QStringLiteral(" no módulo contas e confronte com o saldo final da conta ") +
              COMPLETA_CONTA(QStringLiteral("62120000")) +
              QStringLiteral(" do balancete de verificação do díario no Mês ") + m);
            L(QStringLiteral(" "));
        }
    }
    // All that follows belongs to the optional checks; the three comparisons above run regardless
    // of the switch.
    if (!c_.opcional) return;
    // The year picks both the statement and the account numbers named in the closing hint. The two
    // choices must change together, or the report would send the reader to accounts that were not
    // summed.
    const bool depois = c_.ano > 2014;
    // comparaContas takes the texts by position: header, explanation, the label before the
    // diário's amount, the label before the module's amount, and the closing hint.
    comparaContas(
        depois ? sql::kLiquidacoes : sql::kLiquidacoesAte2014, sql::kLiquidacoesContas,
        {QStringLiteral("************* LIQUIDAÇÕES -> ERRO NO SALDO FINAL ******************"),
         QStringLiteral("-> O SALDO FINAL DAS LIQUIDAÇÕES DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE "
                        "LIQUIDAÇÕES ATÉ O PERIODO DO MÓDULO CONTAS"),
         QStringLiteral("-> SALDO FINAL NO MÊS ") + m + QStringLiteral(" DE LIQUIDAÇÕES NO DIÁRIO => "),
         QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE LIQUIDAÇÕES NO CONTAS => "),
         QStringLiteral("OBS: Tire o Balancete da Despesa em ") + D +
             (depois ? QStringLiteral(" no módulo contas e confronte o valor liquidado com o saldo final "
                                      "das contas 622920103 e 622920104 do balancete de verificação do "
                                      "díario no Mês ")
                     : QStringLiteral(" no módulo contas e confronte o valor liquidado com o saldo final "
                                      "da conta 622910300 do balancete de verificação do díario no Mês ")) +
             m});
    comparaContas(
        sql::kPagamentos, sql::kPagamentosContas,
        {QStringLiteral("************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************"),
         QStringLiteral("-> O SALDO FINAL DOS PAGAMENTOS ORÇAMENTÁRIOS DO DIÁRIO DEVEM SER IGUAIS AO "
                        "MONTANTE DE PAGAMENTOS ORÇAMENTÁRIOS ATÉ O PERIODO DO MÓDULO CONTAS"),
         QStringLiteral("-> SALDO FINAL NO MÊS ") + m + QStringLiteral(" DE PAGAMENTOS NO DIÁRIO => "),
         QStringLiteral("-> SALDO FINAL EM ") + D + QStringLiteral(" DE PAGAMENTOS NO CONTAS => "),
         QStringLiteral("OBS: Tire o Balancete da Despesa em ") + D +
             QStringLiteral(" no módulo contas e confronte o valor PAGO ORÇAMENTÁRIO com o saldo final "
                            "da conta 891120000 do balancete de verificação do díario no Mês ") +
             m});
}

// An optional comparison laid out like the revenue's: its header, its
// explanation, the diário, the Contas module, the difference and its OBS.
void Execucao::comparaContas(const QLatin1String& diarioContas, const QLatin1String& contasInicio,
                             const QStringList& textos) {
    // The diário side is bound to the month and the module side to dataFinal(), as in restosPagar.
    // The fixed account condition arrives as text and holds no markers.
    const Money diario = -soma(mesComFiltro(sql::kSaldoMes, diarioContas), "SALDO_FINAL");
    Consulta q{QString(contasInicio), {Value(dataFinal())}};
    q += fContas_;
    const Money contas = soma(q, "TOTAL");
    if (!difereCentavos(diario.abs(), contas.abs())) return;
    achou();
    L(textos[0]);
    L(textos[1]);
    // The third and fourth texts must end right where the amount begins, since it is appended
    // without a separator.
    L(textos[2] + formata(diario.abs().rounded(2)));
    L(textos[3] + formata(contas));
    L(QStringLiteral("-> DIFERENÇA = ") + formata((diario.abs() - contas.abs()).abs()));
    L(textos[4]);
    L(QStringLiteral(" "));
}

void Execucao::anoEmpenho(const Regra& regra) {
    // The values follow the markers in the text: the accounts, then the year, then the entity
    // filter. The year is bound as text, not as a number.
    Consulta q{QString(sql::kAnoEmpenho), {}};
    QStringList marcas;
    for (const QString& c : regra.contas) {
        marcas << QStringLiteral("?");
        q.valores.emplace_back(c);
    }
    q += marcas.join(QStringLiteral(", "));
    q += QString(sql::kAnoEmpenhoAno);
    q.valores.emplace_back(QString::number(c_.ano));
    q += fSaldo_;
    q += QString(sql::kAnoEmpenhoFim);
    // The heading is written with the first row, so an empty result leaves no trace in the report
    // and does not mark the run as having found something.
    bool primeira = true;
    cada(q, [&](const db::ResultSet& rs) {
        if (primeira) {
            primeira = false;
            achou();
            L(traco(regra.cabecalho));
        }
        // The rule's message comes directly before the document number and has to bring its own
        // closing blank or colon.
        L(regra.mensagem + texto(rs, "NDOC") + QStringLiteral(" ANO_DOC:") + texto(rs, "ANO_DOC"));
    });
}

void Execucao::saldoEncerravel(const Regra& regra) {
    // For this procedure the rule's column is a mode, not a column to read: ABERTURA selects the
    // opening check, any other text the one on the closing of the exercise.
    const bool abertura = regra.coluna == QLatin1String("ABERTURA");
    // The opening check looks at month 0 whatever month is being run; the other uses the month of
    // the run.
    Consulta q{QString(sql::kSaldoPorConta), {Value(abertura ? 0 : c_.mes)}};
    q += QString(abertura ? sql::kEncerraveisAbertura : sql::kEncerraveisFim);
    q += fSaldo_;
    q += QString(sql::kSaldoPorContaFim);
    // The amount is not tested here, so the statement alone decides which accounts are at fault.
    // Each row gets a heading of its own.
    cada(q, [&](const db::ResultSet& rs) {
        achou();
        const Money v = dinheiro(rs, "SALDO_FINAL");
        if (abertura) {
            L(traco(QStringLiteral("9.5.17 (IMPEDITIVO)")));
            L(QStringLiteral("A CONTA ") + texto(rs, "BALCO") +
              QStringLiteral(" DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->") + formata(v));
        } else {
            L(QString(15, QLatin1Char('-')) + QStringLiteral("VALIDAÇÃO 9.5.14 (IMPEDITIVO)") +
              QString(45, QLatin1Char('-')));
            L(QStringLiteral("A CONTA ") + texto(rs, "BALCO") + QLatin1Char('-') + texto(rs, "TITCO") +
              QStringLiteral(" DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->") + formata(v));
        }
    });
}

void Execucao::adiantamentos() {
    Consulta q = mesComFiltro(sql::kLinhaConta, sql::kAdiantamentos);
    q += QString(sql::kOrdemConta);
    QStringList contas;
    // The lines are collected first because the heading has to stand before them and is wanted
    // only if there are any. Each account is followed by its rule line.
    cada(q, [&](const db::ResultSet& rs) { contas << linhaConta(rs) << kHif74; });
    if (contas.isEmpty()) return;
    achou();
    L(QStringLiteral("************ ALERTA DO VOXA ********************************************"));
    // The no-break space belongs to the text of the report; searching the output for this sentence
    // with an ordinary blank will not find it.
    L(QStringLiteral("*ALERTA: A CONTA 8.9.4.3.1.00.00 DE ADIANTAMENTOS CONCEDIDOS") + QChar(0x00A0) +
      QStringLiteral("DEVERIA ESTAR COM SEU SALDO ZERADO NO FINAL DO EXERCÍCIO!"));
    L(kAst72);
    r_.linhas << contas;
    L(QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - PRESTAÇÃO DE CONTAS -> "));
    L(QStringLiteral(
        "         1a RELAÇÃO DE ADIANTAMENTOS -> E VERIFIQUE OS VALORES PENDENTES DE PRESTAÇÃO DE "
        "CONTAS!"));
    L(QStringLiteral("         EM SEGUIDA ENTRE NO MENU PRESTAÇÃO DE CONTAS, E FAÇA AS DEVIDAS PRESTAÇÕES!"));
    L(QStringLiteral(
        "         CASO JÁ TENHA FEITO AS PRESTAÇÕES E PRECISE AJUSTAR ALGUM VALOR, FAÇA ATRAVÉS"));
    L(QStringLiteral("         DOS LANÇAMENTOS INDEPENDENTES DA EXECUÇÃO NO EVENTO \"ADIANTAMENTO - VALORES "
                     "UTILIZADOS - AJUSTE MANUAL\"!"));
    L(QStringLiteral(" "));
}

void Execucao::somasSistema() {
    struct Sistema {
        const char* grupo;
        const char* nome;
        const char *ini, *mov, *fim;
        const char *sevIni, *sevMov, *sevFim;
    };
    // One entry per account system: the letter bound in the statement, the name printed, then the
    // rule numbers and their severities for opening, movement and closing. In the first system
    // these are 9.5.6, 9.5.5 and 9.5.7, so the numbers do not run in the order of the checks.
    static const Sistema kSistemas[] = {
        {"C", "COMPENSADO", "9.5.6", "9.5.5", "9.5.7", "INDICATIVO", "IMPEDITIVO", "INDICATIVO"},
        {"O", "ORÇAMENTÁRIO", "9.5.9", "9.5.11", "9.5.10", "INDICATIVO", "INDICATIVO", "INDICATIVO"},
    };
    for (const Sistema& s : kSistemas) {
        // Here the group comes before the month, unlike the statements built by mesComFiltro,
        // where the month is the first value.
        Consulta q{QString(sql::kSomaSistema), {Value(QString::fromLatin1(s.grupo)), Value(c_.mes)}};
        q += fSaldo_;
        // The local db does not disturb the type db::ResultSet in the lambda below, because the
        // lookup of a name before :: skips variables.
        Money si, cr, db, sf;
        // Assigns instead of adding, so it counts on a single row of totals. Without a row the
        // four amounts stay zero and all three checks pass.
        cada(q, [&](const db::ResultSet& rs) {
            si = dinheiro(rs, "SALDO_INICIAL");
            cr = dinheiro(rs, "CREDI");
            db = dinheiro(rs, "DEBIT");
            sf = dinheiro(rs, "SALDO_FINAL");
        });
        // The names hold accented letters and are decoded as UTF-8; the rule numbers and
        // severities are plain ASCII, for which Latin-1 is enough.
        const QString nome = QString::fromUtf8(s.nome);
        auto cab = [&](const char* regra, const char* sev) {
            return traco(QString::fromLatin1(regra) + QStringLiteral(" (") + QString::fromLatin1(sev) +
                         QLatin1Char(')'));
        };
        if (!si.isZero()) {
            achou();
            L(cab(s.ini, s.sevIni));
            L(QStringLiteral("SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"") + nome +
              QStringLiteral("\" DEVEM SER ZERO O VALOR ATUAL É:") + formata(si));
        }
        if (difereCentavos(cr, db)) {
            achou();
            L(cab(s.mov, s.sevMov));
            L(QStringLiteral("SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"") + nome +
              QStringLiteral("\" DEVEM SER IGUAIS! O VALOR ATUAL É: C->") + formata(cr) +
              QStringLiteral(" D->") + formata(db));
        }
        if (!sf.isZero()) {
            achou();
            L(cab(s.fim, s.sevFim));
            L(QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"") + nome +
              QStringLiteral("\" DEVEM SER ZERO O VALOR ATUAL É:") + formata(sf));
        }
    }
}

void Execucao::abertura9517() {
    Consulta q = mesComFiltro(sql::kAbertura9517, {});
    q += QString(sql::kAbertura9517Fim);
    cada(q, [&](const db::ResultSet& rs) {
        const Money si = dinheiro(rs, "SALDO_INICIAL");
        // The return leaves the callback for this row only, so accounts that open at zero are
        // passed over and the reading goes on.
        if (si.isZero()) return;
        achou();
        L(traco(QStringLiteral("9.5.17 (INDICATIVO)")));
        L(QStringLiteral("A CONTA ") + texto(rs, "BALCO") + QLatin1Char('-') + texto(rs, "TITCO") +
          QStringLiteral(" DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->") + formata(si));
    });
}

void Execucao::restosSP() {
    const QString solucao =
        QStringLiteral("SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA "
                       "POSSUÍ SALDO INICIAL E SE OS SEUS LANÇAMENTOS ESTÃO CORRETOS!");
    {
        // First the accounts as a whole, for any month in which the rule applies: the condition
        // for inverted balances joined with that for the restos accounts. The per-detail listings
        // further down look inside the same accounts.
        Consulta q = mesComFiltro(sql::kLinhaConta, QString(sql::kInvertidas) + sql::kContasRestos);
        q += QString(sql::kOrdemConta);
        QStringList contas;
        cada(q, [&](const db::ResultSet& rs) { contas << linhaConta(rs) << kHif74; });
        if (!contas.isEmpty()) {
            achou();
            L(QString());
            L(QString());
            L(QStringLiteral("****************************** (IMPEDITIVO) ****************************"));
            L(QStringLiteral(
                "->AS CONTAS DE RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx/6311xx/6312xx/6313xx/6321xx "
                "NÃO PODEM POSSUIR SALDOS INVERTIDOS! "));
            L(solucao);
            L(kAst72);
            r_.linhas << contas;
            L(solucao);
            L(QStringLiteral(" "));
        }
    }
    // The details are examined only for the opening balance and for January; in later months the
    // rule ends with the account listing above.
    if (c_.mes != 0 && c_.mes != 1) return;

    struct Detalhe {
        const char* marca;
        bool restos; // the 63xx accounts; otherwise the 53xx ones
        const char* explicacao;
        const char* solucao;
    };
    // Each entry becomes a separate statement and block. The marker selects the detail, and restos
    // decides the accounts read, the sign that counts as inverted, the columns printed and whether
    // error rows are written.
    static const Detalhe kDetalhes[] = {
        {"(14)", true,
         "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 14 - VENCIMENTO EMPENHO) NÃO PODEM "
         "POSSUIR "
         "SALDO INVERTIDO! ",
         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
         "SALDOS "
         "<RESTOS A PAGAR 6311xx/6312xx/6313xx/6321xx>\" E EFETUE OS ACERTOS!"},
        {"(15)", true,
         "->O DETALHAMENTO DAS CONTAS 6311xx/6312xx/6313xx/6321xx (TAG: 15 - INSCRIÇÃO RP NAO PROCESSADO) "
         "NÃO "
         "PODEM POSSUIR SALDO INVERTIDO! ",
         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
         "SALDOS "
         "<RESTOS A PAGAR 6311xx/6313xx/6321xx >\" E EFETUE OS ACERTOS!"},
        {"(27)", false,
         "->O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO UTILIZADA) NÃO PODEM "
         "POSSUIR "
         "SALDO INVERTIDO! ",
         "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO > CLIQUE NO MENU \"LANÇAMENTO DE ROTINA > VERIFICAÇÃO E AJUSTES DE "
         "SALDOS "
         "<RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx>\" E EFETUE OS ACERTOS!"},
    };
    const Filtro ent = c_.filtro(QStringLiteral("CONDIA_TCE.UG"));
    for (const Detalhe& det : kDetalhes) {
        FiltroSaldoContaCorrente f;
        f.especific = QString::fromLatin1(det.marca);
        f.modo = 1;
        // The condition is written against the table name CONDIA_TCE, so the entity filter for
        // this procedure is built on CONDIA_TCE.UG instead of A.UG.
        f.condicaoExtra = det.restos
                              ? QStringLiteral("(CONDIA_TCE.BALCO LIKE '6311%' OR CONDIA_TCE.BALCO LIKE "
                                               "'6312%' OR CONDIA_TCE.BALCO LIKE '6313%' OR "
                                               "CONDIA_TCE.BALCO LIKE '6321%')")
                              : QStringLiteral("(CONDIA_TCE.BALCO LIKE '5312%' OR CONDIA_TCE.BALCO LIKE "
                                               "'5317%' OR CONDIA_TCE.BALCO LIKE '5322%' OR "
                                               "CONDIA_TCE.BALCO LIKE '5327%')");
        // The opening takes the rows with IE = 1; January takes the rows dated up to month 1 with
        // IE below 30. The bound 1 is the month of the run, as only 0 and 1 get this far.
        if (c_.mes == 0) {
            f.condicaoExtra += QStringLiteral(" AND CONDIA_TCE.IE = 1");
        } else {
            f.condicaoExtra +=
                QStringLiteral(" AND EXTRACT(MONTH FROM CONDIA_TCE.DATAE) <= ? AND CONDIA_TCE.IE < 30");
            f.parametrosExtra.emplace_back(1);
        }
        f.condicaoExtra += ent.sql;
        // The month's value, if there is one, is already in the list, so the entity's values
        // follow it just as their text follows the month's condition.
        f.parametrosExtra.insert(f.parametrosExtra.end(), ent.valores.begin(), ent.valores.end());
        const SqlComParametros s = montarSqlSaldoContaCorrente(f, {});
        // The builder may return nothing to run for this detail; the loop then goes on with the
        // next one.
        if (s.vazio()) continue;
        QStringList linhas;
        cada(Consulta{s.sql, s.parametros}, [&](const db::ResultSet& rs) {
            const Money saldo = dinheiro(rs, "SALDO");
            // The 63xx details may not hold a credit balance, the 53xx a debit one.
            if (det.restos ? !(saldo > Money()) : !(saldo < Money())) return;
            QString l = QStringLiteral("->CONTA: ") + texto(rs, "BALCO") + QStringLiteral("; UG: ") +
                        texto(rs, "UG") + QStringLiteral("; UO: ") + texto(rs, "UO") +
                        QStringLiteral("; UE: ") + texto(rs, "UE");
            // The 63xx details are identified by a date and the empenho, the 53xx ones by the
            // budget classification. The statement has to return the matching set of columns.
            if (det.restos) {
                l += (QLatin1String(det.marca) == QLatin1String("(14)") ? QStringLiteral("; VENCIMENTO: ")
                                                                        : QStringLiteral("; DATA INSCR.: ")) +
                     data(rs, "DATA_XML").toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("; EMP: ") +
                     texto(rs, "NDOC") + QLatin1Char('/') + texto(rs, "ANO_DOC");
            } else {
                l += QStringLiteral("; FUNÇÃO: ") + texto(rs, "CDFUNCAO") + QStringLiteral("; SUBFUNÇÃO: ") +
                     texto(rs, "CDSUBFUNCAO") + QStringLiteral("; PROGRAMA: ") + texto(rs, "CDPROGRAMA") +
                     QStringLiteral("; PROJATIV: ") + texto(rs, "CDPROJATIV") + QStringLiteral("; CATEC: ") +
                     texto(rs, "CDCATEC") + QStringLiteral("; FONGRUPO: ") + texto(rs, "FONGRUPO") +
                     QStringLiteral("; VINGRUPO: ") + texto(rs, "VINGRUPO") + QLatin1Char('.') +
                     texto(rs, "VINCODIGO");
            }
            linhas << l + QStringLiteral(" COM SALDO FINAL:") + formata(saldo);
        });
        if (linhas.isEmpty()) continue;
        achou();
        L(QString());
        L(QString());
        L(QStringLiteral("****************************** (IMPEDITIVO) ****************************"));
        L(QString::fromUtf8(det.explicacao));
        L(QString::fromUtf8(det.solucao));
        L(kAst72);
        // The rows are written after the heading, each with its rule line. Those of the 53xx
        // detail also become error rows under 47.4.1.a; those of the 63xx details appear in the
        // report text only.
        for (const QString& l : linhas) {
            L(l);
            L(kHif74);
            if (!det.restos)
                erro(
                    QStringLiteral("47.4.1.a"),
                    QStringLiteral("O DETALHAMENTO DAS CONTAS 5312xx/5317xx/5322xx/5327xx (TAG: 27 - DOTACAO "
                                   "UTILIZADA) NÃO PODEM POSSUIR SALDO INVERTIDO!"),
                    l, QStringLiteral("IMPEDITIVO"));
        }
        L(QString::fromUtf8(det.solucao));
        L(QStringLiteral(" "));
    }
}

void Execucao::invertidas() {
    const QString explicacao = QStringLiteral(
        "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! ");
    const QString solucao =
        QStringLiteral("SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA "
                       "POSSUÍ SALDO INICIAL E SE OS SEUS LANÇAMENTOS ESTÃO CORRETOS!");
    // Two passes with the same layout: first the accounts that may be inverted (INDICATIVO), then
    // those that may not (IMPEDITIVO), the latter with its own condition, kInvertidasCentavos.
    for (const bool impede : {false, true}) {
        Consulta q =
            mesComFiltro(sql::kLinhaConta, impede ? QString(sql::kNaoPodeInverter) + sql::kInvertidasCentavos
                                                  : QString(sql::kPodeInverter) + sql::kInvertidas);
        q += QString(sql::kOrdemConta);
        bool primeira = true;
        // Everything is written while the rows are read: the heading at the first one, then the
        // account, its error row and its hints.
        cada(q, [&](const db::ResultSet& rs) {
            if (primeira) {
                primeira = false;
                achou();
                L(QString());
                L(QString());
                L(impede
                      ? QStringLiteral("************ VALIDAÇÃO: 47.4.1 - CONTAS IMPEDIDAS DE INVERTER SALDO "
                                       "(IMPEDITIVO) ****************************")
                      : QStringLiteral(
                            "************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************"));
                L(explicacao);
                L(kAst72);
            }
            const QString conta = linhaConta(rs);
            const QString balco = texto(rs, "BALCO");
            const QStringList dicas = dicasRecebiveis(balco, texto(rs, "TITCO"), c_.ano, c_.opcional);
            L(conta);
            // The order of the lines depends on the pass. For the barred accounts the hints stand
            // before the rule line and so close the entry; for the others they follow the rule
            // line.
            if (impede) {
                erro(QStringLiteral("47.4.1"), QStringLiteral("CONTAS IMPEDIDAS DE INVERTER SALDO "), conta,
                     QStringLiteral("IMPEDITIVO"));
                r_.linhas << dicas;
                L(kHif74);
            } else {
                // Accounts starting with 8211 get a fixed explanation in this pass, because their
                // negative balance can mean that the cash at hand does not cover the commitments.
                if (balco.startsWith(QLatin1String("8211")))
                    L(QStringLiteral(
                        "Poderá ficar negativa indicando que o disponível atual nas contas de banco(111 "
                        "e 114(F)) é insuficiente para honrar compromissos com o total empenhado "
                        "orçamentário,extra e restos a pagar."));
                L(kHif74);
                erro(QStringLiteral("47.4.1"), QStringLiteral("CONTAS COM SALDO INVERTIDO "), conta,
                     QStringLiteral("INDICATIVO"));
                r_.linhas << dicas;
            }
        });
        // primeira still true means that no row came and no heading was written, so there is no
        // block to close.
        if (!primeira) {
            L(solucao);
            L(QStringLiteral(" "));
        }
    }
}

void Execucao::equacaoPcasp() {
    // One side is summed with the creditor statement and the other with the debtor one, so that
    // both totals can be compared directly. The rule passes only if the month's balances and the
    // closing balances both agree to the cent; if either differs, both pairs are printed.
    const Somas a = somas(mesComFiltro(sql::kSomaCredoraIni, sql::kEquacaoAtivo));
    const Somas b = somas(mesComFiltro(sql::kSomaDevedoraIni, sql::kEquacaoPassivo));
    if (!difereCentavos(a.saldoMes, b.saldoMes) && !difereCentavos(a.saldoFinal, b.saldoFinal)) return;
    achou();
    const auto f = [](Money m) { return formata(m, Padrao::MilharCurto); };
    L(QString());
    L(QString());
    L(QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
                     "****************************"));
    L(QStringLiteral(
        "->OS SALDOS DAS CONTAS DO GRUPO PATRIMONIAL NÃO PODEM POSSUIR SALDOS DIFERENTES ENTRE CONTAS "
        "DO GRUPO (1XXX + 3XXX) = (2XXX + 4XXXX) ! "));
    L(QStringLiteral("SALDO DO MÊS"));
    L(QStringLiteral("1XXX + 3XXX =") + f(a.saldoMes));
    L(QStringLiteral("2XXX + 4XXX =") + f(b.saldoMes));
    L(kAst72);
    L(QStringLiteral("SALDO DO FINAL"));
    L(QStringLiteral("1XXX + 3XXX =") + f(a.saldoFinal));
    L(QStringLiteral("2XXX + 4XXX =") + f(b.saldoFinal));
    L(kHif74);
    L(QStringLiteral(" "));
}

void Execucao::liquidacaoObrigacao() {
    // In MT the opening balance leaves one account out of the liabilities; in other months and
    // states the full condition applies.
    const bool semConta = c_.estadoE("MT") && c_.mes == 0;
    const Somas p = somas(
        mesComFiltro(sql::kSomaCredoraIni,
                     QString(sql::kPassivoF) + (semConta ? QString(sql::kSemConta21891029500) : QString())));
    const Somas ctl = somas(mesComFiltro(sql::kSomaCredoraIni, sql::kControleLiquidacao));
    Consulta qj{QString(sql::kAjusteLiquidacao), {Value(c_.mes)}};
    qj += fDiario_;
    // The adjustment is read in every year and used only up to 2013. From 2014 on the statement
    // still runs, and appears among the recorded ones, but adds zero.
    const Money jLido = soma(qj, "SALDO_FINAL");
    const Money j = c_.ano <= 2013 ? jLido : Money(); // kept only up to 2013
    const Money passivo = p.saldoFinal + j;
    // The return also ends the rule for the listing below: empenhos are listed only when the
    // totals disagree.
    if (!difereCentavos(passivo, ctl.saldoFinal)) return;
    achou();
    const auto f = [](Money m) { return formata(m, Padrao::MilharCurto); };
    L(QString());
    L(QString());
    L(QStringLiteral(
        "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS(LIQUIDAÇÃO X "
        "OBRIGAÇÃO ) ****************************"));
    L(QStringLiteral("->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. "
                     "FINANCEIRO\"=\"F\" DEVEM POSSUIR "
                     "SEUS SALDOS IGUAIS AS CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! "));
    L(QStringLiteral("SALDO DO MÊS"));
    L(QStringLiteral("2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  ") + f(passivo));
    L(QStringLiteral("6221302+6221303+6312000+63130+63210+2188XXX(\"F\") =") + f(ctl.saldoFinal));
    L(QStringLiteral("DIFERENÇA = ") + f(ctl.saldoFinal - passivo));
    L(kAst72);
    L(QStringLiteral(" "));

    // Looks for the empenhos behind the difference, with the same entity filter as the adjustment
    // above. A run may show the totals alone, since an empty listing adds no second heading.
    Consulta ql{QString(sql::kEmpenhosLiquidacao), {Value(c_.mes)}};
    ql += fDiario_;
    ql += QString(sql::kEmpenhosLiquidacaoFim);
    QStringList linhas;
    cada(ql, [&](const db::ResultSet& rs) {
        linhas << QStringLiteral("UG:") + texto(rs, "UG") + QStringLiteral(" EMPENHO:") + texto(rs, "NDOC") +
                      QLatin1Char('/') + texto(rs, "ANO_DOC") + QStringLiteral(" DATA:") +
                      data(rs, "DATAE").toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" DIFERENÇA:") + f(dinheiro(rs, "SALDO_FINAL"));
    });
    if (linhas.isEmpty()) return;
    L(QStringLiteral(
        "****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE OBRIGAÇÃO NA LIQUIDAÇÃO) "
        "****************************"));
    L(QStringLiteral(
        "OS EMPENHOS ABAIXO LISTADOS ESTÃO LIQUIDADOS OU EM LIQUIDAÇÃO E NÃO ESTÃO GERANDO A OBRIGAÇÃO "
        "FINANCEIRA NAS CONTAS DO PASSIVO GRUPO 2XXXX "));
    L(QStringLiteral(
        "->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" DEDUZIDOS OS "
        "DEPÓSITOS AO TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
        "CONTAS(6221302+6221303+6312000+63130+63210+2188XXX(\"F\"))! "));
    r_.linhas << linhas;
    L(kAst72);
}

void Execucao::ativoFinanceiro() {
    // The opening balance in MT uses a different asset condition and leaves one account out; the
    // debtor side is the same in all cases.
    const bool mt0 = c_.estadoE("MT") && c_.mes == 0;
    const Somas a = somas(
        mesComFiltro(sql::kSomaCredoraIni, mt0 ? QString(sql::kSemConta21891029500) + sql::kAtivoFinanceiroMT
                                               : QString(sql::kAtivoFinanceiro)));
    const Somas b = somas(mesComFiltro(sql::kSomaDevedoraIni, sql::kDisponibilidadeDestinacao));
    // Only the closing balances count here; the month's sums are read along with them but not
    // compared.
    if (!difereCentavos(a.saldoFinal, b.saldoFinal)) return;
    achou();
    const auto f = [](Money m) { return formata(m, Padrao::MilharCurto); };
    L(QString());
    L(QString());
    L(QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
                     "****************************"));
    L(QStringLiteral("->OS SALDOS DAS CONTAS DO ATIVO(1XXX \"F\" ") +
      QStringLiteral(
          ") MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000 E 63170000) DEVEM POSSUIR SEUS "
          "SALDOS IGUAIS AS CONTAS(") +
      QStringLiteral("821110000") + QStringLiteral(")! "));
    L(QStringLiteral("SALDO FINAL"));
    L(QStringLiteral("ATIVO(1XXX \"F\" ") +
      QStringLiteral(") MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000  =  ") + f(a.saldoFinal));
    L(QStringLiteral("821110000") + QStringLiteral(" - Disponibilidade por destinação de recurso =") +
      f(b.saldoFinal));
    L(QStringLiteral("DIFERENÇA = ") + f(b.saldoFinal - a.saldoFinal));
    L(kAst72);
    L(QStringLiteral(" "));
}

void Execucao::con43() {
    // The rule exists in two forms with the same result: MT sets three control accounts against
    // one account, otherwise two groups of accounts are compared. The asset side is common to
    // both.
    const bool mt = c_.estadoE("MT");
    Money controles;
    if (mt) {
        // The three control accounts change with the exercise 2016. The same limit is used again
        // below for the texts, which name these accounts and must agree with the ones summed.
        const QStringList tres =
            c_.ano >= 2016 ? QStringList{QStringLiteral("72111000000"), QStringLiteral("72112000000"),
                                         QStringLiteral("72113000000")}
                           : QStringList{QStringLiteral("72111010000"), QStringLiteral("72111020000"),
                                         QStringLiteral("72111030000")};
        // Built by hand instead of with mesComFiltro, because the three account markers lie
        // between the month and the entity filter and their values must go in at that point.
        Consulta q{QString(sql::kSomaCredoraIni), {Value(c_.mes)}};
        q += QString(sql::kCon43Contas);
        for (const QString& t : tres)
            q.valores.emplace_back(t);
        q += fSaldo_;
        const Somas s = somas(q);
        const Somas b = somas(mesComFiltro(sql::kSomaDevedoraIni, sql::kCon43Conta82114));
        // Both totals are rounded before the subtraction, so the amount compared and printed is
        // the difference of the cents that the balancete shows.
        controles = s.saldoFinal.rounded(2) - b.saldoFinal.rounded(2);
    } else {
        const Somas s = somas(mesComFiltro(sql::kSomaCredoraIni, sql::kBv12Contas7211));
        const Somas b = somas(mesComFiltro(sql::kSomaDevedoraIni, sql::kBv12Contas8211));
        controles = s.saldoFinal.rounded(2) - b.saldoFinal.rounded(2);
    }
    const Money ativo =
        somas(mesComFiltro(sql::kSomaDevedoraSemSinalIni, sql::kAtivoF)).saldoFinal.rounded(2);
    if (!difereCentavos(controles, ativo)) return;
    achou();
    const auto f = [](Money m) { return formata(m, Padrao::MilharCurto); };
    const QString banner43 =
        QStringLiteral("****************************** (ERRO: REGRA APLIC CON43 DE CONFERENCIA DE "
                       "SALDOS) ****************************");
    // From here on only the wording differs between the three cases; the amounts and the order of
    // the lines are shared.
    QString banner, exp1, exp2, formula;
    int asteriscos = 108;
    if (mt && c_.ano >= 2016) {
        banner = banner43;
        exp1 =
            QStringLiteral("->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                           "CONTAS(72111000000 + 72112000000 +");
        exp2 = QStringLiteral("72113000000) MENOS O SALDO DA CONTA (82114000000)!");
        formula = QStringLiteral("(72111000000 + 72112000000 + 72113000000) MENOS (82114000000)  = ");
    } else if (mt) {
        banner = banner43;
        exp1 =
            QStringLiteral("->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                           "CONTAS(72111010000 + 72111020000 +");
        exp2 = QStringLiteral("72111030000) MENOS O SALDO DA CONTA (82114000000)!");
        formula = QStringLiteral("(72111010000 + 72111020000 + 72111030000) MENOS (82114000000)  = ");
    } else {
        banner =
            QStringLiteral("****************************** (ERRO: REGRA SICAP BV12 DE CONFERENCIA DE SALDOS) "
                           "****************************");
        exp1 =
            QStringLiteral("->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                           "CONTAS(7211XXXXXXX");
        exp2 = QStringLiteral("MENOS O SALDO DA CONTA (82114XXXXXX + 82115XXXXXX)!");
        formula = QStringLiteral("(7211XXXXXX) MENOS (82114XXXXXX + 82115XXXXXX)  = ");
        asteriscos = 109;
    }
    L(QString());
    L(QString());
    L(banner);
    L(exp1);
    L(exp2);
    L(QString());
    L(QStringLiteral("SALDO FINAL"));
    L(QStringLiteral("ATIVO(1XXX \"F\") = ") + f(ativo));
    L(formula + f(controles));
    L(QStringLiteral("DIFERENÇA = ") + f(ativo - controles));
    L(QString(asteriscos, QLatin1Char('*')));
    L(QStringLiteral(" "));
}

void Execucao::caixa() {
    // r is the month asked for on both sides. It differs from the run's month only beyond
    // December, where it becomes the month of the first closing launch.
    int r = c_.mes;
    if (r > 12) {
        // The month of the first closing launch, or 13 without one.
        r = 13;
        Consulta q{QString(sql::kMesEncerramento), {}};
        // If the Contas module is not restricted to an entity, neither is this search. Outside São
        // Paulo that spares the consolidated package the UG 0 condition which filtro would give
        // for A.UG.
        q += fContas_.sql.isEmpty() ? Filtro{} : c_.filtro(QStringLiteral("A.UG"));
        q += QString(sql::kMesEncerramentoFim);
        cada(q, [&](const db::ResultSet& rs) {
            // A NULL, which an aggregate over no rows returns, leaves the 13 set above in place.
            if (!rs.isNull(0)) r = rs.toInt(0);
        });
    }
    // The opening balance is asked by date, 1 January, and the other months by number, so the two
    // statements take values of different kinds.
    Consulta qk = c_.mes == 0 ? Consulta{QString(sql::kCaixaAbertura), {Value(QDate(c_.ano, 1, 1))}}
                              : Consulta{QString(sql::kCaixaMes), {Value(r)}};
    qk += fContas_;
    const Money k = soma(qk, "SALDO").rounded(2);
    // Takes the same r as the module's side, 0 for the opening, so both amounts refer to the same
    // point in time.
    Consulta qg{QString(sql::kCaixaDiario), {Value(r)}};
    qg += fSaldo_;
    const Money g = soma(qg, "SALDO_FINAL").rounded(2);
    if ((k - g).rounded(2).isZero()) return;
    achou();
    const QChar nbsp(0x00A0);
    L(QString());
    L(QString());
    L(QStringLiteral("************ ALERTA DO VOXA *************************************************"));
    L(QStringLiteral("A CONTA ") + QStringLiteral("111000000") + QStringLiteral(" + ") +
      QStringLiteral("114000000") +
      QStringLiteral(" \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"  ESTÃO COM DIFERENÇA!*"));
    L(QString(77, QLatin1Char('*')));
    L(QStringLiteral("        AS CONTAS ") + QStringLiteral("111000000") + QStringLiteral(" + ") +
      QStringLiteral("114000000") + QStringLiteral(" \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"") +
      nbsp + QStringLiteral("DEVERIAM ESTAR COM SEU SALDO "));
    L(QStringLiteral("        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!"));
    L(QStringLiteral("        DISPONIVEL NO CONTAS=") + formata(k));
    L(QStringLiteral("        DISPONIVEL NO DIÁRIO=") + formata(g));
    L(QStringLiteral("        DIFERENÇA = ") + formata(k - g));
    L(QStringLiteral(
        "SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - CONTA CORRENTE - DISPONIBILIDADE FINANCEIRA -> "));
    L(QStringLiteral(
        "         E COMPARE COM O SALDO DAS CONTAS 111000000 E 114000000 DO BALANCETE DE CONFERERENCIA!"));
}

void Execucao::movimento9535() {
    // The statement picks the accounts that still have movement; nothing is tested here, and each
    // row returned is listed with its credits and debits.
    Consulta q = mesComFiltro(sql::kLinhaConta, sql::kMovimento9535);
    q += QString(sql::kOrdemConta);
    bool primeira = true;
    cada(q, [&](const db::ResultSet& rs) {
        if (primeira) {
            primeira = false;
            achou();
            L(QString());
            L(QString());
            L(QStringLiteral("************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************"));
            L(QStringLiteral(
                "*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU MOVIMENTO DE DÉBITO E CRÉDITO ZERADO "
                "NO 14º!*"));
            L(QString(67, QLatin1Char('*')));
        }
        L(QStringLiteral("->CONTA \"") + texto(rs, "BALCO") + QLatin1Char('-') + texto(rs, "TITCO") +
          QStringLiteral("\" NATUREZA ->") + texto(rs, "D_C") + QStringLiteral(" MOV CREDITO:") +
          formata(dinheiro(rs, "CREDI")) + QStringLiteral(" MOV DEBITO :") + formata(dinheiro(rs, "DEBIT")));
        L(kHif74);
    });
}

// The per-empenho listings compare two grouped aggregates read once each (the
// diário per document on the restos accounts, the Contas module per empenho)
// and match them here on the document number, read as the database reads a
// text as a number ("9017.0" and " 9017" are 9017), and year. A NULL number
// or year matches nothing: its row is listed with its own amount against
// zero. So is a document number that is no number (blank, letters), which
// is also named in the report; the run goes on.
void Execucao::listagensEmpenho() {
    // Nothing to explain unless a restos a pagar comparison failed earlier in the run, or
    // soListagens set the flag.
    if (!r_.erroSaldoRestos) return;
    // All listings look at the balance on 1 January, whatever the month of the run; this date is
    // bound on both sides and printed in the headings.
    const QDate e(c_.ano, 1, 1);
    const QString E = dataTexto(e);
    const Filtro fDesdis = c_.filtro(QStringLiteral("DESDIS.EMPRESA"));
    // Shared by the three blocks below, so a document found again in a later block is not named a
    // second time.
    QSet<QString> naoNumericos;

    // Cuts trailing blanks only: "9017  " and "9017" become one key, while " 9017" remains a group
    // of its own until its number is read. A NULL stays distinct from an empty text.
    const auto chave = [](const db::ResultSet& rs, int col) -> ChaveTexto {
        if (rs.isNull(col)) return std::nullopt;
        QString t = rs.toString(col);
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == u' ')
            --n;
        t.truncate(n);
        return t;
    };
    // The empenho number a document names; none for a NULL or for a text
    // that is no number (which is named once).
    auto numero = [&](const Documento& d) -> std::optional<qint64> {
        if (!d.ndoc) return std::nullopt;
        // With documentoSeis only the first six characters name the empenho: "901700123" is read
        // as 901700. The report still shows the whole document number.
        if (const auto n = comoBigint(c_.documentoSeis ? QStringView(*d.ndoc).left(6) : QStringView(*d.ndoc)))
            return n;
        const QString id = d.ndocTexto + QLatin1Char('/') + d.anoTexto;
        if (!naoNumericos.contains(id)) {
            naoNumericos.insert(id);
            achou();
            // Goes straight into the report at the moment of reading. porNumero must therefore be
            // called before a block notes its starting line, or these notices would end up below
            // that block's heading.
            L(QStringLiteral("->DOCUMENTO ") + id +
              QStringLiteral(
                  " DO DIÁRIO NÃO É UM NÚMERO DE EMPENHO E NÃO FOI CONFERIDO COM O MÓDULO CONTAS!"));
        }
        return std::nullopt;
    };
    // Reads the diário once and groups it in memory. The flag turns the sign for the appropriation
    // accounts, whose balance is debit minus credit.
    auto leDiario = [&](const QLatin1String& contas, bool debitoMenosCredito) {
        std::vector<Documento> docs;
        // Per document and document year as the database groups them.
        std::unordered_map<ChaveDocumento, std::size_t, HashChaveDocumento> grupos;
        Consulta q{QString(sql::kDiarioDocumentos), {Value(e)}};
        q += QString(contas);
        q += fSaldo_;
        cada(q, [&](const db::ResultSet& rs) {
            // Both amounts are NOT NULL in the diário.
            const Money v = rs.toMoney(2) - rs.toMoney(3);
            // The map holds places in docs, not pointers, because the vector may move its elements
            // as it grows. try_emplace leaves an existing entry alone, so a known group returns
            // its old place.
            const auto [it, novo] = grupos.try_emplace({chave(rs, 0), chave(rs, 1)}, docs.size());
            if (novo) {
                const auto& [ndoc, ano] = it->first;
                docs.push_back({ndoc, ano, ndoc ? ndoc->trimmed() : QString(),
                                ano ? ano->trimmed() : QString(), Money(), std::nullopt});
            }
            // Rows with 100.00 and 30.00, then 0.00 and 20.00, in the third and fourth columns add
            // up to 70.00 - 20.00 = 50.00 for their document, or to -50.00 with the sign turned.
            docs[it->second].valor += debitoMenosCredito ? -v : v;
        });
        // By year, then by document as text, so "10" comes before "9"; missing values come first.
        // The groups are unique, which makes the order of the report repeatable.
        std::sort(docs.begin(), docs.end(), [](const Documento& a, const Documento& b) {
            return std::tie(a.ano, a.ndoc) < std::tie(b.ano, b.ndoc);
        });
        return docs;
    };
    // The extra condition chooses which restos are read; an empty text takes them all.
    auto leContas = [&](const QString& restos) {
        std::vector<Empenho> emps;
        Consulta q{QString(sql::kContasEmpenhos), {Value(e)}};
        q += fDesdis;
        q += restos;
        cada(q, [&](const db::ResultSet& rs) {
            // PKEMP, NEMPG, ANO_RESTO, VALOR.
            Empenho x;
            x.pkemp = rs.toInt(0);
            // A NULL number must stay empty: read as 0, it could match a document numbered 0.
            if (!rs.isNull(1)) x.nempg = rs.toInt64(1);
            x.ano = chave(rs, 2);
            if (x.ano) x.anoTexto = x.ano->trimmed();
            x.valor = rs.toMoney(3); // a NULL amount counts as 0
            emps.push_back(std::move(x));
        });
        // By PKEMP. Sorted through their places, so the rows themselves are
        // only moved once (GCC takes the optional key moved by a sort's
        // swaps for uninitialised).
        std::vector<std::size_t> ordem(emps.size());
        std::iota(ordem.begin(), ordem.end(), std::size_t(0));
        std::sort(ordem.begin(), ordem.end(),
                  [&](std::size_t a, std::size_t b) { return emps[a].pkemp < emps[b].pkemp; });
        std::vector<Empenho> ordenados;
        ordenados.reserve(emps.size());
        // The rows are moved out of emps, which must not be used after this loop.
        for (const std::size_t i : ordem)
            ordenados.push_back(std::move(emps[i]));
        return ordenados;
    };
    // Reads every document's empenho number once, in the documents' order
    // (a document that is no number is named here), and sums them by it.
    auto porNumero = [&](std::vector<Documento>& docs) {
        // Has a second result besides the map: it stores the number in each document, which the
        // listings use afterwards. Documents written differently but naming the same empenho, such
        // as "9017" and "9017.0" of one year, are added together here.
        SomasPorEmpenho m;
        m.reserve(docs.size());
        for (Documento& d : docs) {
            d.numero = numero(d);
            // Without a number or a year the amount enters no sum, so it cannot offset an empenho;
            // the document itself stays in docs and is listed against zero.
            if (d.numero && d.ano) m[{*d.numero, *d.ano}] += d.valor;
        }
        return m;
    };
    // The counterpart for the Contas module: several rows with the same number and year are summed
    // under one key.
    auto porEmpenho = [](const std::vector<Empenho>& emps) {
        SomasPorEmpenho m;
        m.reserve(emps.size());
        for (const Empenho& x : emps)
            if (x.nempg && x.ano) m[{*x.nempg, *x.ano}] += x.valor;
        return m;
    };
    // A key found on one side only yields zero for the other, so an empenho missing in the diário,
    // or the reverse, is listed unless its own amount is zero to the cent.
    auto valorEm = [](const SomasPorEmpenho& m, const std::optional<qint64>& n, const ChaveTexto& ano) {
        if (!n || !ano) return Money();
        const auto it = m.find({*n, *ano});
        return it == m.end() ? Money() : it->second;
    };
    const auto fb = [](Money m) { return formata(m, Padrao::MilharBranco); };
    // A block's rows go into the report as they are found, from `inicio`
    // on; once there are any, its heading goes in before them.
    auto bloco = [&](int asteriscos, const QString& alerta, const QString& conta, qsizetype inicio) {
        // The report's length is compared with the starting line to learn whether rows were
        // written. Callers have to set inicio right before their loop and write nothing else in
        // between.
        if (r_.linhas.size() == inicio) return;
        achou();
        const QString asteriscosLinha(asteriscos, QLatin1Char('*'));
        // Makes room for two blank lines and the four lines of the heading in one insertion. The
        // pointer is taken after it, since inserting may move the list's storage.
        r_.linhas.insert(inicio, 6, QString());
        QString* cabecalho = r_.linhas.data() + inicio;
        cabecalho[2] = asteriscosLinha;
        cabecalho[3] = alerta;
        cabecalho[4] = conta;
        cabecalho[5] = asteriscosLinha;
    };
    // The same list that L writes to, under a shorter name; notices and rows therefore share one
    // sequence.
    QStringList& saida = r_.linhas;
    qsizetype inicio = 0;
    const QString alertaProc =
        QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR PROCESSADO EM ") + E;
    const QString alertaNaoProc =
        QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR NÃO PROCESSADO EM ") + E;
    const QString alertaTotal =
        QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR TOTAL EM ") + E;
    const QString hif94 = QString(94, QLatin1Char('-'));
    const QString tipoProc = QStringLiteral("PROCESSADO"), tipoNaoProc = QStringLiteral("NÃO PROCESSADO");
    const auto nempg = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); };

    // A listed row: the account and the kind of the restos, the empenho, the
    // diário's amount and the Contas module's under its label, the rule.
    const auto listada = [&](const QString& conta, const QString& tipo, const QString& empenho,
                             const QString& ano, Money diario, const QString& rotulo, Money contas,
                             const QString& regua) {
        // Each difference takes three lines of the report. The pieces joined with % are put
        // together in one string at the end instead of one per step.
        saida << QStringLiteral("->CONTA \"") % conta % QStringLiteral("\"-RESTOS A PAGAR ") % tipo %
                     QStringLiteral("\" EMPENHO:") % empenho % QLatin1Char('/') % ano
              << QStringLiteral("  SALDO A PAGAR ") % tipo % QStringLiteral(" NO \"DIARIO\": ") % fb(diario) %
                     QStringLiteral(" NO \"CONTAS\"-> ") % rotulo % QStringLiteral(": ") % fb(contas)
              << regua;
    };
    // The Contas module's empenhos whose amount differs from their documents'
    // in the diário, then the diário's documents whose amount differs from
    // their empenhos' (from 2010), each list under its heading.
    struct Listagem {
        // The texts for one direction of the comparison: account and kind as printed in the rows,
        // the label of the module's amount, the rule line, and the two lines of the heading.
        QString conta, tipo, rotulo, regua, alerta, cabecalho;
    };
    const auto listaDiferencas = [&](std::vector<Documento>& docs, const std::vector<Empenho>& emps,
                                     const Listagem& doContas, const Listagem& doDiario, int asteriscos) {
        // Both sums are ready before the first starting line is noted. That keeps the notices
        // about documents without a number, written by porNumero, above the heading.
        const auto mDiario = porNumero(docs);
        const auto mContas = porEmpenho(emps);
        inicio = saida.size();
        for (const Empenho& x : emps) {
            // Each empenho is compared on its own with the sum of the documents that name it.
            const Money diario = valorEm(mDiario, x.nempg, x.ano);
            if (x.valor.rounded(2) == diario.rounded(2)) continue;
            listada(doContas.conta, doContas.tipo, nempg(x.nempg), x.anoTexto, diario, doContas.rotulo,
                    x.valor, doContas.regua);
        }
        bloco(asteriscos, doContas.alerta, doContas.cabecalho, inicio);
        // The reverse listing, from the diário to the module, exists from 2010 on.
        if (c_.ano < 2010) return;
        inicio = saida.size();
        for (const Documento& d : docs) {
            // Its number was read by porNumero; a document without one is
            // listed against zero.
            const Money contas = valorEm(mContas, d.numero, d.ano);
            if (d.valor.rounded(2) == contas.rounded(2)) continue;
            listada(doDiario.conta, doDiario.tipo, d.ndocTexto, d.anoTexto, d.valor, doDiario.rotulo, contas,
                    doDiario.regua);
        }
        // This heading is 67 asterisks wide in any case; the width passed in applies to the first
        // list.
        bloco(67, doDiario.alerta, doDiario.cabecalho, inicio);
    };
    const QString diferente = QStringLiteral("DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA ");

    // Processados.
    {
        auto docs = leDiario(sql::kDiarioRestosProc, false);
        const auto emps = leContas(QString(sql::kRestosProcessados));
        const Listagem l{QStringLiteral("63210000"),
                         tipoProc,
                         QStringLiteral("PROC"),
                         kHif74,
                         alertaProc,
                         diferente + QStringLiteral("63210000!*")};
        // Processed restos use the same texts in both directions, hence the same Listagem twice.
        listaDiferencas(docs, emps, l, l, 67);
    }
    // Não processados.
    {
        auto docs = leDiario(sql::kDiarioRestosNaoProc, false);
        // Before 2010 no condition is added, so all the module's empenhos take part in the
        // comparison.
        const auto emps = leContas(c_.ano >= 2010 ? QString(sql::kRestosNaoProcessados) : QString());
        listaDiferencas(docs, emps,
                        {QStringLiteral("63130000/63110000/63170000"), tipoNaoProc,
                         QStringLiteral("NÃO PROC"), hif94, alertaNaoProc,
                         diferente + QStringLiteral("63110000/63120000/63130000/63170000!*")},
                        {QStringLiteral("631100000/63130000\"/63170000"), tipoNaoProc, QStringLiteral("PROC"),
                         kHif74, alertaNaoProc, diferente + QStringLiteral("63110000/63120000/63130000!*")},
                        94);
    }
    // Restos a pagar in total (the appropriation accounts, debit minus credit).
    {
        // The third block differs from the two above: the diário's documents come first, there is
        // no limit by year, and the module's rows are grouped by empenho before they are compared.
        auto docs = leDiario(sql::kDiarioRestosTotal, true);
        const auto emps = leContas(QString());
        // Called before inicio is set, for the same reason as in listaDiferencas: the notices must
        // not fall inside the block.
        const auto mDiario = porNumero(docs);
        const auto mContas = porEmpenho(emps);
        const QString conta = QStringLiteral("DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*");
        auto linhas = [&](QStringList& out, const QString& ndoc, const QString& ano, Money diario,
                          Money contas) {
            out << QStringLiteral("->RESTOS A PAGAR EMPENHO:") % ndoc % QLatin1Char('/') % ano
                << QStringLiteral("  SALDO A PAGAR NO \"DIARIO\": ") % fb(diario) %
                       QStringLiteral(" NO \"CONTAS\"-> : ") % fb(contas)
                << kHif74;
        };
        inicio = saida.size();
        for (const Documento& d : docs) {
            const Money contas = valorEm(mContas, d.numero, d.ano);
            if (d.valor.rounded(2) != contas.rounded(2))
                linhas(saida, d.ndocTexto, d.anoTexto, d.valor, contas);
        }
        bloco(67, alertaTotal, conta, inicio);
        // By empenho number and year as the database groups them (a NULL
        // is a group of its own): the empenhos in the groups' order, each
        // group summed.
        std::vector<const Empenho*> ordem;
        ordem.reserve(emps.size());
        for (const Empenho& x : emps)
            ordem.push_back(&x);
        // Sorts pointers into emps, which is not changed afterwards. Equal keys end up next to
        // each other, which the grouping below depends on, and missing numbers or years come
        // first.
        std::sort(ordem.begin(), ordem.end(), [](const Empenho* a, const Empenho* b) {
            return std::tie(a->nempg, a->ano) < std::tie(b->nempg, b->ano);
        });
        inicio = saida.size();
        for (std::size_t i = 0; i < ordem.size();) {
            const Empenho& primeiro = *ordem[i];
            Money valor;
            // Advances the outer index itself. The first comparison is of an element with itself,
            // so at least one step is taken and the outer loop ends. Two missing values compare
            // equal and form one group.
            for (; i < ordem.size() && ordem[i]->nempg == primeiro.nempg && ordem[i]->ano == primeiro.ano;
                 ++i)
                valor += ordem[i]->valor;
            // A group without a number or year finds nothing in the diário and is compared with
            // zero.
            const Money diario = valorEm(mDiario, primeiro.nempg, primeiro.ano);
            if (valor.rounded(2) != diario.rounded(2))
                linhas(saida, nempg(primeiro.nempg), primeiro.anoTexto, diario, valor);
        }
        bloco(67, alertaTotal, conta, inicio);
    }
}

void Execucao::dotacaoAtualizada() {
    // Sets the updated appropriation of the Contas module against the disbursement schedule
    // accounts for the same month, each restricted by its own entity column. The amounts are
    // compared with their signs, unlike in restosPagar.
    Consulta qt{QString(sql::kDotacaoAtualizada), {Value(c_.mes)}};
    qt += fContas_;
    qt += QString(sql::kDotacaoAtualizadaFim);
    const Money t = soma(qt, "VALOR");
    Consulta qv{QString(sql::kCronograma), {Value(c_.mes)}};
    qv += fSaldo_;
    const Money v = soma(qv, "VALOR");
    if (!difereCentavos(t, v)) return;
    achou();
    L(QString());
    L(QString());
    L(QString(67, QLatin1Char('*')));
    L(QStringLiteral(
        "ALERTA: DOTAÇÃO ATUALIZADA DO CONTAS NÃO CONFERE COM AS CONTAS DE CRONOGRAMA DE DESEMBOLSO"));
    L(QString(67, QLatin1Char('*')));
    L(QStringLiteral("->DOTAÇÃO ATUALIZADA CONTAS ") + formata(t, Padrao::MilharBranco));
    L(QStringLiteral("->SALDO CONTA CONTABIL 8.2.2.1.1.01.00 (CRONOGRAMA DE DESEMBOLSO MENSAL - DESPESAS "
                     "ORÇAMENTÁRIAS) ") +
      formata(v, Padrao::MilharBranco));
    L(kHif74);
}

} // namespace

// Clears the result first, so an object used before carries nothing over. Because the result is
// the caller's, what had been written before an exception remains readable. Without an entity the
// flag is set and the database is not touched.
void executa(db::Transaction& tx, const Contexto& ctx, Resultado& r) {
    r = Resultado{};
    if (ctx.semEntidade()) {
        r.semEntidade = true;
        return;
    }
    Execucao(tx, ctx, r).roda();
}

Resultado executaListagens(db::Transaction& tx, const Contexto& ctx) {
    Resultado r;
    // Without an entity the result comes back empty, and here semEntidade is not set; callers who
    // need to tell the two apart must ask the context.
    if (!ctx.semEntidade()) Execucao(tx, ctx, r).soListagens();
    return r;
}

Resultado executa(db::Transaction& tx, const Contexto& ctx) {
    Resultado r;
    executa(tx, ctx, r);
    return r;
}

// ---- statements catalogue ---------------------------------------------------------

namespace sql {

// Lists the statements in full, joined from the same pieces and in the same order as the rules
// join them. A rule that gains a new piece or another order needs its entry here changed too, or
// the catalogue describes a statement that is not the one run.
db::SqlCatalog catalogoInconsistencias() {
    db::SqlCatalog c;
    auto add = [&](const QString& nome, const QString& texto) {
        // The first field is the same for all entries; the name tells apart the variants of one
        // base statement, as in "kLinhaConta+pode" and "kLinhaConta+naoPode".
        c.push_back({QStringLiteral("voxa"), nome, texto});
    };
    // One form of the entity condition is chosen per column to stand for all: the one by code for
    // A.UG and DESDIS.EMPRESA, the one by equality for A.EMPRESA. At run time filtro may give
    // another form or none.
    const QString ug = QString(kEntCodigo).arg(QStringLiteral("A.UG"));
    const QString emp = QString(kEntIgual).arg(QStringLiteral("A.EMPRESA"));
    const QString desdis = QString(kEntCodigo).arg(QStringLiteral("DESDIS.EMPRESA"));
    add(QStringLiteral("kCliente"), kCliente);
    add(QStringLiteral("kCodAudesp"), kCodAudesp);
    add(QStringLiteral("kCabecalho"), kCabecalho);
    // The real number of markers depends on the rule's account list; two stand here as an example,
    // and one in the entry below.
    add(QStringLiteral("kContasLista"),
        kContasLista + QStringLiteral("?, ?") + kFechaLista + ug + kContasListaFim);
    add(QStringLiteral("kTotaisLista"),
        kTotaisLista + QStringLiteral("?") + kFechaLista + QString(kEntNaoZero).arg(QStringLiteral("A.UG")));
    add(QStringLiteral("kSomaSistema"), kSomaSistema + ug);
    add(QStringLiteral("kAbertura9517"), kAbertura9517 + ug + kAbertura9517Fim);
    add(QStringLiteral("kLinhaConta+restos"),
        kLinhaConta + QString(kInvertidas) + kContasRestos + ug + kOrdemConta);
    add(QStringLiteral("kLinhaConta+pode"),
        kLinhaConta + QString(kPodeInverter) + kInvertidas + ug + kOrdemConta);
    add(QStringLiteral("kLinhaConta+naoPode"),
        kLinhaConta + QString(kNaoPodeInverter) + kInvertidasCentavos + ug + kOrdemConta);
    add(QStringLiteral("kLinhaConta+9535"), kLinhaConta + QString(kMovimento9535) + ug + kOrdemConta);
    // The text of the condition itself is part of the name, so the entries stay distinct without a
    // label for each.
    for (const QLatin1String& cond :
         {kEquacaoAtivo, kPassivoF, kControleLiquidacao, kAtivoFinanceiro, kBv12Contas7211})
        add(QStringLiteral("kSomaCredoraIni+") + cond, kSomaCredoraIni + QString(cond) + ug);
    add(QStringLiteral("kSomaCredoraIni+MT"),
        kSomaCredoraIni + QString(kSemConta21891029500) + kAtivoFinanceiroMT + ug);
    add(QStringLiteral("kSomaCredoraIni+kCon43Contas"), kSomaCredoraIni + QString(kCon43Contas) + ug);
    for (const QLatin1String& cond :
         {kEquacaoPassivo, kDisponibilidadeDestinacao, kCon43Conta82114, kBv12Contas8211})
        add(QStringLiteral("kSomaDevedoraIni+") + cond, kSomaDevedoraIni + QString(cond) + ug);
    add(QStringLiteral("kSomaDevedoraSemSinalIni"), kSomaDevedoraSemSinalIni + QString(kAtivoF) + ug);
    add(QStringLiteral("kAjusteLiquidacao"), kAjusteLiquidacao + ug);
    add(QStringLiteral("kEmpenhosLiquidacao"), kEmpenhosLiquidacao + ug + kEmpenhosLiquidacaoFim);
    add(QStringLiteral("kSaldoRestosProc"), kSaldoRestosProc + ug);
    add(QStringLiteral("kSaldoRestosNaoProc"), kSaldoRestosNaoProc + ug);
    add(QStringLiteral("kZera195"), kZera195 + ug);
    add(QStringLiteral("kSaldoReceita"), kSaldoReceita + ug);
    add(QStringLiteral("kApagarProc"), kApagarProc + emp);
    add(QStringLiteral("kApagarNaoProc"), kApagarNaoProc + emp);
    add(QStringLiteral("kReceitaContas"), kReceitaContas + emp);
    add(QStringLiteral("kMesEncerramento"), kMesEncerramento + ug + kMesEncerramentoFim);
    add(QStringLiteral("kCaixaAbertura"), kCaixaAbertura + emp);
    add(QStringLiteral("kCaixaMes"), kCaixaMes + emp);
    add(QStringLiteral("kCaixaDiario"), kCaixaDiario + ug);
    // The three account conditions of leDiario, one for each block of listagensEmpenho.
    for (const QLatin1String& cond : {kDiarioRestosProc, kDiarioRestosNaoProc, kDiarioRestosTotal})
        add(QStringLiteral("kDiarioDocumentos+") + cond, kDiarioDocumentos + QString(cond) + ug);
    add(QStringLiteral("kContasEmpenhos"), kContasEmpenhos + desdis + kRestosProcessados);
    add(QStringLiteral("kContasEmpenhos+N"), kContasEmpenhos + desdis + kRestosNaoProcessados);
    add(QStringLiteral("kDotacaoAtualizada"), kDotacaoAtualizada + emp + kDotacaoAtualizadaFim);
    add(QStringLiteral("kCronograma"), kCronograma + ug);
    add(QStringLiteral("kAnoEmpenho"),
        kAnoEmpenho + QStringLiteral("?, ?") + kAnoEmpenhoAno + ug + kAnoEmpenhoFim);
    add(QStringLiteral("kSaldoPorConta+abertura"),
        kSaldoPorConta + QString(kEncerraveisAbertura) + ug + kSaldoPorContaFim);
    add(QStringLiteral("kSaldoPorConta+fim"),
        kSaldoPorConta + QString(kEncerraveisFim) + ug + kSaldoPorContaFim);
    add(QStringLiteral("kLinhaConta+adiantamentos"),
        kLinhaConta + QString(kAdiantamentos) + ug + kOrdemConta);
    // The conditions that comparaContas receives for the optional comparisons; the liquidations
    // appear twice, for the exercises up to 2014 and for the later ones.
    for (const QLatin1String& cond : {kLiquidacoes, kLiquidacoesAte2014, kPagamentos})
        add(QStringLiteral("kSaldoMes+") + cond, kSaldoMes + QString(cond) + ug);
    add(QStringLiteral("kLiquidacoesContas"), kLiquidacoesContas + emp);
    add(QStringLiteral("kPagamentosContas"), kPagamentosContas + emp);
    return c;
}

} // namespace sql

} // namespace voxa::trialbalance::inconsistencias
