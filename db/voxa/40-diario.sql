-- The diário in the court's chart (CONDIA_TCE): one row per debit or credit launch, with its detail keys.

-- IE is the launch type: 1 opening balances, 2 initial budget, 4 monthly
-- routine, 10 independent of execution, 13 conta-corrente adjustment,
-- 32 independent in the 13th month, 33 partial closing, 34 final closing.
-- Written by the family diário module; read by the monthly generation (TdmMensais), the trial
-- balance (UBalanceteAUDESP); corrected by the conta-corrente generators.
CREATE TABLE CONDIA_TCE (
  SEQUENCIA          INTEGER NOT NULL,
  UG                 INTEGER NOT NULL,
  BALCO              VARCHAR(18) NOT NULL,
  IE                 INTEGER NOT NULL,
  DATAE              DATE NOT NULL,
  EVENTO             VARCHAR(20),
  GRUPO              VARCHAR(10),
  DEBIT              NUMERIC(15,2) DEFAULT 0 NOT NULL,
  CREDI              NUMERIC(15,2) DEFAULT 0 NOT NULL,
  ISF                CHAR(1),
  DISCRI             VARCHAR(1000),
  -- organ, unit and functional-programmatic classification
  CDPODER            CHAR(2),
  CDORGAO            CHAR(2),
  CODLO              VARCHAR(10),
  UO                 INTEGER,
  UE                 INTEGER,
  CDFUNCAO           VARCHAR(3),
  CDSUBFUNCAO        VARCHAR(4),
  CDPROGRAMA         VARCHAR(5),
  CDPROJATIV         VARCHAR(5),
  CDACAO             VARCHAR(5),
  CDCATEC            VARCHAR(20),
  SUBDESDOBRO        VARCHAR(8),
  CODRE              VARCHAR(30),
  -- sources of funds and codes of application
  FONGRUPO           VARCHAR(4),
  FONCODIGO          VARCHAR(6),
  FONINDUSO          VARCHAR(2),
  FONRO              VARCHAR(6),
  VINGRUPO           VARCHAR(3),
  VINCODIGO          VARCHAR(3),
  -- bank accounts
  CONTA              VARCHAR(12),
  CONTA_TIPO         VARCHAR(5),
  BANCO              VARCHAR(3),
  AGENCIA            VARCHAR(7),
  DVAGENCIA          VARCHAR(1),
  CONTA_XML          VARCHAR(20),
  DVCONTA_XML        VARCHAR(1),
  -- creditors, documents, commitments
  CODIF              INTEGER,
  FORN_TIPO          INTEGER,
  FORN_IDENT         VARCHAR(20),
  NDOC               VARCHAR(20),
  NDOC_TIPO          VARCHAR(5),
  ANO_DOC            VARCHAR(4),
  TPEM_NDOC          INTEGER,
  PKEMP              INTEGER,
  FICHA_DES          INTEGER,
  ANO_RESTO          VARCHAR(4),
  NUMLIQ             INTEGER,
  ORDPGSEQ           INTEGER,
  REGIMEDESPESA      VARCHAR(2),
  GRUPO_DES          INTEGER,
  AD_PERIODO         INTEGER,
  MES                INTEGER,
  DATA_XML           DATE,
  DTREF              DATE,
  EXERC_COMPET       VARCHAR(4),
  -- procurement, agreements, contracts
  LICIT              VARCHAR(30),
  NUMLIC             VARCHAR(20),
  PROCESSO           VARCHAR(20),
  NUMCONV            VARCHAR(20),
  ANO_CONV           VARCHAR(4),
  CONVENIO_ADIT      VARCHAR(8),
  CONVENIO_ADIT_ANO  VARCHAR(4),
  CONTRATO           VARCHAR(7),
  CONTRATO_TIPO      VARCHAR(5),
  NUMCONTRATO        VARCHAR(20),
  ANO_CONTRATO       VARCHAR(4),
  CONTRATO_ADIT      VARCHAR(8),
  CONTRATO_ADIT_ANO  VARCHAR(4),
  -- budget acts
  NUMEROATO          VARCHAR(20),
  TIPOATO            VARCHAR(10),
  DECRETO            VARCHAR(20),
  DECRETO_TIPOALT    VARCHAR(10),
  -- transfers between organs
  ORGAORECEBEDOR     INTEGER,
  ORGAOCONCESSOR     INTEGER,
  CODCONTRIBUICAO    VARCHAR(10),
  -- assets, works, debt, financial documents
  GRUPO_PAT          VARCHAR(10),
  CHAPA_PAT          VARCHAR(20),
  OBRA_NUMERO        VARCHAR(10),
  OBRA_ANO           VARCHAR(4),
  CODDIVIDA_FUNDADA  VARCHAR(10),
  DOC_FIN            VARCHAR(20),
  DOC_FIN_TIPO       VARCHAR(5),
  -- court event and history
  EVTCE              VARCHAR(20),
  HISTOTCE           VARCHAR(1000),
  CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA)
);

CREATE INDEX IX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);
CREATE INDEX IX_CONDIA_TCE_UG_DATAE ON CONDIA_TCE (UG, DATAE);
CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);
-- The conta-corrente sums and checks reach an entity's rows of an account through this one.
CREATE INDEX IX_CONDIA_TCE_UG_BALCO_DATAE ON CONDIA_TCE (UG, BALCO, DATAE);
CREATE INDEX IX_CONDIA_TCE_IE ON CONDIA_TCE (IE);

CREATE SEQUENCE GEN_CONDIA_TCE;

SET TERM ^ ;

CREATE TRIGGER CONDIA_TCE_BI FOR CONDIA_TCE ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.SEQUENCIA IS NULL OR NEW.SEQUENCIA = 0) THEN
    NEW.SEQUENCIA = NEXT VALUE FOR GEN_CONDIA_TCE;
END^

SET TERM ; ^
