// Process-wide values of the central data module: the exercise and layout
// years, the court's layout (XSD) names, the account-code figures, the PCASP
// database version and the login values handed over by the host. They are
// filled while the module starts (TDM) and read by every other part.
#pragma once

#include <QString>
#include <array>

namespace voxa {

// Exercise year, key "ano" of VOXA.INI [VOXA]; re-read each time a connection
// of the central data module is set up.
extern QString ANO_EXERCICIO;
// Layout year: the exercise year, but "2014" for 2014 and every earlier year.
extern QString ANOSCHEMA;

// The court's layout names (XSD base names); see LayoutNames.h.
extern QString SCHEMA_PPA_INICIAL;
extern QString SCHEMA_LDO_INICIAL;
extern QString SCHEMA_LOA_INICIAL;
extern QString SCHEMA_PPA_ATUALIZADO;
extern QString SCHEMA_LDO_ATUALIZADA;
extern QString SCHEMA_LOA_ATUALIZADA;
extern QString SCHEMA_CADASTRO_PLANEJAMENTO;
extern QString SCHEMA_CADASTROSCONTABEIS;
extern QString SCHEMA_CONTASCORRENTES;
extern QString SCHEMA_CONTASCONTABEIS;
extern QString SCHEMA_CONTASCONTABEIS_13;
extern QString SCHEMA_CONTASCORRENTES_13;
extern QString SCHEMA_CONTASCONTABEIS_14;
extern QString SCHEMA_CONTASCORRENTES_14;
extern QString SCHEMA_CONCILIACOESBANCARIASMENSAIS;
extern QString SCHEMA_CONCILIACOESBANCARIAS;
extern QString SCHEMA_BALANCOS;
extern QString SCHEMA_CONTRATOSCONCESSAO;
extern QString SCHEMA_PRECATORIOS;
extern QString SCHEMA_CADASTRO_FUNDOS_INVESTIMENTO;
extern QString SCHEMA_FUNDOS_INVESTIMENTO;
extern QString SCHEMA_LIC_REG_SIM;
extern QString SCHEMA_LIC_REG_NAO1;
extern QString SCHEMA_LIC_REG_NAO2;
extern QString SCHEMA_LIC_REG_NAO3;
extern QString SCHEMA_AJUSTE;
extern QString SCHEMA_EMPENHO;
extern QString SCHEMA_TERMOADITIVO;
extern QString SCHEMA_EXIGENCIASOBRAS;
extern QString SCHEMA_EXECUCAO;
extern QString SCHEMA_DOCUMENTOFISCAL;
extern QString SCHEMA_PAGAMENTO;

// Edit mask of an account code of the court's chart.
inline const QString MASCARA_CONTA = QStringLiteral("!9.9.9.99.99.99;0;_");
// Digits of an account code (the mask's '9's minus one: 9) and its levels
// (the mask's dots plus one: 6). Set when the central data module is created.
extern int DIGITOS_CONTA;
extern int NIVEIS_CONTA;
// Chart name used in the message about the missing chart database.
inline const QString NOME_PLANO_CONTAS = QStringLiteral("AUDESP");

// VERSAO.NROVERSAO of the PCASP database (read when the main window is made);
// written into PCASP_LOG.
extern int VERSAO_PCASP;

// Login values handed over by the host at start-up.
extern QString SESSAO_USUARIO;
extern QString SESSAO_USUARIO2;
extern QString SESSAO_LOGIN;
extern QString SESSAO_CODIGO;
extern QString SESSAO_CODIGO_CURTO; // at most 3 characters
// Login state "T", accepted, answered, permitted (nothing reads them).
extern std::array<bool, 4> SESSAO_FLAGS;
// Always empty.
extern QString SESSAO_EMPRESA;

// The program's number format: '.' as decimal and ',' as thousands separator.
// Nothing changes a process-wide locale; NumberFormat.h formats and parses
// with these rules explicitly.
inline constexpr char DecimalSeparator = '.';
inline constexpr char ThousandSeparator = ',';

} // namespace voxa
