// What the licitação files write of one licitação, read into typed values
// before the document is filled: the licitação's row, its lotes with their
// items, quotes, types of work and locations, its publications and its first
// resources declaration. The sections of SecoesLicitacao.h work on these
// values alone, so no section depends on a cursor that another left behind.
// The per-lote statements are prepared once per run (LeituraLotes).
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "procurement/geracao/RegrasLicitacao.h"

#include <QDate>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao::licitacao {

// A money column of the reading: nothing when null.
inline std::optional<Money> moeda(const db::ResultSet& rows, const QString& coluna) {
    if (rows.isNull(coluna)) return std::nullopt;
    return rows.toMoney(coluna);
}
inline std::optional<Money> moeda(const db::ResultSet& rows, int coluna) {
    if (rows.isNull(coluna)) return std::nullopt;
    return rows.toMoney(coluna);
}

struct Publicacao {
    QString codigo; // CODPUBL, as the messages name it
    QDate data;
    QString veiculo; // TIPOPUBL as stored
    QString descricao, oficial;
};

struct Convenio {
    QString numero, ano;
    std::optional<Money> repasse, contrapartida;
};

struct Financiamento {
    QString agente, numero, ano;
    std::optional<Money> repasse;
};

// The licitação's first resources declaration.
struct Recursos {
    QString tesouro, admIndireta, estadual, federal, operacaoCredito, outrasFontes, fundoEspecial;
    std::optional<Money> valor;
    QDate data;
    QString outrasDescricao;
    std::vector<Convenio> estaduais, federais;
    std::vector<Financiamento> financiamentos;
    // True when any source flag counts.
    bool existe() const;
};

// One item of a composed lote with its quotes (rows without a supplier are
// left out).
struct ItemLote {
    QString item, produto;
    std::optional<Money> quantidade;
    QString unidade, elemento;
    std::vector<CotacaoItem> cotacoes;
};

struct TipoObraLinha {
    QString topico, codigo;
};
struct LocalObra {
    QString descricao, latitude, longitude;
};

// One lote of a licitação: of the status rows of its last bidding session,
// judged as a whole (GLOBAL: one lote per number of its items; LOTE: per
// lote) or per item (ITEM).
struct Lote {
    QString tipo; // "GLOBAL", "LOTE" or "ITEM"
    int itemp = 0;
    int itemStatus = 0; // the status row's item (judged per item)
    QString numero, descricao;
    std::optional<Money> quantidade;
    QString unidade;
    int temCotacao = 0;
    QString tipoExecucao, elemento; // as stored (the execution text is mapped by the rules)
    std::vector<ItemLote> itens;
    // Works only.
    std::vector<TipoObraLinha> tiposObra;
    std::vector<LocalObra> locais;
};

// One lote line of a bidder (its final result, else its proposal).
struct LinhaLicitante {
    int numeroLote = 0;
    int resultado = 0; // as the query judged it (0: no rule)
    QString motivo;
    std::optional<Money> valor;
    std::optional<QString> compativel, fonte; // CADPRO_STATUS.COMPATIVEL_MERCADO and FONTE_MERCADO
};

// A bidder of the last bidding session with its partners and lote lines.
struct Licitante {
    Fornecedor fornecedor;
    QString nome, administrador, microEmpresa;
    std::vector<Fornecedor> socios;
    std::vector<LinhaLicitante> linhas;
};

// The row of a licitação as every licitação file reads it.
struct Licitacao {
    int nlicitacao = 0, numlic = 0;
    QString proclic;
    QString tipoObjeto, objeto, codtce, processo, processoAno;
    QString descricao, justificativa;
    std::optional<Money> valor;
    QString subcontratacao, amostra, amostraItem;
    std::array<QString, 8> ti;
    QString visita, visitaEmpresas, visitaItem, visitaPrazo, visitaCurriculo, visitaCrea;
    int quantidadeLotes = 0;       // counted from the items by LeituraPartes
    bool julgamentoGlobal = false; // DISCR7 names a judgement of the whole (GLOBAL)
    Recursos recursos;
    QString lrf, estimativaTrienal, adequacaoPlano, metasResultado, medidasCompensacao, previsaoPpaLdo;
    QString parecer, audiencia;
    QDate audienciaData, ratificacao;
    QString licit, artigoInciso, declaraDoc, autorizacao;
    // The price-registration file's own columns.
    QString ataRegistro, nomeDetentor, numeroModalidade, validadeTexto, possuiParticipantes;
    QDate homologacao, autorizacaoCarona;

    std::vector<Publicacao> publicacoes;
    std::vector<Lote> lotes;
    std::vector<Licitante> licitantes; // price-registration file only
};

// Reads the parts of licitações (lotes, items, quotes, works data,
// publications, resources) and their count of lotes with statements
// prepared once. Each table of a licitação is read once, each supplier,
// card and quotation a quote or item names once per run; its lotes are made
// in code from those rows.
class LeituraPartes {
public:
    explicit LeituraPartes(db::Transaction& tx);
    ~LeituraPartes();
    void completa(Licitacao& l);

private:
    friend class LeituraLicitantes;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The licitação columns of a selection row (VOXA_SQL_COLUNAS_LICITACAO).
Licitacao licitacaoDaLinha(const db::ResultSet& rows);

// Reads the bidders of licitações with their partners and lote lines, with
// statements prepared once. The rows the lines are made of (bidders of every
// session, proposals, final results) are read once per licitação and
// combined here, not per bidder, with the status rows and items `partes`
// read for the same licitação (completa after partes.completa(l)).
// `identificacoes`, when given, receives how each bidder of the last
// session was invited (CODIF → PROLICS.IDENTIFIC).
class LeituraLicitantes {
public:
    explicit LeituraLicitantes(db::Transaction& tx);
    ~LeituraLicitantes();
    void completa(Licitacao& l, const LeituraPartes& partes,
                  std::map<QString, QString>* identificacoes = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The price-registration file's caronas of the entity, complete.
std::vector<Licitacao> leRegistrosPreco(db::Transaction& tx, int entidade);

// The direct-contracting file's licitações of the entity, complete.
std::vector<Licitacao> leDispensas(db::Transaction& tx, int entidade);

} // namespace voxa::procurement::geracao::licitacao
