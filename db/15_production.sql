-- Schema of the production subsystem: tables, generators and procedures.

CREATE TABLE CONFERENTE (
    EMPRESA                         INTEGER,
    CODIGO                          INTEGER NOT NULL,
    NOME                            VARCHAR(100),
    CONSTRAINT PK_CONFERENTE PRIMARY KEY (CODIGO)
);

CREATE TABLE COR (
    COR                             INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    CONSTRAINT PK_COR PRIMARY KEY (COR)
);

CREATE TABLE EMBALADOR (
    EMPRESA                         INTEGER,
    CODIGO                          INTEGER NOT NULL,
    NOME                            VARCHAR(100),
    CONSTRAINT PK_EMBALADOR PRIMARY KEY (CODIGO)
);

CREATE TABLE IMPRESSOR (
    EMPRESA                         INTEGER NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    NOME                            VARCHAR(100) NOT NULL,
    CONSTRAINT PK_IMPRESSOR PRIMARY KEY (CODIGO)
);

CREATE TABLE MAQUINA_GRAFICA (
    EMPRESA                         INTEGER NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    CONSTRAINT PK_MAQUINA_GRAFICA PRIMARY KEY (CODIGO)
);

CREATE TABLE ORDEM_PRODUCAO (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    SITUACAO                        CHAR(1),
    PRIORIDADE                      CHAR(20),
    PROCESSO                        VARCHAR(40),
    EMISSAO                         DATE NOT NULL,
    PEDIDO                          INTEGER NOT NULL,
    PEDIDO_DATA                     DATE NOT NULL,
    CLIENTE                         INTEGER NOT NULL,
    VENDEDOR                        INTEGER NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    QUANTIDADE                      NUMERIC(18,6),
    IMPRESSOR                       INTEGER,
    METRO_ROLO                      NUMERIC(18,6),
    MAQUINA                         INTEGER,
    VELOCIDADE                      VARCHAR(15),
    PAPEL_PERSONALIZADO             VARCHAR(15),
    LOCAL_PERSONALIZADO             VARCHAR(15),
    CHAPADO                         VARCHAR(3),
    CHAPADO_COR                     INTEGER,
    TUBETE                          VARCHAR(30),
    TINTA                           VARCHAR(30),
    LARGURA                         VARCHAR(30),
    LOTE                            VARCHAR(20),
    QTD_CARREIRA_CLICHE             INTEGER,
    QTD_CORES                       INTEGER,
    POSICAO                         INTEGER,
    COR_1                           INTEGER,
    COR_2                           INTEGER,
    COR_3                           INTEGER,
    COR_4                           INTEGER,
    CONFERENTE_1                    INTEGER,
    CONFERENTE_2                    INTEGER,
    EMBALADOR                       INTEGER,
    OBSERVACAO                      BLOB SUB_TYPE TEXT,
    METRO_RODADO                    NUMERIC(18,6),
    METRO_REGULAGEM                 NUMERIC(18,6),
    MATERIAL_UTILIZADO              VARCHAR(50),
    HORA_INICIAL                    TIME,
    HORA_FINAL                      TIME,
    DATA_RECEBIMENTO                DATE,
    DATA_TERMINO                    DATE,
    USUARIO                         VARCHAR(30),
    TERMINAL                        VARCHAR(30),
    DATA                            DATE,
    HORA                            TIME,
    SAIDA_DATA                      TIME,
    SAIDA_HORA                      DATE,
    NUMERO_MANUAL                   INTEGER,
    REGULAGEM_OUTRO                 INTEGER,
    REGULAGEM_OUTRO_QUANTIDADE      NUMERIC(18,6),
    REFILAMENTO_PRODUTO             INTEGER,
    REFILAMENTO_QUANTIDADE          NUMERIC(18,6),
    CARREIRA_CORTE                  INTEGER,
    POSICAO_IMPRESSAO               VARCHAR(30),
    REGULAGEM_OUTRO_COMPRIMENTO     NUMERIC(18,6),
    REFILAMENTO_COMPRIMENTO         NUMERIC(18,6),
    REGULAGEM_OUTRO_LARGURA         NUMERIC(18,6),
    REFILAMENTO_LARGURA             NUMERIC(18,6),
    VOLUME_CAIXA                    NUMERIC(18,6),
    ULTILIZACAO                     VARCHAR(50),
    PESO_BRUTO                      NUMERIC(18,6),
    PESO_LIQUIDO                    NUMERIC(18,6),
    CONVERTER_FATOR                 NUMERIC(18,6),
    CONVERTER_QUANTIDADE            NUMERIC(18,6),
    CONVERTER_MEDIDA                INTEGER,
    CONVERTER_PRODUTO               INTEGER,
    CONSTRAINT PK_ORDEM_PRODUCAO PRIMARY KEY (NUMERO)
);

CREATE TABLE ORDEM_PRODUCAO_ALMOXARIFADO (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    ITEM                            INTEGER NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    QUANTIDADE                      NUMERIC(18,6),
    LARGURA                         NUMERIC(18,6),
    COMPRIMENTO                     NUMERIC(18,6),
    METRO_RODADO                    NUMERIC(18,6),
    SOBRA                           NUMERIC(18,6),
    REGULAGEM                       NUMERIC(18,6),
    APROVEITAMENTO                  NUMERIC(18,6),
    CARREIRAS                       NUMERIC(18,6),
    LOTE                            VARCHAR(15),
    CONSTRAINT PK_ORDEM_PRODUCAO_ALMOXARIFADO PRIMARY KEY (EMPRESA, NUMERO, ITEM)
);

CREATE TABLE ORDEM_PRODUCAO_REBOBINADOR (
    NUMERO                          INTEGER NOT NULL,
    REBOBINADOR                     INTEGER NOT NULL,
    DATA                            DATE NOT NULL,
    QUANTIDADE                      NUMERIC(18,6),
    HORA_INICIO                     TIME,
    HORA_FINAL                      TIME,
    METROS_ROLO                     NUMERIC(18,6),
    METROS                          NUMERIC(18,6),
    CONSTRAINT PK_ORDEM_PRODUCAO_REBOBINADOR PRIMARY KEY (NUMERO, REBOBINADOR, DATA)
);

CREATE TABLE PRODUCAO (
    EMPRESA                         SMALLINT NOT NULL,
    PRODUCAO                        INTEGER NOT NULL,
    DATA                            DATE NOT NULL,
    SITUACAO                        CHAR(1) NOT NULL,
    APROVADA                        DATE,
    CANCELADA                       CHAR(1),
    CANCELAMENTO                    DATE,
    LCT_USUARIO                     CHAR(20),
    LCT_TERMINAL                    CHAR(20),
    LCT_DATA                        DATE,
    LCT_HORA                        TIME,
    CONSTRAINT PK_PRODUCAO PRIMARY KEY (EMPRESA, PRODUCAO)
);

CREATE TABLE PRODUCAO_ITEM (
    EMPRESA                         INTEGER NOT NULL,
    PRODUCAO                        INTEGER NOT NULL,
    ITEM                            INTEGER NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    QTD                             NUMERIC(18,6),
    QTD_EMBALAGEM                   NUMERIC(18,6),
    QTD_REEMBALAGEM                 NUMERIC(18,6),
    CONSTRAINT PK_PRODUCAO_ITEM PRIMARY KEY (EMPRESA, PRODUCAO, ITEM)
);

CREATE TABLE REBOBINADOR (
    EMPRESA                         INTEGER,
    CODIGO                          INTEGER NOT NULL,
    NOME                            VARCHAR(100),
    CONSTRAINT PK_REBOBINADOR PRIMARY KEY (CODIGO)
);

CREATE GENERATOR GEN_PRODUCAO;
