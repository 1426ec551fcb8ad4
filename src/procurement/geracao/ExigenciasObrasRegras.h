// The rules of the exigências de obras file, as pure functions: a work as
// the selection reads it becomes what the file writes about it, together
// with the error lines of its failed checks (in the order the checks run).
// A failed check still gives the element its placeholder, so the document
// stays complete; the file is then neither registered nor written.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao::obras {

// The contract of the works reached through an empenho.
inline constexpr QLatin1String kContratoDeEmpenho{"9999999"};

// One environmental licence of a work, as stored.
struct LicencaLida {
    QString tipo; // TIPO_LICENCIAMENTO, the licensing kind's text
    QString numero;
    QDate data; // invalid when empty
};

// One row of the selection: a work of an ajuste chosen for the file.
struct ObraLida {
    QString contrato; // the contract's code, kContratoDeEmpenho for an empenho's work
    QString codigoLicitacao;
    QString proclic;
    std::int64_t codigoAjuste = 0;
    int empresa = 0;
    int sequencial = 0;            // the work's number
    QString relatorioImpacto;      // REL_IMPACTO_AMBIENTAL
    QString artigosEstadual;       // ART_ESTADUAL_11263_02
    QString alvara;                // ALVARA_CONST_OBRA
    QString saneamento;            // OBRA_SANEAMENTO
    QString condicoesFisicas;      // COND_FISICAS_AREAS
    QString criteriosTecnicos;     // TEC_ART6IXLEI866693
    QString padronizacao;          // TIPO_CLASSE_ART11LEI866693
    QString anotacoes;             // ART_RESP_TECNICOOBRA
    long long obrasDoContrato = 0; // works linked to the contract (0 for an empenho's work)
    std::vector<LicencaLida> licencas;
};

// A licence as the file writes it.
struct LicencaArquivo {
    int tipo = 0;
    QString numero;
    QDate data;
    friend bool operator==(const LicencaArquivo&, const LicencaArquivo&) = default;
};

// One ns1:ArrayExigenciasObras as the file writes it.
struct ExigenciaObra {
    std::int64_t codigoAjuste = 0;
    QString relatorioImpacto;
    QString artigosEstadual;
    QString alvara;
    bool saneamento = false;   // ObraRodoviariaSaneamentoSim, else ...Nao "N"
    QString condicoesFisicas;  // only with saneamento
    QString criteriosTecnicos; // only with saneamento
    QString padronizacao;
    QString anotacoes;
    std::vector<LicencaArquivo> licencas; // none: LicencaAmbientalNao "N"
};

struct AvaliacaoObra {
    ExigenciaObra exigencia;
    QStringList erros; // the memo lines of the failed checks, in check order
};

// Trims the characters of code 32 or less at both ends.
QString aparado(const QString& texto);

// A flag text: the stored text (trimmed) when it is not blank, else nothing
// (the caller writes the default and reports the check).
std::optional<QString> textoFlag(const QString& valor);

// The court's code of a licensing kind, compared trimmed and in lower case:
// "licença prévia" 1, "licença de instalação" 2, "licença de operação" 3,
// "autorização ambiental" 4; nothing for any other text ("licença previa"
// without its accent included).
std::optional<int> codigoTipoLicenciamento(const QString& tipo);

// The work's elements and the lines of its failed checks.
AvaliacaoObra avaliaObra(const ObraLida& obra);

// The one-work-per-contract stop: one line for each contract of the rows
// that has more than one work, in row order, each contract once. Works of
// empenhos have no contract and are never counted.
QStringList contratosComMaisDeUmaObra(const std::vector<ObraLida>& obras);

// The error line of a contract with more than one work.
QString linhaMaisDeUmaObra(const QString& contrato);

} // namespace voxa::procurement::geracao::obras
