-- Schema of the receivables subsystem: tables, generators and procedures.

CREATE TABLE BORDERO (
    EMPRESA                         INTEGER NOT NULL,
    BORDERO                         INTEGER NOT NULL,
    COBRADOR                        INTEGER NOT NULL,
    HISTORICO                       VARCHAR(100) NOT NULL,
    ANOTACAO                        BLOB SUB_TYPE TEXT,
    EMISSAO                         DATE NOT NULL,
    SITUACAO                        CHAR(1) NOT NULL,
    USUARIO                         VARCHAR(20) NOT NULL,
    TERMINAL                        VARCHAR(20) NOT NULL,
    HORA                            VARCHAR(8) NOT NULL,
    CONSTRAINT PK_BORDERO PRIMARY KEY (BORDERO)
);

CREATE TABLE BORDERO_ITEM (
    BORDERO                         INTEGER NOT NULL,
    FATURA                          INTEGER NOT NULL,
    CONSTRAINT PK_BORDERO_ITEM PRIMARY KEY (BORDERO, FATURA)
);

CREATE TABLE FICHA (
    EMPRESA                         INTEGER NOT NULL,
    FICHA                           INTEGER NOT NULL,
    SITUACAO                        CHAR(1) NOT NULL,
    CLIENTE                         INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    LCTO_USUARIO                    VARCHAR(20) NOT NULL,
    LCTO_TERMINAL                   VARCHAR(20) NOT NULL,
    LCTO_DATA                       DATE NOT NULL,
    LCTO_HORA                       VARCHAR(8) NOT NULL,
    CONSTRAINT PK_FICHA PRIMARY KEY (EMPRESA, FICHA)
);

CREATE TABLE FICHA_ITEM (
    FICHA                           INTEGER NOT NULL,
    LANCAMENTO                      INTEGER NOT NULL,
    DATA                            DATE NOT NULL,
    HISTORICO                       VARCHAR(255) NOT NULL,
    CREDITO                         NUMERIC(18,6) NOT NULL,
    DEBITO                          NUMERIC(18,6) NOT NULL,
    CONTABILIDADE                   INTEGER,
    LCTO_USUARIO                    VARCHAR(20) NOT NULL,
    LCTO_TERMINAL                   VARCHAR(20) NOT NULL,
    LCTO_DATA                       DATE NOT NULL,
    LCTO_HORA                       VARCHAR(8) NOT NULL,
    CONSTRAINT PK_FICHA_ITEM PRIMARY KEY (LANCAMENTO)
);

CREATE TABLE RECEBER (
    RECEBER                         INTEGER NOT NULL,
    EMPRESA                         INTEGER NOT NULL,
    CLIENTE                         INTEGER NOT NULL,
    TITULO                          VARCHAR(30) NOT NULL,
    EMISSAO                         DATE NOT NULL,
    TOTAL                           NUMERIC(18,6),
    PLANO                           INTEGER NOT NULL,
    ESPECIE                         INTEGER NOT NULL,
    PLANO_CONTAS                    INTEGER,
    NATUREZA                        INTEGER,
    ANOTACAO                        VARCHAR(100),
    PEDIDO                          INTEGER,
    OS                              INTEGER,
    LANCTO_USUARIO                  VARCHAR(30),
    LANCTO_TERMINAL                 VARCHAR(30),
    LANCTO_DATA                     DATE,
    LANCTO_HORA                     TIME,
    LOTE_CONTABILIDADE              INTEGER,
    FORMAPGTO                       INTEGER,
    CONSTRAINT PK_RECEBER PRIMARY KEY (RECEBER)
);

CREATE TABLE RECEBER_BAIXA (
    NUMERO                          INTEGER NOT NULL,
    EMPRESA                         INTEGER NOT NULL,
    FATURA                          INTEGER NOT NULL,
    VALOR_RECEBIDO                  NUMERIC(18,6),
    DATA_RECEBIMENTO                DATE NOT NULL,
    ATRASO                          INTEGER,
    JUROS                           NUMERIC(18,6),
    DESCONTOS                       NUMERIC(18,6),
    CONTA_CORRENTE                  INTEGER NOT NULL,
    PLANO_CONTAS                    INTEGER NOT NULL,
    ESPECIE                         INTEGER NOT NULL,
    CHEQUE                          INTEGER,
    LOTE_CONTABILIDADE              INTEGER,
    HISTORICO                       VARCHAR(255),
    LACTO_USUARIO                   VARCHAR(30) NOT NULL,
    LACTO_TERMINAL                  VARCHAR(30) NOT NULL,
    LACTO_DATA                      DATE NOT NULL,
    LACTO_HORA                      TIME NOT NULL,
    CONTABILIDADE                   INTEGER,
    CONSTRAINT PK_RECEBER_BAIXA PRIMARY KEY (NUMERO)
);

CREATE TABLE RECEBER_PARCELA (
    FATURA                          INTEGER NOT NULL,
    RECEBER                         INTEGER NOT NULL,
    PARCELA                         INTEGER NOT NULL,
    VALOR                           NUMERIC(18,6) NOT NULL,
    VENCIMENTO                      DATE NOT NULL,
    DIAS                            INTEGER NOT NULL,
    VALOR_RECEBIDO                  NUMERIC(18,6),
    VALOR_DESCONTO                  NUMERIC(18,6),
    PERCENTUAL_DESCONTO             NUMERIC(18,6),
    BANCO                           INTEGER NOT NULL,
    BOLETO                          VARCHAR(20),
    CODIGO_COBRANCA                 INTEGER,
    PROTESTO                        CHAR(1),
    PROTESTO_DATA                   DATE,
    TAXA_PROTESTO_BANCO             NUMERIC(18,6),
    TAXA_CARTORIO_CIDADE            NUMERIC(18,6),
    ANOTACAO_PROTESTO               CHAR(255),
    BORDERO                         INTEGER,
    COBRADOR                        INTEGER,
    COBRANCA                        CHAR(1),
    DATA_COBRANCA                   DATE,
    ANOTACAO_COBRANCA               VARCHAR(255),
    HISTORICO_COBRANCA              BLOB SUB_TYPE TEXT,
    USUARIO_COBRANCA                VARCHAR(20),
    TERMINAL_COBRANCA               VARCHAR(20),
    HORA_COBRANCA                   VARCHAR(8),
    CONSTRAINT PK_RECEBER_PARCELA PRIMARY KEY (FATURA)
);

CREATE GENERATOR GEN_RECEBER;

CREATE GENERATOR GEN_BORDERO;

CREATE GENERATOR GEN_RECEBER_BAIXA;

CREATE GENERATOR GEN_RECEBER_FATURA;

CREATE GENERATOR GEN_LANCAMENTO_FICHA;
