-- Cadastres: sources of funds, codes of application, bank accounts, creditors, contracts, convênios and amendments.

-- Read by the monthly generation (TdmMensais).
CREATE TABLE FONGRUPO (
  FONGRUPO  VARCHAR(4) NOT NULL,
  NOME      VARCHAR(100),
  CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

-- Read by the monthly generation (TdmMensais) and TfrmReenvio.
CREATE TABLE VINGRUPO (
  VINGRUPO      VARCHAR(3) NOT NULL,
  VINGRUPONOME  VARCHAR(100),
  CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

-- Codes of application (grupo + código).
-- Read by the monthly generation (TdmMensais) (cadastros); resend marks written by TfrmReenvio.
CREATE TABLE VINCODIGO (
  VINGRUPO       VARCHAR(3) NOT NULL,
  VINCODIGO      VARCHAR(3) NOT NULL,
  VINCODIGONOME  VARCHAR(100),
  VINCODIGO_TCE  VARCHAR(10),
  REENVIO        INTEGER,
  TIPOREENVIO    VARCHAR(10),
  CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

-- Read by the monthly generation (TdmMensais) (cadastros).
CREATE TABLE BANCOS (
  BANCO  VARCHAR(3) NOT NULL,
  NOME   VARCHAR(60),
  CONSTRAINT PK_BANCOS PRIMARY KEY (BANCO)
);

-- Read by the monthly generation (TdmMensais) (cadastros).
CREATE TABLE AGENCIA (
  AGENCIA      VARCHAR(7) NOT NULL,
  NOMEAGENCIA  VARCHAR(60),
  DVAGENCIA    VARCHAR(1),
  CONSTRAINT PK_AGENCIA PRIMARY KEY (AGENCIA)
);

-- Bank accounts of the entities.
-- Read by the monthly generation (TdmMensais) (cadastros, reconciliation); resend marks written by
-- TfrmReenvio.
CREATE TABLE DESCON (
  CONTA           VARCHAR(12) NOT NULL,
  EMPRESA         INTEGER NOT NULL,
  BANCO           VARCHAR(3),
  AGENCIA         VARCHAR(7),
  CONTAC          VARCHAR(20),
  CONTA_XML       VARCHAR(20),
  DV_CONTA_XML    VARCHAR(1),
  AGENCIA_XML     VARCHAR(7),
  DVAGENCIA_XML   VARCHAR(1),
  RECUR           VARCHAR(4),
  NOME_COMPLETO   VARCHAR(100),
  SEQUENCIAL      INTEGER,
  BALCO           VARCHAR(18),
  BALCO_TCE       VARCHAR(18),
  TIPO            VARCHAR(2),
  DEBIT           NUMERIC(15,2) DEFAULT 0,
  CREDI           NUMERIC(15,2) DEFAULT 0,
  SALDO           NUMERIC(15,2) DEFAULT 0,
  SALDOINICIAL    NUMERIC(15,2) DEFAULT 0,
  SALDOBANCO      NUMERIC(15,2) DEFAULT 0,
  FONGRUPO        VARCHAR(4),
  FONCODIGO       VARCHAR(6),
  VINGRUPO        VARCHAR(3),
  VINCODIGO       VARCHAR(3),
  DTLAN           DATE,
  DATA_ENCERRA    DATE,
  TRAVA_CONCILIA  DATE,
  REENVIO         INTEGER,
  TIPOREENVIO     VARCHAR(10),
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

CREATE INDEX IX_DESCON_EMPRESA ON DESCON (EMPRESA);

-- Read by the trial balance (UBalanceteAUDESP).
CREATE TABLE DESCON_DETALHE (
  CONTA      VARCHAR(12) NOT NULL,
  BALCO_TCE  VARCHAR(18) NOT NULL,
  CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTA, BALCO_TCE)
);

-- Creditors and suppliers.
-- Read by the monthly generation (TdmMensais) (cadastros), the procurement generators
-- (TdmSelecaoLicit, GERA_AUDESP4_*) and the trial balance (UBalanceteAUDESP); resend marks written
-- by TfrmReenvio.
CREATE TABLE DESFOR (
  CODIF            INTEGER NOT NULL,
  CODTIP           VARCHAR(2),
  INSMF            VARCHAR(18),
  NOME             VARCHAR(100),
  NOMEFOR          VARCHAR(100),
  NOM_FANT         VARCHAR(100),
  ENDER            VARCHAR(100),
  NUMERO           VARCHAR(10),
  BAIRRO           VARCHAR(60),
  CEPCI            VARCHAR(60),
  UF               CHAR(2),
  CEP              VARCHAR(9),
  DOC_XML          VARCHAR(20),
  AUDESP_TIPO      VARCHAR(2),
  AUDESP_NUMERO    VARCHAR(20),
  ESTRANGEIRO      CHAR(1) DEFAULT 'N',
  ESTRANGEIRO_DOC  VARCHAR(30),
  REENVIO          INTEGER,
  TIPOREENVIO      VARCHAR(10),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- The balancete print finds a launch's creditor by its court document.
CREATE INDEX IX_DESFOR_AUDESP_NUMERO ON DESFOR (AUDESP_NUMERO);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE DESFOR_ADMIN (
  CODIF        INTEGER NOT NULL,
  CODIF_ADMIN  INTEGER NOT NULL,
  CONSTRAINT PK_DESFOR_ADMIN PRIMARY KEY (CODIF, CODIF_ADMIN)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE DESFOR_SOCIOS (
  CODIF        INTEGER NOT NULL,
  CODIF_SOCIO  INTEGER NOT NULL,
  CONSTRAINT PK_DESFOR_SOCIOS PRIMARY KEY (CODIF, CODIF_SOCIO)
);

-- Contracts (CODIGO is the seven-character contract key).
-- Read by the monthly generation (TdmMensais) (cadastros) and the procurement generators
-- (TdmSelecaoLicit, GERA_AUDESP4_*); resend marks written by TfrmReenvio.
CREATE TABLE CONTRATOS (
  CODIGO               VARCHAR(7) NOT NULL,
  ANO                  VARCHAR(4),
  EMPRESA              INTEGER,
  CODIF                INTEGER,
  NUMLIC               INTEGER,
  CONTRATO_XML         VARCHAR(20),
  TIPOCO               VARCHAR(2),
  OBJETO               VARCHAR(1000),
  OBJETO_COMPLETO      BLOB SUB_TYPE TEXT,
  DTASSI               DATE,
  DTPUBL               DATE,
  VIGENI               DATE,
  VIGENF               DATE,
  VALCON               NUMERIC(15,2) DEFAULT 0,
  MODALI               VARCHAR(30),
  PROCLIC              VARCHAR(9),
  AJUSTE_AUDESP        NUMERIC(15,0),
  FOLHA_CONTRATO       VARCHAR(20),
  FOLHA_FINAN          VARCHAR(20),
  FOLHA_ELEMENTO       VARCHAR(20),
  FOLHA_GARANTIA       VARCHAR(20),
  FOLHA_COMPRGARANTIA  VARCHAR(20),
  FOLHA_CLAUPENAL      VARCHAR(20),
  FOLHA_VIGCONTRATO    VARCHAR(20),
  FOLHA_CIENCIA        VARCHAR(20),
  FOLHA_RESPON         VARCHAR(20),
  CLAUFINAN            VARCHAR(255),
  ELEMENTO             VARCHAR(20),
  EXIGARANTIA          CHAR(1),
  VALGARANTIA          NUMERIC(15,2),
  PERCGARANTIA         NUMERIC(9,4),
  CLAUGARANTIA         VARCHAR(255),
  EXICLAUPENAL         CHAR(1),
  CLAUPENAL            VARCHAR(255),
  RESPON_DOC           VARCHAR(20),
  RESPON_CARGO         VARCHAR(60),
  REENVIO              INTEGER,
  TIPOREENVIO          VARCHAR(10),
  CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

-- Read by the monthly generation (TdmMensais) (cadastros); send marks written by the termo aditivo
-- generator of the procurement generators (TdmSelecaoLicit, GERA_AUDESP4_*); resend marks written
-- by TfrmReenvio.
CREATE TABLE CONTRATOSADITAMENTO (
  CONTRATO            VARCHAR(7) NOT NULL,
  TERMO               VARCHAR(8) NOT NULL,
  DTLAN               DATE,
  CODTCE              VARCHAR(60),
  VALOR               NUMERIC(15,2) DEFAULT 0,
  DESCRICAO           VARCHAR(1000),
  TIPO_TCE            INTEGER,
  TIPOHIST            VARCHAR(255),
  JUSTIF              VARCHAR(1000),
  DATAABERTURA        DATE,
  DATAENCERRAMENTO    DATE,
  POSSUIGARANTIA      CHAR(1),
  POSSUIAUTORIZTERMO  CHAR(1),
  DTAUTORIZ           DATE,
  ENVIOU_TCE          CHAR(1),
  DTENVIO_TCE         DATE,
  REENVIO             INTEGER,
  TIPOREENVIO         VARCHAR(10),
  CONSTRAINT PK_CONTRATOSADITAMENTO PRIMARY KEY (CONTRATO, TERMO)
);

-- Convênios (agreements).
-- Read by the monthly generation (TdmMensais) (cadastros); resend marks written by TfrmReenvio.
CREATE TABLE CADCONV (
  CONVENIO        INTEGER NOT NULL,
  EMPRESA         INTEGER,
  NUMCONV         VARCHAR(20),
  ANO             VARCHAR(4),
  NOME            VARCHAR(100),
  TIPO            VARCHAR(2),
  DATA            DATE,
  DTVENC          DATE,
  DTPUB           DATE,
  PRAZO           INTEGER,
  TPEM            VARCHAR(2),
  AGENTE          VARCHAR(100),
  TIPOPRES        VARCHAR(2),
  VALOR           NUMERIC(15,2) DEFAULT 0,
  CODIF           INTEGER,
  CODIF_CONC      INTEGER,
  FONGRUPO        VARCHAR(4),
  FONCODIGO       VARCHAR(6),
  VINGRUPO        VARCHAR(3),
  VINCODIGO       VARCHAR(3),
  BALCO           VARCHAR(18),
  LEGISLACAOTIPO  VARCHAR(2),
  LEGISLACAONUM   VARCHAR(20),
  PROCESSO        VARCHAR(20),
  ESPECIF         VARCHAR(1000),
  REENVIO         INTEGER,
  TIPOREENVIO     VARCHAR(10),
  CONSTRAINT PK_CADCONV PRIMARY KEY (CONVENIO)
);

-- Read by the monthly generation (TdmMensais) (cadastros); resend marks written by TfrmReenvio.
CREATE TABLE CADCONVADITAMENTO (
  CONVENIO     INTEGER NOT NULL,
  TERMO        VARCHAR(8) NOT NULL,
  DTLAN        DATE,
  DESCRICAO    VARCHAR(1000),
  VALOR        NUMERIC(15,2) DEFAULT 0,
  REENVIO      INTEGER,
  TIPOREENVIO  VARCHAR(10),
  CONSTRAINT PK_CADCONVADITAMENTO PRIMARY KEY (CONVENIO, TERMO)
);

-- Suppliers' cadastre of the budget and assets modules (existence checks only).
-- Read by the monthly generation (TdmMensais) (creditor existence check).
CREATE TABLE FCADORC (
  CODIF  INTEGER NOT NULL
);

-- Read by the monthly generation (TdmMensais) (creditor existence check).
CREATE TABLE CADPAT (
  CODIF  INTEGER NOT NULL
);
