// Filling the bank-reconciliation document: the descriptor, and one
// Conciliacao per bank domicile with its balances and its items in the
// four lists, summed per list, date and description.
#pragma once

#include "layouts/monthly/ConciliacoesBancarias.h"
#include "monthly/conciliacao/ConciliacaoConsultas.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace voxa::monthly::conciliacao {

struct DescritorConciliacao {
    QString anoExercicio;
    bool complemento = false;
    int entidade = 0; // the court code of the run's entity
    QString municipio;
    QDate dataCriacao;
    int mes = 0;
};

layouts::conciliacoes::DocumentoConciliacoesBancarias novoDocumento(int anoSchema,
                                                                    const DescritorConciliacao& d);

// The staged accounts that share one domicile, in the order first read.
struct GrupoDomicilio {
    Domicilio domicilio;
    std::vector<QString> contas;
    Money saldoBanco, saldoContabil;
};
std::vector<GrupoDomicilio> agrupaPorDomicilio(const std::vector<ContaStaged>& contas);

// An item of the file: summed per list, date and description; `conta` is
// the first local account that carries it.
struct ItemArquivo {
    Tag tag;
    QDate data;
    QString historico;
    Money valor;
    QString conta;
};
// The items of a domicile's accounts, in list, date and description order.
std::vector<ItemArquivo> somaItens(const std::vector<std::pair<QString, std::vector<ItemLido>>>& porConta);

// Adds the domicile's Conciliacao and answers its difference.
Money adicionaConciliacao(const layouts::conciliacoes::TXMLConciliacoesBancarias_t& raiz,
                          const GrupoDomicilio& g, const std::vector<ItemArquivo>& itens);

} // namespace voxa::monthly::conciliacao
