// The conta-corrente key layouts of the states, held as data: one table per
// state and exercise range, one row per type or run of types, each row with
// up to five forms of the key ("A" names, "S" select list, "G" group list or
// key expression, and the court's "TCES"/"TCEG" of MG). The texts name the
// diário CONDIA_TCE, the chart CONPLA_TCE and, for some states, DESFOR,
// RECTAB, VINCODIGO, TABUNIDADE, DESCON, DESCON_DETALHE and CADCLI; a query
// that embeds a text joins the tables it names.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace voxa::pcasp::contacorrente {

// How a row depends on the exercise: not at all, only up to `ano`, or only
// above it.
enum class Corte { Nenhum, AteAno, AposAno };

// One stored form of a key.
struct Forma {
    enum class Tipo {
        Nenhuma,        // the layout has no text for this mode
        Regra,          // the "A" names by the state's rule
        Itens,          // the items listed (plain names by the rule's items)
        Texto,          // one text as written
        IgualS,         // the same text as "S"
        IgualG,         // the same text as "G"
        SemAliasesS,    // the "S" items without their trailing aliases
        SemAliasesTces, // the "TCES" items without their trailing aliases
        AgrupaPosicoes, // "GROUP BY 1, 2, ..., n "
    };
    Tipo tipo = Tipo::Nenhuma;
    QStringList itens;
    QString texto;
    int n = 0;
};

struct Layout {
    int de = 0;
    int ate = 0;
    Corte corte = Corte::Nenhum;
    int ano = 0;
    // The exercise splits the "G" text only; the other forms are equal.
    bool soG = false;
    QStringList a;
    Forma s;
    Forma g;
    Forma tces;
    Forma tceg;
};

struct Tabela {
    // The state whose substitutions the rule applies, and a name for
    // messages and reviews ("BA até 2015").
    QString uf;
    QString nome;
    std::vector<Layout> linhas;
    // Types without a row of their own taken from another table.
    const Tabela* base = nullptr;
    std::vector<std::pair<int, int>> tiposDaBase;
    // One row for every type, negative ones included (the default layout).
    bool todoTipo = false;
};

// The tables of a state; `exercicio` is asked for only where the state
// chooses its table by the exercise (BA and RO as a number, MT as text),
// so a conversion error reaches the caller from there.
const Tabela* tabelaDoPlano(const QString& uf, const std::function<int()>& exercicio,
                            const QString& exercicioTexto);
// Every table, for reviews and for the test that prepares every text.
std::vector<const Tabela*> todasAsTabelas();

// The row of a type, or nullptr. Rows split by the exercise convert it
// through `exercicio`; a row split only in "G" converts it only then.
const Layout* linhaDoTipo(const Tabela& tabela, int tipo, const QString& modo,
                          const std::function<int()>& exercicio);

// The form of a row for a mode: an empty QVariant when the row has no such
// form or the mode is unknown (letter case counts), a QStringList for "A",
// a QString for the others.
QVariant formaDoModo(const Tabela& tabela, const Layout& linha, const QString& modo);

// The pieces the forms are made of.
QStringList itensDaRegra(const QStringList& nomes, const QString& uf);
QString itemDoNome(const QString& nome, const QString& uf);
QString semAlias(const QString& item);
QString agrupaPosicoes(int n);

} // namespace voxa::pcasp::contacorrente
