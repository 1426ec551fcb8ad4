-- The court chart database (TCE.FDB): version and the court's chart of accounts per state and year.

-- Version of the court chart database.
CREATE TABLE VERSAO (
  NROVERSAO  INTEGER NOT NULL,
  DATA       DATE
);

-- Read by the import window (UCarregaXMLEntidade) and the court chart load of TDM.
CREATE TABLE PLANO_TCE (
  UF             CHAR(2) NOT NULL,
  ANO            INTEGER NOT NULL,
  CONTA          VARCHAR(18) NOT NULL,
  DESCR          VARCHAR(200),
  NATUR          CHAR(1),
  TIPO           CHAR(1),
  SISTEMA        CHAR(1),
  CONTACORRENTE  VARCHAR(50),
  FUNCAO         BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_PLANO_TCE PRIMARY KEY (UF, ANO, CONTA)
);

INSERT INTO VERSAO (NROVERSAO, DATA) VALUES (1, CURRENT_DATE);
