-- Schema of the taxbooks subsystem: tables, generators and procedures.

CREATE TABLE BOMBA (
    EMPRESA                         SMALLINT NOT NULL,
    BOMBA                           INTEGER NOT NULL,
    NUMERO_LACRE                    VARCHAR(20),
    DATA_APLICACAO                  DATE,
    SERIE                           VARCHAR(20),
    FABRICANTE                      VARCHAR(60),
    MODELO                          VARCHAR(20),
    TIPO_MEDICAO                    VARCHAR(20),
    CONSTRAINT PK_BOMBA PRIMARY KEY (EMPRESA, BOMBA)
);

CREATE TABLE BOMBA_BICO (
    EMPRESA                         SMALLINT NOT NULL,
    BICO                            INTEGER NOT NULL,
    BOMBA                           INTEGER,
    TANQUE                          INTEGER,
    CONSTRAINT PK_BOMBA_BICO PRIMARY KEY (EMPRESA, BICO)
);

CREATE TABLE IMPOSTO_AJUSTE (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(255) NOT NULL,
    IMPOSTO                         INTEGER NOT NULL,
    OPERACAO                        INTEGER NOT NULL,
    CONSTRAINT PK_IMPOSTO_AJUSTE PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE IMPOSTO_APURACAO (
    EMPRESA                         SMALLINT NOT NULL,
    MES                             INTEGER NOT NULL,
    ANO                             INTEGER NOT NULL,
    IMPOSTO                         INTEGER NOT NULL,
    ENTRADA_VLRCONTABIL             NUMERIC(18,6),
    ENTRADA_BC                      NUMERIC(18,6),
    ENTRADA_IMPOSTO                 NUMERIC(18,6),
    ENTRADA_ISENTAS                 NUMERIC(18,6),
    ENTRADA_OUTRAS                  NUMERIC(18,6),
    SAIDA_VLRCONTABIL               NUMERIC(18,6),
    SAIDA_BC                        NUMERIC(18,6),
    SAIDA_IMPOSTO                   NUMERIC(18,6),
    SAIDA_ISENTAS                   NUMERIC(18,6),
    SAIDA_OUTRAS                    NUMERIC(18,6),
    SERVICO_VLRCONTABIL             NUMERIC(18,6),
    SERVICO_BC                      NUMERIC(18,6),
    SERVICO_IMPOSTO                 NUMERIC(18,6),
    SERVICO_ISENTAS                 NUMERIC(18,6),
    SERVICO_OUTRAS                  NUMERIC(18,6),
    OUTROS_CREDITOS                 NUMERIC(18,6),
    ESTORNO_DEBITOS                 NUMERIC(18,6),
    OUTRAS_DEDUCOES                 NUMERIC(18,6),
    OUTROS_DEBITOS                  NUMERIC(18,6),
    ESTORNO_CREDITOS                NUMERIC(18,6),
    OUTROS_ACRESCIMOS               NUMERIC(18,6),
    SALDO_ANTERIOR                  NUMERIC(18,6),
    DEVEDOR_PERIODO                 NUMERIC(18,6),
    CREDOR_PERIODO                  NUMERIC(18,6),
    DEVEDOR_FINAL                   NUMERIC(18,6),
    CREDOR_FINAL                    NUMERIC(18,6),
    EXTRA_APURACAO                  NUMERIC(18,6),
    USUARIO_NOME                    VARCHAR(50),
    USUARIO_TERMINAL                VARCHAR(50),
    USUARIO_DATA                    DATE,
    USUARIO_HORA                    VARCHAR(10),
    CONSTRAINT PK_IMPOSTO_APURACAO PRIMARY KEY (EMPRESA, MES, ANO, IMPOSTO)
);

CREATE TABLE IMPOSTO_CADASTRO (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    VIGENCIA                        DATE,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    SIGLA                           VARCHAR(20),
    COMPETENCIA                     VARCHAR(20),
    PERIODICIDADE                   VARCHAR(20),
    TIPO                            VARCHAR(20),
    ALIQUOTA_BC                     NUMERIC(18,6),
    ALIQUOTA_IMPOSTO                NUMERIC(18,6),
    CODIGO_RECOLHIMENTO             INTEGER,
    CODIGO_ATUALIZACAO_MONETARIA    INTEGER,
    CODIGO_JUROS                    INTEGER,
    CODIGO_MULTAS                   INTEGER,
    CODIGO_EXCEDENTE                INTEGER,
    INDEXADOR_MONETARIO             VARCHAR(20),
    QUANTIDADE_MINIMA_RECOLHIMENTO  NUMERIC(18,6),
    PERIODO_SUBSEQUENTE_VENCIMENTO  VARCHAR(20),
    FORMA_VENCIMENTO                VARCHAR(20),
    VENCIMENTO_APOS                 INTEGER,
    CONSTRAINT PK_IMPOSTO_CADASTRO PRIMARY KEY (EMPRESA, CODIGO)
);

CREATE TABLE IMPOSTO_LANCAMENTO (
    EMPRESA                         SMALLINT NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    DATA                            DATE NOT NULL,
    AJUSTE                          INTEGER NOT NULL,
    VALOR                           NUMERIC(18,6),
    OBSERVACAO                      BLOB SUB_TYPE TEXT,
    REG_SPED                        CHAR(4),
    CODIGO_E111                     VARCHAR(100),
    CODIGO_E115                     VARCHAR(100),
    CODIGO_E116                     VARCHAR(100),
    DARE                            VARCHAR(14),
    PARCELA                         VARCHAR(2),
    CODIGO_RECEITA                  VARCHAR(100),
    CONSTRAINT PK_IMPOSTO_LANCAMENTO PRIMARY KEY (EMPRESA, NUMERO)
);

CREATE TABLE IMPOSTO_OPERACAO (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(255) NOT NULL,
    CONSTRAINT PK_IMPOSTO_OPERACAO PRIMARY KEY (CODIGO)
);

CREATE TABLE INVENTARIO (
    EMPRESA                         SMALLINT NOT NULL,
    DATA                            DATE NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    ESTOQUE                         INTEGER NOT NULL,
    PCUSTO                          NUMERIC(18,6) NOT NULL,
    PVENDA                          NUMERIC(18,6) NOT NULL,
    CONSTRAINT PK_INVENTARIO PRIMARY KEY (EMPRESA, DATA, PRODUTO)
);

CREATE TABLE NF_ENTRADA_ESCRITURA (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    SEQUENCIA                       INTEGER NOT NULL,
    CST_ICMS                        INTEGER,
    CFOP                            INTEGER,
    VALOR_CONTABIL                  NUMERIC(18,6),
    BASE_CALCULO                    NUMERIC(18,6),
    ALIQUOTA                        NUMERIC(18,6),
    VALOR_ICMS                      NUMERIC(18,6),
    ISENTAS                         NUMERIC(18,6),
    OUTRAS                          NUMERIC(18,6),
    BC_IPI                          NUMERIC(18,6),
    ALIQUOTA_IPI                    NUMERIC(18,6),
    BC_SUBSTITUICAO                 NUMERIC(18,6),
    ALIQUOTA_SUBSTUICAO             NUMERIC(18,6),
    BC_PIS                          NUMERIC(18,6),
    ALIQUOTA_PIS                    NUMERIC(18,6),
    BC_COFINS                       NUMERIC(18,6),
    ALIQUOTA_COFINS                 NUMERIC(18,6),
    ACUMULADOR                      INTEGER,
    CONSTRAINT PK_NF_ENTRADA_ESCRITURA PRIMARY KEY (EMPRESA, NUMERO, SEQUENCIA)
);

CREATE TABLE NF_SAIDA_ESCRITURA (
    EMPRESA                         INTEGER NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    SEQUENCIA                       INTEGER NOT NULL,
    CST_ICMS                        INTEGER,
    CFOP                            INTEGER,
    VALOR_CONTABIL                  NUMERIC(18,6),
    BASE_CALCULO                    NUMERIC(18,6),
    ALIQUOTA                        NUMERIC(18,6),
    VALOR_ICMS                      NUMERIC(18,6),
    ISENTAS                         NUMERIC(18,6),
    OUTRAS                          NUMERIC(18,6),
    BC_IPI                          NUMERIC(18,6),
    ALIQUOTA_IPI                    NUMERIC(18,6),
    BC_SUBSTITUICAO                 NUMERIC(18,6),
    ALIQUOTA_SUBSTUICAO             NUMERIC(18,6),
    BC_PIS                          NUMERIC(18,6),
    ALIQUOTA_PIS                    NUMERIC(18,6),
    BC_COFINS                       NUMERIC(18,6),
    ALIQUOTA_COFINS                 NUMERIC(18,6),
    NF                              INTEGER,
    TIPO_PAGAMENTO                  SMALLINT,
    TIPO_DOCUMENTO                  SMALLINT,
    TIPO_MERCADORIA                 SMALLINT,
    VALOR_CONTABIL_SUBSTITUICAO     NUMERIC(18,6),
    ICMS_SUBSTITUICAO               NUMERIC(18,6),
    OBS                             VARCHAR(255),
    FUNRURAL                        NUMERIC(18,6),
    IPI_BASE_CALCULO                NUMERIC(18,6),
    IPI_ALIQUOTA                    NUMERIC(18,6),
    IPI_VALOR                       NUMERIC(18,6),
    IPI_ISENTAS                     NUMERIC(18,6),
    IPI_OUTRAS                      NUMERIC(18,6),
    ACUMULADOR                      INTEGER,
    VALOR_REDUCAO_BC                NUMERIC(18,6),
    VALOR_IPI                       NUMERIC(18,6),
    CONSTRAINT PK_NF_SAIDA_ESCRITURA PRIMARY KEY (EMPRESA, NUMERO, SEQUENCIA)
);

CREATE TABLE TANQUE (
    EMPRESA                         SMALLINT NOT NULL,
    TANQUE                          INTEGER NOT NULL,
    PRODUTO                         INTEGER,
    CONSTRAINT PK_TANQUE PRIMARY KEY (EMPRESA, TANQUE)
);

CREATE TABLE VENDA_COMBUSTIVEL_BICO (
    EMPRESA                         SMALLINT NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    BICO                            INTEGER NOT NULL,
    MOTIVO_INTERVENCAO              VARCHAR(100),
    NUMERO_INTERVENCAO              INTEGER,
    NOME_INTERVENTOR                VARCHAR(100),
    CNPJ_EMPRESA_RESPONSAVEL        VARCHAR(18),
    CPF_TECNICO_RESPONSAVEL         VARCHAR(14),
    CONTADOR_FINAL                  NUMERIC(15,4),
    CONTADOR_INICIAL                NUMERIC(15,4),
    AFERICAO                        NUMERIC(15,4),
    CONSTRAINT PK_VENDA_COMBUSTIVEL_BICO PRIMARY KEY (EMPRESA, NUMERO, BICO)
);

CREATE TABLE VENDA_COMBUSTIVEL_FECHAMENTO (
    EMPRESA                         SMALLINT NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    DATA                            DATE,
    CONSTRAINT PK_VENDA_COMBUSTIVEL_FECHAMENTO PRIMARY KEY (EMPRESA, NUMERO)
);

CREATE TABLE VENDA_COMBUSTIVEL_PRODUTO (
    EMPRESA                         SMALLINT NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    PRODUTO                         INTEGER NOT NULL,
    DATA                            DATE,
    ESTOQUE_ABERTURA                NUMERIC(15,4),
    VOLUME_ENTRADA                  NUMERIC(15,4),
    VOLUME_DISPONIVEL               NUMERIC(15,4),
    VOLUME_SAIDA                    NUMERIC(15,4),
    ESTOQUE_ESCRITURADO             NUMERIC(15,4),
    VALOR_AJUSTE_PERDA              NUMERIC(15,4),
    VALOR_AJUSTE_GANHO              NUMERIC(15,4),
    ESTOQUE_FECHAMENTO              NUMERIC(15,4),
    CONSTRAINT PK_VENDA_COMBUSTIVEL_PRODUTO PRIMARY KEY (EMPRESA, NUMERO, PRODUTO)
);

CREATE TABLE VENDA_COMBUSTIVEL_TANQUE (
    EMPRESA                         SMALLINT NOT NULL,
    NUMERO                          INTEGER NOT NULL,
    TANQUE                          INTEGER NOT NULL,
    ESTOQUE_ABERTURA                NUMERIC(15,4),
    VOLUME_ENTRADA                  NUMERIC(15,4),
    VOLUME_DISPONIVEL               NUMERIC(15,4),
    VOLUME_SAIDA                    NUMERIC(15,4),
    ESTOQUE_ESCRITURADO             NUMERIC(15,4),
    VALOR_AJUSTE_PERDA              NUMERIC(15,4),
    VALOR_AJUSTE_GANHO              NUMERIC(15,4),
    ESTOQUE_FECHAMENTO              NUMERIC(15,4),
    CONSTRAINT PK_VENDA_COMBUSTIVEL_TANQUE PRIMARY KEY (EMPRESA, NUMERO, TANQUE)
);
