-- Budget: expense appropriations (DESORC/DESDIS), revenue forecasts and collections, commitments and their payments.

-- Expense budget lines.
-- Read by the monthly generation (TdmMensais) (entity set) and the planning generation
-- (TdmInicial).
CREATE TABLE DESORC (
  FICHA      INTEGER NOT NULL,
  EMPRESA    INTEGER NOT NULL,
  PODER      CHAR(2),
  ORGAO      CHAR(2),
  UNIDADE    CHAR(2),
  CODLO      VARCHAR(10),
  FUNCAO     VARCHAR(3),
  SUBFUNCAO  VARCHAR(4),
  PROGRAMA   VARCHAR(5),
  PROJATIV   VARCHAR(5),
  CFPRO      VARCHAR(30),
  CATEC      VARCHAR(20),
  DOTAC      NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);

CREATE INDEX IX_DESORC_EMPRESA ON DESORC (EMPRESA);

-- Expense allotment cards (fichas); EXTRA 'S' marks extra-budgetary cards.
-- Read by the monthly generation (TdmMensais), the planning generation (TdmInicial) (LOA) and the
-- procurement generators (TdmSelecaoLicit, GERA_AUDESP4_*).
CREATE TABLE DESDIS (
  FICHA       INTEGER NOT NULL,
  EMPRESA     INTEGER NOT NULL,
  PODER       CHAR(2),
  ORGAO       CHAR(2),
  UNIDADE     CHAR(2),
  CODLO       VARCHAR(10),
  FUNCAO      VARCHAR(3),
  SUBFUNCAO   VARCHAR(4),
  PROGRAMA    VARCHAR(5),
  PROJATIV    VARCHAR(5),
  CFPRO       VARCHAR(30),
  CATEGORIA   CHAR(1),
  GRUPO       CHAR(1),
  MODALIDADE  CHAR(2),
  ELEMENTO    CHAR(2),
  DESDOBRO    CHAR(2),
  BALCO       VARCHAR(18),
  RPROC       CHAR(1),
  EXTRA       CHAR(1) DEFAULT 'N',
  DOTAC       NUMERIC(15,2) DEFAULT 0,
  CREDITO     VARCHAR(2),
  FONGRUPO    VARCHAR(4),
  VINGRUPO    VARCHAR(3),
  VINCODIGO   VARCHAR(3),
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IX_DESDIS_EMPRESA ON DESDIS (EMPRESA);

-- Budget decrees and the budget law parameters.
-- Read by the LOA files of the planning generation (TdmInicial).
CREATE TABLE CADDECRETO (
  DECRETO    VARCHAR(20) NOT NULL,
  DTLAN      DATE,
  DATAPUB    DATE,
  LEI        VARCHAR(20),
  DTLEI      DATE,
  HISTORICO  VARCHAR(255),
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- Read by the LOA files of the planning generation (TdmInicial).
CREATE TABLE PARAMORC (
  LEI           VARCHAR(20),
  DTLEI         DATE,
  DTPUBLICACAO  DATE,
  DTVIGENCIA    DATE,
  PERCE         NUMERIC(9,4)
);

-- Changes to appropriations (supplements, reductions).
-- Read by the LOA files of the planning generation (TdmInicial) and the trial balance
-- (UBalanceteAUDESP).
CREATE TABLE DESALD (
  NLANC    INTEGER NOT NULL,
  FICHA    INTEGER NOT NULL,
  VALOR    NUMERIC(15,2) DEFAULT 0,
  DTLAN    DATE,
  IE       INTEGER,
  DECRETO  VARCHAR(20),
  CONSTRAINT PK_DESALD PRIMARY KEY (NLANC)
);

CREATE SEQUENCE GEN_DESALD;

-- Revenue classification codes.
-- Read by the trial balance (UBalanceteAUDESP) prints.
CREATE TABLE RECTAB (
  CODRE  VARCHAR(30) NOT NULL,
  NOMRE  VARCHAR(200),
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- Revenue forecasts.
-- Read by the monthly generation (TdmMensais) (entity set).
CREATE TABLE RECORC (
  FICHA    INTEGER NOT NULL,
  EMPRESA  INTEGER NOT NULL,
  CODRE    VARCHAR(30),
  VALOR    NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_RECORC PRIMARY KEY (FICHA)
);

-- Revenue cards; EXTRA 'S' marks extra-budgetary revenue.
-- Read by the monthly generation (TdmMensais), the planning generation (TdmInicial) and the trial
-- balance (UBalanceteAUDESP).
CREATE TABLE RECDIS (
  FICHA        INTEGER NOT NULL,
  EMPRESA      INTEGER NOT NULL,
  CODRE        VARCHAR(30),
  EXTRA        CHAR(1) DEFAULT 'N',
  FICHA_EXTRA  INTEGER,
  TOTOR        NUMERIC(15,2) DEFAULT 0,
  FONGRUPO     VARCHAR(4),
  VINGRUPO     VARCHAR(3),
  VINCODIGO    VARCHAR(3),
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IX_RECDIS_EMPRESA ON RECDIS (EMPRESA);

-- Changes to revenue forecasts.
-- Read by the planning generation (TdmInicial) and the trial balance (UBalanceteAUDESP).
CREATE TABLE RECALP (
  NLANC  INTEGER NOT NULL,
  FICHA  INTEGER NOT NULL,
  VALOR  NUMERIC(15,2) DEFAULT 0,
  DTLAN  DATE,
  CONSTRAINT PK_RECALP PRIMARY KEY (NLANC)
);

-- Revenue collected.
-- Read by the monthly generation (TdmMensais) and the trial balance (UBalanceteAUDESP).
CREATE TABLE RECEIT (
  NLANC     INTEGER NOT NULL,
  FICHA     INTEGER NOT NULL,
  DTLAN     DATE,
  VAREC     NUMERIC(15,2) DEFAULT 0,
  EXTRA     CHAR(1) DEFAULT 'N',
  CONVENIO  INTEGER,
  CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);

CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA);

-- Extra-budgetary accounts and their court account.
-- Read by the trial balance (UBalanceteAUDESP) and the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*).
CREATE TABLE EXTRA (
  EXTRA      VARCHAR(10) NOT NULL,
  EMPRESA    INTEGER,
  BALCO_TCE  VARCHAR(18),
  DESCRICAO  VARCHAR(100),
  CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA)
);

-- Commitments (empenhos).
-- Read by the monthly generation (TdmMensais) (cadastros), the procurement generators
-- (TdmSelecaoLicit, GERA_AUDESP4_*) (send marks written) and the trial balance (UBalanceteAUDESP);
-- resend marks written by TfrmReenvio.
CREATE TABLE DESPES (
  PKEMP              INTEGER NOT NULL,
  NEMPG              INTEGER,
  NEMPG_XML          VARCHAR(20),
  ANO_RESTO          VARCHAR(4),
  FICHA              INTEGER,
  DATAE              DATE,
  TPEM               VARCHAR(2),
  TIPO               VARCHAR(2),
  VADEM              NUMERIC(15,2) DEFAULT 0,
  VAPAG              NUMERIC(15,2) DEFAULT 0,
  ANULA              NUMERIC(15,2) DEFAULT 0,
  DTPAG              DATE,
  PRODU              VARCHAR(1000),
  NUMPED             VARCHAR(20),
  RESERVA            VARCHAR(20),
  PROC               VARCHAR(20),
  VINGRUPO           VARCHAR(3),
  VINCODIGO          VARCHAR(3),
  CATEC              VARCHAR(20),
  CODIF              INTEGER,
  LICIT              VARCHAR(30),
  NUMLIC             INTEGER,
  PROCLIC            VARCHAR(9),
  CONTRATO           VARCHAR(7),
  CONVENIO           INTEGER,
  AJUSTE_AUDESP      NUMERIC(15,0),
  TERMO              VARCHAR(8),
  CODOBRA            INTEGER,
  ORDCRE             VARCHAR(20),
  DESCO              NUMERIC(15,2) DEFAULT 0,
  SUBEM              VARCHAR(2),
  REFORCO            CHAR(1) DEFAULT 'N',
  PKEMPA             INTEGER,
  RESTOS             CHAR(1) DEFAULT 'N',
  EXTRA              CHAR(1) DEFAULT 'N',
  UO_AUDESP          INTEGER,
  UE_AUDESP          INTEGER,
  FOLHA_EMPCOMPRAS   VARCHAR(20),
  FOLHA_CIENCIA      VARCHAR(20),
  FOLHA_RESPON       VARCHAR(20),
  ENVIOU_TCE         CHAR(1),
  DTENVIO_TCE        DATE,
  ENVIO_TIPO_TCE     VARCHAR(5),
  REENVIO            INTEGER,
  TIPOREENVIO        VARCHAR(10),
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);

-- Read by the trial balance (UBalanceteAUDESP).
CREATE TABLE DESPESAD (
  PKEMP  INTEGER NOT NULL,
  VALOR  NUMERIC(15,2) DEFAULT 0,
  DTLAN  DATE
);

-- Liquidations and payments of commitments (kept as tables here; the
-- procurement generators update VIEWLIQ).
-- Read and send marks written by the procurement generators (TdmSelecaoLicit, GERA_AUDESP4_*); read
-- by the trial balance (UBalanceteAUDESP).
CREATE TABLE VIEWLIQ (
  PKEMP            INTEGER NOT NULL,
  NUMSUB           INTEGER NOT NULL,
  DATAE            DATE,
  VADEM            NUMERIC(15,2) DEFAULT 0,
  ANULA            NUMERIC(15,2) DEFAULT 0,
  AJUSTEEXEC       INTEGER,
  ENVIOU_TCE       CHAR(1),
  DTENVIO_TCE      DATE,
  ENVIOU_DOC_TCE   CHAR(1),
  DTENVIO_DOC_TCE  DATE,
  CONSTRAINT PK_VIEWLIQ PRIMARY KEY (PKEMP, NUMSUB)
);

-- Read by the procurement generators (TdmSelecaoLicit, GERA_AUDESP4_*) and the trial balance
-- (UBalanceteAUDESP).
CREATE TABLE VIEWVAPAG (
  PKEMP   INTEGER NOT NULL,
  NUMSUB  INTEGER NOT NULL,
  VAPAG   NUMERIC(15,2) DEFAULT 0,
  DTPAG   DATE
);

CREATE INDEX IX_VIEWVAPAG_PKEMP ON VIEWVAPAG (PKEMP);

SET TERM ^ ;

CREATE TRIGGER DESALD_BI FOR DESALD ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.NLANC IS NULL OR NEW.NLANC = 0) THEN
    NEW.NLANC = NEXT VALUE FOR GEN_DESALD;
END^

-- Amounts still to be paid per commitment up to a date.
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (FICHA INTEGER, PKEMP INTEGER, NEMPG INTEGER, APAGAR NUMERIC(15,2))
AS
BEGIN
  FOR SELECT D.FICHA, D.PKEMP, D.NEMPG,
             COALESCE(D.VADEM, 0) - COALESCE(D.ANULA, 0)
             - COALESCE((SELECT SUM(P.VAPAG) FROM VIEWVAPAG P
                         WHERE P.PKEMP = D.PKEMP AND P.DTPAG <= :DATA), 0)
      FROM DESPES D
      WHERE D.DATAE <= :DATA
      INTO :FICHA, :PKEMP, :NEMPG, :APAGAR
  DO
    IF (APAGAR <> 0) THEN
      SUSPEND;
END^

SET TERM ; ^
