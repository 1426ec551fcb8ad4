// The fixture of the balancete checks: a São Paulo client of the 2024
// exercise with entity 5 (court code 100) and entity 6 (another code), and
// the chart accounts the rule families, the inverted-balance listings and
// the cross-checks read. Each test adds the month's balances, diário
// launches and Contas rows that show its case.
#pragma once

#include "FakePCASPData.h"
#include "pcasp/TPCASP.h"

#include <memory>

namespace voxa::test {

// The PCASP engine of the fixture's client (SP, 2024), whose ESTADOS_PCASP
// row says whether the standard chart is in force.
inline std::shared_ptr<pcasp::IPCASP> motorPcasp(bool planoPadrao) {
    auto dados = std::make_shared<pcasp::test::FakePCASPData>();
    const QString s = planoPadrao ? QStringLiteral("S") : QStringLiteral("N");
    dados->estados[QStringLiteral("SP")] = {s, s, s, QStringLiteral("2014")};
    return std::make_shared<pcasp::TPCASP>(QStringLiteral("SP"), QStringLiteral("2024"), dados);
}

inline const char* kFixtureInconsistencias = R"SQL(
INSERT INTO CADCLI (MEXER, EST, EMPRESA, ADP_TIPOBALANC, CGC) VALUES ('2024', 'SP', 5, 'N', '11222333000144');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (5, 'PREFEITURA', 100, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (6, 'CAMARA', 200, 'S');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('892000000', 'CONTROLE 892', NULL, 'S', 'C');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('792000000', 'CONTROLE 792', NULL, 'S', 'C');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('531700000', 'RP INSCRITO', NULL, 'S', 'C');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('532700000', 'RP PROC INSCRITO', NULL, 'S', 'C');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('522100000', 'DOTACAO INICIAL', NULL, 'S', 'O');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('622100000', 'CREDITO DISPONIVEL', NULL, 'S', 'O');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('632100000', 'RP PROC A PAGAR', NULL, 'S', 'C');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('532100000', 'RP PROC INSCRITOS', NULL, 'S', 'C');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('631300000', 'RP NAO PROC A LIQUIDAR', NULL, 'S', 'C');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('621200000', 'RECEITA REALIZADA', 'C', 'A', 'O');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, INVERTE_SALDO) VALUES ('821110100', 'DISPONIBILIDADE', 'C', 'A', 'C', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, INVERTE_SALDO) VALUES ('112110101', 'IPTU A RECEBER', 'D', 'A', 'P', 'N');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO) VALUES ('822110101', 'CRONOGRAMA', 'C', 'A', 'C');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (7, 'FUNDO', 100, 'S');
)SQL";

} // namespace voxa::test
