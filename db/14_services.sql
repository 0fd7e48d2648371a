-- Schema of the services subsystem: tables, generators and procedures.

CREATE TABLE ATENDIMENTO (
    ATENDIMENTO                     INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    CONSTRAINT PK_ATENDIMENTO PRIMARY KEY (ATENDIMENTO)
);

CREATE TABLE GRUPO_SERVICO (
    GRUPO                           INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    CONSTRAINT PK_GRUPO_SERVICO PRIMARY KEY (GRUPO)
);

CREATE TABLE OBJETO (
    EMPRESA                         INTEGER NOT NULL,
    OBJETO                          INTEGER NOT NULL,
    CLIENTE                         INTEGER NOT NULL,
    CADASTRO                        DATE NOT NULL,
    IDENTIFICACAO                   VARCHAR(30) NOT NULL,
    DESCRICAO                       VARCHAR(70) NOT NULL,
    MARCA                           VARCHAR(50) NOT NULL,
    MODELO                          VARCHAR(50) NOT NULL,
    FROTA                           CHAR(10),
    MOTORISTA                       VARCHAR(80),
    ANOTACAO                        BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_OBJETO PRIMARY KEY (OBJETO)
);

CREATE TABLE OS (
    EMPRESA                         SMALLINT NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    TRANSACAO                       INTEGER NOT NULL,
    ATENDIMENTO                     INTEGER NOT NULL,
    OBJETO                          INTEGER NOT NULL,
    ENTRADA                         DATE NOT NULL,
    SITUACAO                        CHAR(1) NOT NULL,
    HORA_ENTRADA                    TIME,
    SAIDA                           DATE,
    HORA_SAIDA                      TIME,
    CLIENTE                         INTEGER NOT NULL,
    FORMAPGTO                       INTEGER NOT NULL,
    ESPECIE                         INTEGER NOT NULL,
    TECNICO                         INTEGER NOT NULL,
    ANOTACAO                        BLOB SUB_TYPE TEXT,
    TOTAL_PRODUTO                   NUMERIC(18,6),
    TOTAL_SERVICO                   NUMERIC(18,6),
    TOTAL_ENTRADA                   NUMERIC(18,6),
    PERCENTUAL_ENTRADA              NUMERIC(18,6),
    TOTAL_DESCONTO                  NUMERIC(18,6),
    PERCENTUAL_DESCONTO             NUMERIC(18,6),
    TOTAL                           NUMERIC(18,6),
    PEDIDO                          INTEGER,
    FRETE                           NUMERIC(18,6),
    TIPO_FRETE                      CHAR(1),
    TRANSPORTADOR                   INTEGER,
    CUPOM                           INTEGER,
    KM                              INTEGER,
    MOTORISTA                       VARCHAR(50),
    REQUISICAO                      INTEGER,
    LANCTO_USUARIO                  VARCHAR(30),
    LANCTO_TERMINAL                 VARCHAR(30),
    LANCTO_DATA                     DATE,
    LANCTO_HORA                     TIME,
    NUMERO_INMETRO                  VARCHAR(15),
    SELO_REPARADO                   VARCHAR(15),
    LACRE_SAIDA                     VARCHAR(15),
    NUMERO_MANUAL                   INTEGER,
    CONSTRAINT PK_OS PRIMARY KEY (EMPRESA, NUMERO)
);

CREATE TABLE OS_PRODUTO (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    ITEM                            INTEGER NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    QTD                             NUMERIC(18,6) NOT NULL,
    VALOR                           NUMERIC(18,6) NOT NULL,
    DESCONTO                        NUMERIC(18,6) NOT NULL,
    PERCENTUAL_DESCONTO             NUMERIC(18,6) NOT NULL,
    CONSTRAINT PK_OS_PRODUTO PRIMARY KEY (EMPRESA, NUMERO, ITEM)
);

CREATE TABLE OS_SERVICO (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    ITEM                            INTEGER NOT NULL,
    SERVICO                         INTEGER NOT NULL,
    QTD                             NUMERIC(18,6) NOT NULL,
    VALOR                           NUMERIC(18,6) NOT NULL,
    DESCONTO                        NUMERIC(18,6) NOT NULL,
    PERCENTUAL_DESCONTO             NUMERIC(18,6) NOT NULL,
    TECNICO                         INTEGER NOT NULL,
    ISS                             NUMERIC(18,6) NOT NULL,
    CONSTRAINT PK_OS_SERVICO PRIMARY KEY (NUMERO, ITEM)
);

CREATE TABLE SERVICO (
    SERVICO                         INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50),
    GRUPO                           INTEGER NOT NULL,
    VALOR                           NUMERIC(18,6),
    COMISSAO                        NUMERIC(18,6),
    GARANTIA                        INTEGER NOT NULL,
    ANOTACAO                        VARCHAR(50),
    GENERO                          INTEGER,
    TIPO_PRODUTO                    INTEGER,
    GRUPO_TRIBUTACAO                INTEGER NOT NULL,
    SERVICO_RFB                     INTEGER,
    CONSTRAINT PK_SERVICO PRIMARY KEY (SERVICO)
);

CREATE TABLE TECNICO (
    EMPRESA                         INTEGER NOT NULL,
    TECNICO                         INTEGER NOT NULL,
    NOME                            VARCHAR(70) NOT NULL,
    CONSTRAINT PK_TECNICO PRIMARY KEY (EMPRESA, TECNICO)
);

CREATE GENERATOR GEN_OS;

ALTER TABLE OS_SERVICO ADD CONSTRAINT FK_OS_SERVICO_SERVICO FOREIGN KEY (SERVICO) REFERENCES SERVICO (SERVICO);

ALTER TABLE OS ADD CONSTRAINT FK_OS_ATENDIMENTO FOREIGN KEY (ATENDIMENTO) REFERENCES ATENDIMENTO (ATENDIMENTO);

ALTER TABLE OS ADD CONSTRAINT FK_OS_OBJETO FOREIGN KEY (OBJETO) REFERENCES OBJETO (OBJETO);
