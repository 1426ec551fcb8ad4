-- Procurement: licitações, their items, proposals, commissions and publications, contract and execution records sent to the court.

-- Send marks written by the selection dialog and the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*); read by every procurement file.
CREATE TABLE CADLICITACAO (
  NLICITACAO                     INTEGER NOT NULL,
  NUMLIC                         INTEGER,
  PROCLIC                        VARCHAR(9),
  CODTCE                         VARCHAR(60),
  EMPRESA                        INTEGER,
  ENVIOU_TCE                     CHAR(1),
  DTENVIO_TCE                    DATE,
  CADLIC                         CHAR(1),
  GERA_CONTRATO_TCE              CHAR(1),
  CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NLICITACAO)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*) and the selection dialog
-- (TdmSelecaoLicit).
CREATE TABLE CADLIC (
  NUMLIC                         INTEGER NOT NULL,
  PROCLIC                        VARCHAR(9),
  EMPRESA                        INTEGER,
  ANO                            VARCHAR(4),
  NUMERO                         INTEGER,
  NUMPRO                         INTEGER,
  LICIT                          VARCHAR(30),
  MODLIC                         VARCHAR(4),
  COMP                           CHAR(1),
  DISCR                          VARCHAR(1024),
  DISCR7                         VARCHAR(1024),
  DISCR10                        VARCHAR(1024),
  ENVIOTCE                       CHAR(1),
  DTENVIO_TCE                    DATE,
  CODTCE                         VARCHAR(60),
  PROCESSO                       VARCHAR(20),
  PROCESSO_ANO                   VARCHAR(4),
  DATAE                          TIMESTAMP,
  HORABE                         VARCHAR(8),
  DTENC                          TIMESTAMP,
  HORENC                         VARCHAR(8),
  DTREAL                         TIMESTAMP,
  HORREAL                        VARCHAR(8),
  DTENV                          DATE,
  DTHOM                          DATE,
  CONTROLE_ATA_RP                VARCHAR(20),
  ARTIGO_INCISO                  VARCHAR(50),
  REGISTROPRECO                  CHAR(1),
  CHAMADAPUB                     CHAR(1),
  CARONA                         CHAR(1),
  NOME_ORGAO_CARONA_RP           VARCHAR(250),
  DTAUTORIZA_CARONA_RP           TIMESTAMP,
  LIBERACOMPRA                   CHAR(1),
  ALIENACAO_BENS                 CHAR(1),
  VALOR                          NUMERIC(15,2),
  VALOR1                         NUMERIC(15,2),
  TIPOOBJETOTCE                  VARCHAR(100),
  OBJETOLICTCE                   VARCHAR(100),
  MICROEMPRESA                   CHAR(1),
  NATUREZATCE                    VARCHAR(100),
  JUSTIFCONTRATACAOTCE           VARCHAR(1024),
  FOLHAS_JUSTIFCONTRATACAO_TCE   VARCHAR(20),
  PERMITE_SUBCONTRATACAOTCE      CHAR(1),
  LRF_ESPECIE_TCE                VARCHAR(100),
  LRF_FOLHAS_TCE                 VARCHAR(20),
  LRF_ESTIMATIVA_TCE             CHAR(1),
  LRF_ESTIMATIVAFOLHAS_TCE       VARCHAR(20),
  LRF_ADEQUACAO_TCE              CHAR(1),
  LRF_ADEQUACAOFOLHAS_TCE        VARCHAR(20),
  LRF_METAS_TCE                  CHAR(1),
  LRF_METASFOLHAS_TCE            VARCHAR(20),
  LRF_MEDIDAS_TCE                CHAR(1),
  LRF_MEDIDASFOLHAS_TCE          VARCHAR(20),
  LRF_PPALDO_TCE                 CHAR(1),
  LRF_PPALDOFOLHAS_TCE           VARCHAR(20),
  PARECER                        CHAR(1),
  AUDIENCIAPUBLIC_TCE            CHAR(1),
  DTAUDIENCIAPUBLIC_TCE          DATE,
  AUDIENCIAPUBLICFOLHAS_TCE      VARCHAR(20),
  AMOSTRAS_TCE                   CHAR(1),
  AMOSTRAS_TOPICOITEM_TCE        VARCHAR(50),
  AMOSTRAS_FOLHAS_TCE            VARCHAR(20),
  COMPTI_FINALIDADE_TCE          CHAR(1),
  COMPTI_COMPATIBLIDADE_TCE      CHAR(1),
  COMPTI_SUBSTITUICAO_TCE        CHAR(1),
  COMPTI_MARCAS_TCE              CHAR(1),
  COMPTI_DESCTECNICA_TCE         CHAR(1),
  COMPTI_SOFTWARE_TCE            CHAR(1),
  COMPTI_MANUAIS_TCE             CHAR(1),
  COMPTI_HOMOLOGACAO_TCE         CHAR(1),
  VISITATEC_TCE                  CHAR(1),
  VISITATEC_QTDEMP_TCE           INTEGER,
  VISITATEC_TOPICOITEM_TCE       VARCHAR(50),
  VISITATEC_FOLHAS_TCE           VARCHAR(20),
  VISITATEC_PRAZO_TCE            INTEGER,
  VISITATEC_CURRICULO_TCE        CHAR(1),
  VISITATEC_CREA_TCE             CHAR(1),
  AUTORIZACAO_TCE                VARCHAR(100),
  AUTORIZACAO_FOLHAS_TCE         VARCHAR(20),
  DECLARA_DOC_TCE                CHAR(1),
  DECLARA_DOCFOLHAS_TCE          VARCHAR(20),
  POSSUI_PARTICIPANTES_TCE       CHAR(1),
  FOLHAS_MODLIC_TCE              VARCHAR(20),
  LEI_INVERTFASESTCE             CHAR(1),
  DATAE_FOLHAS_TCE               VARCHAR(20),
  GARANTIA_TCE                   CHAR(1),
  GARANTIA_TOPICOITEM_TCE        VARCHAR(50),
  GARANTIA_PERC_VALOR_TCE        NUMERIC(9,4),
  GARANTIA_VALOR_TCE             NUMERIC(15,2),
  GARANTIA_COMP_FOLHAS_TCE       VARCHAR(20),
  DTENV_FOLHAS_TCE               VARCHAR(20),
  DTREAL_FOLHAS_TCE              VARCHAR(20),
  TRIBUTOS_FEDERAL_TCE           CHAR(1),
  TRIBUTOS_ESTADUAL_TCE          CHAR(1),
  TRIBUTOS_MUNICIPAL_TCE         CHAR(1),
  JULGAMENTO_DOC_TCE             CHAR(1),
  JULGAMENTO_DTDOC_TCE           DATE,
  JULGAMENTO_DOCFOLHAS_TCE       VARCHAR(20),
  COMPARA_PROPOSTAS_TCE          CHAR(1),
  COMPARA_PROPOSTASFOLHAS_TCE    VARCHAR(20),
  SESSAO_PUBLICA_TCE             CHAR(1),
  SESSAO_PUBLICAFOLHAS_TCE       VARCHAR(20),
  HOUVEPUBLIC_HOM_TCE            CHAR(1),
  DTHOMPUBLIC_TCE                DATE,
  DTHOM_FOLHAS_TCE               VARCHAR(20),
  HOUVEPUBLIC_ADJ_TCE            CHAR(1),
  DTADJPUBLIC_TCE                DATE,
  DTADJ_FOLHAS_TCE               VARCHAR(20),
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE REGPRECO (
  NUMLIC                         INTEGER,
  DTPRAZO                        TIMESTAMP,
  ULTIMA                         CHAR(1)
);

CREATE INDEX IX_REGPRECO ON REGPRECO (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADLIC_SESSAO (
  NUMLIC                         INTEGER,
  SESSAO                         INTEGER
);

CREATE INDEX IX_CADLIC_SESSAO ON CADLIC_SESSAO (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADPROLIC (
  NUMLIC                         INTEGER,
  ITEM                           INTEGER,
  LOTELIC                        VARCHAR(10),
  CADPRO                         VARCHAR(20),
  QUAN1                          NUMERIC(18,4),
  TIPOEXECUCAO                   VARCHAR(100),
  FICHA                          INTEGER,
  ELEMENTO                       VARCHAR(20),
  DESDOBRO                       VARCHAR(5),
  ITEM_LC147                     INTEGER,
  COD_INFOBRAS                   INTEGER,
  COD_LATLNG                     INTEGER
);

CREATE INDEX IX_CADPROLIC ON CADPROLIC (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADLOTELIC (
  NUMLIC                         INTEGER,
  LOTELIC                        VARCHAR(10),
  DESCR                          VARCHAR(255)
);

CREATE INDEX IX_CADLOTELIC ON CADLOTELIC (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADEST (
  CADPRO                         VARCHAR(20) NOT NULL,
  TIPOPRO                        VARCHAR(5),
  DISC1                          VARCHAR(1024),
  UNID1                          VARCHAR(10),
  CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADPRO (
  NUMLIC                         INTEGER,
  CADPRO                         VARCHAR(20),
  ITEMP                          INTEGER
);

CREATE INDEX IX_CADPRO ON CADPRO (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADPRO_STATUS (
  NUMLIC                         INTEGER,
  SESSAO                         INTEGER,
  ITEMP                          INTEGER,
  ITEM                           INTEGER,
  LOTELIC                        VARCHAR(10),
  COMPATIVEL_MERCADO             CHAR(1),
  FONTE_MERCADO                  VARCHAR(255)
);

CREATE INDEX IX_CADPRO_STATUS ON CADPRO_STATUS (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADPRO_FINAL (
  NUMLIC                         INTEGER,
  ULT_SESSAO                     INTEGER,
  CODIF                          INTEGER,
  ITEMP                          INTEGER,
  VAUNF                          NUMERIC(18,4),
  VATOF                          NUMERIC(15,2),
  STATUS                         VARCHAR(5),
  SUBEM                          INTEGER,
  PERCF                          NUMERIC(18,4)
);

CREATE INDEX IX_CADPRO_FINAL ON CADPRO_FINAL (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADPRO_PROPOSTA (
  NUMLIC                         INTEGER,
  SESSAO                         INTEGER,
  CODIF                          INTEGER,
  ITEMP                          INTEGER,
  VAUN1                          NUMERIC(18,4),
  VATO1                          NUMERIC(15,2),
  STATUS                         VARCHAR(5),
  SUBEM                          INTEGER,
  PERC                           NUMERIC(18,4),
  MOTIVO                         VARCHAR(255),
  MOTIVOFOR                      VARCHAR(255),
  STATUSFOR                      VARCHAR(5)
);

CREATE INDEX IX_CADPRO_PROPOSTA ON CADPRO_PROPOSTA (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE PROLICS (
  NUMLIC                         INTEGER,
  SESSAO                         INTEGER,
  CODIF                          INTEGER,
  STATUS                         VARCHAR(5),
  HABILITADO                     CHAR(1),
  INABILITADO                    CHAR(1),
  OBS                            VARCHAR(255),
  FOLHAS_DOCUM                   VARCHAR(20),
  TIPO_EMPRESA                   VARCHAR(20),
  USA_PREFERENCIA                CHAR(1),
  IDENTIFIC                      VARCHAR(100)
);

CREATE INDEX IX_PROLICS ON PROLICS (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADPROLIC_DETALHE (
  NUMLIC                         INTEGER,
  ITEM_CADPROLIC                 INTEGER,
  ID_CADORC                      INTEGER,
  ITEMORC                        INTEGER
);

CREATE INDEX IX_CADPROLIC_DETALHE ON CADPROLIC_DETALHE (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE VCADORC (
  ID_CADORC                      INTEGER,
  ITEM                           INTEGER,
  CODIF                          INTEGER,
  VLRUNI                         NUMERIC(18,4)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADORC (
  ID_CADORC                      INTEGER NOT NULL,
  DTORC                          DATE,
  CONSTRAINT PK_CADORC PRIMARY KEY (ID_CADORC)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE PUBLICLIC (
  NUMLIC                         INTEGER,
  CODPUBL                        INTEGER,
  NROPUBL                        VARCHAR(20),
  DTPUB                          DATE,
  HORPUB                         VARCHAR(8),
  TIPOPUBL                       VARCHAR(100),
  NOMPUBL                        VARCHAR(100),
  USUARIO                        VARCHAR(30),
  DTAINSERE                      TIMESTAMP,
  USUALT                         VARCHAR(30),
  DTAALT                         TIMESTAMP,
  CODIF                          INTEGER,
  SITUACAOTCE                    VARCHAR(5),
  EDITAL                         CHAR(1),
  FOLHAS                         VARCHAR(20),
  TIPOPUBL_ATO_OFICIAL           VARCHAR(5)
);

CREATE INDEX IX_PUBLICLIC ON PUBLICLIC (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE INFOBRAS_TP_LIC (
  NUMLIC                         INTEGER,
  COD_INFOBRAS                   INTEGER,
  COD_INFOBRAS_TP                INTEGER,
  DESCTOPICO_INFOBRAS_TP         VARCHAR(255),
  DESC_INFOBRAS_TP               VARCHAR(255),
  COD_INFOBRAS_TP_TCE            VARCHAR(10)
);

CREATE INDEX IX_INFOBRAS_TP_LIC ON INFOBRAS_TP_LIC (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE INFOBRAS_LATLNG_LIC (
  NUMLIC                         INTEGER,
  COD_LATLNG                     INTEGER,
  DESC_LATLNG                    VARCHAR(255),
  LATITUDE_LATLNG                VARCHAR(30),
  LONGITUDE_LATLNG               VARCHAR(30)
);

CREATE INDEX IX_INFOBRAS_LATLNG_LIC ON INFOBRAS_LATLNG_LIC (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE RECURSOLIC (
  NUMLIC                         INTEGER,
  CODRECURSO                     INTEGER,
  TESOURO                        CHAR(1),
  RECURSOPROP_ADM                CHAR(1),
  TRANSFCONV_EST                 CHAR(1),
  TRANSFCONV_FED                 CHAR(1),
  OPERACAOCRED                   CHAR(1),
  OUTRASFONTE_REC                CHAR(1),
  RECURSOPROP_FUN                CHAR(1),
  DTDECLARACAO                   DATE,
  FOLHAS                         VARCHAR(20),
  VALOR                          NUMERIC(15,2),
  DESCROUTROS                    VARCHAR(255)
);

CREATE INDEX IX_RECURSOLIC ON RECURSOLIC (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE RECURSOCONVLIC (
  ID                             INTEGER NOT NULL,
  NUMLIC                         INTEGER,
  CODRECURSO                     INTEGER,
  TIPOCONV                       CHAR(1),
  CONVENIO                       INTEGER,
  NUMCONV                        VARCHAR(20),
  ANOCONV                        VARCHAR(4),
  VALORREPASSE                   NUMERIC(15,2),
  VALORCONTRAP                   NUMERIC(15,2),
  CONSTRAINT PK_RECURSOCONVLIC PRIMARY KEY (ID)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE RECURSOFINANLIC (
  ID                             INTEGER NOT NULL,
  NUMLIC                         INTEGER,
  CODRECURSO                     INTEGER,
  NOME_AGENTE                    VARCHAR(100),
  NUMCONTRATO                    VARCHAR(20),
  ANOCONTRATO                    VARCHAR(4),
  VALORREPASSE                   NUMERIC(15,2),
  CONSTRAINT PK_RECURSOFINANLIC PRIMARY KEY (ID)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE PARECERLIC (
  NUMLIC                         INTEGER,
  SESSAO                         INTEGER,
  CODPARECER                     INTEGER,
  FOLHAS                         VARCHAR(20)
);

CREATE INDEX IX_PARECERLIC ON PARECERLIC (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE LICITCOMISS (
  NUMLIC                         INTEGER,
  CODCOMISS                      INTEGER
);

CREATE INDEX IX_LICITCOMISS ON LICITCOMISS (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE COMISSAO (
  CODCOMISS                      INTEGER NOT NULL,
  PORTARIA                       VARCHAR(20),
  DATA                           DATE,
  PUBLIC_ATODESIG                VARCHAR(100),
  DTPUBLIC_ATODESIG              DATE,
  FOLHASPUBLIC_ATODESIG          VARCHAR(20),
  TIPO                           VARCHAR(20),
  CONSTRAINT PK_COMISSAO PRIMARY KEY (CODCOMISS)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE MEMBROS (
  CODCOMISS                      INTEGER,
  CPF                            VARCHAR(14),
  NOME                           VARCHAR(100),
  CARGO                          VARCHAR(60),
  CARGOTP                        VARCHAR(100),
  CARGO_ENTIDADE                 VARCHAR(60)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE CADPRO_ATESTADODESEMP (
  NUMLIC                         INTEGER,
  SESSAO                         INTEGER,
  ITEMP                          INTEGER,
  ID                             INTEGER NOT NULL,
  DESCRICAO                      VARCHAR(255),
  TOPICOITEM                     VARCHAR(50),
  FOLHAS                         VARCHAR(20),
  PERC_OBJ                       NUMERIC(18,4),
  QTD                            NUMERIC(18,4),
  USUARIO                        VARCHAR(30),
  DTAINSERE                      TIMESTAMP,
  USUALT                         VARCHAR(30),
  DTAALT                         TIMESTAMP,
  CONSTRAINT PK_CADPRO_ATESTADODESEMP PRIMARY KEY (ID)
);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE INDICESLIC (
  NUMLIC                         INTEGER,
  CODINDICE                      INTEGER,
  TOPICOITEM                     VARCHAR(50),
  FOLHAS                         VARCHAR(20),
  TPINDICE                       VARCHAR(100),
  DESCROUTROS                    VARCHAR(255),
  VALOR                          NUMERIC(18,4),
  USUARIO                        VARCHAR(30),
  DTAINSERE                      TIMESTAMP,
  USUALT                         VARCHAR(30),
  DTAALT                         TIMESTAMP
);

CREATE INDEX IX_INDICESLIC ON INDICESLIC (NUMLIC);

-- Read by the licitação generators (GERA_AUDESP4_LICITACAO*).
CREATE TABLE RECURSO_INTERPOSICAO_LIC (
  NUMLIC                         INTEGER,
  SESSAO                         INTEGER,
  COD_RECURSO                    INTEGER,
  CODIF                          INTEGER,
  DT_RECURSO                     DATE,
  HR_RECURSO                     VARCHAR(8),
  DESC_RECURSO                   VARCHAR(1024),
  FOLHAS_RECURSO                 VARCHAR(20),
  PRAZO_RESPEITADO               CHAR(1),
  RESULTADO                      VARCHAR(100),
  DESC_RESULTADO                 VARCHAR(1024),
  FOLHAS_RESULTADO               VARCHAR(20),
  USUARIO                        VARCHAR(30),
  DTAINSERE                      TIMESTAMP,
  USUALT                         VARCHAR(30),
  DTAALT                         TIMESTAMP
);

CREATE INDEX IX_RECURSO_INTERPOSICAO_LIC ON RECURSO_INTERPOSICAO_LIC (NUMLIC);

-- Read by the ajuste, empenho and obras files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*), which write its send marks.
CREATE TABLE AJUSTE_AUDESP (
  CODAJUSTE                      NUMERIC(15,0) NOT NULL,
  NLICITACAO                     INTEGER,
  INSTRUMENTO                    CHAR(1),
  ENVIOU                         CHAR(1),
  DTENVIO                        DATE,
  ENVIOU_TCE_CADOBRA             CHAR(1),
  DTENVIO_TCE_CADOBRA            DATE,
  NEMPG_ANT                      INTEGER,
  ANO_EMPENHO_ANT                VARCHAR(4),
  CONTRATO_ANT                   VARCHAR(7),
  CONSTRAINT PK_AJUSTE_AUDESP PRIMARY KEY (CODAJUSTE)
);

-- Read by the ajuste and termo aditivo files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*).
CREATE TABLE CONTRATOSITEMLICIT (
  CONTRATO                       VARCHAR(7),
  CADPRO                         VARCHAR(20)
);

-- Read by the ajuste and termo aditivo files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*).
CREATE TABLE CONTRATOS_PUBLICACOES (
  CONTRATO                       VARCHAR(7),
  TIPO                           CHAR(1),
  VEICPUB                        VARCHAR(100),
  DTPUB                          DATE,
  DESCR                          VARCHAR(255),
  FOLHA_PUBL                     VARCHAR(20),
  PUBVEIOFICIAL                  CHAR(1)
);

-- Read by the ajuste and termo aditivo files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*).
CREATE TABLE CPFCONTRATOS (
  CONTRATO                       VARCHAR(7),
  PKEMP                          INTEGER,
  TIPO                           CHAR(1),
  TIPOASSINATURA                 CHAR(1),
  DTLAN                          DATE,
  TERMO                          VARCHAR(8),
  CPF                            VARCHAR(14),
  NOME                           VARCHAR(100),
  CARGO                          VARCHAR(60),
  EMAILPRO                       VARCHAR(100),
  EMAILPES                       VARCHAR(100),
  ASSINATURA                     VARCHAR(100)
);

-- Read by the ajuste and empenho files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*).
CREATE TABLE DESPESITEM (
  PKEMP                          INTEGER,
  CADPRO                         VARCHAR(20)
);

-- Read by the exigências de obras file of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*).
CREATE TABLE CADOBRA (
  SEQUENCIAL                     INTEGER NOT NULL,
  EMPRESA                        INTEGER,
  ANO                            VARCHAR(4),
  DESCRICAO                      VARCHAR(250),
  REL_IMPACTO_AMBIENTAL          VARCHAR(2),
  ART_ESTADUAL_11263_02          VARCHAR(2),
  ALVARA_CONST_OBRA              VARCHAR(2),
  OBRA_SANEAMENTO                CHAR(1),
  COND_FISICAS_AREAS             VARCHAR(2),
  TEC_ART6IXLEI866693            VARCHAR(2),
  TIPO_CLASSE_ART11LEI866693     VARCHAR(2),
  ART_RESP_TECNICOOBRA           VARCHAR(50),
  CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

-- Read by the exigências de obras file of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*).
CREATE TABLE CONTRATOS_OBRA (
  CONTRATO                       VARCHAR(7),
  CODOBRA                        INTEGER
);

-- Read by the exigências de obras file of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*).
CREATE TABLE CADOBRA_LICENCA (
  CODOBRA                        INTEGER,
  ID                             INTEGER,
  TIPO_LICENCIAMENTO             VARCHAR(100),
  NUMLICENCA                     VARCHAR(30),
  DTLICENCA                      DATE
);

-- Read by the execução file of the procurement generators (TdmSelecaoLicit, GERA_AUDESP4_*), which
-- writes its send marks.
CREATE TABLE AJUSTE_AUDESP_EXECUCAO (
  ID                             INTEGER NOT NULL,
  CODAJUSTE                      NUMERIC(15,0),
  PROCLIC                        VARCHAR(9),
  SITUACAO                       VARCHAR(5),
  HOUVEMEDICAO                   CHAR(1),
  ENVIOU_TCE                     CHAR(1),
  DTENVIO_TCE                    DATE,
  DATAENTREGA                    DATE,
  ACORDOCRONOGRAMA               CHAR(1),
  CRONOGRAMAMOTIVO               VARCHAR(1024),
  MOTIVOACEITOADM                CHAR(1),
  OBRAPARALISADA                 VARCHAR(2),
  MOTIVOOBRAPARALISADA           VARCHAR(1024),
  FORMARECEBIMENTO               VARCHAR(5),
  FORMARECEBIMENTODT             DATE,
  EXISTETERMOASSPARTE            CHAR(1),
  EXISTEVISTORIA                 CHAR(1),
  INEXECUCAOCONTRATO             CHAR(1),
  INEXECUCAOMOTIVO               VARCHAR(1024),
  HOUVESANCAO                    CHAR(1),
  TIPOENTREGA                    VARCHAR(5),
  OBJETODEIMPORTADO              CHAR(1),
  RESPAREATI                     CHAR(1),
  PRESTACAOSERVICO               CHAR(1),
  EMPRESACONTRATADA              CHAR(1),
  EMPREGADOSEDITAL               CHAR(1),
  CONTROLESERVICO                CHAR(1),
  NUMEROMEDICAO                  INTEGER,
  DATAMEDICAO                    DATE,
  PERCEXECUTADO                  NUMERIC(18,4),
  SUPRESSAOOBRA                  CHAR(1),
  RESPOBRACONTRATO               CHAR(1),
  PREPOSTOOBRA                   CHAR(1),
  FISCALCREA                     CHAR(1),
  CONSTRAINT PK_AJUSTE_AUDESP_EXECUCAO PRIMARY KEY (ID)
);

-- Read by the execução file of the procurement generators (TdmSelecaoLicit, GERA_AUDESP4_*), which
-- writes its send marks.
CREATE TABLE AJUSTE_EXEC_RESP (
  IDEXEC                         INTEGER,
  TIPORESP                       CHAR(1),
  CPF                            VARCHAR(14),
  NOME                           VARCHAR(100),
  CARGO                          VARCHAR(60),
  AREATI                         CHAR(1)
);

-- Read by the documento fiscal and pagamento files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*), which write their send marks.
CREATE TABLE NOTA (
  PKEMP                          INTEGER,
  NUMSUB                         INTEGER,
  NOTA                           VARCHAR(20),
  DTLAN                          DATE,
  VALOR                          NUMERIC(15,2),
  UF_ORIGEM                      CHAR(2),
  ENVIOU_TCE                     CHAR(1),
  DTENVIO_TCE                    DATE
);

-- Read by the documento fiscal and pagamento files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*), which write their send marks.
CREATE TABLE VIEWLIQ_DOCFISCAL (
  PKEMP                          INTEGER,
  NUMSUB                         INTEGER,
  NUMDOC                         VARCHAR(20),
  DATADOC                        DATE,
  VALORDOC                       NUMERIC(15,2),
  UF_ORIGEM                      CHAR(2),
  TIPODOC                        INTEGER,
  DESCR                          VARCHAR(255),
  ENVIOU_TCE                     CHAR(1),
  DTENVIO_TCE                    DATE
);

-- Read by the documento fiscal and pagamento files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*), which write their send marks.
-- One row per payment of a commitment: the pagamento file's send marks are
-- written by its key.
CREATE TABLE DESSUB (
  PKEMP                          INTEGER NOT NULL,
  NUMSUB                         INTEGER NOT NULL,
  NUMLIQ                         INTEGER,
  ENVIOU_TCE                     CHAR(1),
  DTENVIO_TCE                    DATE,
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

-- Read by the documento fiscal and pagamento files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*), which write their send marks.
CREATE TABLE SUBORD (
  PKEMP                          INTEGER,
  NUMSUB                         INTEGER,
  ORDPG                          INTEGER
);

-- Read by the documento fiscal and pagamento files of the procurement generators (TdmSelecaoLicit,
-- GERA_AUDESP4_*), which write their send marks.
CREATE TABLE DESCSUB (
  PKEMP                          INTEGER,
  NUMSUB                         INTEGER,
  FICHA                          INTEGER,
  COMP                           CHAR(1)
);

-- The ways the selection lists, the unlocks and the generators go from one
-- procurement record to the next: an ajuste's contracts and empenhos, a
-- contract's empenhos and obras, an execução's liquidações, a liquidação's
-- fiscal documents and payments, a payment's discounts.
CREATE INDEX IX_CONTRATOS_AJUSTE ON CONTRATOS (AJUSTE_AUDESP);
CREATE INDEX IX_DESPES_AJUSTE ON DESPES (AJUSTE_AUDESP);
CREATE INDEX IX_DESPES_CONTRATO ON DESPES (CONTRATO);
CREATE INDEX IX_CONTRATOS_OBRA ON CONTRATOS_OBRA (CONTRATO);
CREATE INDEX IX_AJUSTE_AUDESP_LIC ON AJUSTE_AUDESP (NLICITACAO);
CREATE INDEX IX_AJUSTE_EXECUCAO_AJUSTE ON AJUSTE_AUDESP_EXECUCAO (CODAJUSTE);
CREATE INDEX IX_VIEWLIQ_EXECUCAO ON VIEWLIQ (AJUSTEEXEC);
CREATE INDEX IX_NOTA_LIQUIDACAO ON NOTA (PKEMP, NUMSUB);
CREATE INDEX IX_VIEWLIQ_DOCFISCAL_LIQ ON VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB);
CREATE INDEX IX_SUBORD_PAGAMENTO ON SUBORD (PKEMP, NUMSUB);
CREATE INDEX IX_DESSUB_LIQUIDACAO ON DESSUB (PKEMP, NUMLIQ);
CREATE INDEX IX_DESCSUB_PAGAMENTO ON DESCSUB (PKEMP, NUMSUB);
CREATE INDEX IX_CADLICITACAO_NUMLIC ON CADLICITACAO (NUMLIC);

-- The licitação files' per-lote and per-bidder reads: a lote's status row,
-- its items and their quotes, a bidder's rows of the session.
CREATE INDEX IX_CADPRO_STATUS_LOTE ON CADPRO_STATUS (NUMLIC, SESSAO, ITEMP);
CREATE INDEX IX_CADPRO_STATUS_ITEMP ON CADPRO_STATUS (NUMLIC, ITEMP);
CREATE INDEX IX_CADPRO_STATUS_ITEM ON CADPRO_STATUS (NUMLIC, SESSAO, ITEM);
CREATE INDEX IX_CADPROLIC_ITEM ON CADPROLIC (NUMLIC, ITEM);
CREATE INDEX IX_CADPROLIC_DETALHE_ITEM ON CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC);
CREATE INDEX IX_VCADORC_ITEM ON VCADORC (ID_CADORC, ITEM);
CREATE INDEX IX_PROLICS_FORNECEDOR ON PROLICS (NUMLIC, CODIF);
CREATE INDEX IX_CADPRO_FINAL_FORNECEDOR ON CADPRO_FINAL (NUMLIC, CODIF, ITEMP);
CREATE INDEX IX_CADPRO_PROPOSTA_ITEM ON CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP);
