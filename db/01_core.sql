-- Schema of the core subsystem: tables, generators and procedures.

CREATE TABLE AJUDA (
    FORM                            VARCHAR(100) NOT NULL,
    OBJETO                          VARCHAR(100) NOT NULL,
    TEXTO                           BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_AJUDA PRIMARY KEY (FORM, OBJETO)
);

CREATE TABLE CF (
    CF                              VARCHAR(10) NOT NULL,
    CONSTRAINT PK_CF PRIMARY KEY (CF)
);

CREATE TABLE CONFIG (
    CODIGO                          INTEGER NOT NULL,
    NOME                            VARCHAR(60),
    FANTASIA                        VARCHAR(60),
    SEGMENTO                        INTEGER,
    ENDERECO                        VARCHAR(100),
    COMPL                           VARCHAR(100),
    NUMERO                          VARCHAR(6),
    BAIRRO                          VARCHAR(50),
    CEP                             VARCHAR(10),
    CIDADE                          INTEGER,
    PESSOA                          VARCHAR(1),
    CNPJ                            VARCHAR(18),
    CPF                             VARCHAR(14),
    DDD_FONE                        VARCHAR(3),
    FONE                            VARCHAR(10),
    DDD_CELUAR                      VARCHAR(3),
    CELULAR                         VARCHAR(10),
    EMAIL                           VARCHAR(200),
    ANOTACAO                        BLOB SUB_TYPE TEXT,
    VERSAO                          VARCHAR(10),
    RELEASE_DB                      VARCHAR(8),
    RELEASE_SYS                     VARCHAR(8),
    SISTEMA                         VARCHAR(100),
    DOCUMENTAAO                     BLOB SUB_TYPE TEXT,
    C1                              CHAR(15),
    C2                              CHAR(15),
    C3                              CHAR(15),
    CONSTRAINT PK_CONFIG PRIMARY KEY (CODIGO)
);

CREATE TABLE DEPARTAMENTO (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONSTRAINT PK_DEPARTAMENTO PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE DEPENDENTE (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONSTRAINT PK_DEPENDENTE PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE ESCOLARIDADE (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONSTRAINT PK_ESCOLARIDADE PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE FOLHA (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONSTRAINT PK_FOLHA PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE FUNCAO (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONSTRAINT PK_FUNCAO PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE FUNCIONARIO (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONSTRAINT PK_FUNCIONARIO PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE GENERO (
    GENERO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(350),
    CONSTRAINT PK_GENERO PRIMARY KEY (GENERO)
);

CREATE TABLE MAQUINA_ITEM (
    EMPRESA                         INTEGER,
    LANCAMENTO                      INTEGER
);

CREATE TABLE MENU (
    ITEM                            INTEGER NOT NULL,
    MENU                            VARCHAR(50) NOT NULL,
    DESCRICAO                       VARCHAR(70) NOT NULL,
    CONSTRAINT PK_MENU PRIMARY KEY (ITEM)
);

CREATE TABLE NATUREZA (
    NATUREZA                        INTEGER NOT NULL,
    MENSAGEM                        INTEGER,
    CONSTRAINT PK_NATUREZA PRIMARY KEY (NATUREZA)
);

CREATE TABLE PAISES (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100),
    BANCO_CENTRAL                   INTEGER,
    GIA_RS                          INTEGER,
    SISCOMEX                        INTEGER,
    CONSTRAINT PK_PAISES PRIMARY KEY (CODIGO)
);

CREATE TABLE PLANO_CONTAS_RFB (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100),
    CONTA                           VARCHAR(100),
    TIPO                            VARCHAR(10),
    INICIO_VALIDADE                 DATE,
    FINAL_VALIDADE                  DATE,
    CONSTRAINT PK_PLANO_CONTAS_RFB PRIMARY KEY (CODIGO)
);

CREATE TABLE PONTO (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    CONSTRAINT PK_PONTO PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE TIPO_PRODUTO (
    TIPO                            INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100),
    EMPRESA                         INTEGER NOT NULL,
    CONSTRAINT PK_TIPO_PRODUTO PRIMARY KEY (EMPRESA, TIPO)
);

CREATE TABLE USUARIO (
    EMPRESA                         SMALLINT NOT NULL,
    USUARIO                         INTEGER NOT NULL,
    ATIVO                           CHAR(1) NOT NULL,
    NOME                            VARCHAR(40) NOT NULL,
    SENHA                           VARCHAR(120) NOT NULL,
    PERMISSAO                       VARCHAR(3),
    CADASTRO                        DATE NOT NULL,
    EXPIRAR                         DATE,
    ALT_SENHA                       DATE,
    SUPER                           CHAR(1) NOT NULL,
    SENHA_WEB                       VARCHAR(200),
    PRIVILEGIO                      CHAR(1),
    USUARIO_NOME                    VARCHAR(30),
    USUARIO_TERMINAL                VARCHAR(30),
    USUARIO_DATA                    DATE,
    USUARIO_HORA                    TIME,
    ALERTA_PAGAR_DIAS               INTEGER,
    ALERTA_PAGAR_ATRASADO           CHAR(1),
    ALERTA_RECEBER_DIAS             INTEGER,
    ALERTA_RECEBER_ATRASADO         CHAR(1),
    ALERTA_CHEQUE_DIAS              INTEGER,
    ALERTA_CHEQUE_DEVOLVIDO         CHAR(1),
    ALERTA_COMPRA_DIAS              INTEGER,
    ALERTA_COMPRA_ATRASADA          CHAR(1),
    ALERTA_SERVICO_ATRASADO         INTEGER,
    ALERTA_PEDIDO_BLOQUEADO         CHAR(1),
    ALERTA_PEDIDO_PENDENTE          CHAR(1),
    ALERTA_CHQ_COMPENSAR_DIAS       INTEGER,
    ALERTA_CHQ_COMPENSAR_ATRASADO   CHAR(1),
    LIBERAR_PEDIDO                  CHAR(1),
    LIBERAR_RECEBER_JUROS           CHAR(1),
    LIBERAR_RECEBER_DESCONTOS       CHAR(1),
    LIBERAR_RECEBER_DATA            CHAR(1),
    LIBERAR_RECEBER_ESTORNO         CHAR(1),
    LIBERAR_PAGAR_JUROS             CHAR(1),
    LIBERAR_PAGAR_DESCONTOS         CHAR(1),
    LIBERAR_PAGAR_DATA              CHAR(1),
    LIBERAR_PAGAR_ESTORNO           CHAR(1),
    EMAIL                           VARCHAR(100),
    ENVIAR_EMAIL_RECEBER            CHAR(1),
    ENVIAR_EMAIL_PAGAR              CHAR(1),
    ENVIAR_EMAIL_COMPRA             CHAR(1),
    ENVIAR_EMAIL_FATURAMENTO        CHAR(1),
    ENVIAR_EMAIL_CAIXA              CHAR(1),
    ENVIAR_EMAIL_CHEQUE             CHAR(1),
    ENVIAR_EMAIL_FISCAL             CHAR(1),
    ENVIAR_EMAIL_SERVICO            CHAR(1),
    ENVIAR_EMAIL_PRODUCAO           CHAR(1),
    ENVIAR_EMAIL_COMPENSACAO        CHAR(1),
    ENVIAR_EMAIL_CERTIFICAO         CHAR(1),
    SMTP_SERVIDOR                   VARCHAR(40),
    SMTP_CLIENTE                    VARCHAR(30),
    SMTP_PORTA                      INTEGER,
    SMTP_CONTA                      VARCHAR(100),
    SMTP_SENHA                      VARCHAR(200),
    SMTP_SSL                        VARCHAR(3),
    CONSTRAINT PK_USUARIO PRIMARY KEY (USUARIO)
);

CREATE TABLE USUARIO_ACESSO (
    USUARIO                         INTEGER NOT NULL,
    ITEM                            INTEGER NOT NULL,
    HABILITAR                       CHAR(1),
    INCLUIR                         CHAR(1),
    ALTERAR                         CHAR(1),
    DELETAR                         CHAR(1),
    SUPER                           CHAR(1),
    CONSTRAINT PK_USUARIO_ACESSO PRIMARY KEY (USUARIO, ITEM)
);

CREATE TABLE VERSAO (
    SISTEMA                         VARCHAR(100) NOT NULL,
    RELEASE_SISTEMA                 VARCHAR(8) NOT NULL,
    VERSAO                          VARCHAR(10) NOT NULL,
    DOCUMENTACAO                    BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_VERSAO PRIMARY KEY (SISTEMA, RELEASE_SISTEMA)
);

CREATE GENERATOR GEN_ENTRADA;

SET TERM ^ ;
CREATE OR ALTER PROCEDURE SP_DATAHORA RETURNS (DATA_ATUAL TIMESTAMP, HORA_ATUAL TIME) AS BEGIN DATA_ATUAL = CAST(CURRENT_DATE AS TIMESTAMP); HORA_ATUAL = CURRENT_TIME; SUSPEND; END^
SET TERM ; ^

SET TERM ^ ;
CREATE OR ALTER PROCEDURE SP_EXTRATO AS BEGIN EXIT; END^
SET TERM ; ^
