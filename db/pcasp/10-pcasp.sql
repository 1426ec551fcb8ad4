-- The PCASP database (TCE_PCASP.FDB): version, state options, accounting-event groups, classification tables and the chart correlation.

-- Read by the start-up version check of TDM.
CREATE TABLE VERSAO (
  NROVERSAO  INTEGER NOT NULL,
  DATA       DATE
);

-- One row per state: 'S' means the state uses the tables of SP.
-- Read by the PCASP options (TPCASP).
CREATE TABLE ESTADOS_PCASP (
  UF                      CHAR(2) NOT NULL,
  UTILIZA_RECEITA_PADRAO  CHAR(1) DEFAULT 'N',
  UTILIZA_DESPESA_PADRAO  CHAR(1) DEFAULT 'N',
  UTILIZA_PLANO_PADRAO    CHAR(1) DEFAULT 'N',
  EXERC_INICIAL           VARCHAR(4),
  CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

-- Accounts of the accounting events by group ("8.13-22" ...).
-- Read by the PCASP options (TPCASP) and the trial balance (UBalanceteAUDESP).
CREATE TABLE GRUPO (
  GRUPO   VARCHAR(10) NOT NULL,
  CONTA   VARCHAR(18) NOT NULL,
  D_C     CHAR(1),
  EVENTO  VARCHAR(20),
  ANO     INTEGER,
  UF      CHAR(2)
);

CREATE INDEX IX_GRUPO_EVENTO ON GRUPO (UF, ANO, EVENTO);

-- Auxiliary files.
-- Read by the PCASP options (TPCASP).
CREATE TABLE ARQ_AUX (
  CODIGO   INTEGER NOT NULL,
  NOMEARQ  VARCHAR(100),
  DADOS    BLOB SUB_TYPE BINARY,
  CONSTRAINT PK_ARQ_AUX PRIMARY KEY (CODIGO)
);

-- Expense classification per state and year, with its PCASP accounts.
-- Read by the expense lookup of the PCASP options (TPCASPDataVOXA).
CREATE TABLE TABCATEC (
  CATEC             VARCHAR(30) NOT NULL,
  UF                CHAR(2) NOT NULL,
  ANO               INTEGER NOT NULL,
  TIPO              CHAR(1),
  NOME              VARCHAR(200),
  EMPENHO_DEBITO    VARCHAR(1000),
  EMPENHO_CREDITO   VARCHAR(1000),
  CONTA_VARIACAO    VARCHAR(18),
  CONTA_COMPETEN    VARCHAR(18),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC, UF, ANO)
);

-- Revenue classification per state and year, with its PCASP accounts.
-- Read by the revenue lookup of the PCASP options (TPCASPDataVOXA) and the monthly generation
-- (TdmMensais).
CREATE TABLE TABRECEITA (
  CODRE             VARCHAR(30) NOT NULL,
  UF                CHAR(2) NOT NULL,
  ANO               INTEGER NOT NULL,
  TIPO              CHAR(1),
  NOME              VARCHAR(200),
  UTILIZA           CHAR(1),
  FILTRO_VARIACAO   VARCHAR(1000),
  FILTRO_COMPETEN   VARCHAR(1000),
  CONTA_VARIACAO    VARCHAR(18),
  CONTA_COMPETEN    VARCHAR(18),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE, UF, ANO)
);

-- Accounts of the court's chart per state and year.
-- Read by the trial balance (UBalanceteAUDESP) and the import window (UCarregaXMLEntidade).
CREATE TABLE PLANO_TCE (
  UF         CHAR(2) NOT NULL,
  ANO        INTEGER NOT NULL,
  CONTA      VARCHAR(18) NOT NULL,
  DESCR      VARCHAR(200),
  TIPO       CHAR(1),
  ESPECIFIC  VARCHAR(50),
  CONSTRAINT PK_PLANO_TCE PRIMARY KEY (UF, ANO, CONTA)
);

-- Correlation of the previous year's accounts with the current ones.
-- Read by the import window (UCarregaXMLEntidade) (previous exercise).
CREATE TABLE CORRELACAO (
  UF              CHAR(2) NOT NULL,
  ANO             INTEGER NOT NULL,
  CONTAANTERIOR   VARCHAR(18) NOT NULL,
  CONTAATUAL      VARCHAR(18),
  INVERTE_ORIGEM  CHAR(1) DEFAULT 'N'
);

CREATE INDEX IX_CORRELACAO ON CORRELACAO (UF, ANO, CONTAANTERIOR);

CREATE SEQUENCE GEN_ARQ_AUX;

SET TERM ^ ;

CREATE TRIGGER ARQ_AUX_BI FOR ARQ_AUX ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ARQ_AUX;
END^

SET TERM ; ^

-- Version of the events database: the module needs at least 230.
INSERT INTO VERSAO (NROVERSAO, DATA) VALUES (230, CURRENT_DATE);
