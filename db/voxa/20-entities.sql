-- Entities (prefeitura, câmara, autarquias), their groups, organs and units with the court's codes.

-- Read by every generator; written by the main window (GERA_AUDESP) and the diário locks of TDM.
CREATE TABLE TABEMPRESA (
  EMPRESA         INTEGER NOT NULL,
  NOME            VARCHAR(100),
  MNOME           VARCHAR(100),
  ENDERECO        VARCHAR(100),
  CGC             VARCHAR(18),
  TIPO            INTEGER,
  CODAUDESP       INTEGER,
  GERA_AUDESP     CHAR(1) DEFAULT 'N',
  INCORPORADO     CHAR(1) DEFAULT 'N',
  TRAVADIARIO     DATE,
  TRAVA           DATE,
  DATA_EXT        DATE,
  NOME_AUTORID    VARCHAR(60),
  CARGO_AUTORID   VARCHAR(60),
  CPF_AUTORID     VARCHAR(14),
  NOME_CONT       VARCHAR(60),
  CARGO_CONTADOR  VARCHAR(60),
  CPF_CONT        VARCHAR(14),
  NOME_TESOU      VARCHAR(60),
  CARGO_TESOU     VARCHAR(60),
  CPF_TESOU       VARCHAR(14),
  NOME_ORDENA     VARCHAR(60),
  CARGO_ORDENA    VARCHAR(60),
  CPF_ORDENA      VARCHAR(14),
  NOME_FINAN      VARCHAR(60),
  CARGO_FINAN     VARCHAR(60),
  CPF_FINAN       VARCHAR(14),
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

CREATE INDEX IX_TABEMPRESA_CODAUDESP ON TABEMPRESA (CODAUDESP);

-- Read by the trial balance (UBalanceteAUDESP) (entity groups).
CREATE TABLE TABEMPGRUPO (
  GRUPO      INTEGER NOT NULL,
  DESCRICAO  VARCHAR(100),
  CONSTRAINT PK_TABEMPGRUPO PRIMARY KEY (GRUPO)
);

-- Read by the trial balance (UBalanceteAUDESP) (entity groups).
CREATE TABLE TABEMPREL (
  GRUPO    INTEGER NOT NULL,
  EMPRESA  INTEGER NOT NULL,
  CONSTRAINT PK_TABEMPREL PRIMARY KEY (GRUPO, EMPRESA)
);

-- Organs (unidades orçamentárias): PODER and ORGAO two digits each.
-- Read by TDM, the monthly generation (TdmMensais) and the planning generation (TdmInicial); AUDESP
-- codes written by the configuration window.
CREATE TABLE TABORGAO (
  PODER      CHAR(2) NOT NULL,
  ORGAO      CHAR(2) NOT NULL,
  NOME       VARCHAR(100),
  CODAUDESP  INTEGER,
  CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

-- Units (unidades executoras): CODLO is PODER || ORGAO || UNIDADE.
-- Read by TDM, the monthly generation (TdmMensais) and the planning generation (TdmInicial); AUDESP
-- codes written by the configuration window.
CREATE TABLE TABUNIDADE (
  PODER      CHAR(2) NOT NULL,
  ORGAO      CHAR(2) NOT NULL,
  UNIDADE    CHAR(2) NOT NULL,
  CODLO      VARCHAR(10) NOT NULL,
  NOME       VARCHAR(100),
  CODAUDESP  INTEGER,
  CODTCE     VARCHAR(10),
  CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE)
);

CREATE UNIQUE INDEX UX_TABUNIDADE_CODLO ON TABUNIDADE (CODLO);
