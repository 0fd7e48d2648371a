-- Schema of the cash subsystem: tables, generators and procedures.

CREATE TABLE CAIXA (
    NUMERO                          INTEGER NOT NULL,
    EMPRESA                         SMALLINT NOT NULL,
    DATA                            DATE NOT NULL,
    CONTA_CORRENTE                  INTEGER NOT NULL,
    PLANO_CONTAS                    INTEGER NOT NULL,
    CODIGO_PADRAO                   VARCHAR(20),
    HISTORICO                       VARCHAR(100) NOT NULL,
    TIPO                            CHAR(1) NOT NULL,
    CREDITO                         NUMERIC(18,6) NOT NULL,
    DEBITO                          NUMERIC(18,6) NOT NULL,
    CONCILIADO                      CHAR(1) NOT NULL,
    CONCILIADO_DATA                 DATE,
    CHEQUE                          VARCHAR(12),
    VENCIMENTO                      DATE,
    NOMINAL                         VARCHAR(40),
    DEVOLVIDO                       CHAR(1) DEFAULT 'N' NOT NULL,
    DEVOLVIDO_DATA                  DATE,
    DEVOLVIDO_MOTIVO                VARCHAR(50),
    CONTABILIDADE                   INTEGER,
    CENTRO_CUSTO                    INTEGER,
    TRANSFERIDO                     CHAR(1),
    LACTO_USUARIO                   VARCHAR(30) NOT NULL,
    LACTO_TERMINAL                  VARCHAR(30) NOT NULL,
    LACTO_DATA                      DATE NOT NULL,
    LACTO_HORA                      TIME NOT NULL,
    CONSTRAINT PK_CAIXA PRIMARY KEY (NUMERO)
);

CREATE TABLE CHEQUE (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CHEQUE                          VARCHAR(10) NOT NULL,
    BANCO                           SMALLINT NOT NULL,
    AGENCIA                         VARCHAR(10) NOT NULL,
    CONTA                           VARCHAR(12) NOT NULL,
    CLIENTE                         INTEGER NOT NULL,
    TITULAR                         VARCHAR(50) NOT NULL,
    EMISSAO                         DATE NOT NULL,
    VALOR                           NUMERIC(18,6) NOT NULL,
    VENCIMENTO                      DATE NOT NULL,
    BAIXADO                         CHAR(1),
    DATA_BAIXA                      DATE,
    PEDIDO                          INTEGER,
    LOTE                            INTEGER,
    DEVOLVIDO                       CHAR(1),
    DEVOLVIDO_DATA                  DATE,
    DEVOLVIDO_ANOTACAO              VARCHAR(100),
    LIBERADO                        CHAR(1),
    CUSTODIA                        CHAR(1),
    BORDERO                         INTEGER,
    COBRADOR                        INTEGER,
    COBRANCA                        CHAR(1),
    DATA_COBRANCA                   DATE,
    ANOTACAO_COBRANCA               VARCHAR(255),
    USUARIO_COBRANCA                VARCHAR(30),
    TERMINAL_COBRANCA               VARCHAR(30),
    HORA_COBRANCA                   VARCHAR(8),
    HISTORICO_COBRANCA              BLOB SUB_TYPE TEXT,
    LACTO_USUARIO                   VARCHAR(30) NOT NULL,
    LACTO_TERMINAL                  VARCHAR(30) NOT NULL,
    LACTO_DATA                      DATE NOT NULL,
    LACTO_HORA                      TIME NOT NULL,
    CONSTRAINT PK_CHEQUE PRIMARY KEY (CODIGO)
);

CREATE TABLE CONTA_CORRENTE (
    CODIGO                          INTEGER NOT NULL,
    EMPRESA                         SMALLINT NOT NULL,
    CONTA_CORRENTE                  VARCHAR(10) NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    TIPO                            CHAR(1),
    ENCERRADA                       CHAR(1),
    PLANO_CONTAS                    INTEGER,
    CHEQUE                          INTEGER,
    LIMITE                          NUMERIC(18,6),
    ABERTURA                        DATE NOT NULL,
    NOME_BANCO                      VARCHAR(30),
    AGENCIA                         VARCHAR(10),
    BANCO                           CHAR(1),
    OBS                             VARCHAR(50),
    MAPA                            CHAR(1),
    ATIVA                           CHAR(1),
    ANOTACAO                        BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_CONTA_CORRENTE PRIMARY KEY (CODIGO)
);

CREATE TABLE DRE_CAIXA (
    EMPRESA                         SMALLINT NOT NULL,
    DRE                             INTEGER NOT NULL,
    TITULO                          VARCHAR(50) NOT NULL,
    FECHAMENTO                      VARCHAR(250) NOT NULL,
    OPERACAO                        CHAR(1),
    COMANDO                         BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_DRE_CAIXA PRIMARY KEY (EMPRESA, DRE)
);

CREATE TABLE DRE_CAIXA_COMANDO (
    EMPRESA                         SMALLINT NOT NULL,
    DRE                             INTEGER NOT NULL,
    INDICE                          INTEGER NOT NULL,
    TITULO                          VARCHAR(50) NOT NULL,
    COMANDO                         VARCHAR(250) NOT NULL,
    PERCENTUAL                      CHAR(1),
    NEGRITAR                        CHAR(1),
    OPERACAO                        CHAR(1),
    CONSTRAINT PK_DRE_CAIXA_COMANDO PRIMARY KEY (EMPRESA, DRE, INDICE)
);

CREATE TABLE ESPECIE (
    ESPECIE                         INTEGER NOT NULL,
    EMPRESA                         INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    OPERACAO                        CHAR(1),
    FINANCEIRO                      CHAR(1),
    PAGAR_COMISSAO                  CHAR(1),
    COMISSAO                        NUMERIC(18,6),
    BAIXA                           CHAR(1),
    LANCAR_CAIXA                    CHAR(1),
    CONTA_CORRENTE                  INTEGER,
    LANCAR_CHEQUE                   CHAR(1),
    SFV                             CHAR(1),
    PDV                             CHAR(1),
    BANCO                           INTEGER,
    CODIGO_COBRANCA                 INTEGER,
    ECF                             VARCHAR(2),
    CONSTRAINT PK_ESPECIE PRIMARY KEY (ESPECIE)
);

CREATE TABLE FORMAPGTO (
    FORMAPGTO                       SMALLINT NOT NULL,
    EMPRESA                         INTEGER,
    TIPO                            CHAR(1) NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    PARCELAS                        INTEGER NOT NULL,
    INTERVALOS                      VARCHAR(255) NOT NULL,
    DIAS                            INTEGER,
    JURO_MORA                       NUMERIC(18,6),
    MULTA                           NUMERIC(18,6),
    ACRESCIMO                       NUMERIC(18,6),
    COMISSAO                        NUMERIC(18,6),
    DESCONTO                        NUMERIC(18,6),
    SFV                             CHAR(1),
    PDV                             CHAR(1),
    PLANO_CONTAS                    INTEGER,
    FIXAR_DIA_SEMANA                CHAR(1),
    FIXAR_DIA_FIXO                  CHAR(20),
    CONSTRAINT PK_FORMAPGTO PRIMARY KEY (FORMAPGTO)
);

CREATE TABLE LOTE_CHEQUE (
    EMPRESA                         INTEGER NOT NULL,
    LOTE                            INTEGER NOT NULL,
    EMISSAO                         DATE NOT NULL,
    HISTORICO                       VARCHAR(100) NOT NULL,
    SITUACAO                        CHAR(1),
    LCT_USUARIO                     VARCHAR(30) NOT NULL,
    LCT_TERMINAL                    VARCHAR(30) NOT NULL,
    LCT_DATA                        DATE NOT NULL,
    LCT_HORA                        TIME NOT NULL,
    CONSTRAINT PK_LOTE_CHEQUE PRIMARY KEY (EMPRESA, LOTE)
);

CREATE TABLE LOTE_CHEQUE_ITEM (
    LOTE                            INTEGER NOT NULL,
    CHEQUE                          INTEGER NOT NULL,
    CONSTRAINT PK_LOTE_CHEQUE_ITEM PRIMARY KEY (LOTE, CHEQUE)
);

CREATE TABLE PAGAR (
    PAGAR                           INTEGER NOT NULL,
    EMPRESA                         INTEGER NOT NULL,
    FORNECEDOR                      INTEGER NOT NULL,
    TITULO                          VARCHAR(30) NOT NULL,
    PARCELAS                        INTEGER NOT NULL,
    EMISSAO                         DATE NOT NULL,
    TOTAL                           NUMERIC(18,6),
    PLANO                           INTEGER NOT NULL,
    ESPECIE                         INTEGER NOT NULL,
    COMPRA                          INTEGER,
    CENTROCUSTO                     INTEGER NOT NULL,
    PLANO_CONTAS                    INTEGER NOT NULL,
    ANOTACAO                        VARCHAR(100),
    LANCTO_USUARIO                  VARCHAR(30),
    LANCTO_TERMINAL                 VARCHAR(30),
    LANCTO_DATA                     DATE,
    LANCTO_HORA                     TIME,
    LOTE_CONTABILIDADE              INTEGER,
    CONSTRAINT PK_PAGAR PRIMARY KEY (PAGAR)
);

CREATE TABLE PAGAR_BAIXA (
    NUMERO                          INTEGER NOT NULL,
    EMPRESA                         INTEGER NOT NULL,
    FATURA                          INTEGER NOT NULL,
    VALOR_PAGO                      NUMERIC(18,6),
    DATA_PAGAMENTO                  DATE NOT NULL,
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
    CONSTRAINT PK_PAGAR_BAIXA PRIMARY KEY (NUMERO)
);

CREATE TABLE PAGAR_PARCELA (
    FATURA                          INTEGER NOT NULL,
    PAGAR                           INTEGER NOT NULL,
    PARCELA                         INTEGER NOT NULL,
    VALOR                           NUMERIC(18,6) NOT NULL,
    VENCIMENTO                      DATE NOT NULL,
    DIAS                            INTEGER NOT NULL,
    VALOR_PAGO                      NUMERIC(18,6),
    VALOR_DESCONTO                  NUMERIC(18,6),
    PERCENTUAL_DESCONTO             NUMERIC(18,6),
    BANCO                           INTEGER NOT NULL,
    BOLETO                          VARCHAR(20),
    PROTESTO                        CHAR(1),
    DATA_PROTESTO                   DATE,
    BORDERO                         INTEGER,
    COBRADOR                        INTEGER,
    LINHA_DIGITAVEL                 VARCHAR(100),
    ANOTACAO                        VARCHAR(255),
    CONSTRAINT PK_PAGAR_PARCELA PRIMARY KEY (FATURA),
    CONSTRAINT UQ_PAGAR_PARCELA_1 UNIQUE (PAGAR, PARCELA)
);

CREATE GENERATOR GEN_CAIXA;

CREATE GENERATOR GEN_CHEQUE;

CREATE GENERATOR GEN_PAGAR;

CREATE GENERATOR GEN_PAGAR_BAIXA;

CREATE GENERATOR GEN_PAGAR_FATURA;

CREATE GENERATOR GEN_PLANO_PAGAMENTO;

CREATE GENERATOR GEN_ESPECIE;

CREATE GENERATOR GEN_CONTA_MOVIMENTO;

SET TERM ^ ;
CREATE OR ALTER VIEW VIEW_CHEQUE_DEVOLVIDO_VENDEDOR (EMPRESA, CLIENTE, LIBERADO, CODIGO, DATA, CHEQUE, HISTORICO, VALOR, VALOR_PAGO, TITULAR) AS SELECT C.EMPRESA, C.CLIENTE, C.LIBERADO, C.CODIGO, C.DEVOLVIDO_DATA, C.CHEQUE, C.DEVOLVIDO_ANOTACAO, C.VALOR, CAST(0 AS DOUBLE PRECISION), C.TITULAR FROM CHEQUE C WHERE C.DEVOLVIDO = 'S'^
SET TERM ; ^

SET TERM ^ ;
CREATE OR ALTER PROCEDURE SP_DRE_CONTA_CAIXA (EMPRESA SMALLINT, DISCRIMINACAO INTEGER, INICIO TIMESTAMP, FINAL TIMESTAMP) RETURNS (CREDITO DOUBLE PRECISION, DEBITO DOUBLE PRECISION, SALDO_ATUAL DOUBLE PRECISION) AS BEGIN SELECT COALESCE(SUM(C.DEBITO), 0) FROM CAIXA C WHERE C.EMPRESA = :EMPRESA AND C.PLANO_CONTAS = :DISCRIMINACAO AND C.DATA BETWEEN :INICIO AND :FINAL INTO :DEBITO; SELECT COALESCE(SUM(C.CREDITO), 0) FROM CAIXA C WHERE C.EMPRESA = :EMPRESA AND C.PLANO_CONTAS = :DISCRIMINACAO AND C.DATA BETWEEN :INICIO AND :FINAL INTO :CREDITO; SALDO_ATUAL = CREDITO - DEBITO; SUSPEND; END^
SET TERM ; ^
