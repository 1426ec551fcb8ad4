// The data both licitação benchmarks work on (N items, five quotes and 20
// bidders with a final result per item, the licitação row given by each) and
// the pieces of their hand-written writers.
#pragma once

#include "GeracaoContraAMao.h"
#include "LeituraBruta.h"
#include "SaidaManual.h"
#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "core/db/LinhasBuscadas.h"
#include "layouts/procurement/Formatos.h"

#include <QDate>
#include <QDir>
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
#include <unordered_map>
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
    std::string produto;
};
struct Cotacao {
    int item, codif;
    Money valor;
};

inline Money dinheiro(const LinhaBruta& r, int i) {
    return Money::fromScaled(r.inteiro(i), -r.escala(i));
}

inline std::string texto(const LinhaBruta& r, int i) {
    return std::string(r.texto(i));
}

// A DATE, or a TIMESTAMP's day, in the file's form.
inline std::string dataIso(const LinhaBruta& r, int i) {
    return latin1(QDate::fromJulianDay(r.dia(i)).toString(Qt::ISODate));
}

// The licitação's rows as the hand-written reference reads them (fbclient
// alone, one query per table, joined in memory), and its two marker updates
// of the day, in the transaction the caller opened on `bruta`.
// The rows the reference read on its last run.
inline long long linhasDaReferencia = 0;

struct Linhas {
    std::map<int, Item> itens;
    std::map<int, std::string> documentos, nomes;
    std::map<int, std::string> datas;
    std::map<std::pair<int, int>, std::pair<int, Money>> valores; // (orçamento, item) -> supplier, value
    std::map<int, std::vector<std::pair<int, int>>> detalhes;     // item -> (orçamento, item of the quote)
    std::vector<int> licitantes;
    std::map<int, std::vector<std::tuple<int, Money, int>>> finais; // bidder -> (lote, value, subem)
};
inline Linhas leLinhasERegistra(LeituraBruta& bruta, const QDate& dia) {
    Linhas linhas;
    const QByteArray numlic = QByteArray::number(kNumlic);
    long long lidas = 0;
    {
        std::unordered_map<std::string, int> porProduto;
        lidas += bruta.leLinhas("SELECT ITEM, CADPRO, QUAN1 FROM CADPROLIC WHERE NUMLIC = " + numlic,
                                [&](const LinhaBruta& r) {
                                    const int item = static_cast<int>(r.inteiro(0));
                                    linhas.itens[item] = {item, dinheiro(r, 2), {}};
                                    porProduto.emplace(texto(r, 1), item);
                                });
        lidas += bruta.leLinhas("SELECT CADPRO, DISC1, UNID1 FROM CADEST", [&](const LinhaBruta& r) {
            if (const auto it = porProduto.find(texto(r, 0)); it != porProduto.end())
                linhas.itens[it->second].produto = texto(r, 1) + ' ' + texto(r, 2);
        });
    }
    lidas +=
        bruta.leLinhas("SELECT ITEMP FROM CADPRO_STATUS WHERE NUMLIC = " + numlic, [](const LinhaBruta&) {});
    lidas += bruta.leLinhas("SELECT CODIF, AUDESP_NUMERO, NOMEFOR FROM DESFOR", [&](const LinhaBruta& r) {
        linhas.documentos[static_cast<int>(r.inteiro(0))] = texto(r, 1);
        linhas.nomes[static_cast<int>(r.inteiro(0))] = texto(r, 2);
    });
    lidas += bruta.leLinhas("SELECT ID_CADORC, DTORC FROM CADORC", [&](const LinhaBruta& r) {
        linhas.datas[static_cast<int>(r.inteiro(0))] = dataIso(r, 1);
    });
    lidas += bruta.leLinhas("SELECT ID_CADORC, ITEM, CODIF, VLRUNI FROM VCADORC", [&](const LinhaBruta& r) {
        linhas.valores[{static_cast<int>(r.inteiro(0)), static_cast<int>(r.inteiro(1))}] = {
            static_cast<int>(r.inteiro(2)), dinheiro(r, 3)};
    });
    lidas += bruta.leLinhas(
        "SELECT ITEM_CADPROLIC, ID_CADORC, ITEMORC FROM CADPROLIC_DETALHE WHERE NUMLIC = " + numlic,
        [&](const LinhaBruta& r) {
            linhas.detalhes[static_cast<int>(r.inteiro(0))].push_back(
                {static_cast<int>(r.inteiro(1)), static_cast<int>(r.inteiro(2))});
        });
    lidas += bruta.leLinhas(
        "SELECT CODIF FROM PROLICS WHERE NUMLIC = " + numlic + " ORDER BY CODIF",
        [&](const LinhaBruta& r) { linhas.licitantes.push_back(static_cast<int>(r.inteiro(0))); });
    lidas += bruta.leLinhas(
        "SELECT CODIF, ITEMP, VAUNF, SUBEM FROM CADPRO_FINAL WHERE NUMLIC = " + numlic +
            " ORDER BY CODIF, ITEMP",
        [&](const LinhaBruta& r) {
            linhas.finais[static_cast<int>(r.inteiro(0))].push_back(
                {static_cast<int>(r.inteiro(1)), dinheiro(r, 2), static_cast<int>(r.inteiro(3))});
        });
    const QByteArray data = "DATE '" + dia.toString(Qt::ISODate).toLatin1() + "'";
    bruta.executa("UPDATE CADLICITACAO SET ENVIOU_TCE = 'S', DTENVIO_TCE = " + data +
                  ", CADLIC = 'S' WHERE NLICITACAO = " + numlic);
    bruta.executa("UPDATE CADLIC SET ENVIOTCE = 'S', DTENVIO_TCE = " + data + " WHERE NUMLIC = " + numlic);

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
        const std::string& produto = it.produto;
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
            s.linha(e(12, "ns1:DtOrcamento", datas[c.item]));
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

// The hand-written writer of a licitação file: the file at `caminho`, the
// day's markers set, in one transaction on the reference's attachment.
using EscritaAMao = std::function<void(LeituraBruta&, const QString& caminho, const QDate& dia)>;

// The send markers of the licitação (CADLICITACAO's and CADLIC's), as one
// text, so that the two sides' can be compared.
inline QString marcadores(db::Connection& con) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, u"SELECT A.ENVIOU_TCE, A.DTENVIO_TCE, A.CADLIC, L.ENVIOTCE, L.DTENVIO_TCE"
                         u" FROM CADLICITACAO A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC"
                         u" WHERE A.NLICITACAO = ?"_s);
    st.bind(0, kNumlic);
    QStringList r;
    for (auto q = st.query(); q.next();)
        for (int c = 0; c < 5; ++c)
            r << (q.isNull(c) ? u"null"_s : q.toString(c).trimmed());
    return r.join(u' ');
}

// The records the engine has read so far, per table (the database's
// counts, every attachment together).
inline std::map<QString, long long> registrosPorTabela(db::Connection& con) {
    std::map<QString, long long> r;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, u"SELECT T.MON$TABLE_NAME, R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS"
                         u" FROM MON$TABLE_STATS T INNER JOIN MON$RECORD_STATS R ON R.MON$STAT_ID ="
                         u" T.MON$RECORD_STAT_ID WHERE T.MON$STAT_GROUP = 0"_s);
    for (auto q = st.query(); q.next();)
        r[q.toString(0).trimmed()] += q.toInt64(1);
    return r;
}

// The records each table was read for while `trabalho` ran: the data
// tables' and, apart, the engine's own metadata tables' (read while
// statements are prepared).
struct LidosPorTabela {
    std::map<QString, long long> tabelas;
    long long dados = 0, metadados = 0;
};
template <class F> LidosPorTabela lidosPorTabelaEm(db::Connection& con, F&& trabalho) {
    const std::map<QString, long long> antes = registrosPorTabela(con);
    trabalho();
    LidosPorTabela r;
    for (const auto& [tabela, lidos] : registrosPorTabela(con)) {
        const auto it = antes.find(tabela);
        const long long n = lidos - (it == antes.end() ? 0 : it->second);
        if (n == 0 || tabela.startsWith(u"MON$"_s)) continue;
        r.tabelas[tabela] = n;
        (tabela.startsWith(u"RDB$"_s) ? r.metadados : r.dados) += n;
    }
    return r;
}

// Why the program reads a table more than the reference does.
inline const char* porQueLeMais(const QString& tabela) {
    if (tabela == u"CADLIC_SESSAO"_s)
        return "the last bidding session, which the statements take from CADLIC_SESSAO (the reference knows"
               " its licitação has one)";
    if (tabela == u"DESDIS"_s)
        return "the items' card, whose category, group and modality make their economic classification (the"
               " reference writes the classification as a constant)";
    return "no reason known: a statement reads rows twice";
}

// The file's own reading of the entity's licitações (its statements alone,
// without the run around them), in the transaction given.
using LeituraDoArquivo = std::function<void(db::Transaction&)>;

// One run of each side on its own before the timed pairs: the rows the
// program fetched through its data-access layer beside the rows the
// reference fetched, the records the engine read for the file's statements
// alone (per table, each table the program reads more named with the
// reason) and for the rest of the frame's run beside the reference's, and
// the markers each side left. Answers whether both did the same work (the same
// markers, set).
inline bool mesmoTrabalho(BancoGeracao& banco, int linha, const LeituraDoArquivo& leitura,
                          const std::function<void(const QString&)>& aMao) {
    namespace geracao = procurement::geracao;
    const auto soALeitura = [&] {
        db::Transaction tx(banco.con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        leitura(tx);
    };
    const QString referencia = QDir(banco.ctx.pasta).filePath(u"referencia.xml"_s);
    // Once unmeasured: the first statements of an attachment also read the
    // database's metadata.
    soALeitura();
    marcaParaEnvio(banco.con);
    aMao(referencia);
    marcaParaEnvio(banco.con);
    const LidosPorTabela naLeitura = lidosPorTabelaEm(banco.con, soALeitura);
    const long long lidosNaLeitura = naLeitura.dados + naLeitura.metadados;
    geracao::LogLicitacaoMemoria log;
    geracao::ServicosGeracao servicos{banco.con, log};
    const long long antes = db::linhasBuscadas();
    geracao::ResultadoExecucao r;
    const long long lidosNoFrame = registrosLidosEm(
        banco.con, [&] { r = geracao::executaGeradores(banco.ctx, servicos, std::vector<int>{linha}); });
    const long long linhasDoPrograma = db::linhasBuscadas() - antes;
    if (r.mensagemFinal != QLatin1String(geracao::kSucesso))
        throw std::runtime_error("the run did not succeed: " + log.memo.join(u'\n').toStdString());
    const QString doPrograma = marcadores(banco.con);
    marcaParaEnvio(banco.con);
    const LidosPorTabela aMaoPorTabela = lidosPorTabelaEm(banco.con, [&] { aMao(referencia); });
    const QString daReferencia = marcadores(banco.con);
    std::printf("program rows      %lld fetched through the data-access layer\n", linhasDoPrograma);
    std::printf("reference rows    %lld fetched by the hand-written reader\n", linhasDaReferencia);
    std::printf(
        "records read      %lld of the data tables by the file's statements (and %lld of the"
        " engine's metadata tables, preparing them), %lld by the rest of the frame's run (its run lock,"
        " pending-file row and send registration, which the reference does not keep); %lld of the data"
        " tables by hand (and %lld of the metadata tables)\n",
        naLeitura.dados, naLeitura.metadados, lidosNoFrame - lidosNaLeitura, aMaoPorTabela.dados,
        aMaoPorTabela.metadados);
    for (const auto& [tabela, lidos] : naLeitura.tabelas) {
        if (tabela.startsWith(u"RDB$"_s)) continue;
        const auto it = aMaoPorTabela.tabelas.find(tabela);
        const long long pelaMao = it == aMaoPorTabela.tabelas.end() ? 0 : it->second;
        if (lidos > pelaMao)
            std::printf("  %-15s %lld more by the file's statements: %s\n", qPrintable(tabela),
                        lidos - pelaMao, porQueLeMais(tabela));
    }
    std::printf("file's reads      %s the reference's in the data tables (target: no more, or the reason"
                " given above)\n",
                naLeitura.dados <= aMaoPorTabela.dados ? "no more than" : "MORE than");
    const QString esperado = u"S %1 S S %1"_s.arg(banco.ctx.dia.toString(Qt::ISODate));
    std::printf("markers           %s by the frame, %s by hand\n", qPrintable(doPrograma),
                qPrintable(daReferencia));
    return doPrograma == esperado && daReferencia == esperado;
}

// The run of both licitação benchmarks: N items (the first argument, 2,000
// by default), the frame's file `nome` of generator `linha` against `aMao`,
// within 2.5x. Exits 1 when the two sides did not do the same work (files
// that differ, a run that fails, a record count or markers that differ).
inline int compara(int argc, char** argv, const std::function<void(db::Transaction&)>& insereLicitacao,
                   const QString& nome, int linha, const LeituraDoArquivo& leitura, const EscritaAMao& aMao,
                   const char* rotulo) {
    const int itens = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    try {
        imprimeCarga("at start");
        BancoGeracao banco([&](db::Connection& con) { preencheBanco(con, itens, insereLicitacao); });
        std::printf("database          %d items, %d quotes, %d bidders, made in %.1f s\n", itens,
                    itens * kCotacoes, kLicitantes, banco.segundosCriacao());
        LeituraBruta bruta(banco.con.params().database);
        const auto referencia = [&](const QString& caminho, const QDate& dia) {
            bruta.inicia();
            aMao(bruta, caminho, dia);
            bruta.confirma();
        };
        if (!mesmoTrabalho(banco, linha, leitura,
                           [&](const QString& caminho) { referencia(caminho, banco.ctx.dia); })) {
            std::fprintf(stderr, "failed: the two sides did not leave the same markers\n");
            return 1;
        }
        const auto pares = banco.compara(
            {nome, linha, marcaParaEnvio,
             [&](db::Connection&, const QString& caminho, const QDate& dia) { referencia(caminho, dia); },
             1});
        const bool atingido = printRatio(rotulo, pares, 2.5, "frame", "by hand");
        const double pico = double(banco.picoKiB()) * 1024.0, arquivoBytes = double(banco.tamanhoArquivo());
        const double daExecucao = double(banco.picoDaExecucaoKiB()) * 1024.0;
        std::printf(
            "peak RSS          %.0f MiB during the frame's runs, %.2fx the file (target <= 1.5x: %s)\n",
            pico / 1048576.0, arquivoBytes > 0 ? pico / arquivoBytes : 0.0,
            arquivoBytes > 0 && pico <= 1.5 * arquivoBytes ? "met" : "MISSED");
        // At a few thousand items the process's fixed size (libraries, the
        // embedded engine's page cache) outweighs the file; what the run adds
        // to it is what grows with the file.
        std::printf("run's own peak    %.0f MiB above the process's size at the run's start, %.2fx the file\n",
                    daExecucao / 1048576.0, arquivoBytes > 0 ? daExecucao / arquivoBytes : 0.0);
        imprimeCarga("at end");
        std::printf("target 2.5x       %s\n", atingido ? "met" : "MISSED");
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "failed: %s\n", ex.what());
        return 1;
    }
    return 0;
}

} // namespace voxa::bench::licitacao
