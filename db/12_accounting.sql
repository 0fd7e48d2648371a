-- Schema of the accounting subsystem: tables, generators and procedures.

CREATE TABLE CENTRO_CUSTO (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100),
    CONSTRAINT PK_CENTRO_CUSTO PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE CONTABIL (
    EMPRESA                         SMALLINT NOT NULL,
    DATA                            DATE NOT NULL,
    LANCAMENTO                      INTEGER NOT NULL,
    TIPO                            CHAR(1),
    CONTABILIZAR                    CHAR(1),
    DOCUMENTO                       VARCHAR(50),
    CONTA_DEVEDORA                  INTEGER NOT NULL,
    CONTA_CREDORA                   INTEGER NOT NULL,
    HISTORICO                       VARCHAR(255) NOT NULL,
    VALOR                           NUMERIC(18,6),
    LOTE                            INTEGER,
    TRANSFERIDO                     CHAR(1),
    TRANSFERIDO_DATA                DATE,
    LCT_USUARIO                     VARCHAR(30) NOT NULL,
    LCT_TERMINAL                    VARCHAR(30) NOT NULL,
    LCT_DATA                        DATE NOT NULL,
    LCT_HORA                        TIME NOT NULL,
    CONSTRAINT PK_CONTABIL PRIMARY KEY (LANCAMENTO)
);

CREATE TABLE CONTABILIDADE (
    EMPRESA                         SMALLINT NOT NULL,
    DATA                            DATE NOT NULL,
    LANCAMENTO                      INTEGER NOT NULL,
    TIPO                            CHAR(1),
    CONTABILIZAR                    CHAR(1),
    CONTA_CREDORA                   INTEGER NOT NULL,
    CONTA_DEVEDORA                  INTEGER NOT NULL,
    HISTORICO                       VARCHAR(255) NOT NULL,
    VALOR                           NUMERIC(18,6),
    LCT_USUARIO                     VARCHAR(30) NOT NULL,
    LCT_TERMINAL                    VARCHAR(30) NOT NULL,
    LCT_DATA                        DATE NOT NULL,
    LCT_HORA                        TIME NOT NULL,
    TRANSFERIDO                     CHAR(1),
    CONSTRAINT PK_CONTABILIDADE PRIMARY KEY (LANCAMENTO)
);

CREATE TABLE CONTADOR (
    EMPRESA                         SMALLINT NOT NULL,
    CONTADOR                        INTEGER NOT NULL,
    NOME                            VARCHAR(100) NOT NULL,
    RG                              VARCHAR(15),
    ORGAO_EXPEDICAO                 CHAR(5),
    UF                              CHAR(2),
    DATA_EXPEDICAO                  DATE,
    CRC                             VARCHAR(15) NOT NULL,
    CPF                             VARCHAR(14),
    ENDERECO                        VARCHAR(100) NOT NULL,
    ENDERECO_NUMERO                 INTEGER,
    ENDERECO_COMPL                  VARCHAR(50),
    BAIRRO                          VARCHAR(50) NOT NULL,
    CEP                             CHAR(10) NOT NULL,
    MUNICIPIO                       INTEGER NOT NULL,
    DDD_FONE                        INTEGER NOT NULL,
    FONE                            CHAR(10),
    FAX                             CHAR(10),
    CNPJ                            VARCHAR(18),
    CATEGORIA                       CHAR(40),
    EMAIL                           VARCHAR(50),
    CONSTRAINT PK_CONTADOR PRIMARY KEY (CONTADOR)
);

CREATE TABLE HISTORICO_PADRAO (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    USUARIO                         VARCHAR(30),
    TERMINAL                        VARCHAR(30),
    DATA                            DATE,
    HORA                            VARCHAR(10),
    CONSTRAINT PK_HISTORICO_PADRAO PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE LANCAMENTO_PADRAO (
    EMPRESA                         SMALLINT NOT NULL,
    LANCAMENTO                      INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    ALTERAR                         CHAR(1),
    CONTA_DEBITO                    INTEGER NOT NULL,
    CONTA_CREDITO                   INTEGER NOT NULL,
    HISTORICO                       INTEGER NOT NULL,
    ANOTACAO                        BLOB SUB_TYPE TEXT,
    USUARIO                         VARCHAR(30),
    TERMINAL                        VARCHAR(30),
    DATA                            DATE,
    HORA                            VARCHAR(10),
    CONSTRAINT PK_LANCAMENTO_PADRAO PRIMARY KEY (EMPRESA, LANCAMENTO)
);

CREATE TABLE PLANO_CONTAS (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONTA                           VARCHAR(40) NOT NULL,
    ABERTURA                        DATE NOT NULL,
    ATIVA                           CHAR(1) NOT NULL,
    TIPO                            CHAR(1) NOT NULL,
    LANCTO                          CHAR(1) NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    HISTORICO_PADRAO                VARCHAR(100),
    CONTABILIZAR                    CHAR(1),
    CONTA_EXPORTACAO                INTEGER,
    CENTRO_CUSTO                    INTEGER,
    CUSTO_OPERACIONAL               CHAR(3),
    CODIGO_REFERENCIAL              INTEGER,
    CONTA_SUPERIOR                  VARCHAR(50),
    GERENCIAL                       INTEGER,
    NIVEL                           INTEGER,
    GRUPO                           CHAR(1),
    CONTA_REFERENCIAL               VARCHAR(40),
    CONSTRAINT PK_PLANO_CONTAS PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE RESPONSAVEL (
    EMPRESA                         SMALLINT NOT NULL,
    RESPONSAVEL                     INTEGER NOT NULL,
    NOME                            VARCHAR(50),
    CARGO                           VARCHAR(50),
    NIT                             CHAR(15),
    ENDERECO                        VARCHAR(70),
    ENDERECO_NUMERO                 INTEGER,
    ENDERECO_COMPL                  VARCHAR(50),
    BAIRRO                          VARCHAR(50),
    CEP                             VARCHAR(10),
    CIDADE                          INTEGER NOT NULL,
    DDD_FONE                        INTEGER NOT NULL,
    FONE                            CHAR(10),
    RAMAL                           INTEGER,
    TIPO                            CHAR(4),
    CNPJ                            CHAR(18),
    CPF                             CHAR(14),
    EMAIL                           VARCHAR(40),
    RG                              VARCHAR(10),
    RG_SSP                          CHAR(2),
    CONSTRAINT PK_RESPONSAVEL PRIMARY KEY (RESPONSAVEL)
);

CREATE GENERATOR GEN_CONTABILIDADE;

CREATE GENERATOR GEN_PLANO_CONTAS;

CREATE GENERATOR GEN_RESPONSAVEL;

CREATE GENERATOR GEN_CONTADOR;
