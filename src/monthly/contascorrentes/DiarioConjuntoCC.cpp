// The diário rows read once for several conta-corrente types (see
// DiarioConjuntoCC.h).
#include "monthly/contascorrentes/DiarioConjuntoCC.h"

#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/Interno.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/SqlDiarioCC.h"

#include <algorithm>

namespace voxa::monthly::contascorrentes {

namespace {

// The place of a character in the diário's character set (WIN1252, whose
// order is that of its bytes): Latin-1 as it is, the characters of 0x80 to
// 0x9F by their byte.
int pesoWin1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    static constexpr char16_t k80a9F[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                            0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // The index is the byte's offset from 0x80, so U+0192, at place 3, weighs 0x83 and sorts
    // before é (0xE9), although its Unicode value is higher.
    for (int i = 0; i < 32; ++i)
        if (k80a9F[i] == c) return 0x80 + i;
    return 0x100 + c; // not in the character set: after all of it
}

// Texts as the database orders them: by bytes, the shorter padded with
// blanks (trailing blanks removed on both sides beforehand).
int comparaTextoWin1252(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return pesoWin1252(a[i].unicode()) < pesoWin1252(b[i].unicode()) ? -1 : 1;
    // The rest of the longer one against the blanks of the padding.
    const QStringView resto = a.size() > b.size() ? a.sliced(n) : b.sliced(n);
    // Blanks equal the padding and decide nothing; the first other character does. "AB" sorts
    // before "AB C" because C is above the blank, but after "AB" followed by a tab, because 0x09
    // is below 0x20.
    for (const QChar c : resto)
        if (c != u' ') {
            const bool antes = pesoWin1252(c.unicode()) < 0x20;
            return (a.size() > b.size()) == antes ? -1 : 1;
        }
    return 0;
}

// The same text is built when the columns are gathered and when a type looks its columns up by
// indexOf, so both sides must go through this function or the lookup misses.
QString expressaoChave(const char* c) {
    return listaColunas({c}, QStringLiteral("D."));
}

// The distinct values of one key column: 0 is NULL.
class DicionarioChave {
public:
    explicit DicionarioChave(std::vector<ValorChave>& valores)
        : valores_(valores) {
        // Takes place 0 for NULL before any value is read; a default ValorChave is marked as null.
        valores_.push_back({});
    }
    // Returns the number of the cell's value, adding it at first sight. Texts that differ just in
    // trailing blanks share a number, and the spelling read first is the one kept for the group's
    // key.
    int id(const db::ResultSet& rs, int col) {
        if (rs.isNull(col)) return 0;
        QString texto = rs.toString(col);
        // An owned copy, because texto is moved into the stored value below while this key still
        // goes into the hash.
        const QString chave = semBrancosFinais(texto).toString();
        if (const auto it = ids_.constFind(chave); it != ids_.constEnd()) return *it;
        ValorChave v{.texto = std::move(texto), .nulo = false};
        // The first value that is not NULL settles whether the column holds integers; a NULL
        // returns earlier and says nothing about the type.
        if (!tipoConhecido_) {
            inteiro_ = rs.value(col).type() == db::Value::Type::Int;
            tipoConhecido_ = true;
        }
        if (inteiro_) {
            v.inteiro = true;
            v.numero = rs.toInt64(col);
        }
        const int n = int(valores_.size());
        valores_.push_back(std::move(v));
        ids_.insert(chave, n);
        return n;
    }

private:
    std::vector<ValorChave>& valores_;
    QHash<QString, int> ids_;
    bool tipoConhecido_ = false;
    bool inteiro_ = false;
};

// The NULL marks arrive as one signed 64-bit integer, one bit per expression. Bits 0 to 61 keep
// the value clear of the sign bit.
constexpr qsizetype kMaxObrigatorias = 62;

// Required columns that share an expression count once here, since they also share one bit of the
// marks.
QStringList expressoesObrigatorias(const DescricaoTipo& t) {
    QStringList l;
    for (const ColunaObrigatoria& c : t.obrigatorias)
        if (!l.contains(expressaoObrigatoria(c))) l << expressaoObrigatoria(c);
    return l;
}

} // namespace

int comparaValorChave(const ValorChave& a, const ValorChave& b) {
    // A NULL against a value gives 0 - 1 = -1, so NULL comes first; two NULLs give 0 and are
    // equal.
    if (a.nulo || b.nulo) return int(b.nulo) - int(a.nulo);
    // Numbers must not be compared as text, which would put 10 before 9. Comparing instead of
    // subtracting also avoids overflow at the ends of the range.
    if (a.inteiro && b.inteiro) return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
    return comparaTextoWin1252(semBrancosFinais(a.texto), semBrancosFinais(b.texto));
}

// The limit is tested here for the type alone; linhasPara tests it again for the union of the
// types it joins.
bool leEmConjunto(const DescricaoTipo& t) {
    return t.leituraConjunta && t.juncoes.isEmpty() && expressoesObrigatorias(t).size() <= kMaxObrigatorias;
}

// The order of first appearance fixes the positions of the key columns and of the NULL bits. Types
// with keys (A, B) and (B, C) give A, B, C, and the second later finds its columns at 1 and 2.
ColunasConjuntas colunasConjuntas(const std::vector<DescricaoTipo>& tipos) {
    ColunasConjuntas c;
    for (const DescricaoTipo& t : tipos) {
        if (!c.marcas.contains(t.marcador())) c.marcas << t.marcador();
        for (const char* k : t.chaveDiario)
            if (!c.chaves.contains(expressaoChave(k))) c.chaves << expressaoChave(k);
        for (const QString& e : expressoesObrigatorias(t))
            if (!c.obrigatorias.contains(e)) c.obrigatorias << e;
    }
    return c;
}

std::shared_ptr<LinhasDiario> leLinhasDiario(const ContextoCC& cc, const std::vector<DescricaoTipo>& tipos,
                                             db::Transaction& tx) {
    auto l = std::make_shared<LinhasDiario>();
    for (const DescricaoTipo& t : tipos)
        l->tipos.push_back(t.numero);
    const ColunasConjuntas colunas = colunasConjuntas(tipos);
    const QStringList& marcas = colunas.marcas;
    l->chaves = colunas.chaves;
    l->obrigatorias = colunas.obrigatorias;

    QStringList condicao;
    std::vector<db::Value> pm;
    for (const QString& m : std::as_const(marcas)) {
        // One placeholder and one bound value are added together, so their order and number agree.
        condicao << QStringLiteral("P.ESPECIFIC LIKE ?");
        pm.emplace_back(m);
    }
    const QString marcadas = QLatin1Char('(') + condicao.join(QStringLiteral(" OR ")) + QLatin1Char(')');

    // The marked accounts of the chart.
    QHash<QString, int> contas;
    {
        db::Statement st(
            tx,
            QStringLiteral("SELECT P.BALCO, P.ESPECIFIC, P.DETALHA_14 FROM CONPLA_TCE P WHERE ") + marcadas);
        st.bindAll(pm);
        for (auto rs = st.query(); rs.next();) {
            // The size is taken before the push_back below, so it is the place the account is
            // about to get in l->contas.
            contas.insert(rs.toString(0), int(l->contas.size()));
            const QString d = rs.isNull(2) ? QStringLiteral("S") : rs.toString(2);
            l->contas.push_back({rs.toString(1), d == QLatin1String("S")});
        }
    }

    // Their entries: the chart first, then each account's entries through
    // the entity and account index (see SqlDiarioCC.cpp).
    std::vector<db::Value> p;
    const QString sql = sqlLeituraConjunta(marcas, l->chaves, l->obrigatorias, cc.periodo, &cc, p);
    db::Statement st(tx, sql);
    st.bindAll(p);
    const int nChaves = int(l->chaves.size());
    // Sized before the dictionaries are made, because each holds a reference to its inner vector;
    // resizing afterwards could leave those references dangling.
    l->valores.resize(std::size_t(nChaves));
    std::vector<DicionarioChave> dicionarios;
    dicionarios.reserve(std::size_t(nChaves));
    for (int k = 0; k < nChaves; ++k)
        dicionarios.emplace_back(l->valores[std::size_t(k)]);
    // The columns are read by position: account, date, launch type, debit, credit, NULL marks,
    // then the keys from 6 on in the order of l->chaves. A change to the select list must be
    // matched here.
    for (auto rs = st.query(); rs.next();) {
        LinhasDiario::Linha linha;
        linha.conta = contas.value(rs.toString(0), -1);
        // An entry whose account is not among those read above is dropped before anything is
        // stored, which keeps linhas and celulas in step: row r has its cells from r * nChaves on.
        if (linha.conta < 0) continue;
        linha.data = rs.toDate(1).toJulianDay();
        linha.ie = rs.toInt(2);
        linha.debito = rs.toMoney(3);
        linha.credito = rs.toMoney(4);
        linha.nulos = quint64(rs.toInt64(5));
        l->linhas.push_back(linha);
        for (int k = 0; k < nChaves; ++k)
            l->celulas.push_back(dicionarios[std::size_t(k)].id(rs, 6 + k));
    }
    // Each value's place in the order of its column.
    l->lugares.resize(l->valores.size());
    // ordem lists value numbers by place, and lugares is its inverse. For NULL, "C", "A", "B"
    // numbered 0 to 3, ordem is 0, 2, 3, 1 and lugares is 0, 3, 1, 2. Later sorts can then compare
    // integers instead of texts.
    for (std::size_t k = 0; k < l->valores.size(); ++k) {
        const std::vector<ValorChave>& valores = l->valores[k];
        std::vector<int> ordem(valores.size());
        for (std::size_t i = 0; i < ordem.size(); ++i)
            ordem[i] = int(i);
        std::sort(ordem.begin(), ordem.end(), [&](int a, int b) {
            return comparaValorChave(valores[std::size_t(a)], valores[std::size_t(b)]) < 0;
        });
        l->lugares[k].resize(valores.size());
        for (std::size_t i = 0; i < ordem.size(); ++i)
            l->lugares[k][std::size_t(ordem[i])] = int(i);
    }
    return l;
}

std::shared_ptr<const LinhasDiario> DiarioConjunto::linhasPara(const ContextoCC& cc, const DescricaoTipo& t,
                                                               db::Transaction& tx) {
    const auto serviu = [&](int n) {
        return std::find(servidos_.begin(), servidos_.end(), n) != servidos_.end();
    };
    // The reading held is reused if it covers this type and the type has not had its rows yet. A
    // type asked for a second time causes a new reading.
    if (!linhas_ || serviu(t.numero) ||
        std::find(linhas_->tipos.begin(), linhas_->tipos.end(), t.numero) == linhas_->tipos.end()) {
        // A reading for this type and the run's later types that read
        // together with it.
        std::vector<DescricaoTipo> juntos{t};
        QStringList obrigatorias = expressoesObrigatorias(t);
        for (int n : tipos_) {
            const DescricaoTipo* d = descricaoDoTipo(n);
            if (!d || n == t.numero || serviu(n)) continue;
            DescricaoTipo a = *d;
            // The adjustment is made on a copy, since the description belongs to the shared table,
            // and before the tests below, which must see the type as this run uses it.
            if (a.ajustaAoContexto) a.ajustaAoContexto(cc, a);
            if (!leEmConjunto(a)) continue;
            // The NULL marks of all the required columns fit one integer.
            QStringList todas = obrigatorias;
            for (const QString& e : expressoesObrigatorias(a))
                if (!todas.contains(e)) todas << e;
            // With 40 expressions gathered, a type bringing 30 new ones would need 70 bits, so it
            // is left out. It stays unserved and gets a reading when its own turn comes.
            if (todas.size() > kMaxObrigatorias) continue;
            obrigatorias = todas;
            juntos.push_back(std::move(a));
        }
        linhas_ = leLinhasDiario(cc, juntos, tx);
    }
    // Recorded before the release test below, so that the last type of a reading counts itself as
    // served.
    servidos_.push_back(t.numero);
    // The caller's own share keeps the rows alive when linhas_ is reset.
    std::shared_ptr<const LinhasDiario> r = linhas_;
    // Once every type of the reading has had its rows, they are let go.
    if (std::all_of(linhas_->tipos.begin(), linhas_->tipos.end(), serviu)) linhas_.reset();
    return r;
}

// Picks the type's rows, sorts them by key and adds them up in one sweep. The reading must have
// been made with this type among its own: its expressions are looked up by text, and a missing one
// would give position -1.
SomasDoTipo somasDoTipo(const LinhasDiario& l, const DescricaoTipo& t, const PeriodoCC& per) {
    SomasDoTipo r;
    const std::size_t nTodas = std::size_t(l.chaves.size());
    std::vector<int> colunas;
    for (const char* c : t.chaveDiario)
        colunas.push_back(int(l.chaves.indexOf(expressaoChave(c))));
    quint64 mascara = 0;
    // Sets the bits of the required columns that take part in the condition. Positions 0 and 3
    // give a mask of 9, and a row with marks 8 then lacks a detail.
    for (const ColunaObrigatoria& c : t.obrigatorias)
        if (c.naCondicao) mascara |= quint64(1) << l.obrigatorias.indexOf(expressaoObrigatoria(c));
    std::vector<char> daConta(l.contas.size());
    // The parentheses keep numbers apart: "(1)" is not found inside "(18)".
    const QString marca = QLatin1Char('(') + QString::number(t.numero) + QLatin1Char(')');
    for (std::size_t i = 0; i < l.contas.size(); ++i)
        daConta[i] = l.contas[i].especific.contains(marca);

    const qint64 aberturaAntes = per.aberturaAntes.toJulianDay();
    // An invalid start date means no lower bound; the 0 is then unused, because the tests below
    // check isValid first.
    const qint64 movimentoDesde = per.movimentoDesde.isValid() ? per.movimentoDesde.toJulianDay() : 0;
    const qint64 movimentoAte = per.movimentoAte.toJulianDay();
    const qint64 verificaDesde = per.verificaDesde.isValid() ? per.verificaDesde.toJulianDay() : 0;
    const qint64 verificaAte = per.verificaAte.toJulianDay();
    const auto verificaIE = [&](int ie) {
        // An empty list accepts every launch type but these three; a filled list accepts just
        // those it names.
        if (per.verificaIE.empty()) return ie != 32 && ie != 33 && ie != 34;
        return std::find(per.verificaIE.begin(), per.verificaIE.end(), ie) != per.verificaIE.end();
    };

    // The rows the statement's WHERE keeps, with their windows.
    struct Escolhida {
        std::uint32_t linha;
        bool abertura, movimento;
    };
    std::vector<Escolhida> escolhidas;
    for (std::size_t i = 0; i < l.linhas.size(); ++i) {
        const LinhasDiario::Linha& linha = l.linhas[i];
        if (!daConta[std::size_t(linha.conta)]) continue;
        // This restriction applies to the detail check and the movement, not to the opening.
        const bool detalha = !per.soDetalha14 || l.contas[std::size_t(linha.conta)].detalha14;
        // Tested before the windows, because a row can lack a detail inside the check's dates and
        // still fall outside both sums.
        if (!r.faltaDetalhe && (linha.nulos & mascara) && detalha && linha.data <= verificaAte &&
            (!per.verificaDesde.isValid() || linha.data >= verificaDesde) && verificaIE(linha.ie))
            r.faltaDetalhe = true;
        const bool abertura = linha.data < aberturaAntes && linha.ie <= per.ieMaxAbertura;
        const bool movimento = (!per.movimentoDesde.isValid() || linha.data >= movimentoDesde) &&
                               linha.data <= movimentoAte && linha.ie >= per.ieMinMovimento &&
                               linha.ie <= per.ieMaxMovimento && detalha;
        // A row inside both windows is stored once with both flags and adds to both sums.
        if (abertura || movimento) escolhidas.push_back({std::uint32_t(i), abertura, movimento});
    }

    // In the order of ORDER BY over the key (each value's place in its
    // column), the rows of one group side by side.
    const auto lugar = [&](std::uint32_t linha, std::size_t k) {
        const std::size_t col = std::size_t(colunas[k]);
        // Cells lie row after row over the columns of all the types read: with 4 columns, row 5
        // has its column 2 at 5 * 4 + 2 = 22.
        return l.lugares[col][std::size_t(l.celulas[linha * nTodas + col])];
    };
    const auto antes = [&](const Escolhida& a, const Escolhida& b) {
        for (std::size_t k = 0; k < colunas.size(); ++k)
            if (const int x = lugar(a.linha, k), y = lugar(b.linha, k); x != y) return x < y;
        return false;
    };
    std::sort(escolhidas.begin(), escolhidas.end(), antes);
    for (std::size_t i = 0; i < escolhidas.size(); ++i) {
        const Escolhida& e = escolhidas[i];
        // After the sort, the previous row comes strictly before this one just when their keys
        // differ, which opens a new group. With an empty key all rows fall into one group.
        if (i == 0 || antes(escolhidas[i - 1], e)) {
            SomasDoTipo::Grupo g;
            for (std::size_t k = 0; k < colunas.size(); ++k) {
                const std::size_t col = std::size_t(colunas[k]);
                g.chave << l.valores[col][std::size_t(l.celulas[e.linha * nTodas + col])].texto;
            }
            r.grupos.push_back(std::move(g));
        }
        SomasDoTipo::Grupo& g = r.grupos.back();
        const LinhasDiario::Linha& linha = l.linhas[e.linha];
        if (e.abertura) {
            // The pair is created by the first row of its window, so a group without such rows
            // stays distinct from one whose sums come to zero.
            if (!g.abertura) g.abertura.emplace();
            g.abertura->credito += linha.credito;
            g.abertura->debito += linha.debito;
        }
        if (e.movimento) {
            if (!g.movimento) g.movimento.emplace();
            g.movimento->credito += linha.credito;
            g.movimento->debito += linha.debito;
        }
    }
    return r;
}

} // namespace voxa::monthly::contascorrentes
