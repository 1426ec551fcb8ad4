-- Who generates or loads one month of one entity and kind right now. A run (generation or import)
-- commits its user and workstation into the row, then keeps the row locked by an update in an open
-- NO WAIT transaction until it ends; a second workstation cannot lock it and is told who holds it.
-- The server rolls the lock back with the holder's connection, so a killed run leaves nothing held.
-- Created by the module on a database without it (TravaGeracao.cpp holds the same statement).
CREATE TABLE VOXA_TRAVA_GERACAO (
  EXERCICIO  VARCHAR(4) NOT NULL,
  MES        CHAR(2) NOT NULL,
  TIPO       VARCHAR(10) NOT NULL,
  ENTIDADE   INTEGER NOT NULL,
  DONO       VARCHAR(38) NOT NULL,
  USUARIO    VARCHAR(60),
  ESTACAO    VARCHAR(100),
  INICIO     TIMESTAMP,
  CONSTRAINT PK_VOXA_TRAVA_GERACAO PRIMARY KEY (EXERCICIO, MES, TIPO, ENTIDADE)
);
