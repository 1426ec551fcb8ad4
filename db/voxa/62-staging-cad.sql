-- Cadastros contábeis staging tables ADP_CAD_*: the cadastre rows staged per entity and month for the court's file.

-- Common columns: CODIGO (inserted as 0, numbered by the database), the
-- entity (local and court code), MES, EXERC, OPERACAO (the court's operation
-- text as the file carries it: "INCLUSAO", "ALTERACAO" ...) and REENVIO (the
-- two-digit month code of a resend mark, or null).
-- A text column holds every value its element of the file may carry: the
-- family's column the file writes there, after the look-alikes of the
-- characters ISO-8859-1 lacks ("EUR" for the euro sign) have lengthened it
-- (src/import/LargurasEstagio.cpp lists them and widens an older database's).
-- In ADP_CAD_ADCONTRATO the amended contract's number and year are kept in
-- NUMEROCONVENIO and ANOCONVENIO, as the import writes them and the monthly
-- cadastros file reads them; NUMEROCONTRATO and ANOCONTRATO name the same
-- values for the entity resend file.

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_APLICACAO (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  FIXO              VARCHAR(10),
  VARIAVEL          VARCHAR(10),
  FUNDEB            VARCHAR(10),
  NOME              VARCHAR(200),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_APLICACAO PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_APLICACAO ON ADP_CAD_APLICACAO (ENTIDADE_VOXA, EXERC, MES);

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_BANCARIO (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  CODIGOBANCO       VARCHAR(3),
  CODIGOAGENCIA     VARCHAR(7),
  DVCODIGOAGENCIA   VARCHAR(1),
  NOMEAGENCIA       VARCHAR(180),
  CONTACORRENTE     VARCHAR(60),
  DVCONTACORRENTE   VARCHAR(1),
  TIPOCONTACORRENTE VARCHAR(2),
  NOMECONTACORRENTE VARCHAR(100),
  CODFONTEREC       VARCHAR(10),
  CODIGOAPLICACAO   VARCHAR(10),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_BANCARIO PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_BANCARIO ON ADP_CAD_BANCARIO (ENTIDADE_VOXA, EXERC, MES);

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_FORNECEDOR (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  TIPO              VARCHAR(6),
  NUMERO            VARCHAR(20),
  NOME              VARCHAR(200),
  LOGRADOURO        VARCHAR(331),
  BAIRRO            VARCHAR(180),
  CIDADE            VARCHAR(180),
  UF                CHAR(2),
  CEP               VARCHAR(9),
  FORNECIMENTO      VARCHAR(300),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_FORNECEDOR PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_FORNECEDOR ON ADP_CAD_FORNECEDOR (ENTIDADE_VOXA, EXERC, MES);

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_GENERICA (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  TIPO              VARCHAR(2),
  NUMERO            VARCHAR(20),
  NOME              VARCHAR(200),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_GENERICA PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_GENERICA ON ADP_CAD_GENERICA (ENTIDADE_VOXA, EXERC, MES);

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_HISTORICO (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  NUMERO            VARCHAR(60),
  ANO               VARCHAR(4),
  UO                INTEGER,
  UE                INTEGER,
  NUMEROCONTRATO    VARCHAR(20),
  ANOCONTRATO       VARCHAR(4),
  HISTORICO         VARCHAR(1000),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_HISTORICO PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_HISTORICO ON ADP_CAD_HISTORICO (ENTIDADE_VOXA, EXERC, MES);

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_CONVENIOINICIAL (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  NUMEROCONVENIO    VARCHAR(60),
  ANOCONVENIO       VARCHAR(4),
  TIPOCONVENIO      VARCHAR(2),
  ORGAOCONCEDENTE   VARCHAR(100),
  FONTERECURSO      VARCHAR(10),
  CODIGOAPLICACAO   VARCHAR(10),
  TIPODOCUMENTO     VARCHAR(6),
  NUMERODOCUMENTO   VARCHAR(60),
  TIPOLEGISLACAO    VARCHAR(2),
  NUMEROLEGISLACAO  VARCHAR(25),
  NUMEROPROCESSOORGAO VARCHAR(25),
  DATAASSINATURA    VARCHAR(10),
  DATATERMINIO      VARCHAR(10),
  DATATERMINO       VARCHAR(10),
  OBJETO            VARCHAR(1000),
  VALOR             NUMERIC(15,2),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_CONVENIOINICIAL PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_CONVENIOINICIAL ON ADP_CAD_CONVENIOINICIAL (ENTIDADE_VOXA, EXERC, MES);

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_CONTRATOINICIAL (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  NUMEROCONTRATO    VARCHAR(60),
  ANOCONTRATO       VARCHAR(4),
  TIPOCONTRATACAO   VARCHAR(2),
  TIPODOCUMENTO     VARCHAR(6),
  NUMERODOCUMENTO   VARCHAR(60),
  NUMEROPROCESSOORGAO VARCHAR(25),
  OBJETO            VARCHAR(3000),
  DATAASSINATURA    VARCHAR(10),
  DATATERMINO       VARCHAR(10),
  VALCON            NUMERIC(15,2),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_CONTRATOINICIAL PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_CONTRATOINICIAL ON ADP_CAD_CONTRATOINICIAL (ENTIDADE_VOXA, EXERC, MES);

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_ADCONVENIO (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  NUMEROTERMO       VARCHAR(24),
  ANOEMISSAO        VARCHAR(4),
  NUMEROCONVENIO    VARCHAR(60),
  ANOCONVENIO       VARCHAR(4),
  DESCRICAOALTERACAO VARCHAR(1000),
  DATAASSINATURA    VARCHAR(10),
  VALOR             NUMERIC(15,2),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_ADCONVENIO PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_ADCONVENIO ON ADP_CAD_ADCONVENIO (ENTIDADE_VOXA, EXERC, MES);

-- Written by the import window (UCarregaXMLEntidade); read by the joint cadastros file of the
-- monthly generation (TdmMensais) and the entity resend file (UReenvioEntidade), whose marking
-- window writes REENVIO.
CREATE TABLE ADP_CAD_ADCONTRATO (
  CODIGO            INTEGER NOT NULL,
  ENTIDADE_VOXA     INTEGER,
  ENTIDADE_AUDESP   INTEGER,
  MES               CHAR(2),
  EXERC             VARCHAR(4),
  NUMEROTERMO       VARCHAR(24),
  ANOEMISSAO        VARCHAR(4),
  NUMEROCONVENIO    VARCHAR(60),
  ANOCONVENIO       VARCHAR(4),
  NUMEROCONTRATO    COMPUTED BY (NUMEROCONVENIO),
  ANOCONTRATO       COMPUTED BY (ANOCONVENIO),
  DESCRICAOALTERACAO VARCHAR(1000),
  DATAASSINATURA    VARCHAR(10),
  VALOR             NUMERIC(15,2),
  OPERACAO          VARCHAR(10),
  REENVIO           CHAR(2),
  CONSTRAINT PK_ADP_CAD_ADCONTRATO PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_ADP_CAD_ADCONTRATO ON ADP_CAD_ADCONTRATO (ENTIDADE_VOXA, EXERC, MES);

CREATE SEQUENCE GEN_ADP_CAD;

SET TERM ^ ;

CREATE TRIGGER ADP_CAD_APLICACAO_BI FOR ADP_CAD_APLICACAO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

CREATE TRIGGER ADP_CAD_BANCARIO_BI FOR ADP_CAD_BANCARIO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

CREATE TRIGGER ADP_CAD_FORNECEDOR_BI FOR ADP_CAD_FORNECEDOR ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

CREATE TRIGGER ADP_CAD_GENERICA_BI FOR ADP_CAD_GENERICA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

CREATE TRIGGER ADP_CAD_HISTORICO_BI FOR ADP_CAD_HISTORICO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

CREATE TRIGGER ADP_CAD_CONVENIOINICIAL_BI FOR ADP_CAD_CONVENIOINICIAL ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

CREATE TRIGGER ADP_CAD_CONTRATOINICIAL_BI FOR ADP_CAD_CONTRATOINICIAL ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

CREATE TRIGGER ADP_CAD_ADCONVENIO_BI FOR ADP_CAD_ADCONVENIO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

CREATE TRIGGER ADP_CAD_ADCONTRATO_BI FOR ADP_CAD_ADCONTRATO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_ADP_CAD;
END^

SET TERM ; ^
