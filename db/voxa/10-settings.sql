-- Settings row, database version, users, module parameters, run records and stored files.

-- Read by the start-up version check of TDM.
CREATE TABLE VERSAO (
  NROSCRIPT   INTEGER NOT NULL,
  DATA        DATE
);

-- Read by TDM and every generator; written by the configuration window (Parametros AUDESP) and the
-- start-up (CICLO_PPA).
CREATE TABLE CADCLI (
  CGC                     VARCHAR(18),
  CLNT1                   VARCHAR(100),
  ENDERE                  VARCHAR(100),
  MEXER                   VARCHAR(4),
  EST                     CHAR(2),
  EMPRESA                 INTEGER,
  CICLO_PPA               INTEGER,
  PCASP                   CHAR(1) DEFAULT 'S',
  ADP_TIPOBALANC          CHAR(1),
  PREF_AUDESP             INTEGER,
  VINC_AUDESP             CHAR(1) DEFAULT 'N',
  VINC_PREVRECORC_AUDESP  CHAR(1) DEFAULT 'N',
  VINC_CRODES_AUDESP      CHAR(1) DEFAULT 'N',
  INDICADOR_AUDESP        CHAR(1) DEFAULT 'N',
  ADP_SOMAMETA            CHAR(1) DEFAULT 'N',
  ADP_CONV                CHAR(1) DEFAULT 'N',
  CARREGA_XML             CHAR(1) DEFAULT 'N',
  ANULAREPNUM             CHAR(1) DEFAULT 'N',
  CONSIDERA_ANOANT        CHAR(1) DEFAULT 'N',
  CONTATCE                CHAR(1),
  SEMXML                  CHAR(1) DEFAULT 'N',
  CONVERSAO_DIARIO        CHAR(1) DEFAULT 'N',
  TRAVA                   DATE,
  TRAVADIARIO             DATE,
  TRANSP_WEB              CHAR(1) DEFAULT 'N',
  BLOQBANCO               CHAR(1) DEFAULT 'N',
  BLOQNOME                VARCHAR(60),
  BLOQMSG                 VARCHAR(255),
  DATAHORAREL             CHAR(1) DEFAULT 'S',
  PREN                    VARCHAR(60),
  PRE                     VARCHAR(60),
  CONN                    VARCHAR(60),
  CON                     VARCHAR(60),
  LOGO                    BLOB SUB_TYPE BINARY
);

-- Family user table; code and permissions are stored enciphered.
-- Read by the database test of the configuration (DatabaseTest).
CREATE TABLE SENHA (
  CODIGO      VARCHAR(60) NOT NULL,
  NOME        VARCHAR(60),
  PERMISSAO   VARCHAR(255),
  CONSTRAINT PK_SENHA PRIMARY KEY (CODIGO)
);

-- Read by the error translation (ConstraintTranslation).
CREATE TABLE CONFIG_VOXA (
  MODULO      VARCHAR(30) NOT NULL,
  PARAMETRO   VARCHAR(60) NOT NULL,
  VALOR       VARCHAR(1000),
  CONSTRAINT PK_CONFIG_VOXA PRIMARY KEY (MODULO, PARAMETRO)
);

-- One row per saved balancete or contas-correntes file (and the diário
-- module's opening rows, REF '00').
-- Written by TDM for each saved balancete or contas-correntes file; read by the monthly generation
-- (TdmMensais).
CREATE TABLE PCASP_LOG (
  SEQ         INTEGER NOT NULL,
  REF         CHAR(2),
  VRS_EVENTO  INTEGER,
  VRS_EXE     VARCHAR(15),
  USUARIO     VARCHAR(30),
  DATA        DATE DEFAULT CURRENT_DATE,
  HORA        TIME DEFAULT CURRENT_TIME,
  TIPO_LANC   VARCHAR(30),
  CONSTRAINT PK_PCASP_LOG PRIMARY KEY (SEQ)
);

CREATE SEQUENCE GEN_PCASP_LOG;

-- One row per delivered document kind, entity and month.
-- Written by the monthly generation (TdmMensais) and the import window (UCarregaXMLEntidade); read
-- by the joint package of the monthly generation (TdmMensais).
CREATE TABLE DESCRITOR (
  ENTIDADE_VOXA  INTEGER NOT NULL,
  MES            CHAR(2) NOT NULL,
  EXERC          VARCHAR(4) NOT NULL,
  TIPO           VARCHAR(10) NOT NULL,
  CONSTRAINT PK_DESCRITOR PRIMARY KEY (ENTIDADE_VOXA, MES, EXERC, TIPO)
);

-- Files kept in the database (report signatures, layouts ...).
-- Written and read by TDM (stored files), the trial balance (UBalanceteAUDESP) and the signature
-- window.
CREATE TABLE XMLFORFILES (
  NOMEARQUIVO  VARCHAR(100) NOT NULL,
  ARQUIVO      BLOB SUB_TYPE BINARY,
  CONSTRAINT PK_XMLFORFILES PRIMARY KEY (NOMEARQUIVO)
);

-- Read by the report headers.
CREATE TABLE LOGO (
  LOGO    BLOB SUB_TYPE BINARY,
  MOSTRA  CHAR(1) DEFAULT 'N'
);

-- Date of the diário finalisation, as text DD.MM.YYYY.
-- Read by the monthly generation (TdmMensais) (diário finalisation).
CREATE TABLE FINAL (
  DATA  VARCHAR(10)
);

-- Read by the report layout loader (TdmRelatorios) of the ledger print of the trial balance
-- (UBalanceteAUDESP).
CREATE TABLE RB_RELATORIOS (
  PASTA        INTEGER NOT NULL,
  CODIGO       INTEGER NOT NULL,
  NOME         VARCHAR(60) NOT NULL,
  TAMANHO      INTEGER,
  TIPO         INTEGER NOT NULL,
  MODIFICADO   TIMESTAMP NOT NULL,
  EXCLUIDO     TIMESTAMP,
  LAYOUT       BLOB SUB_TYPE BINARY,
  FORMULARIO   VARCHAR(100),
  PADRAO       CHAR(1),
  COMPONENTE   VARCHAR(100),
  CONSTRAINT PK_RB_RELATORIOS PRIMARY KEY (PASTA, CODIGO)
);

-- Written by TDM when a report is published for the transparency site.
CREATE TABLE TAB_TRANSP_WEB (
  CODIGO      INTEGER NOT NULL,
  EXERCICIO   VARCHAR(4),
  ENTIDADE    INTEGER,
  GRUPO       VARCHAR(60),
  SUBGRUPO    VARCHAR(60),
  CODIGOREL   VARCHAR(20),
  PERIODO     VARCHAR(20),
  RELATORIO   VARCHAR(200),
  ITEM        VARCHAR(200),
  PDF         BLOB SUB_TYPE BINARY,
  CONSTRAINT PK_TAB_TRANSP_WEB PRIMARY KEY (CODIGO)
);

CREATE SEQUENCE GEN_TAB_TRANSP_WEB;

-- Family log table; defined here, not written by this module.
CREATE TABLE LOG_DB (
  ID          INTEGER NOT NULL,
  USUARIO     VARCHAR(30),
  ACAO        VARCHAR(8),
  TABELA      VARCHAR(31),
  LOG         BLOB SUB_TYPE TEXT,
  SQL         BLOB SUB_TYPE TEXT,
  CAMINHOARQ  VARCHAR(200),
  NOMEARQ     VARCHAR(50),
  VERSAOARQ   VARCHAR(50),
  DATA        DATE,
  HORA        TIME,
  CONSTRAINT PK_LOG_DB PRIMARY KEY (ID)
);

CREATE SEQUENCE GEN_LOG_DB;

SET TERM ^ ;

CREATE TRIGGER PCASP_LOG_BI FOR PCASP_LOG ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.SEQ IS NULL OR NEW.SEQ = 0) THEN
    NEW.SEQ = NEXT VALUE FOR GEN_PCASP_LOG;
  IF (NEW.DATA IS NULL) THEN
    NEW.DATA = CURRENT_DATE;
  IF (NEW.HORA IS NULL) THEN
    NEW.HORA = CURRENT_TIME;
END^

CREATE TRIGGER TAB_TRANSP_WEB_BI FOR TAB_TRANSP_WEB ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_TAB_TRANSP_WEB;
END^

CREATE TRIGGER LOG_DB_BI FOR LOG_DB ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL OR NEW.ID = 0) THEN
    NEW.ID = NEXT VALUE FOR GEN_LOG_DB;
END^

SET TERM ; ^

-- Script level of this schema: the module needs at least 10334.
INSERT INTO VERSAO (NROSCRIPT, DATA) VALUES (10334, CURRENT_DATE);
