-- The court's chart of accounts (CONPLA_TCE), its monthly balances and the expense classification.

-- BALCO holds the digits of the account code without the mask's dots
-- (mask 9.9.9.99.99.99: nine digits, six levels). N1..N6 hold the codes of
-- the accounts of levels 1 to 6 that contain the account.
-- Loaded by TDM from the court chart file; read by the monthly generation (TdmMensais), the trial
-- balance (UBalanceteAUDESP) and the balancete detail window.
CREATE TABLE CONPLA_TCE (
  BALCO                    VARCHAR(18) NOT NULL,
  TITCO                    VARCHAR(90),
  D_C                      CHAR(1),
  CREDIT                   NUMERIC(18,2) DEFAULT 0,
  DEBIT                    NUMERIC(18,2) DEFAULT 0,
  SALDO                    NUMERIC(18,2) DEFAULT 0,
  TIPO                     CHAR(1),
  GRUPO                    CHAR(1),
  ESPECIFIC                VARCHAR(50),
  FUNCAO                   BLOB SUB_TYPE TEXT,
  N1                       VARCHAR(18),
  N2                       VARCHAR(18),
  N3                       VARCHAR(18),
  N4                       VARCHAR(18),
  N5                       VARCHAR(18),
  N6                       VARCHAR(18),
  N7                       VARCHAR(18),
  INVERTE_SALDO            CHAR(1) DEFAULT 'N',
  IDENTIFICADOR_SUP_FINAN  CHAR(1),
  TAG                      INTEGER,
  ENCERRA                  VARCHAR(2),
  DETALHA_14               CHAR(1),
  USUARIO                  VARCHAR(30),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

CREATE INDEX IX_CONPLA_TCE_N1 ON CONPLA_TCE (N1);
CREATE INDEX IX_CONPLA_TCE_N2 ON CONPLA_TCE (N2);
CREATE INDEX IX_CONPLA_TCE_N3 ON CONPLA_TCE (N3);
CREATE INDEX IX_CONPLA_TCE_N4 ON CONPLA_TCE (N4);
CREATE INDEX IX_CONPLA_TCE_N5 ON CONPLA_TCE (N5);
CREATE INDEX IX_CONPLA_TCE_N6 ON CONPLA_TCE (N6);

-- Monthly balances: MES 0 opening, 1..12 months, 13 partial closing,
-- 14 final closing, 15 the year; UG 0 is the consolidated row.
-- Written by the trial balance (UBalanceteAUDESP) and the import window (UCarregaXMLEntidade); read
-- by the balancete file of the monthly generation (TdmMensais).
CREATE TABLE CONPLA_TCE_MES (
  MES             INTEGER NOT NULL,
  UG              INTEGER NOT NULL,
  BALCO           VARCHAR(21) NOT NULL,
  ISF             CHAR(1) DEFAULT '-' NOT NULL,
  BALCO_ANTERIOR  VARCHAR(21),
  SALDO_INICIAL   NUMERIC(18,4) DEFAULT 0,
  DEBIT           NUMERIC(18,4) DEFAULT 0,
  CREDI           NUMERIC(18,4) DEFAULT 0,
  SALDO_FINAL     NUMERIC(18,4) DEFAULT 0,
  CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (MES, UG, BALCO, ISF)
);

CREATE INDEX IX_CONPLA_TCE_MES_BALCO ON CONPLA_TCE_MES (BALCO);

-- Accounts the balancete print breaks down by conta corrente.
-- Written by the balancete detail window of the trial balance (UBalanceteAUDESP); read by its
-- prints.
CREATE TABLE BALANCETE_DETALHA (
  BALCO  VARCHAR(18) NOT NULL,
  CONSTRAINT PK_BALANCETE_DETALHA PRIMARY KEY (BALCO)
);

-- Expense classification; CATEC is formed by the database.
-- Written by TDM (court chart load); read by the monthly generation (TdmMensais).
CREATE TABLE TABCATEC (
  CATEGORIA   CHAR(1) NOT NULL,
  GRUPO       CHAR(1) NOT NULL,
  MODALIDADE  CHAR(2) NOT NULL,
  ELEMENTO    CHAR(2) NOT NULL,
  DESDOBRO    CHAR(2) NOT NULL,
  CATEC       COMPUTED BY (CATEGORIA || '.' || GRUPO || '.' || MODALIDADE || '.' || ELEMENTO || '.' || DESDOBRO),
  NOME        VARCHAR(60),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
);

-- Written by TDM (court chart load); read by the monthly generation (TdmMensais).
CREATE TABLE TABELEMENTO (
  ELEMENTO  CHAR(2) NOT NULL,
  NOME      VARCHAR(100),
  CONSTRAINT PK_TABELEMENTO PRIMARY KEY (ELEMENTO)
);
