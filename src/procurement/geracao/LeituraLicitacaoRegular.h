// What the regular licitação file reads of one licitação beyond what every
// licitação file reads (LeituraLicitacao.h): the edital and its guarantee,
// the modality's nature, the dates, tributes, judgement and publication
// columns, the members of its commissions, the performance certificates
// and appeals of its last session, its economic indices and how each bidder
// of a convite was invited (read with the bidders, LeituraLicitantes).
#pragma once

#include "procurement/geracao/LeituraLicitacao.h"

#include <map>

namespace voxa::procurement::geracao::licitacao {

// One member of one commission linked to the licitação, with its
// commission's act data.
struct MembroComissao {
    QString comissao; // CODCOMISS, as the messages name it
    QString portaria;
    QDate designacao;
    QString publicaAto;
    QDate publicacaoAto;
    QString tipo, cpf, nome, cargo, cargoTipo, cargoEntidade;
};

struct Atestado {
    QString itemp; // as the messages name it
    QString descricao, item;
    std::optional<Money> percentual, quantidade;
};

struct IndiceEconomico {
    QString item, tipo, descricaoOutro;
    std::optional<Money> valor;
};

struct RecursoLicitacao {
    Fornecedor fornecedor; // the appellant; codtip empty without a supplier row
    QDate data;
    QString prazo, resultado;
};

struct LicitacaoRegular : Licitacao {
    QString editalNumero;
    QDate editalData;
    QString ano, comp, registroPreco, criterio, microEmpresa, natureza, lei13121;
    QString garantia, garantiaItem;
    std::optional<Money> garantiaPercentual, garantiaValor;
    QDate entregaProposta, realizacao, encerramento;
    QString tributosFederais, tributosEstaduais, tributosMunicipais;
    QString ataHabilitacao;
    QDate ataHabilitacaoData;
    QString quadroComparativo, sessaoPublica;
    QString houvePublicacaoHomologacao, houvePublicacaoAdjudicacao;
    QDate publicacaoHomologacao, publicacaoAdjudicacao;

    std::vector<MembroComissao> comissao;
    std::vector<Atestado> atestados;
    std::vector<IndiceEconomico> indices;
    std::vector<RecursoLicitacao> recursosInterpostos; // the appeals
    std::map<QString, QString> identificacoes;         // bidder's CODIF → PROLICS.IDENTIFIC
};

// The regular file's licitações of the entity, complete.
std::vector<LicitacaoRegular> leLicitacoesRegulares(db::Transaction& tx, int entidade);

} // namespace voxa::procurement::geracao::licitacao
