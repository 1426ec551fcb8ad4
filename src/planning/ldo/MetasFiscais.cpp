// The fiscal-goals section of the LDO files (see MetasFiscais.h).
#include "planning/ldo/MetasFiscais.h"

#include "core/session/DataPacket.h"
#include "planning/ldo/SqlLdo.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

namespace {

const QString kCorrigirAudesp =
    u"PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO AUDESP "_s;
const QString kCorrigirMetas =
    u"PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO DE METAS FISCAIS "_s;

// Turns one packet cell into an amount by the type the cell holds. A double goes through text with
// four fixed decimals, so 1234.5 is parsed from "1234.5000". An integer goes straight to
// fromUnits, and other types are parsed from their trimmed text. Nothing comes back both for a
// null cell and for text that does not parse, so lePacote tests isNull itself to tell the two
// apart.
std::optional<Money> valorDoPacote(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::Double) return Money::parse(QString::number(v.toDouble(), 'f', 4));
    if (v.typeId() == QMetaType::LongLong) return Money::fromUnits(v.toLongLong());
    return Money::parse(v.toString().trimmed());
}

// Column 0 is trimmed because procura compares codes exactly, and a blank-padded code would not
// match. A NULL amount stays in the list as a row without a value, which keeps "code present"
// distinct from "code absent".
TabelaCodigoValor leTabela(db::Connection& con, QLatin1String texto) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, texto);
    TabelaCodigoValor t;
    for (auto r = st.query(); r.next();)
        t.linhas.emplace_back(r.toString(0).trimmed(),
                              r.isNull(1) ? std::nullopt : std::optional<Money>(r.toMoney(1)));
    return t;
}

// The table, or its saved packet when the table is empty and the packet
// exists. Answers whether values were found (table or packet); an unreadable
// packet is a memo line and `pacoteRuim`.
bool carrega(db::Connection& con, QLatin1String texto, const QString& pasta, const QString& nome,
             const QString& colCodigo, const QString& colValor, TabelaCodigoValor& tabela,
             LinhasArquivo& linhas, bool& pacoteRuim) {
    tabela = leTabela(con, texto);
    // A single row is enough for the table to win. The packet is never merged into it, even when
    // codes or amounts are missing from the table.
    if (!tabela.linhas.empty()) return true;
    const QString caminho = QDir(pasta).filePath(nome);
    // The empty folder is tested on its own because QDir takes an empty path as the current
    // directory, and a file of that name there would be picked up. A missing packet gets no memo
    // here; the caller decides what to report.
    if (pasta.isEmpty() || !QFileInfo::exists(caminho)) return false;
    try {
        tabela = lePacote(caminho, colCodigo, colValor);
        return true;
    } catch (const DataPacketError& e) {
        linhas.memo(u"ERRO: O arquivo "_s + caminho + u" não pôde ser lido: "_s + e.message() +
                    u" Os valores serão gerados como se não houvesse dados."_s);
        // Set to true and never back to false here: the calls for goals and debts share the flag,
        // so one bad packet is enough.
        pacoteRuim = true;
        tabela = {};
        return false;
    }
}

} // namespace

// The outer optional says whether the code exists, the inner one whether its row has an amount. A
// row "1" with NULL answers a present but empty value, which metasFiscais shows as zero in state
// Gerado; without a row "1" the same zero is shown in state Problemas.
std::optional<std::optional<Money>> TabelaCodigoValor::procura(const QString& codigo) const {
    for (const auto& [c, v] : linhas)
        if (c == codigo) return v;
    return std::nullopt;
}

// Finds both columns by name, so their position in the packet does not matter. One unusable cell
// rejects the whole packet, and carrega then goes on with an empty table rather than half of one.
TabelaCodigoValor lePacote(const QString& caminho, const QString& colCodigo, const QString& colValor) {
    const DataPacket p = DataPacket::load(caminho);
    const int ic = p.fieldIndex(colCodigo);
    const int iv = p.fieldIndex(colValor);
    if (ic < 0 || iv < 0)
        throw DataPacketError(u"o arquivo não tem os campos "_s + colCodigo + u" e "_s + colValor + u"."_s);
    TabelaCodigoValor t;
    for (const auto& row : p.rows) {
        const QVariant& c = row[static_cast<std::size_t>(ic)];
        const QVariant& v = row[static_cast<std::size_t>(iv)];
        const auto valor = valorDoPacote(v);
        // A null amount is accepted and kept as a row without value; only a filled cell that is
        // not a number throws.
        if (!v.isNull() && !valor)
            throw DataPacketError(u"o valor \""_s + v.toString() + u"\" do campo "_s + colValor +
                                  u" não é um número."_s);
        t.linhas.emplace_back(c.toString().trimmed(), valor);
    }
    return t;
}

ValoresMetasFiscais metasFiscais(db::Connection& con, const QString& pastaDados, VarianteLdo variante,
                                 LinhasArquivo& linhas) {
    ILogPlanejamento& log = linhas.log();
    // The index is kept because the state of this row is settled only at the end, once both
    // packets may have been tried.
    const int linhaMetas = linhas.insere(u"MetasFiscais"_s, 4, EstadoLinha::Gerado);
    bool problema = false;
    bool pacoteRuim = false;
    ValoresMetasFiscais r;

    TabelaCodigoValor metas;
    // The answer is ignored on purpose of the flow below: missing goals show up through todasZero,
    // which also covers a table whose goals are all zero.
    carrega(con, sql::kMetasLdo, pastaDados, u"LDOMETAS.XML"_s, u"COD"_s, u"VCRRA"_s, metas, linhas,
            pacoteRuim);
    log.progresso(0, 1);
    const struct {
        const char* cod;
        QString rotulo;
    } objetivos[] = {
        {"1", u"MetasFiscais - Metas Receitas Anuais........: "_s},
        {"3", u"MetasFiscais - Metas Despesas Anuais.......: "_s},
        {"5", u"MetasFiscais - Resultado Primário.............: "_s},
        {"6", u"MetasFiscais - Resultado Nominal.............: "_s},
    };
    bool todasZero = true;
    // The position in objetivos is the position in r.valores: codes 1, 3, 5 and 6 fill elements 0
    // to 3, the order preencheMetasFiscais relies on.
    for (int i = 0; i < 4; ++i) {
        const auto achado = metas.procura(QString::fromLatin1(objetivos[i].cod));
        const Money valor = achado ? achado->value_or(Money()) : Money();
        linhas.insere(objetivos[i].rotulo + valor.toString(2), 1,
                      achado ? EstadoLinha::Gerado : EstadoLinha::Problemas);
        r.valores[i] = valor;
        todasZero = todasZero && valor == Money();
    }

    TabelaCodigoValor dividas;
    if (!carrega(con, sql::kDividasLdo, pastaDados, u"LDOAUDESP.XML"_s, u"codigo"_s, u"valor"_s, dividas,
                 linhas, pacoteRuim)) {
        linhas.memo(QString());
        linhas.memo(QString());
        linhas.memo(
            u"ERRO INDICATIVO: MODULO LDO: INFORMAÇÕES DA DIVIDA FLUTUANTE E FUNDADA NÃO ENCONTRADO! "_s);
        linhas.memo(u"O ARQUIVO SERÁ GERADO COM OS VALORES DAS DIVIDAS ZERADOS!"_s);
        linhas.memo(kCorrigirAudesp);
        problema = true;
    }
    log.progresso(0, 1);
    // Floating debt (code 2) comes before funded debt (code 1) because elements 4 and 5 are
    // written in that order. Sorting this list by code would swap the two amounts in the file.
    const struct {
        const char* codigo;
        QString rotulo;
        QString zerada;
    } debitos[] = {
        {"2", u"MetasFiscais - Montante da Divida Flutuante.: "_s,
         u"ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FLUTUANTE PARA O EXERCICIO ESTA ZERADO"_s},
        {"1", u"MetasFiscais - Montante da Divida Fundada.: "_s,
         u"ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FUNDADA PARA O EXERCICIO ESTA ZERADO"_s},
    };
    std::array<Money, 2> valoresDivida{};
    int ultima = -1;
    for (int i = 0; i < 2; ++i) {
        const auto achado = dividas.procura(QString::fromLatin1(debitos[i].codigo));
        const Money valor = achado ? achado->value_or(Money()) : Money();
        ultima = linhas.insere(debitos[i].rotulo + valor.toString(2), 1,
                               achado ? EstadoLinha::Gerado : EstadoLinha::Problemas);
        valoresDivida[i] = valor;
        // An amount left unset is skipped by preencheMetasFiscais. With a floating debt of 0.00,
        // the initial file has no such element, while the updated one carries a zero.
        if (variante == VarianteLdo::Atualizada || valor != Money()) r.valores[4 + i] = valor;
    }
    // valoresDivida is tested rather than r.valores, since the latter may be unset. A zero debt
    // adds its memo lines but does not set problema.
    for (int i = 0; i < 2; ++i)
        if (valoresDivida[i] == Money()) {
            linhas.memo(QString());
            linhas.memo(debitos[i].zerada);
            linhas.memo(kCorrigirAudesp);
        }
    if (todasZero) {
        if (variante == VarianteLdo::Inicial) {
            linhas.memo(u"MODULO LDO: METAS FISCAIS NÃO ENCONTRADA! "_s);
        } else {
            linhas.memo(QString());
            linhas.memo(u"ERRO IMPEDITIVO: METAS FISCAIS NÃO ENCONTRADA! "_s);
        }
        linhas.memo(u"O ARQUIVO SERÁ GERADO COM OS VALORES DAS METAS FISCAIS ZERADOS!"_s);
        linhas.memo(kCorrigirMetas);
        problema = true;
    }
    linhas.estado(ultima, problema ? EstadoLinha::Problemas : EstadoLinha::Gerado);
    if (pacoteRuim) linhas.estado(linhaMetas, EstadoLinha::Problemas);
    return r;
}

} // namespace voxa::planning
