-- Schema of the registers subsystem: tables, generators and procedures.

CREATE TABLE ALIQUOTA (
    ALIQUOTA                        INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    ST                              INTEGER,
    ICMS                            NUMERIC(18,6) NOT NULL,
    BASE_CALCULO                    VARCHAR(1) NOT NULL,
    SUBSTITUICAO                    VARCHAR(1) NOT NULL,
    ISENTO                          CHAR(1),
    ECF                             VARCHAR(2),
    ACUMULADOR                      INTEGER,
    CONSTRAINT PK_ALIQUOTA PRIMARY KEY (ALIQUOTA)
);

CREATE TABLE BAIRRO (
    CIDADE                          INTEGER NOT NULL,
    ZONA                            INTEGER NOT NULL,
    BAIRRO                          INTEGER NOT NULL,
    NOME                            VARCHAR(100) NOT NULL,
    CONSTRAINT PK_BAIRRO PRIMARY KEY (CIDADE, ZONA, BAIRRO)
);

CREATE TABLE BANCO (
    BANCO                           SMALLINT NOT NULL,
    NOME                            VARCHAR(50) NOT NULL,
    CONSTRAINT PK_BANCO PRIMARY KEY (BANCO)
);

CREATE TABLE CFOP (
    CFOP                            SMALLINT NOT NULL,
    DESCRICAO                       VARCHAR(250),
    CONSTRAINT PK_CFOP PRIMARY KEY (CFOP)
);

CREATE TABLE CIDADE (
    CIDADE                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    UF                              VARCHAR(2) NOT NULL,
    CODIGO_MUNICIPIO                INTEGER NOT NULL,
    CARTORIO                        VARCHAR(50),
    VLR_PROTESTO                    NUMERIC(18,6),
    ACRESCIMO                       NUMERIC(18,6),
    DDD                             INTEGER,
    FONE                            VARCHAR(10),
    EMAIL                           VARCHAR(100),
    CONTATO                         VARCHAR(50),
    ANOTACAO                        VARCHAR(255),
    USUARIO                         VARCHAR(30),
    TERMINAL                        VARCHAR(30),
    DATA                            DATE,
    HORA                            TIME,
    PAIS                            INTEGER,
    CODIGO_IBGE                     VARCHAR(7),
    REGIAO                          INTEGER,
    CONSTRAINT PK_CIDADE PRIMARY KEY (CIDADE)
);

CREATE TABLE CNAE (
    CNAE                            INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(255),
    CONSTRAINT PK_CNAE PRIMARY KEY (CNAE)
);

CREATE TABLE CONJUNTO_ACUMULADOR (
    EMPRESA                         SMALLINT NOT NULL,
    TRANSACAO                       INTEGER NOT NULL,
    GRUPO                           INTEGER NOT NULL,
    CONJUNTO                        INTEGER NOT NULL,
    IMPOSTO                         INTEGER NOT NULL,
    ALIQUOTA                        NUMERIC(18,6),
    BASE_CALCULO                    NUMERIC(18,6),
    CONSTRAINT PK_CONJUNTO_ACUMULADOR PRIMARY KEY (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, IMPOSTO)
);

CREATE TABLE CONJUNTO_TRIBUTACAO (
    EMPRESA                         SMALLINT NOT NULL,
    TRANSACAO                       INTEGER NOT NULL,
    GRUPO                           INTEGER NOT NULL,
    CONJUNTO                        INTEGER NOT NULL,
    UF_ORIGEM                       CHAR(2) NOT NULL,
    UF_DESTINO                      CHAR(2) NOT NULL,
    CFOP                            INTEGER NOT NULL,
    ALIQUOTA                        INTEGER NOT NULL,
    CST_ICMS                        INTEGER NOT NULL,
    TABELA_RFB                      CHAR(10),
    GRUPO_RFB                       INTEGER,
    DESCRICAO                       VARCHAR(200) NOT NULL,
    BC_ICMS                         NUMERIC(18,6),
    REDUCAO                         NUMERIC(18,6),
    CST_PIS                         INTEGER NOT NULL,
    ALIQUOTA_PIS                    NUMERIC(18,6),
    CST_COFINS                      INTEGER NOT NULL,
    ALIQUOTA_COFINS                 NUMERIC(18,6),
    MENSAGEM                        INTEGER,
    ALIQUOTA_SUBSTITUICAO           NUMERIC(18,6),
    CST_IPI                         INTEGER,
    ALIQUOTA_IPI                    NUMERIC(18,6),
    USUARIO                         VARCHAR(30),
    TERMINAL                        VARCHAR(30),
    DATA                            DATE,
    HORA                            VARCHAR(8),
    MODALIDADE_BC_ST                VARCHAR(50),
    REDUCAO_BC_ST                   NUMERIC(18,6),
    TIPO_CALCULO_PIS_ST             VARCHAR(50),
    TIPO_CALCULO_COFINS_ST          VARCHAR(50),
    ALIQUOTA_PERCENTUAL_PIS_ST      NUMERIC(18,6),
    ALIQUOTA_VALOR_PIS_ST           NUMERIC(18,6),
    ALIQUOTA_PERCENTUAL_COFINS_ST   NUMERIC(18,6),
    ALIQUOTA_VALOR_COFINS_ST        NUMERIC(18,6),
    INDICE_PISCOFINS                NUMERIC(18,6),
    INDICE_PRECO                    NUMERIC(18,6),
    CODIGO_OBS                      INTEGER,
    CODIGO_AJUSTE                   CHAR(10),
    IVA                             NUMERIC(18,6),
    BC_ST                           NUMERIC(18,6),
    IVA_ALIQUOTA_INTERNA            NUMERIC(18,6),
    ORIGEMPRODUTO                   VARCHAR(70),
    IVA_ALIQUOTA_DESTINO            NUMERIC(18,6),
    CEST                            VARCHAR(10),
    ALIQUOTA_ICMS                   NUMERIC(18,6),
    CONSTRAINT PK_CONJUNTO_TRIBUTACAO PRIMARY KEY (EMPRESA, TRANSACAO, GRUPO, CONJUNTO)
);

CREATE TABLE CSTCOFINS (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(150),
    CONSTRAINT PK_CSTCOFINS PRIMARY KEY (CODIGO)
);

CREATE TABLE CSTICMS (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(150),
    CONSTRAINT PK_CSTICMS PRIMARY KEY (CODIGO)
);

CREATE TABLE CSTIPI (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(150),
    CONSTRAINT PK_CSTIPI PRIMARY KEY (CODIGO)
);

CREATE TABLE CSTPIS (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(150),
    CONSTRAINT PK_CSTPIS PRIMARY KEY (CODIGO)
);

CREATE TABLE EMPRESA (
    EMPRESA                         SMALLINT NOT NULL,
    CONTADOR                        INTEGER NOT NULL,
    RESPONSAVEL                     INTEGER NOT NULL,
    CNAE                            INTEGER NOT NULL,
    CIDADE                          INTEGER NOT NULL,
    PLANO_RECEBER                   INTEGER,
    PLANO_BAIXA_RECEBER             INTEGER,
    PLANO_JURO_RECEBER              INTEGER,
    PLANO_DESCONTO_RECEBER          INTEGER,
    PLANO_FRETE_RECEBER             INTEGER,
    PLANO_PAGAR                     INTEGER,
    PLANO_BAIXA_PAGAR               INTEGER,
    PLANO_JURO_PAGAR                INTEGER,
    PLANO_DESCONTO_PAGAR            INTEGER,
    PLANO_FRETE_PAGAR               INTEGER,
    NFCE_CONSUMIDOR                 INTEGER,
    FANTASIA                        VARCHAR(70) NOT NULL,
    RAZAO                           VARCHAR(70) NOT NULL,
    CNPJ                            VARCHAR(18) NOT NULL,
    INSCRICAO                       VARCHAR(15),
    SUFRAMA                         VARCHAR(20),
    ENDERECO                        VARCHAR(250) NOT NULL,
    NUMERO                          INTEGER,
    BAIRRO                          VARCHAR(30) NOT NULL,
    CEP                             VARCHAR(10) NOT NULL,
    DDD_FONE                        INTEGER,
    FONE                            VARCHAR(8),
    DDD_FAX                         INTEGER,
    FAX                             VARCHAR(8),
    CONTATO                         VARCHAR(50),
    EMAIL                           VARCHAR(50),
    HOMEPAGE                        VARCHAR(60),
    ANOTACAO                        VARCHAR(250),
    LOGOMARCA                       VARCHAR(50),
    NATUREZA_JURIDICA               INTEGER NOT NULL,
    INSCRICAO_MUNICIPAL             VARCHAR(15),
    ENQUADRAMENTO                   VARCHAR(30),
    INDICE_SIMPLES                  NUMERIC(18,6),
    REGIME_CONTABIL                 VARCHAR(12),
    SIMPLES_ATIVIDADE               VARCHAR(100),
    TIPO_VENDA                      VARCHAR(1),
    TABELA_SN                       INTEGER,
    EMAIL_XML_FORNECEDOR            VARCHAR(200),
    INSCRICAO_JUNTA_COMERCIAL       VARCHAR(100),
    INSCRICAO_JUNTA_DATA            DATE,
    ATIVA                           VARCHAR(1),
    NFE_WS                          VARCHAR(10),
    NFE_EMISSOR                     VARCHAR(2),
    NFE_AMBIENTE                    VARCHAR(20),
    NFE_VERSAO                      VARCHAR(10),
    NFE_CERTIFICADO                 VARCHAR(255),
    PASTANFE                        VARCHAR(200),
    PASTACTE                        VARCHAR(200),
    PASTANFSE                       VARCHAR(200),
    NFESMTP                         VARCHAR(50),
    NFESMTP_PORTA                   INTEGER,
    NFESMTP_USUARIO                 VARCHAR(100),
    NFESMTP_SENHA                   VARCHAR(30),
    NFESMTP_SSL                     VARCHAR(3),
    NFESMTP_CONFIRMACAO             VARCHAR(3),
    SMTP_SERVIDOR                   VARCHAR(20),
    MODULO_FINANCEIRO               CHAR(1),
    MODULO_FATURAMENTO              CHAR(1),
    MODULO_ROMANEIRO                CHAR(1),
    MODULO_COMPRA                   CHAR(1),
    MODULO_FISCAL                   CHAR(1),
    MODULO_CONTABIL                 CHAR(1),
    MODULO_NFE                      CHAR(1),
    MODULO_CTE                      CHAR(1),
    MODULO_NFSE                     CHAR(1),
    MODULO_TAREFA                   CHAR(1),
    MODULO_GRAFICA                  CHAR(1),
    MODULO_SERVICO                  CHAR(1),
    MODULO_FICHA                    CHAR(1),
    MODULO_CONTATO                  CHAR(1),
    MODULO_SPED                     CHAR(1),
    MODULO_CERTIFICADO              CHAR(1),
    MODULO_COTACAO                  CHAR(1),
    MODULO_PRODUCAO                 CHAR(1),
    MODULO_CONFERENCIA              CHAR(1),
    VERSAOFTP_IP                    VARCHAR(50),
    VERSAOFTP_USUARIO               VARCHAR(30),
    VERSAOFTP_SENHA                 VARCHAR(30),
    SPEDCONTRIBUICOESCODIGORECEITA  INTEGER,
    SPEDCONTRIBUICOESINCIDENCIA     INTEGER,
    SPEDCONTRIBUICOESATIVIDADE      VARCHAR(8),
    FTPIP                           VARCHAR(50),
    FTPPORTA                        INTEGER,
    FTPUSUARIO                      VARCHAR(30),
    FTPSENHA                        VARCHAR(30),
    FTPPASTA                        VARCHAR(30),
    NFCE_AMBIENTE                   VARCHAR(20),
    NFCE_CSC                        VARCHAR(30),
    NFCE_HTTP                       VARCHAR(100),
    NFCE_ID                         VARCHAR(6),
    NFCE_VERSAOQRCODE               VARCHAR(6),
    USUARIO                         VARCHAR(30),
    USUARIO_TERMINAL                VARCHAR(30),
    USUARIO_DATA                    DATE,
    USUARIO_HORA                    TIME,
    CADASTRO                        DATE,
    GRUPO_CLIENTE                   VARCHAR(30),
    GRUPO_FORNECEDOR                VARCHAR(30),
    CONTA_ANALITICA_CLIENTE         VARCHAR(3),
    CONTA_ANALITICA_FORNECEDOR      VARCHAR(3),
    SPED_CLIENTE                    INTEGER,
    SPED_FORNECEDOR                 INTEGER,
    CONTA_LUCRO                     INTEGER,
    CONTA_PREJUIZO                  INTEGER,
    SPED_PERFIL                     VARCHAR(20),
    SPED_ATIVIDADE                  VARCHAR(50),
    MDFE_WS                         VARCHAR(10),
    MDFE_EMISSOR                    VARCHAR(2),
    MDFE_AMBIENTE                   VARCHAR(20),
    MDFE_VERSAO                     VARCHAR(10),
    CTE_WS                          VARCHAR(10),
    CTE_EMISSOR                     VARCHAR(2),
    CTE_AMBIENTE                    VARCHAR(20),
    CTE_VERSAO                      VARCHAR(10),
    UF                              CHAR(2),
    COBRANCA_PLANO_CONTAS           INTEGER,
    COBRANCA_FORMA_PGTO             INTEGER,
    COBRANCA_ESPECIE                INTEGER,
    NOME_CIDADE                     VARCHAR(100),
    PASTA_XML_ENTRADA               VARCHAR(255),
    UTILIZAR_CONJUNTO               CHAR(1),
    TRANSACAO                       INTEGER,
    FORMAPGTO                       INTEGER,
    ESPECIE                         INTEGER,
    GRUPO_TRIBUTACAO                INTEGER,
    CFOP                            INTEGER,
    ALIQUOTA                        INTEGER,
    DATA_ENTRADA                    DATE,
    DDD                             VARCHAR(4),
    PAIS                            INTEGER,
    CONSTRAINT PK_EMPRESA PRIMARY KEY (EMPRESA)
);

CREATE TABLE ESTADO (
    ESTADO                          CHAR(2),
    CODIGO                          INTEGER NOT NULL,
    PAIS                            INTEGER,
    NOME                            VARCHAR(50),
    CONSTRAINT PK_ESTADO PRIMARY KEY (CODIGO)
);

CREATE TABLE GRUPO_TRIBUTACAO (
    GRUPO                           INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    USUARIO                         VARCHAR(30),
    TERMINAL                        VARCHAR(30),
    DATA                            DATE,
    HORA                            VARCHAR(8),
    CONSTRAINT PK_GRUPO_TRIBUTACAO PRIMARY KEY (GRUPO)
);

CREATE TABLE MUNICIPIO (
    CODIGO                          INTEGER NOT NULL,
    IBGE                            INTEGER,
    MUNICIPIO                       VARCHAR(100),
    ESTADO                          INTEGER,
    RECEITA_FEDERAL                 INTEGER,
    ESTADUAL                        INTEGER,
    CONSTRAINT PK_MUNICIPIO PRIMARY KEY (CODIGO)
);

CREATE TABLE NATUREZA_JURIDICA (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(200),
    GRUPO                           INTEGER,
    CONSTRAINT PK_NATUREZA_JURIDICA PRIMARY KEY (CODIGO)
);

CREATE TABLE REGIAO (
    EMPRESA                         SMALLINT NOT NULL,
    REGIAO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100),
    ANOTACAO                        VARCHAR(255),
    CONSTRAINT PK_REGIAO PRIMARY KEY (EMPRESA, REGIAO)
);

CREATE TABLE REGIAO_CIDADE (
    EMPRESA                         SMALLINT NOT NULL,
    REGIAO                          INTEGER NOT NULL,
    SEQUENCIA                       INTEGER NOT NULL,
    CIDADE                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100),
    CONSTRAINT PK_REGIAO_CIDADE PRIMARY KEY (EMPRESA, REGIAO, SEQUENCIA)
);

CREATE TABLE SERVICO_RFB (
    CODIGO                          INTEGER NOT NULL,
    TIPO                            VARCHAR(10),
    SERVICO                         VARCHAR(10),
    DESCRICAO                       VARCHAR(255),
    CONSTRAINT PK_SERVICO_RFB PRIMARY KEY (CODIGO)
);

CREATE TABLE SIMPLES_ATIVIDADE (
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100),
    CONSTRAINT PK_SIMPLES_ATIVIDADE PRIMARY KEY (CODIGO)
);

CREATE TABLE SIMPLES_TABELA (
    ATIVIDADE                       INTEGER NOT NULL,
    CODIGO                          INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(100) NOT NULL,
    ALIQUOTA                        NUMERIC(18,6),
    RECEITA_INICIAL                 NUMERIC(18,6),
    RECEITA_FINAL                   NUMERIC(18,6),
    IRPJ                            NUMERIC(18,6),
    CSLL                            NUMERIC(18,6),
    COFINS                          NUMERIC(18,6),
    PIS                             NUMERIC(18,6),
    CPP                             NUMERIC(18,6),
    ICMS                            NUMERIC(18,6),
    IPI                             NUMERIC(18,6),
    ISS                             NUMERIC(18,6),
    CONSTRAINT PK_SIMPLES_TABELA PRIMARY KEY (ATIVIDADE, CODIGO)
);

CREATE TABLE SITUACAO_DOCUMENTO (
    SITUACAO                        VARCHAR(2) NOT NULL,
    DESCRICAO                       VARCHAR(100),
    CODIGO                          SMALLINT,
    CONSTRAINT PK_SITUACAO_DOCUMENTO PRIMARY KEY (SITUACAO)
);

CREATE TABLE TABELA_RFB (
    TABELA                          VARCHAR(10) NOT NULL,
    GRUPO                           INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(255),
    VERSAO                          VARCHAR(5),
    TEXTO                           BLOB SUB_TYPE TEXT,
    DT_INI                          DATE,
    DT_FIM                          DATE,
    NCM                             VARCHAR(500),
    NCM_EXCECAO                     VARCHAR(500),
    EX_IPI                          VARCHAR(500),
    UN                              VARCHAR(50),
    ALIQ_PIS                        NUMERIC(18,6),
    ALIQ_COFINS                     NUMERIC(18,6),
    ALIQ_PIS_R                      NUMERIC(18,6),
    ALIQ_COF_R                      NUMERIC(18,6),
    CONSTRAINT PK_TABELA_RFB PRIMARY KEY (TABELA, GRUPO)
);

CREATE TABLE TRANSACAO (
    EMPRESA                         SMALLINT NOT NULL,
    TRANSACAO                       INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(200) NOT NULL,
    TIPO                            CHAR(1) NOT NULL,
    TIPO_OPERACAO                   CHAR(1) NOT NULL,
    CONTA_DEBITO                    INTEGER,
    CONTA_CREDITO                   INTEGER,
    CONTABILIZAR                    CHAR(1),
    ESTOQUE                         CHAR(1),
    ESTOQUE_MOVIMENTO               CHAR(1),
    VALIDAR_ESTOQUE                 CHAR(1),
    USUARIO                         VARCHAR(30),
    TERMINAL                        VARCHAR(30),
    DATA                            DATE,
    HORA                            VARCHAR(8),
    ATIVA                           CHAR(1),
    ESCRITURAR                      CHAR(1),
    SFV                             CHAR(1),
    CONSTRAINT PK_TRANSACAO PRIMARY KEY (EMPRESA, TRANSACAO)
);

CREATE TABLE ZONA (
    CIDADE                          INTEGER NOT NULL,
    ZONA                            INTEGER NOT NULL,
    DESCRICAO                       VARCHAR(50) NOT NULL,
    CONSTRAINT PK_ZONA PRIMARY KEY (CIDADE, ZONA)
);

CREATE GENERATOR GEN_CIDADE;

CREATE GENERATOR GEN_EMPRESA;

CREATE GENERATOR GEN_ALIQUOTA;

CREATE GENERATOR GERADOR;
