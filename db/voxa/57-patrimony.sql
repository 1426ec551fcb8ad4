-- Patrimony: the family's asset register, which keeps the supplier of each
-- asset. Every change of a row raises its version (TU_CADPAT_VERSAO), except
-- while a supplier replacement sets the trigger inactive.

CREATE TABLE PT_CADPAT (
  CODIGO     INTEGER NOT NULL,
  DESCRICAO  VARCHAR(100),
  CODIF      INTEGER,
  VERSAO     INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO)
);

SET TERM ^ ;

CREATE TRIGGER TU_CADPAT_VERSAO FOR PT_CADPAT ACTIVE BEFORE UPDATE POSITION 0 AS
BEGIN
  NEW.VERSAO = COALESCE(OLD.VERSAO, 0) + 1;
END^

SET TERM ; ^
