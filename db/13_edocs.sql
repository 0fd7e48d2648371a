-- Schema of the edocs subsystem: tables, generators and procedures.

CREATE TABLE CTE (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    TRANSACAO                       INTEGER NOT NULL,
    CFOP                            INTEGER,
    MODALIDADE                      INTEGER NOT NULL,
    TIPOCTE                         INTEGER,
    TIPOSERVICO                     INTEGER NOT NULL,
    FORMAPGTO                       INTEGER NOT NULL,
    ESPECIE                         INTEGER NOT NULL,
    CTE                             INTEGER NOT NULL,
    CHAVE                           CHAR(44),
    EMISSAO                         DATE NOT NULL,
    PREVISAO                        DATE NOT NULL,
    EMITENTE                        INTEGER NOT NULL,
    REMETENTE                       INTEGER NOT NULL,
    TOMADOR                         INTEGER NOT NULL,
    DESTINATARIO                    INTEGER NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    TOTAL                           NUMERIC(18,6),
    BC_ICMS                         NUMERIC(18,6),
    ALIQUOTA_ICMS                   NUMERIC(18,6),
    ICMS                            NUMERIC(18,6),
    PIS                             NUMERIC(18,6),
    COFINS                          NUMERIC(18,6),
    USUARIO                         VARCHAR(30) NOT NULL,
    TERMINAL                        VARCHAR(30) NOT NULL,
    USUARIO_DATA                    DATE NOT NULL,
    USUARIO_HORA                    TIME NOT NULL,
    CIDADE_ORIGEM                   INTEGER NOT NULL,
    CIDADE_DESTINO                  INTEGER NOT NULL,
    ESCRITURACAO_FISCAL             INTEGER NOT NULL,
    ESCRITURACAO_CONTABIL           INTEGER NOT NULL,
    XML                             BLOB SUB_TYPE TEXT,
    STATUS                          INTEGER,
    XMLCANC                         BLOB SUB_TYPE TEXT,
    JUSTIFICATIVA                   VARCHAR(200),
    XMLINUTILIZACAO                 BLOB SUB_TYPE TEXT,
    TOTAL_MERCADORIA                NUMERIC(18,6),
    TOTAL_FRETE_PESO                NUMERIC(18,6),
    TOTAL_FRETE_VALOR               NUMERIC(18,6),
    TOTAL_DESPACHO                  NUMERIC(18,6),
    TOTAL_GRIS                      NUMERIC(18,6),
    TOTAL_PEDAGIO                   NUMERIC(18,6),
    TOTAL_COLETA                    NUMERIC(18,6),
    TOTAL_IMPOSTO_REPASSADO         NUMERIC(18,6),
    TOTAL_CTE                       NUMERIC(18,6),
    BC_ST                           NUMERIC(18,6),
    TOTAL_ST                        NUMERIC(18,6),
    RECIBO                          CHAR(20),
    XMLPROC                         BLOB SUB_TYPE TEXT,
    PROTOCOLOPROC                   CHAR(20),
    PROTOCOLOCANC                   VARCHAR(20),
    PROTOCOLOINUT                   VARCHAR(20),
    CONSTRAINT PK_CTE PRIMARY KEY (EMPRESA, NUMERO)
);

CREATE TABLE CTE_DOCUMENTO (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    SEQUENCIA                       INTEGER NOT NULL,
    TIPO                            CHAR(10),
    CHAVE                           CHAR(44),
    LCTO_FISCAL                     INTEGER,
    CNPJ                            CHAR(18),
    CPF                             CHAR(14),
    DOCUMENTO                       CHAR(10),
    SERIE                           CHAR(5),
    MODELO                          CHAR(3),
    CONSTRAINT PK_CTE_DOCUMENTO PRIMARY KEY (EMPRESA, NUMERO, SEQUENCIA)
);

CREATE TABLE ECF (
    EMPRESA                         SMALLINT NOT NULL,
    ECF                             INTEGER NOT NULL,
    ATIVA                           CHAR(1),
    MODELO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    COD_MOD                         INTEGER NOT NULL,
    ECF_MOD                         VARCHAR(20) NOT NULL,
    ECF_FAB                         VARCHAR(20) NOT NULL,
    ECF_CX                          INTEGER NOT NULL,
    CUPOM                           NUMERIC(18,6),
    REDUCAO_Z                       INTEGER,
    ULTIMO_CUPOM                    INTEGER,
    DATAZ                           DATE,
    GT                              NUMERIC(18,6),
    NUM_SERIE                       VARCHAR(20),
    REINICIO                        INTEGER NOT NULL,
    TRANSACAO                       INTEGER NOT NULL,
    CLIENTE                         INTEGER,
    CONTABILIZAR                    CHAR(1),
    CONTA_DEBITO                    INTEGER,
    CONTA_CREDITO                   INTEGER,
    ECF_MODELO                      VARCHAR(30),
    ECF_PORTA                       VARCHAR(4),
    CONSTRAINT PK_ECF PRIMARY KEY (EMPRESA, ECF)
);

CREATE TABLE ECF_ALIQUOTA (
    EMPRESA                         INTEGER NOT NULL,
    ECF                             INTEGER NOT NULL,
    ALIQUOTA                        VARCHAR(4) NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    MEMORIA_ECF                     VARCHAR(4),
    CONSTRAINT PK_ECF_ALIQUOTA PRIMARY KEY (EMPRESA, ECF, ALIQUOTA)
);

CREATE TABLE MAQUINA (
    EMPRESA                         INTEGER NOT NULL,
    LANCAMENTO                      INTEGER NOT NULL,
    DATA                            DATE NOT NULL,
    ECF                             INTEGER NOT NULL,
    MODELO                          INTEGER NOT NULL,
    REDUCAO_Z                       INTEGER,
    REINICIO                        INTEGER,
    GT_ANTERIOR                     NUMERIC(18,6),
    GT_ATUAL                        NUMERIC(18,6),
    PRIMEIRO_CUPOM                  INTEGER NOT NULL,
    ULTIMO_CUPOM                    INTEGER NOT NULL,
    VENDA_BRUTA                     NUMERIC(18,6),
    SERVICOS                        NUMERIC(18,6),
    CANCELAMENTOS                   NUMERIC(18,6),
    DESCONTOS                       NUMERIC(18,6),
    VENDA_LIQUIDA                   NUMERIC(18,6),
    NUMERO_SAIDA                    INTEGER,
    NUMERO_CONTABILIDADE            INTEGER,
    INDICE                          NUMERIC(18,6),
    LCT_USUARIO                     VARCHAR(30) NOT NULL,
    LCT_TERMINAL                    VARCHAR(30) NOT NULL,
    LCT_DATA                        DATE NOT NULL,
    LCT_HORA                        VARCHAR(8) NOT NULL,
    CONSTRAINT PK_MAQUINA PRIMARY KEY (LANCAMENTO)
);

CREATE TABLE MAQUINA_ALIQUOTA (
    EMPRESA                         SMALLINT NOT NULL,
    MAQUINA                         INTEGER NOT NULL,
    ALIQUOTA                        VARCHAR(4) NOT NULL,
    CODIGO                          INTEGER,
    CONSTRAINT PK_MAQUINA_ALIQUOTA PRIMARY KEY (EMPRESA, MAQUINA, ALIQUOTA)
);

CREATE TABLE MAQUINA_ESCRITURA (
    EMPRESA                         INTEGER NOT NULL,
    LANCAMENTO                      INTEGER NOT NULL,
    ITEM                            INTEGER NOT NULL,
    CST_ICMS                        INTEGER NOT NULL,
    CFOP                            INTEGER NOT NULL,
    UF                              VARCHAR(2),
    ANOTACAO                        VARCHAR(100),
    TOTAL_REGISTRADO                NUMERIC(18,6),
    SINAL                           CHAR(1),
    INDICE                          NUMERIC(18,6),
    VALOR_CONTABIL                  NUMERIC(18,6),
    BASE_CALCULO                    NUMERIC(18,6),
    ALIQUOTA                        INTEGER NOT NULL,
    ALIQUOTA_ICMS                   NUMERIC(18,6),
    ICMS                            NUMERIC(18,6),
    ISENTAS                         NUMERIC(18,6),
    OUTRAS                          NUMERIC(18,6),
    TIPO_PAGAMENTO                  CHAR(1),
    TIPO_DOCUMENTO                  CHAR(1),
    TIPO_MERCADORIA                 CHAR(1),
    PIS                             CHAR(1),
    COFINS                          CHAR(1),
    CSOCIAL                         CHAR(1),
    IR                              CHAR(1),
    VLRPIS                          NUMERIC(18,6),
    VLRCOFINS                       NUMERIC(18,6),
    CONSTRAINT PK_MAQUINA_ESCRITURA PRIMARY KEY (LANCAMENTO, ITEM)
);

CREATE TABLE MDFE (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    MDFE                            INTEGER,
    MODELO                          INTEGER DEFAULT 48,
    SERIE                           INTEGER DEFAULT 1,
    CHAVE                           CHAR(44),
    STATUS                          INTEGER,
    RECIBO                          CHAR(20),
    PROTOCOLO                       CHAR(30),
    XML                             BLOB SUB_TYPE TEXT,
    EMISSAO                         DATE,
    MOTORISTA                       INTEGER,
    CONDUTOR                        INTEGER,
    PROPRIETARIO                    INTEGER,
    CIOT                            VARCHAR(15),
    UF_ORIGEM                       CHAR(2),
    UF_DESTINO                      CHAR(2),
    VEICULO                         INTEGER,
    REBOQUE                         INTEGER,
    INFFISCO                        BLOB SUB_TYPE TEXT,
    INFCPL                          BLOB SUB_TYPE TEXT,
    NCTE                            INTEGER,
    QCTE                            INTEGER,
    NNFE                            INTEGER,
    QNFE                            INTEGER,
    VCARGA                          NUMERIC(18,6),
    UNIDADE                         CHAR(2),
    NCARGA                          NUMERIC(18,6),
    ENCERRADO                       CHAR(1),
    PROTOCOLO_ENCERRAMENTO          VARCHAR(30),
    DATA_ENCERRAMENTO               VARCHAR(30),
    CONSTRAINT PK_MDFE PRIMARY KEY (EMPRESA, NUMERO)
);

CREATE TABLE MDFE_CARGA (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    CIDADE                          INTEGER NOT NULL,
    CONSTRAINT PK_MDFE_CARGA PRIMARY KEY (EMPRESA, NUMERO, CIDADE)
);

CREATE TABLE MDFE_CTE (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    LCT_FISCAL                      INTEGER,
    CHAVECTE                        CHAR(44) NOT NULL,
    TOTAL                           NUMERIC(18,6),
    PESO                            NUMERIC(18,6),
    CONSTRAINT PK_MDFE_CTE PRIMARY KEY (EMPRESA, NUMERO, CHAVECTE)
);

CREATE TABLE MDFE_DESCARGA (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    CIDADE                          INTEGER NOT NULL,
    CHAVENFE                        CHAR(44) NOT NULL,
    CONSTRAINT PK_MDFE_DESCARGA PRIMARY KEY (EMPRESA, NUMERO, CIDADE, CHAVENFE)
);

CREATE TABLE MDFE_LACRE (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    LACRE                           CHAR(20) NOT NULL,
    CONSTRAINT PK_MDFE_LACRE PRIMARY KEY (EMPRESA, NUMERO, LACRE)
);

CREATE TABLE MDFE_NFE (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    LCT_FISCAL                      INTEGER,
    CHAVENFE                        CHAR(44) NOT NULL,
    TOTAL                           NUMERIC(18,6),
    PESO                            NUMERIC(18,6),
    CONSTRAINT PK_MDFE_NFE PRIMARY KEY (EMPRESA, NUMERO, CHAVENFE)
);

CREATE TABLE MDFE_PERCURSO (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    UF                              CHAR(2) NOT NULL,
    CONSTRAINT PK_MDFE_PERCURSO PRIMARY KEY (EMPRESA, NUMERO, UF)
);

CREATE TABLE MOTORISTA (
    EMPRESA                         INTEGER NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    NOME                            VARCHAR(100) NOT NULL,
    CPF                             VARCHAR(14) NOT NULL,
    CONSTRAINT PK_MOTORISTA PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE NFCE (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    MODELO                          INTEGER NOT NULL,
    SERIE                           INTEGER NOT NULL,
    USUARIO                         VARCHAR(50) NOT NULL,
    TERMINAL                        VARCHAR(50) NOT NULL,
    DATA                            VARCHAR(10),
    HORA                            VARCHAR(8),
    CONSTRAINT PK_NFCE PRIMARY KEY (EMPRESA)
);

CREATE TABLE VEICULO (
    EMPRESA                         INTEGER NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    PLACA                           VARCHAR(10) NOT NULL,
    TARA                            NUMERIC(18,6),
    CAPKG                           NUMERIC(18,6),
    CAPM3                           NUMERIC(18,6),
    RNTC                            CHAR(10),
    CONSTRAINT PK_VEICULO PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE GENERATOR GEN_MAQUINA_ECF;

CREATE GENERATOR GEN_MDFE;
