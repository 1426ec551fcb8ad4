// The data both licitação benchmarks work on (N items, five quotes and 20
// bidders with a final result per item, the licitação row given by each) and
// the pieces of their hand-written writers.
#pragma once

#include "GeracaoContraAMao.h"
#include "SaidaManual.h"
#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "layouts/procurement/Formatos.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace voxa::bench::licitacao {

using namespace Qt::Literals::StringLiterals;

constexpr int kNumlic = 500;
constexpr int kCotacoes = 5;
constexpr int kLicitantes = 20;

// Quote suppliers 1..5 (CNPJ), bidders 11..30 (CPF); one carona with N items,
// each with its status row, five quotes and a final result of every bidder
// (the bidder of the item's turn wins it, the others are second or further).
inline void preencheBanco(db::Connection& con, int itens,
                          const std::function<void(db::Transaction&)>& insereLicitacao) {
    db::Transaction tx(con);
    tx.execute(
        u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 123, 'S')"_s);
    tx.execute(
        u"INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE) VALUES (10, 1, 'N', '3', '3', '90')"_s);
    db::Statement fornecedor(
        tx, u"INSERT INTO DESFOR (CODIF, CODTIP, NOME, NOMEFOR, AUDESP_NUMERO) VALUES (?, ?, ?, ?, ?)"_s);
    for (int f = 1; f <= kCotacoes; ++f) {
        fornecedor.bindAll({f, u"01"_s, u"FORNECEDOR %1 LTDA"_s.arg(f), u"FORNECEDOR %1"_s.arg(f),
                            u"%1"_s.arg(11222333000100LL + f)});
        fornecedor.execute();
    }
    for (int f = 11; f < 11 + kLicitantes; ++f) {
        fornecedor.bindAll(
            {f, u"02"_s, u"LICITANTE %1"_s.arg(f), u"LICITANTE %1"_s.arg(f), u"%1"_s.arg(10000000000LL + f)});
        fornecedor.execute();
    }
    tx.execute(
        u"INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, EMPRESA, ENVIOU_TCE) VALUES (?, ?, '0500/17', 1, 'X')"_s,
        {kNumlic, kNumlic});
    insereLicitacao(tx);
    tx.execute(u"INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (?, 1)"_s, {kNumlic});
    db::Statement produto(tx,
                          u"INSERT INTO CADEST (CADPRO, TIPOPRO, DISC1, UNID1) VALUES (?, 'P', ?, 'UN')"_s);
    db::Statement item(tx,
                       u"INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, TIPOEXECUCAO, FICHA, ELEMENTO)"
                       u" VALUES (?, ?, ?, ?, 'Tarefa', 10, '39')"_s);
    db::Statement status(tx,
                         u"INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (?, 1, ?, ?)"_s);
    db::Statement orcamento(tx, u"INSERT INTO CADORC (ID_CADORC, DTORC) VALUES (?, ?)"_s);
    db::Statement valor(tx, u"INSERT INTO VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (?, ?, ?, ?)"_s);
    db::Statement detalhe(
        tx,
        u"INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC) VALUES (?, ?, ?, ?)"_s);
    db::Statement licitante(
        tx,
        u"INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, TIPO_EMPRESA) VALUES (?, 1, ?, 'A', 'ME')"_s);
    db::Statement resultado(
        tx, u"INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, VAUNF, STATUS, SUBEM)"
            u" VALUES (?, 1, ?, ?, ?, 'C', ?)"_s);
    for (int f = 1; f <= kCotacoes; ++f) {
        orcamento.bindAll({f, QDate(2017, 2, f)});
        orcamento.execute();
    }
    for (int i = 1; i <= itens; ++i) {
        const QString cadpro = u"P%1"_s.arg(i, 6, 10, QLatin1Char('0'));
        produto.bindAll({cadpro, u"PRODUTO %1"_s.arg(i)});
        produto.execute();
        item.bindAll({kNumlic, i, cadpro, Money::fromUnits(1 + i % 50)});
        item.execute();
        status.bindAll({kNumlic, i, i});
        status.execute();
        for (int f = 1; f <= kCotacoes; ++f) {
            valor.bindAll({f, i, f, Money::fromScaled(1000 + (i * 7 + f * 13) % 9000, 2)});
            valor.execute();
            detalhe.bindAll({kNumlic, i, f, i});
            detalhe.execute();
        }
        for (int b = 0; b < kLicitantes; ++b) {
            resultado.bindAll({kNumlic, 11 + b, i, Money::fromScaled(900 + (i * 11 + b * 17) % 9000, 2),
                               b == i % kLicitantes ? 1 : 2});
            resultado.execute();
        }
    }
    for (int b = 0; b < kLicitantes; ++b) {
        licitante.bindAll({kNumlic, 11 + b});
        licitante.execute();
    }
    tx.commit();
}

inline void marcaParaEnvio(db::Connection& con) {
    db::Transaction tx(con);
    tx.execute(u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'X', DTENVIO_TCE = NULL, CADLIC = NULL"_s);
    tx.execute(u"UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL"_s);
    tx.commit();
}

// --- the reference -------------------------------------------------------------------

inline std::string latin1(const QString& s) {
    return s.toLatin1().toStdString();
}

inline std::string e(int recuo, const char* tag, const std::string& valor) {
    return std::string(static_cast<std::size_t>(recuo), ' ') + "<" + tag + ">" + valor + "</" + tag + ">";
}

// Quantities and unit values take the amounts' form "0.00".
inline std::string doisDecimais(Money m) {
    return latin1(layouts::procurement::textoMoeda(m));
}

struct Item {
    int item = 0;
    Money quantidade;
    QString produto;
};
struct Cotacao {
    int item, codif;
    Money valor;
};

// The licitação's rows as the hand-written reference reads them (one query
// per table, joined in memory), and its two marker updates of the day.
// The rows the reference read on its last run.
inline long long linhasDaReferencia = 0;

struct Linhas {
    std::map<int, Item> itens;
    std::map<int, std::string> documentos, nomes;
    std::map<int, QDate> datas;
    std::map<std::pair<int, int>, std::pair<int, Money>> valores; // (orçamento, item) -> supplier, value
    std::map<int, std::vector<std::pair<int, int>>> detalhes;     // item -> (orçamento, item of the quote)
    std::vector<int> licitantes;
    std::map<int, std::vector<std::tuple<int, Money, int>>> finais; // bidder -> (lote, value, subem)
};
inline Linhas leLinhasERegistra(db::Transaction& tx, const QDate& dia) {
    Linhas linhas;
    long long lidas = 0;
    {
        db::Statement st(tx, u"SELECT ITEM, CADPRO, QUAN1 FROM CADPROLIC WHERE NUMLIC = ?"_s);
        st.bind(0, kNumlic);
        QHash<QString, int> porProduto;
        for (auto r = st.query(); r.next(); ++lidas) {
            linhas.itens[r.toInt(0)] = {r.toInt(0), r.toMoney(2), {}};
            porProduto.insert(r.toString(1), r.toInt(0));
        }
        db::Statement p(tx, u"SELECT CADPRO, DISC1, UNID1 FROM CADEST"_s);
        for (auto r = p.query(); r.next(); ++lidas)
            if (const auto it = porProduto.constFind(r.toString(0)); it != porProduto.constEnd())
                linhas.itens[*it].produto = r.toString(1) + u' ' + r.toString(2);
    }
    {
        db::Statement st(tx, u"SELECT ITEMP FROM CADPRO_STATUS WHERE NUMLIC = ?"_s);
        st.bind(0, kNumlic);
        for (auto r = st.query(); r.next(); ++lidas) {
        }
    }
    {
        db::Statement st(tx, u"SELECT CODIF, AUDESP_NUMERO, NOMEFOR FROM DESFOR"_s);
        for (auto r = st.query(); r.next(); ++lidas) {
            linhas.documentos[r.toInt(0)] = latin1(r.toString(1));
            linhas.nomes[r.toInt(0)] = latin1(r.toString(2));
        }
    }
    {
        db::Statement st(tx, u"SELECT ID_CADORC, DTORC FROM CADORC"_s);
        for (auto r = st.query(); r.next(); ++lidas)
            linhas.datas[r.toInt(0)] = r.toDate(1);
    }
    {
        db::Statement st(tx, u"SELECT ID_CADORC, ITEM, CODIF, VLRUNI FROM VCADORC"_s);
        for (auto r = st.query(); r.next(); ++lidas)
            linhas.valores[{r.toInt(0), r.toInt(1)}] = {r.toInt(2), r.toMoney(3)};
    }
    {
        db::Statement st(
            tx, u"SELECT ITEM_CADPROLIC, ID_CADORC, ITEMORC FROM CADPROLIC_DETALHE WHERE NUMLIC = ?"_s);
        st.bind(0, kNumlic);
        for (auto r = st.query(); r.next(); ++lidas)
            linhas.detalhes[r.toInt(0)].push_back({r.toInt(1), r.toInt(2)});
    }
    {
        db::Statement st(tx, u"SELECT CODIF FROM PROLICS WHERE NUMLIC = ? ORDER BY CODIF"_s);
        st.bind(0, kNumlic);
        for (auto r = st.query(); r.next(); ++lidas)
            linhas.licitantes.push_back(r.toInt(0));
    }
    {
        db::Statement st(
            tx,
            u"SELECT CODIF, ITEMP, VAUNF, SUBEM FROM CADPRO_FINAL WHERE NUMLIC = ? ORDER BY CODIF, ITEMP"_s);
        st.bind(0, kNumlic);
        for (auto r = st.query(); r.next(); ++lidas)
            linhas.finais[r.toInt(0)].push_back({r.toInt(1), r.toMoney(2), r.toInt(3)});
    }
    tx.execute(
        u"UPDATE CADLICITACAO SET ENVIOU_TCE = 'S', DTENVIO_TCE = ?, CADLIC = 'S' WHERE NLICITACAO = ?"_s,
        {dia, kNumlic});
    tx.execute(u"UPDATE CADLIC SET ENVIOTCE = 'S', DTENVIO_TCE = ? WHERE NUMLIC = ?"_s, {dia, kNumlic});

    linhasDaReferencia = lidas;
    return linhas;
}

// The lotes of a purchase, one per item with its quotes, as both files
// write them under ComprasServicos.
inline void escreveLotesCompra(Saida& s, Linhas& linhas) {
    auto& [itens, documentos, nomes, datas, valores, detalhes, licitantes, finais] = linhas;
    const auto classificacao = [&](int r) {
        const std::string x(static_cast<std::size_t>(r), ' ');
        s.linha(x + "<ns1:ClassificacaoEconomica>");
        s.linha(x + "  <ns1:TipoClassificacaoEconomica>2</ns1:TipoClassificacaoEconomica>");
        s.linha(x + "  <ns1:CodigoClassificacaoEconomica>33903900</ns1:CodigoClassificacaoEconomica>");
        s.linha(x + "</ns1:ClassificacaoEconomica>");
    };
    for (const auto& [numero, it] : itens) {
        const std::string produto = latin1(it.produto);
        const std::string quantidade = doisDecimais(it.quantidade);
        s.linha("      <ns3:Lote>");
        s.linha(e(8, "ns1:NumeroLote", std::to_string(numero)));
        s.linha(e(8, "ns1:DescricaoLote", produto));
        s.linha(e(8, "ns1:Quantidade", quantidade));
        s.linha("        <ns1:UnidadeMedida>UN</ns1:UnidadeMedida>");
        s.linha("        <ns1:TipoExecucao>4</ns1:TipoExecucao>");
        classificacao(8);
        s.linha("        <ns1:OrcamentoLoteNao>N</ns1:OrcamentoLoteNao>");
        s.linha("        <ns1:LoteCompostoItensSim>");
        s.linha(e(10, "ns1:Produto", produto));
        s.linha(e(10, "ns1:Quantidade", quantidade));
        s.linha("          <ns1:UnidadeMedida>UN</ns1:UnidadeMedida>");
        classificacao(10);
        std::vector<Cotacao> cotacoes;
        for (const auto& [orcamento, itemOrcamento] : detalhes[numero])
            if (const auto v = valores.find({orcamento, itemOrcamento});
                v != valores.end() && v->second.second.raw() > 0)
                cotacoes.push_back({orcamento, v->second.first, v->second.second});
        std::sort(cotacoes.begin(), cotacoes.end(),
                  [](const Cotacao& a, const Cotacao& b) { return a.codif < b.codif; });
        for (const Cotacao& c : cotacoes) {
            s.linha("          <ns1:OrcamentoItemSim>");
            s.linha(e(12, "ns1:CNPJ", documentos[c.codif]));
            s.linha(e(12, "ns1:ValorUnitario", doisDecimais(c.valor)));
            s.linha(e(12, "ns1:Quantidade", quantidade));
            s.linha("            <ns1:UnidadeMedida>UN</ns1:UnidadeMedida>");
            s.linha(e(12, "ns1:DtOrcamento", latin1(datas[c.item].toString(Qt::ISODate))));
            s.linha("          </ns1:OrcamentoItemSim>");
        }
        s.linha("        </ns1:LoteCompostoItensSim>");
        s.linha("      </ns3:Lote>");
    }
}

// The bidders with their result in every lote, as both files write them,
// `recuo` columns in.
inline void escreveLicitantes(Saida& s, Linhas& linhas, int recuo) {
    const std::string x(static_cast<std::size_t>(recuo), ' ');
    const std::string abre = x + "<ns3:LicitanteCPF>", fecha = x + "</ns3:LicitanteCPF>";
    const std::string declaracao = x + "  <ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>S</"
                                       "ns1:LicitanteDeclaracaoMicroEmpresa-PequenoPorte>";
    const std::string abreLote = x + "  <ns1:LicitanteLoteItens>",
                      fechaLote = x + "  </ns1:LicitanteLoteItens>";
    const std::string compativel = x + "    <ns1:CompativelMercadoValor>S</ns1:CompativelMercadoValor>";
    const std::string fonte = latin1(u"Fonte pesquisa de preços de mercado / cotação de preços."_s);
    for (int codif : linhas.licitantes) {
        s.linha(abre);
        s.linha(e(recuo + 2, "ns1:CPF", linhas.documentos[codif]));
        s.linha(e(recuo + 2, "ns1:Nome", linhas.nomes[codif]));
        s.linha(declaracao);
        for (const auto& [lote, valor, subem] : linhas.finais[codif]) {
            s.linha(abreLote);
            s.linha(e(recuo + 4, "ns1:LicitanteNumLote", std::to_string(lote)));
            s.linha(e(recuo + 4, "ns1:ResultadoHabilitacao", subem == 1 ? "2" : "6"));
            s.linha(e(recuo + 4, "ns1:ValorProposta", latin1(layouts::procurement::textoMoeda(valor))));
            s.linha(compativel);
            s.linha(e(recuo + 4, "ns1:CompativelMercadoFonte", fonte));
            s.linha(fechaLote);
        }
        s.linha(fecha);
    }
}

// The run of both licitação benchmarks: N items (the first argument, 2,000
// by default), the frame's file of generator `linha` against `aMao`, within
// 3x.
inline int compara(int argc, char** argv, const std::function<void(db::Transaction&)>& insereLicitacao,
                   const ArquivoComparado& arquivo, const char* rotulo) {
    const int itens = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    try {
        imprimeCarga("at start");
        BancoGeracao banco([&](db::Connection& con) { preencheBanco(con, itens, insereLicitacao); });
        std::printf("database          %d items, %d quotes, %d bidders, made in %.1f s\n", itens,
                    itens * kCotacoes, kLicitantes, banco.segundosCriacao());
        const auto pares = banco.compara(arquivo);
        std::printf("reference rows    %lld read by the hand-written reader\n", linhasDaReferencia);
        const bool atingido = printRatio(rotulo, pares, 3.0, "frame", "by hand");
        const double pico = double(banco.picoKiB()) * 1024.0, arquivoBytes = double(banco.tamanhoArquivo());
        std::printf("peak RSS          %.0f MiB during the frame's runs, %.2fx the file (target <= 1.5x: %s)\n",
                    pico / 1048576.0, arquivoBytes > 0 ? pico / arquivoBytes : 0.0,
                    arquivoBytes > 0 && pico <= 1.5 * arquivoBytes ? "met" : "MISSED");
        imprimeCarga("at end");
        std::printf("target 3x         %s\n", atingido ? "met" : "MISSED");
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "failed: %s\n", ex.what());
        return 1;
    }
    return 0;
}

} // namespace voxa::bench::licitacao
