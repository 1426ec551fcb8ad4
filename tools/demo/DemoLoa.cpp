// The demo budget's LOA rows (see DemoLoa.h).
#include "DemoLoa.h"

#include <QDate>

namespace voxa::demo {

using db::Value;

void insertLoa(Linhas& ins, db::Transaction& tx, int year) {
    // Budget lines copied from a line of the same unit, with their own
    // classification, program, action and appropriation.
    struct Linha {
        int ficha;
        int modelo; // the line whose entity and unit it takes
        const char* funcao;
        const char* subfuncao;
        const char* programa;
        const char* projativ;
        long long dotac;
    };
    const Linha linhas[] = {
        // The sports program (type 'A') in the education secretariat, as
        // its plan action 5 classifies it.
        {101, 7, "27", "812", "0004", "1002", 180000},
    };
    for (const Linha& l : linhas) {
        tx.execute(
            QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                           "SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, DOTAC) SELECT ?, EMPRESA, PODER, ORGAO, "
                           "UNIDADE, CODLO, ?, ?, ?, ?, CATEC, ? FROM DESORC WHERE FICHA = ?"),
            {l.ficha, u8(l.funcao), u8(l.subfuncao), u8(l.programa), u8(l.projativ), dinheiro(l.dotac),
             l.modelo});
        tx.execute(
            QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
                           "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                           "DESDOBRO, EXTRA, DOTAC, CREDITO, FONGRUPO, VINGRUPO, VINCODIGO) SELECT ?, "
                           "EMPRESA, PODER, ORGAO, UNIDADE, CODLO, ?, ?, ?, ?, CATEGORIA, GRUPO, MODALIDADE, "
                           "ELEMENTO, DESDOBRO, 'N', ?, 'OR', FONGRUPO, VINGRUPO, VINCODIGO FROM DESDIS "
                           "WHERE FICHA = ?"),
            {l.ficha, u8(l.funcao), u8(l.subfuncao), u8(l.programa), u8(l.projativ), dinheiro(l.dotac),
             l.modelo});
    }

    // Launches beyond those of the decrees of May and June
    // (DemoSubsystems.cpp): one without decree, one of decree 210 after the
    // second quadrimester's cut-off, one of decree 210 in the year before
    // (its launches in two years), one on the line of kind 'EX'.
    struct Lancamento {
        int ficha;
        long long valor;
        QDate data;
        int ie;
        const char* decreto;
    };
    const Lancamento lancamentos[] = {
        {101, 20000, QDate(year, 7, 15), 1, nullptr},
        {3, 30000, QDate(year, 9, 16), 3, "210"},
        {1, 5000, QDate(year - 1, 12, 28), 1, "210"},
        {4, 15000, QDate(year, 6, 5), 1, "210"},
    };
    for (const Lancamento& l : lancamentos)
        ins("DESALD", {{"NLANC", 0},
                       {"FICHA", l.ficha},
                       {"VALOR", dinheiro(l.valor)},
                       {"DTLAN", l.data},
                       {"IE", l.ie},
                       {"DECRETO", l.decreto ? Value(u8(l.decreto)) : Value()}});

    // A second plan action in the classification of action 1 (program 0001,
    // the mayor's office, 04.122, 2001): the goals of both are summed, as
    // CADCLI.ADP_SOMAMETA 'S' says ('P' takes the first action's).
    ins("PPA_ACOES", {{"CODACAO", 9},
                      {"CODPROG", 1},
                      {"CODLEI", 1},
                      {"TIPO_LANC", u8("NV")},
                      {"PROJATIV", u8("2001")},
                      {"EMPRESA", 1},
                      {"PODER", u8("02")},
                      {"ORGAO", u8("01")},
                      {"UNIDADE", u8("01")},
                      {"CODLO", u8("020101")},
                      {"FUNCAO", u8("04")},
                      {"SUBFUNCAO", u8("122")},
                      {"ANO1", dinheiro(50000)},
                      {"ANO2", dinheiro(50000)},
                      {"ANO3", dinheiro(50000)},
                      {"ANO4", dinheiro(50000)},
                      {"META1", dinheiro(25)},
                      {"META2", dinheiro(25)},
                      {"META3", dinheiro(25)},
                      {"META4", dinheiro(25)}});
    tx.execute(QStringLiteral("UPDATE CADCLI SET ADP_SOMAMETA = 'S'"));
}

} // namespace voxa::demo
