-- The files whose record a run has committed and that wait for their rename:
-- the run commits its record (the procurement send registration, the
-- DESCRITOR delivery) together with one row per file, then renames each
-- temporary file into place and deletes its row. After a kill in between,
-- the workstation's user (ESTACAO: the machine's name, '#' and a mark of the
-- user's data folder; rows of older versions hold the name alone) completes
-- the renames at its next run or start, so the file exists if and only if
-- its record committed. Paths are kept percent-encoded (any file name, ASCII text).
-- ORIGEM says where the file was written (the file's and its folder's
-- device, inode and times), so that a later start knows whether the folder
-- at its path is the one it was written in and whether the file at the
-- target is that file; AVISO holds what the settling tells of the outcome
-- (percent-encoded texts); ALVO what stood at the target when the row was
-- written, and " substituido" once a later delivery of the same target by
-- the same machine recorded itself (its own insert marks it). Rows of older
-- versions hold none of them.
-- Created by the module on a database without it (ArquivosPendentes.cpp
-- holds the same statement).
CREATE TABLE VOXA_ARQUIVO_PENDENTE (
  ID          VARCHAR(38) NOT NULL,
  ESTACAO     VARCHAR(100) NOT NULL,
  TEMPORARIO  VARCHAR(2000) NOT NULL,
  DESTINO     VARCHAR(2000) NOT NULL,
  INICIO      TIMESTAMP,
  ORIGEM      VARCHAR(200),
  AVISO       VARCHAR(4000),
  ALVO        VARCHAR(200),
  CONSTRAINT PK_VOXA_ARQUIVO_PENDENTE PRIMARY KEY (ID)
);
CREATE INDEX IX_VOXA_ARQUIVO_PENDENTE_EST ON VOXA_ARQUIVO_PENDENTE (ESTACAO);
