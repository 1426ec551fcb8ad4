// The searches of the cadastre lookups, without their windows: each builds
// its statement from its filters with every value bound, and answers the
// rows the lookup lists.
#pragma once

#include "core/db/Firebird.h"
#include "core/db/SqlCatalog.h"
#include "lookups/Cadastros.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace voxa::pesquisas {

struct ConsultaPesquisa {
    QString texto;
    std::vector<db::Value> parametros;
};

// Runs a search and answers its rows.
ListaCadastro executaPesquisa(db::Connection& con, const ConsultaPesquisa& c);

// ---- Supplier lookup ("Pesquisa Fornecedor") --------------------------------
enum class OpcaoFornecedor { Codigo = 0, RazaoSocial, NomeFantasia, Documento };
// An empty (trimmed) text lists every supplier by name.
ConsultaPesquisa pesquisaFornecedor(OpcaoFornecedor opcao, bool contem, const QString& texto);
// The option kept in Compras.ini [FrmPesqFornecedor] OPC; a missing file or
// key, or a value that is not 0..3, gives "&1- Código".
OpcaoFornecedor leOpcaoFornecedor(const QString& arquivoCompras);
void gravaOpcaoFornecedor(const QString& arquivoCompras, OpcaoFornecedor opcao);

// ---- Contract lookup ("Localizar Contratos") --------------------------------
// `numero` as the mask shows it ("0012/17"; "/" alone is no number).
ConsultaPesquisa pesquisaContratos(const QString& numero, const QDate& assinatura, const QDate& publicacao,
                                   const QString& objeto);

// ---- Convênio and amendment lookups (every row on show) ---------------------
ConsultaPesquisa pesquisaConvenios();
ConsultaPesquisa pesquisaAditamentosContrato();
ConsultaPesquisa pesquisaAditamentosConvenio();
// "RECEBIDO" when the convênio's TIPO, as a whole number, is above 3.
QString tipoConvenio(const QString& tipo);

// ---- Empenho lookup ("Localizar...") ----------------------------------------
struct FiltrosEmpenho {
    QStringList tiposLc101; // ticked kinds of "LC101"
    QString nEmp;           // "N Emp"
    QString pedido;         // "Pedido", already rewritten
    QString reserva;        // "Reserva"
    QString historico;      // "Histórico do Emp. Contendo"
    QString planoConta;     // "Plano Conta"
    QString processo;       // "Processo"
    QString vinGrupo, vinCodigo;
    QDate data;         // "Data Empenho"
    QString entidade;   // "Entidade"
    QString ficha;      // "Ficha"
    QString local;      // "Local"; blanks match any character
    QString funcional;  // "Funcional", as its mask shows it
    QString categoria;  // "Categoria Econ", as its mask shows it
    QString fornecedor; // "Fornecedor (Nome)"
    QString codF;       // "Cod. F"
    QString tipo;       // "Tipo"
    bool pagos = false, aPagar = false;
    bool orcamentaria = false, restos = false, extras = false;
};
// "Pedido": a short text whose first five characters hold something becomes
// that number with five digits, "/" and the exercise's two last digits
// (123 → 00123/17 in 2017); a short blank one is emptied.
QString reescrevePedido(const QString& pedido, const QString& exercicio);
// The kinds "LC101" offers among those present.
QStringList tiposLc101(const QStringList& presentes);
// The list and the totals over the same rows. A filter that must be a
// number ("N Emp", "Entidade", "Ficha", "Cod. F") and is not, or a
// "Reserva" that no empenho holds, finds nothing, as any search that
// matches no row.
struct PesquisaEmpenho {
    ConsultaPesquisa lista;
    ConsultaPesquisa totais;
};
PesquisaEmpenho pesquisaEmpenho(const FiltrosEmpenho& f);

// ---- Vínculo lookup ("Pesquisa de Vínculos") ---------------------------------
struct GrupoVinculo {
    QString grupo, nomeGrupo;
    QStringList codigos, nomes;
};
std::vector<GrupoVinculo> arvoreVinculos(db::Connection& con);

// ---- Account lookup ("Pesquisa de contas") -----------------------------------
// Unless the window's Tag is 99, a closed account asks whether to go on;
// false keeps the lookup open.
bool aceitaConta(const QDate& encerramento, int tag);
// "Situação": "Todas", "Abertas", "Encerradas".
enum class SituacaoConta { Todas = 0, Abertas, Encerradas };
struct FiltrosConta {
    QString entidade;  // "Entidade"
    QString conta;     // "N Conta"
    QString contac;    // "Conta Compl."
    QString recurso;   // "Recurso"
    QString banco;     // "N Banco"
    QStringList tipos; // ticked account kinds
    QString vinGrupo;  // "Grupo"
    QString vinCodigo; // "Codigo"
    QString balco;     // "Cod Patrim."
    SituacaoConta situacao = SituacaoConta::Todas;
};
// Every account without filters; the rows come by account number.
ConsultaPesquisa pesquisaContas(const FiltrosConta& f);

// The checks of a filter left by the user: the entity's name (a value that
// is no number finds nothing), the vínculo groups beginning with `grupo` and
// the codes beginning with `codigo` under them.
ConsultaPesquisa nomeEntidade(const QString& empresa);
ConsultaPesquisa gruposVinculo(const QString& grupo);
ConsultaPesquisa codigosVinculo(const QString& grupo, const QString& codigo);
// A vínculo code as three digits ("7" → "007"); nothing for a text that is
// not a whole number.
std::optional<QString> codigoTresDigitos(const QString& codigo);
// The convênio kind column (TIPO_R_C) added to the convênio list.
void acrescentaTipoConvenio(ListaCadastro& l);

// The distinct kinds of the empenho and account check lists, and the
// exercise year the order number is rewritten with.
ConsultaPesquisa tiposEmpenho();
ConsultaPesquisa tiposConta();
ConsultaPesquisa exercicioAtual();

db::SqlCatalog catalogoPesquisas();

} // namespace voxa::pesquisas
