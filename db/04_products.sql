-- Schema of the products subsystem: tables, generators and procedures.

CREATE TABLE FABRICA (
    FABRICA                         INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    CADASTRO                        DATE,
    ENDERECO                        VARCHAR(50) NOT NULL,
    BAIRRO                          VARCHAR(50) NOT NULL,
    CEP                             VARCHAR(10) NOT NULL,
    CIDADE                          INTEGER NOT NULL,
    CNPJ                            VARCHAR(18),
    INSCRICAO                       VARCHAR(17),
    SUFRAMA                         VARCHAR(20),
    FONEI                           VARCHAR(15),
    FONEII                          VARCHAR(15),
    ANOTACAO                        VARCHAR(100),
    CONSTRAINT PK_FABRICA PRIMARY KEY (FABRICA)
);

CREATE TABLE GRUPO (
    GRUPO                           SMALLINT NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    DESCRICAO_INGLES                VARCHAR(100),
    DESCRICAO_ESPANHOL              VARCHAR(100),
    CONSTRAINT PK_GRUPO PRIMARY KEY (GRUPO)
);

CREATE TABLE MARCA (
    MARCA                           INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    VOZIDA                          CHAR(3),
    CONSTRAINT PK_MARCA PRIMARY KEY (MARCA)
);

CREATE TABLE MEDIDA (
    MEDIDA                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50),
    QTDD_EMBALAGEM                  NUMERIC(18,6),
    QTD_EMBALAGEM                   NUMERIC(18,6),
    CONSTRAINT PK_MEDIDA PRIMARY KEY (MEDIDA)
);

CREATE TABLE PRODUTO (
    PRODUTO                         INTEGER NOT NULL,
    EMPRESA                         INTEGER NOT NULL,
    REFERENCIA                      VARCHAR(30),
    GENERO                          INTEGER NOT NULL,
    GRUPO_TRIBUTACAO                INTEGER NOT NULL,
    TIPO_PRODUTO                    INTEGER NOT NULL,
    CODIGOBARRAS                    VARCHAR(13),
    MARCA                           INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(200) NOT NULL,
    SETOR                           INTEGER NOT NULL,
    MEDIDA                          INTEGER NOT NULL,
    EMBALAGEM                       VARCHAR(20) NOT NULL,
    GRUPO                           INTEGER NOT NULL,
    SUBGRUPO                        INTEGER NOT NULL,
    PRECO_COMPRA                    NUMERIC(18,6),
    PRECO_CUSTO                     NUMERIC(18,6),
    MARGEM_LUCRO                    NUMERIC(18,6),
    PRECO_VENDA                     NUMERIC(18,6),
    PRECO_CONSUMIDOR                NUMERIC(18,6),
    PESO_BRUTO                      NUMERIC(18,6),
    PESO_LIQUIDO                    NUMERIC(18,6),
    ESTOQUE                         NUMERIC(18,6),
    TABELA                          CHAR(1) DEFAULT 'S' NOT NULL,
    ESTOQUE_MINIMO                  NUMERIC(18,6),
    COMISSAO                        NUMERIC(18,6),
    BONIFICACAO                     NUMERIC(18,6),
    DESCONTO_MAXIMO                 NUMERIC(18,6),
    ALTERAR_PRECO                   CHAR(1),
    PROMOCAO                        CHAR(1),
    BALANCA                         CHAR(1),
    ULTIMA_COMPRA                   INTEGER,
    ULTIMA_QTDD                     NUMERIC(18,6),
    ULTIMA_COMPRA_DATA              DATE,
    PREVISAO                        DATE,
    CHEGADA                         DATE,
    INVENTARIO                      CHAR(1) DEFAULT 'N' NOT NULL,
    INVENTARIO_QTD                  NUMERIC(18,6),
    APLICACAO                       VARCHAR(255),
    COMPOSICAO                      VARCHAR(255),
    ULTIMA_VENDA                    INTEGER,
    ULTIMA_VENDA_QTDD               NUMERIC(18,6),
    ULTIMA_VENDA_DATA               DATE,
    REAJUSTE_PRECO                  DATE,
    PRECO_ANTERIOR                  NUMERIC(18,6),
    VETERINARIO                     CHAR(1),
    CARGA_PERIGOSA                  CHAR(1),
    CODIGO_NBM                      CHAR(15),
    CODIGO_NCM                      CHAR(8),
    CODIGO_ONU                      CHAR(10),
    USUARIO                         VARCHAR(30),
    USUARIO_TERMINAL                VARCHAR(30),
    USUARIO_DATA                    DATE,
    USUARIO_HORA                    VARCHAR(10),
    ATIVO                           CHAR(1),
    COMISSAO_VAREJO                 NUMERIC(18,6),
    DESCONTO_MAXIMO_VAREJO          NUMERIC(18,6),
    ESTOQUE_PEQUENA                 NUMERIC(18,6),
    ESTOQUE_MEDIA                   NUMERIC(18,6),
    ESTOQUE_GRANDE                  NUMERIC(18,6),
    ESTOQUE_GG                      NUMERIC(18,6),
    MEDIA                           NUMERIC(18,6),
    PRECO_FUTURO_ATACADO            NUMERIC(18,6),
    PRECO_FUTURO_VAREJO             NUMERIC(18,6),
    PRECO_PROCESSADO                CHAR(1),
    DATA_ATUALIZACAO                DATE,
    DATA_CONFIRMADA                 DATE,
    CONTROLE_ESTOQUE                CHAR(3),
    IMPOSTO_ENTRADA                 NUMERIC(18,6),
    IMPOSTO_SAIDA                   NUMERIC(18,6),
    CUSTO_FIXO                      NUMERIC(18,6),
    MARGEM                          NUMERIC(18,6),
    COMISSAO_VENDA                  NUMERIC(18,6),
    FRETE_ENTREGA                   NUMERIC(18,6),
    FRETE_COMPRA                    NUMERIC(18,6),
    FORNECEDOR                      INTEGER,
    CONVERTER                       CHAR(3),
    CONVERTER_FATOR                 NUMERIC(18,6),
    CONVERTER_MEDIDA                INTEGER,
    ANOTACAO                        BLOB SUB_TYPE TEXT,
    CURVA                           CHAR(1),
    MARKUP                          NUMERIC(18,6),
    DESCRICAO_ESPANHOL              VARCHAR(100),
    DESCRICAO_INGLES                VARCHAR(100),
    PUBLICAR                        CHAR(1),
    ALIQUOTA                        INTEGER,
    ST                              INTEGER,
    IPI                             NUMERIC(15,4),
    BASE_CALCULO                    NUMERIC(15,4),
    CONSTRAINT PK_PRODUTO PRIMARY KEY (EMPRESA, PRODUTO)
);

CREATE TABLE PRODUTO_COMPOSTO (
    EMPRESA                         INTEGER NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    COMPOSTO                        INTEGER NOT NULL,
    QTD                             NUMERIC(18,6),
    CONSTRAINT PK_PRODUTO_COMPOSTO PRIMARY KEY (EMPRESA, PRODUTO, COMPOSTO)
);

CREATE TABLE PRODUTO_FORNECEDOR (
    EMPRESA                         SMALLINT NOT NULL,
    FORNECEDOR                      INTEGER NOT NULL,
    REFERENCIA                      VARCHAR(30) NOT NULL,
    CODIGO                          INTEGER,
    CONSTRAINT PK_PRODUTO_FORNECEDOR PRIMARY KEY (EMPRESA, FORNECEDOR, REFERENCIA)
);

CREATE TABLE SETOR (
    SETOR                           INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    CONSTRAINT PK_SETOR PRIMARY KEY (SETOR)
);

CREATE TABLE SUBGRUPO (
    SUBGRUPO                        SMALLINT NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    CONSTRAINT PK_SUBGRUPO PRIMARY KEY (SUBGRUPO)
);

CREATE TABLE TABELA_PRECO (
    EMPRESA                         INTEGER NOT NULL,
    TABELA                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(200) NOT NULL,
    INDEXADOR                       NUMERIC(18,6),
    CONSTRAINT PK_TABELA_PRECO PRIMARY KEY (EMPRESA, TABELA)
);

CREATE GENERATOR GEN_PRODUTO;

CREATE GENERATOR GEN_MEDIDA;
